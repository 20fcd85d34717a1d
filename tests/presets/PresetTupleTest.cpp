/*
 * Checks that an AiPresetTuple keeps its values, its type string and the keyframes of both its
 * lanes in step with the type-tag string it was taken from, through added, removed, retyped and
 * moved tags and through undo and redo. capturedTuple() sets the scene: it puts a state into the
 * controller, lets it build its tuple and fills the lanes, after which a test edits the signature
 * and compares the results as text. Further cases cover the search for a tuple, a
 * ControllerPresetTuple that leaves with its address, and the two commands RemoveFromArray and
 * SwapString. The last one edits a tuple while another thread reads it.
 */
#include "PresetFixture.h"

#include "Model/Presets/AiPresetTuple.h"
#include "Model/Presets/ControllerPresetTuple.h"
#include "Model/Presets/NodePreset.h"
#include "Model/TimelineLanes/TimelineLane.h"
#include "Model/TimelineLanes/ValuesKeyframe.h"
#include "Operations/Commands/RemoveFromArray.h"
#include "Operations/Commands/SwapString.h"
#include "Program/ScopedModelLock.h"

#include <atomic>
#include <thread>

namespace
{
    class Tuples : public PresetFixture
    {
    protected:
        // Value and message value differ on purpose, 0.25 and 7 against 0.5 and 9, so a test can
        // tell which of the two a tuple was taken from.
        Tuples()
        {
            const juce::ScopedLock ml (controller.getModelLock());   // setting an instance's value runs the router
            destination->getTypeTagInstance (0)->setValue (0.25, false);
            destination->getTypeTagInstance (1)->setValue (7, false);
            destination->getTypeTagInstance (0)->setMessageValue (0.5);
            destination->getTypeTagInstance (1)->setMessageValue (9);
        }

        /** A state of Dev's destination side in "States", its tuple bound to the instance,
            with two keyframes of both values in each lane. */
        AiPresetTuple* capturedTuple()
        {
            preset = new NodePreset ("State", &controller, true);
            act ([this] { controller.addPreset (preset, -1); preset->populateTuples (address, 1, 1, 1); });
            auto* tuple = dynamic_cast<AiPresetTuple*> (preset->getTuple (0));

            // Both lanes get the same keyframes, so an edit that reaches just one of them shows up
            // as a difference between the two halves of keyframeValues().
            for (auto* lane : { tuple->getKeyLane(), tuple->getInterpolatedLane() })
            {
                // The time is added to both values, so each row tells its keyframe: time 0 gives
                // "1.5 2" and time 500 gives "501.5 502".
                for (juce::int64 time : { 0, 500 })
                {
                    auto* k = new ValuesKeyframe ("V", &controller);
                    k->getTimeValue().setValue (time);
                    k->addValue (1.5 + static_cast<double> (time));
                    // The sum is a 64-bit integer; the cast makes the stored value a plain int.
                    k->addValue (static_cast<int> (2 + time));
                    lane->addKeyframe (k, -1, true);
                }
            }

            return tuple;
        }

        /** The values of every keyframe of both lanes, as text. */
        static juce::StringArray keyframeValues (AiPresetTuple& tuple)
        {
            // One row per keyframe, key lane first and interpolated lane second. With two
            // keyframes in each, row 0 is the key lane's first and row 3 the interpolated lane's
            // last.
            juce::StringArray rows;

            for (auto* lane : { tuple.getKeyLane(), tuple.getInterpolatedLane() })
            {
                for (auto* k : lane->getKeyframes())
                {
                    juce::StringArray row;

                    for (auto* v : dynamic_cast<ValuesKeyframe*> (k)->getValues())
                        row.add (v->getValue().toString());

                    rows.add (row.joinIntoString (" "));
                }
            }

            return rows;
        }

        static juce::String valuesOf (const AiPresetTuple& tuple)
        {
            juce::StringArray texts;

            for (auto* v : tuple.getValues())
                texts.add (v->toString());

            return texts.joinIntoString (" ");
        }

        TypeTag* tag (int index) { return tts->getTypeTag (index); }

        NodePreset* preset = nullptr;
    };
}

TEST_F (Tuples, ATupleTakesTheInstancesValuesSignatureAndLanes)
{
    // The third argument picks the source: 1 takes the instance's values, 2 its message values.
    // Type string, names and lanes are the same for both.
    for (auto [selected, expected] : { std::pair { 1, "0.25 7" }, std::pair { 2, "0.5 9" } })
    {
        auto tuple = AiPresetTuple::createFromAddressInstance (destination, &controller, selected);
        ASSERT_NE (tuple, nullptr);
        EXPECT_EQ (valuesOf (*tuple), expected) << selected;
        EXPECT_EQ (tuple->getTypeString(), "fi");
        EXPECT_EQ (tuple->getName(), "Node_P_T");
        EXPECT_EQ (tuple->getNode(), y);
        EXPECT_EQ (tuple->getTypeTagString(), tts);
        // Taking the values does not bind the tuple to the instance. That needs
        // setAddressInstance, or populateTuples as in capturedTuple().
        EXPECT_EQ (tuple->getAddressInstance(), nullptr);
        ASSERT_NE (tuple->getKeyLane(), nullptr);
        EXPECT_EQ (tuple->getKeyLane()->getName(), "Node_P_T_KeyTlLane");
        EXPECT_EQ (tuple->getInterpolatedLane()->getName(), "Node_P_T_InterpolatedTlLane");
        EXPECT_EQ (tuple->getKeyLane()->getTransport(), model->getGlobalTransport());
        EXPECT_EQ (tuple->getPresetType(), PresetBase::aiPresetTupleType);
        EXPECT_TRUE (tuple->isValid());
    }
}

TEST_F (Tuples, AnAddedTagAddsItsDefaultEverywhereInOneUndoStep)
{
    auto* tuple = capturedTuple();
    // The edits below are meant for a tuple bound to its instance, so the test ends here if the
    // binding is missing.
    ASSERT_EQ (tuple->getAddressInstance(), destination);

    // The tag's default is what the tuple and all four keyframes must receive as their third
    // value.
    auto* text = new TypeTag (juce::var ("text"), "s", &controller);
    text->setType ("s");
    // The second function is the inverse of the first. The same tag object goes out and comes
    // back, so undo and redo both work with the pointer held here.
    act ([this, text] { controller.addTypeTag (text, tts); },
         [this, text] { controller.removeTypeTag (text, false); });

    EXPECT_EQ (valuesOf (*tuple), "0.25 7 text");
    EXPECT_EQ (tuple->getTypeString(), "fis");
    EXPECT_EQ (keyframeValues (*tuple), juce::StringArray ({ "1.5 2 text", "501.5 502 text", "1.5 2 text", "501.5 502 text" }));

    // One undo has to take back the tag, the tuple's value, the type character and the keyframe
    // values together; a second step would leave them out of line with each other.
    undo();
    EXPECT_EQ (valuesOf (*tuple), "0.25 7");
    EXPECT_EQ (tuple->getTypeString(), "fi");
    EXPECT_EQ (keyframeValues (*tuple), juce::StringArray ({ "1.5 2", "501.5 502", "1.5 2", "501.5 502" }));

    redo();
    EXPECT_EQ (tuple->getTypeString(), "fis");
    EXPECT_EQ (keyframeValues (*tuple)[3], "501.5 502 text");
}

TEST_F (Tuples, ARemovedTagTakesItsValueOutEverywhereInOneUndoStep)
{
    auto* tuple = capturedTuple();
    // Fetched before the removal, because afterwards index 0 is the int tag.
    auto* first = tag (0);

    act ([this, first] { controller.removeTypeTag (first, false); },
         [this, first] { controller.addTypeTag (first, tts); });

    EXPECT_EQ (tuple->getTypeString(), "i");
    EXPECT_EQ (valuesOf (*tuple), "7");
    // The first value goes from every row, "1.5 2" to "2", so the values that remain still match
    // the type string "i".
    EXPECT_EQ (keyframeValues (*tuple), juce::StringArray ({ "2", "502", "2", "502" }));

    // The removed values themselves must return, at the front where they were: 0.25 and 1.5, not
    // the tag's default.
    undo();
    EXPECT_EQ (tuple->getTypeString(), "fi");
    EXPECT_EQ (valuesOf (*tuple), "0.25 7");
    EXPECT_EQ (keyframeValues (*tuple), juce::StringArray ({ "1.5 2", "501.5 502", "1.5 2", "501.5 502" }));
}

TEST_F (Tuples, ATypeChangeChangesItsCharacter)
{
    auto* tuple = capturedTuple();
    // The edit is made directly on the tag; the tuple has to notice it and change the character at
    // the same index.
    tag (1)->setType ("f");
    EXPECT_EQ (tuple->getTypeString(), "ff");
}

TEST_F (Tuples, AMovedTagTakesItsValuesAlong)
{
    auto* tuple = capturedTuple();
    auto* first = tag (0);

    // "fi" becomes "if". The values have to change places along with the characters, or 0.25 would
    // stand under the int and 7 under the float.
    controller.moveTypeTag (first, tts, 1);
    EXPECT_EQ (tts->getTypeString(), "if");
    EXPECT_EQ (tuple->getTypeString(), "if");
    EXPECT_EQ (valuesOf (*tuple), "7 0.25");
    EXPECT_EQ (keyframeValues (*tuple), juce::StringArray ({ "2 1.5", "502 501.5", "2 1.5", "502 501.5" }));

    // Moving the tag back to the front must restore the order in the tuple and in the keyframes
    // alike.
    controller.moveTypeTag (first, tts, 0);
    EXPECT_EQ (tuple->getTypeString(), "fi");
    EXPECT_EQ (valuesOf (*tuple), "0.25 7");
    EXPECT_EQ (keyframeValues (*tuple)[0], "1.5 2");

    // The target index counts after the character is taken out: without "a" there is "bc", and
    // index 2 is its end, which gives "bca".
    EXPECT_EQ (AiPresetTuple::moveCharacter ("abc", 0, 2), "bca");
    EXPECT_EQ (AiPresetTuple::moveCharacter ("abc", 2, 0), "cab");
    // A target of -1 means the end: "b" is taken out of "abc" and appended to "ac".
    EXPECT_EQ (AiPresetTuple::moveCharacter ("abc", 1, -1), "acb");
    // A source index past the end leaves the text as it is.
    EXPECT_EQ (AiPresetTuple::moveCharacter ("abc", 5, 0), "abc");
}

TEST_F (Tuples, ATupleLetsGoOfADeletedInstanceAndStringUndoably)
{
    auto* tuple = capturedTuple();

    // The tuple holds a plain reference to the instance, so it must let go when the instance is
    // deleted and take it up again when the deletion is undone.
    act ([this] { destination->requestDeletion(); });
    EXPECT_EQ (tuple->getAddressInstance(), nullptr);
    undo();
    EXPECT_EQ (tuple->getAddressInstance(), destination);

    // The same holds for the type-tag string, which is removed and put back by a pair of inverse
    // functions.
    act ([this] { controller.removeTypeTagString (tts, false); },
         [this] { controller.addTypeTagString (tts, y); });
    EXPECT_EQ (tuple->getTypeTagString(), nullptr);
    undo();
    EXPECT_EQ (tuple->getTypeTagString(), tts);

    // Back with the string, it follows its edits again.
    tag (1)->setType ("s");
    // Changes the second character from "i" to "s".
    EXPECT_EQ (tuple->getTypeString(), "fs");
}

TEST_F (Tuples, FindingTheTupleOfAnInstance)
{
    NodePreset state ("State", &controller, true);
    // Stays without an instance and is added first, so it comes before the bound tuple in the
    // search.
    auto unbound = AiPresetTuple::createFromAddressInstance (destination, &controller, 1);
    auto bound = AiPresetTuple::createFromAddressInstance (source, &controller, 1);
    bound->setAddressInstance (source);
    auto* unboundTuple = unbound.get();
    auto* boundTuple = bound.get();
    // The state takes the tuples over; the raw pointers kept above serve for the comparisons and
    // for the removal below.
    state.addTuple (unbound.release());
    state.addTuple (bound.release());

    auto* other = makeInstance (tts, AddressInstance::sourceSide);
    auto* otherString = makeSignature ("f");

    // A tuple bound to source exists as well, but an unbound one with the right string fits any
    // instance, and the search stops at the first that fits.
    EXPECT_EQ (findAiPresetTuple (source, tts, &state), unboundTuple);    // the first that fits
    EXPECT_EQ (findAiPresetTuple (destination, tts, &state), unboundTuple);
    EXPECT_EQ (findAiPresetTuple (other, tts, &state), unboundTuple);
    // The instance alone is not enough: with another type-tag string nothing fits. A null state
    // gives null too.
    EXPECT_EQ (findAiPresetTuple (destination, otherString, &state), nullptr);
    EXPECT_EQ (findAiPresetTuple (destination, tts, nullptr), nullptr);

    state.removeTuple (unboundTuple);
    // With the unbound tuple gone the search reaches the bound one, which fits its own instance
    // alone.
    EXPECT_EQ (findAiPresetTuple (source, tts, &state), boundTuple);
    EXPECT_EQ (findAiPresetTuple (other, tts, &state), nullptr);          // bound to another instance
    // removeTuple takes the tuple out without freeing it, so it is deleted here.
    delete unboundTuple;
}

TEST_F (Tuples, AControllerTupleLeavesWithItsAddressAndComesBackWithIt)
{
    NodePreset* inner = new NodePreset ("new node preset", &controller, true);
    auto* tuple = new ControllerPresetTuple ("new CME tuple", &controller, inner, true);
    tuple->setAddress (address);
    auto* state = new NodePreset ("Holder", &controller, true);
    controller.addPreset (state, -1);
    // Something has to stand before the tuple under test, so that its return to index 1 proves its
    // place was remembered and not merely its presence.
    state->addTuple (new NodePreset ("Before", &controller, true));
    state->addTuple (tuple);

    ASSERT_TRUE (tuple->isValid());
    act ([this] { controller.removeAddress (address); },
         [this] { controller.addAddress (address, nullptr, -1); });
    EXPECT_EQ (state->getNumTuples(), 1);

    undo();
    ASSERT_EQ (state->getNumTuples(), 2);
    // The very same object is back, not a copy, so pointers to it stay valid across the undo.
    EXPECT_EQ (state->getTuple (1), tuple);

    // It listens again: binding the address to another node removes it once more.
    act ([this] { address->setNode (y, true); });
    EXPECT_EQ (state->getNumTuples(), 1);
}

//==============================================================================
namespace
{
    /** Counts its instances, to see who frees them. */
    struct Counted
    {
        // The counter is kept by reference and must outlive every counted object.
        explicit Counted (int& c) : count (c) { ++count; }
        ~Counted() { --count; }
        int& count;
    };

    // Pairs an array that owns its elements with a component whose deletion a command can notice.
    struct ArrayOwner final : Comp::Leaf
    {
        explicit ArrayOwner (Controller* c) : Comp::Leaf ("Owner", c) {}
        juce::OwnedArray<Counted> items;
    };
}

TEST_F (Tuples, ARemovalFromAnArrayPutsTheElementBackAndFreesItWhenDropped)
{
    // Declared outside the block, since the owner's array still counts it down when the block
    // ends.
    int alive = 0;
    {
        ArrayOwner owner (&controller);

        for (int i = 0; i < 3; ++i)
            owner.items.add (new Counted (alive));

        auto* middle = owner.items[1];

        {
            RemoveFromArray<Counted, Comp::Component> removal (&controller, owner.items, 1, &owner);
            // Performing moves ownership of the element from the array to the command, so the
            // number alive stays at three while the array shrinks to two.
            removal.perform();
            EXPECT_EQ (owner.items.size(), 2);
            EXPECT_FALSE (owner.items.contains (middle));
            EXPECT_EQ (alive, 3);   // out of the array, not deleted

            removal.undo();
            EXPECT_EQ (owner.items[1], middle);
            // Performed once more so that the command holds the element when it goes out of scope
            // at the end of this block.
            removal.perform();
        }

        // The removal stood when the command was dropped: the command freed the element.
        EXPECT_EQ (alive, 2);
        EXPECT_EQ (owner.items.size(), 2);

        {
            // The opposite case: the command is undone before it is dropped, so it no longer owns
            // the element and must not free it, or the array would free it a second time.
            RemoveFromArray<Counted, Comp::Component> undone (&controller, owner.items, 0, &owner);
            undone.perform();
            undone.undo();
        }

        EXPECT_EQ (alive, 2);   // back in the array, which owns it
    }

    // The array freed its last two elements together with the owner.
    EXPECT_EQ (alive, 0);

    // Once the owner is gone, nothing happens either way.
    juce::OwnedArray<Counted> items;
    // This array lies outside the owner, so it can still be looked at after the owner is deleted.
    // The command must not touch it by then: perform() leaves the one element in place.
    items.add (new Counted (alive));
    auto owner = std::make_unique<ArrayOwner> (&controller);
    RemoveFromArray<Counted, Comp::Component> orphan (&controller, items, 0, owner.get());
    owner.reset();
    orphan.perform();
    EXPECT_EQ (items.size(), 1);
}

TEST_F (Tuples, ASwappedStringComesBackAsItWasWhenTheCommandWasMade)
{
    auto owner = std::make_unique<ArrayOwner> (&controller);
    juce::String text ("fis");
    // The command takes its copy of "fis" here, not in perform().
    SwapString swap (&controller, text, "is", owner.get());

    swap.perform();
    EXPECT_EQ (text, "is");
    text = "changed meanwhile";
    // Restores the copy made at the start, so "changed meanwhile" is overwritten and does not
    // survive.
    swap.undo();
    EXPECT_EQ (text, "fis");

    owner.reset();
    // With the owner gone the command does nothing, and the text stays "fis" instead of becoming
    // "is" again.
    swap.perform();
    EXPECT_EQ (text, "fis");
}

// Clip playback threads read a tuple's values and type string while edits of its
// type-tag string (commands on the message thread) and recordings change them.
TEST_F (Tuples, ValuesAndTypeStringMayBeReadWhileTheyAreEdited)
{
    auto* tuple = capturedTuple();
    std::atomic<bool> done { false };
    std::atomic<int> reads { 0 }, inconsistent { 0 };

    std::thread reader ([&]
    {
        while (! done)
        {
            // Values and type string are fetched in two calls, and an edit may fall between them.
            // They are therefore not compared with each other; each must lie in the range the
            // edits can produce, from 1 to 3 entries.
            const auto values = tuple->getValuesCopy();
            const auto types = tuple->getTypeString();

            if (values.size() < 1 || values.size() > 3 || types.length() < 1 || types.length() > 3)
                ++inconsistent;

            ++reads;
        }
    });

    for (int round = 0; round < 40; ++round)
    {
        auto* text = new TypeTag (juce::var ("text"), "s", &controller);
        text->setType ("s");
        // Takes the tuple from two values to three; undo, redo and undo below bring it back to
        // two.
        act ([this, text] { controller.addTypeTag (text, tts); },
             [this, text] { controller.removeTypeTag (text, false); });
        tag (1)->setType (round % 2 == 0 ? "f" : "i");
        undo();
        redo();
        undo();

        auto* first = tag (0);
        // Takes it down to one value, and the undo returns it to two. These are the limits 1 and 3
        // the reader checks against.
        act ([this, first] { controller.removeTypeTag (first, false); },
             [this, first] { controller.addTypeTag (first, tts); });
        undo();

        // Plays the part of a recording: both setters run under the model lock, and each round
        // ends with two values and "fi", the state the next one starts from.
        const ScopedModelLock ml (&controller);
        tuple->setValues ({ 0.25, round });
        tuple->setTypeString ("fi");
    }

    // The rounds may be over before the reader has got going, so it must have made 100 reads
    // before it is told to stop.
    while (reads < 100)
        juce::Thread::yield();

    done = true;
    // Joined before the checks, since the thread uses the tuple and the counters on this stack.
    reader.join();
    EXPECT_EQ (inconsistent, 0);
    EXPECT_EQ (tuple->getTypeString(), "fi");
    EXPECT_EQ (tuple->getValuesCopy().size(), 2);
}
