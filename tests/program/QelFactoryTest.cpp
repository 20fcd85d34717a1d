/*
 * Checks what the factory makes from a kind number and what it copies: type tag strings, MIDI
 * signatures, locations and addresses. The first tests look at new objects, which know their
 * controller but have no parent yet. The last two run tables over copies, each of which must be of
 * the same class, hold values of its own and leave the original untouched, even after the copy is
 * destroyed. Kinds that cannot be made or copied give a null pointer, so the tables include those
 * as well.
 */
#include "support/BuiltInsFixture.h"
#include "support/DmxFixture.h"
#include "support/EngineFixture.h"

#include "Model/Addresses/DmxAddress.h"
#include "Model/Addresses/OscAddress.h"
#include "Operations/Commands/AddAddress.h"

#include "Model/Locations/DmxLocation.h"
#include "Model/Locations/InternalLocation.h"
#include "Model/Locations/MidiLocation.h"
#include "Model/Locations/OscLocation.h"
#include "Model/Locations/OscQueryLocation.h"
#include "Model/TypeTagString.h"
#include "QelFactory.h"

#include <typeinfo>

namespace
{
    using QelFactoryTest = EngineFixture;
    using QelFactoryBuiltIns = BuiltInsFixture;

    /** "ID:type:min-max:ranges,clip:default" per tag, joined with spaces. */
    juce::String describe (const TypeTagString& tts)
    {
        juce::StringArray tags;

        for (int i = 0; i < tts.getNumTypeTags(); ++i)
        {
            auto* t = tts.getTypeTag (i);
            // Read once, so that the check for an integer and the printed text are about the same
            // value. The "int" prefix shows that the default is stored as an integer even where
            // the tag is of type f.
            const auto def = t->getDefaultValue().getValue();
            tags.add (t->getName() + ":" + t->getType() + ":" + t->getRangeFromValue().toString() + "-"
                      + t->getRangeToValue().toString() + ":" + t->getUseRangesValue().toString() + ","
                      + t->getClipValue().toString() + ":" + (def.isInt() ? "int " : "other ") + def.toString());
        }

        return tts.getName() + " " + tags.joinIntoString (" ");
    }
}

TEST_F (QelFactoryTest, TypeTagStringsNameTheirTagsAndRangeThemByProtocol)
{
    // Names are given out by position. The second tag has none, so it is called after the string
    // with its own index: Level_TT_1. The same input gives 0 to 255 here and 0 to 127 from
    // makeTypeTagString below.
    auto dmx = factory.createTypeTagString ("Level", "ff", { "Left" });
    ASSERT_NE (dmx, nullptr);
    EXPECT_EQ (describe (*dmx), "Level_TTS Left:f:0.0-255.0:1,1:int 0 Level_TT_1:f:0.0-255.0:1,1:int 0");
    EXPECT_EQ (dmx->getController(), &controller);
    EXPECT_EQ (dmx->getParent(), nullptr);

    auto midi = factory.makeTypeTagString ("Level", "ff", { "Left" });
    EXPECT_EQ (describe (*midi), "Level_TTS Left:f:0.0-127.0:1,1:int 0 Level_TT_1:f:0.0-127.0:1,1:int 0");

    // No types still gives a string, only without tags, and names beyond the number of tags are
    // ignored. The expected text ends in a blank because describe puts one after the name whether
    // or not tags follow.
    EXPECT_EQ (describe (*factory.createTypeTagString ("Empty", "", { "unused" })), "Empty_TTS ");
    EXPECT_EQ (describe (*factory.createTypeTagString ("One", "i", { "A", "B" })), "One_TTS A:i:0.0-255.0:1,1:int 0");
}

// Kinds 0 to 9 each have a fixed signature, and 1000 to 1127 stand for the 128 controllers, which
// all share the name CC. Data values run to 127, the largest 7-bit number, except for pitch bend
// with 16383, which is 2 to the power of 14 less 1.
TEST_F (QelFactoryTest, EachMidiKindHasItsSignature)
{
    struct Case { int kind; const char* expected; };
    const Case cases[] = {
        { 0, "Note_TTS Note:i OnOff:i Velocity:i" },
        { 1, "SustainPedal_TTS SustainPedal_TT_0:i" },
        { 2, "SostenutoPedal_TTS SostenutoPedal_TT_0:i" },
        { 3, "SoftPedal_TTS SoftPedal_TT_0:i" },
        { 4, "Program Change_TTS Program Change_TT_0:i" },
        { 5, "Pitch Bend_TTS Pitch Bend_TT_0:i" },
        { 6, "Aftertouch_TTS NoteNumber:i AfterTouchValue:i" },
        { 7, "Channel Pressure_TTS Channel Pressure_TT_0:i" },
        { 8, "AllNotesOff_TTS AllNotesOff_TT_0:i" },
        { 9, "AllSoundOff_TTS AllSoundOff_TT_0:i" },
        { 1000, "CC_TTS CC_TT_0:i" },
        { 1127, "CC_TTS CC_TT_0:i" },
    };

    for (const auto& c : cases)
    {
        auto tts = factory.createMidiTypeTagString (c.kind);
        // Stops the test here on null, as the lines below use the pointer.
        ASSERT_NE (tts, nullptr) << c.kind;

        juce::StringArray parts { tts->getName() };
        for (int i = 0; i < tts->getNumTypeTags(); ++i)
        {
            auto* tag = tts->getTypeTag (i);
            parts.add (tag->getName() + ":" + tag->getType());
            // Pitch bend keeps all 14 bits of its amount.
            EXPECT_EQ (static_cast<double> (tag->getRangeToValue().getValue()), c.kind == 5 ? 16383.0 : 127.0) << c.kind;
            EXPECT_TRUE (static_cast<bool> (tag->getClipValue().getValue())) << c.kind;
        }

        EXPECT_EQ (parts.joinIntoString (" "), c.expected);
    }

    // These lie just outside the two valid blocks, 0 to 9 and 1000 to 1127, and must give null and
    // not the nearest signature.
    for (int kind : { -2, -1, 10, 999, 1128 })
        EXPECT_EQ (factory.createMidiTypeTagString (kind), nullptr) << kind;
}

TEST_F (QelFactoryTest, EachLocationKindWithItsDefaults)
{
    // Takes a non-const reference because the getters tested here hand out the juce::Value itself.
    auto text = [] (juce::Value& v) { return v.toString(); };
    // Kind 7 is the built-in location, which the factory does not make (below).
    for (int kind : { -1, 0, 1, 8, 9 })
        EXPECT_EQ (factory.createLocation (kind), nullptr) << kind;

    auto osc = factory.createLocation (Location::osc);
    auto* o = dynamic_cast<OscLocation*> (osc.get());
    ASSERT_NE (o, nullptr);
    EXPECT_EQ (o->getName(), "Location");
    EXPECT_EQ (o->getRootOscAddress(), "");
    EXPECT_EQ (text (o->getOutgoingIpValue()) + ":" + text (o->getOutgoingPortValue()), "127.0.0.1:7001");
    EXPECT_TRUE (static_cast<bool> (o->getBundleValue().getValue()));

    // DMX and OSCQuery locations are named by the root or address that asks for them.
    auto dmx = factory.createLocation (Location::dmx);
    ASSERT_NE (dynamic_cast<DmxLocation*> (dmx.get()), nullptr);
    // The kind sets this root address from the start, whereas an OSC location starts with an empty
    // one.
    EXPECT_EQ (dmx->getRootOscAddress(), "DMX");
    EXPECT_EQ (dmx->getName(), "Location");

    auto query = factory.createLocation (Location::oscQuery);
    auto* q = dynamic_cast<OscQueryLocation*> (query.get());
    ASSERT_NE (q, nullptr);
    EXPECT_EQ (text (q->getOutgoingIpValue()) + ":" + text (q->getOutgoingPortValue()), "127.0.0.1:7001");

    auto midi = factory.createLocation (Location::midi);
    auto* m = dynamic_cast<MidiLocation*> (midi.get());
    ASSERT_NE (m, nullptr);
    EXPECT_EQ (m->getName() + " " + m->getRootOscAddress(), "Location MIDI");
    EXPECT_EQ (text (m->getInputChannelValue()) + " " + text (m->getOutputChannelValue()), "1 1");

    auto internal = factory.createLocation (Location::internal);
    ASSERT_NE (dynamic_cast<InternalLocation*> (internal.get()), nullptr);
    EXPECT_EQ (internal->getName(), "InternalLocation");

    // Nothing the factory makes is in the model yet: each location knows its controller, but has
    // no parent until someone inserts it.
    for (auto* made : { osc.get(), dmx.get(), query.get(), midi.get(), internal.get() })
    {
        EXPECT_EQ (made->getController(), &controller);
        EXPECT_EQ (made->getParent(), nullptr);
    }

    // Copies of the kinds that have them; none of an OSCQuery location.
    auto copy = factory.duplicateLocation (*osc);
    ASSERT_NE (dynamic_cast<OscLocation*> (copy.get()), nullptr);
    EXPECT_EQ (text (dynamic_cast<OscLocation*> (copy.get())->getOutgoingPortValue()), "7001");
    EXPECT_EQ (copy->getParent(), nullptr);
    // A kind without a copy gives null, so callers have to check the result before they use it.
    EXPECT_EQ (factory.duplicateLocation (*query), nullptr);
}

TEST_F (QelFactoryBuiltIns, TheBuiltInLocationBelongsToTheContainer)
{
    auto* builtIn = factory.getBuiltInModelLocation();
    ASSERT_NE (builtIn, nullptr);
    EXPECT_EQ (builtIn, container->getModelLocation());
    EXPECT_EQ (builtIn->getName(), "ModelLocation_1");

    // The factory does not keep the location itself but asks its container each time. Without a
    // container the answer is null, and no replacement is made.
    factory.setZombieContainer (nullptr);
    EXPECT_EQ (factory.getBuiltInModelLocation(), nullptr);
    factory.setZombieContainer (container.get());
}

//==============================================================================
namespace
{
    // Adds the built-in objects to the DMX fixture and a way to create addresses through the same
    // command a user action runs. That way the addresses come with the locations that command
    // gives them.
    class QelFactoryCopies : public DmxFixture
    {
    protected:
        QelFactoryCopies() { createBuiltIns(); }

        /** A new address as the user adds it (with its own location where it has one). */
        Address* add (int kind)
        {
            added.push_back (std::make_unique<AddAddress> (&controller, kind));
            added.back()->perform();
            return added.back()->getAddress();
        }

        // Keeps the performed commands until the test is over, since add returns a pointer
        // obtained from one of them. As a member of the derived class it is destroyed before the
        // base fixture.
        std::vector<std::unique_ptr<AddAddress>> added;
    };

    // Says how the location of a copy relates to that of the original. Rows without a copy use
    // none, as there is nothing to compare.
    enum class Own { shared, own, none };

    /** A copy keeps the original's parent reference until it is inserted, but is no child. */
    void expectNotInserted (Comp::Component& copy, const Comp::Component& original)
    {
        EXPECT_EQ (copy.getParent(), original.getParent());

        if (auto* parent = copy.getParent())
            EXPECT_EQ (parent->indexOfChild (&copy), -1);
    }

    /** The copy's location: the original's (shared), one of the copy's own of the same
        class (own), or none to compare. */
    void expectLocationOf (const Address& copy, const Address& original, Own own)
    {
        auto* copied = copy.getLocation();
        auto* source = original.getLocation();

        if (own == Own::shared)
        {
            EXPECT_EQ (copied, source);
        }
        else if (own == Own::own)
        {
            // Both pointers have to be checked before typeid looks through them, as it throws on a
            // null one. A failed ASSERT leaves only this helper; the calling test goes on with its
            // next line.
            ASSERT_NE (copied, nullptr);
            ASSERT_NE (source, nullptr);
            EXPECT_NE (copied, source);
            EXPECT_EQ (copied->getParent(), &copy) << "the copy owns its location";
            EXPECT_EQ (typeid (*copied), typeid (*source));
        }
    }
}

TEST_F (QelFactoryCopies, EveryAddressKindIsCopiedWithItsOwnLocationOrSharesTheOriginalsOrIsNotCopied)
{
    // Held for the whole test, because the model is changed while the table is set up and read
    // again for every row.
    const juce::ScopedLock sl (controller.getModelLock());
    // Adds the address below its parent and returns it, so that the table can create its entries
    // in place.
    auto below = [&] (Address* root, Address* sub)
    {
        controller.addAddress (sub, root, -1);
        return sub;
    };

    auto* oscRoot = add (Address::oscAddress);
    auto* oscRootOnItsOwn = add (Address::oscAddress);
    // Without a shared location the address falls back to one of its own. This gives the same kind
    // of address both outcomes: a copy that shares the location and a copy that gets a new one.
    oscRootOnItsOwn->setLocation (nullptr, false);
    auto* dmxRoot = addRoot();

    struct Case { const char* what; Address* address; bool copied; Own location; };
    // A braced list is evaluated from first to last, so every address exists before the loop
    // starts. That matters for oscRoot and dmxRoot, which get a child while later rows are set up.
    const Case cases[] = {
        { "OSC root", oscRoot, true, Own::shared },
        { "OSC root on its own location", oscRootOnItsOwn, true, Own::own },
        { "OSC address", below (oscRoot, new OscAddress ("Sub", &controller, true)), true, Own::shared },
        { "OSCQuery address", add (Address::oscQueryAddress), true, Own::own },
        { "internal address", add (Address::internalAddress), true, Own::own },
        { "MIDI address", add (Address::midiAddress), true, Own::own },
        { "DMX address", below (dmxRoot, new DmxAddress ("Fixture", &controller, true)), true, Own::shared },
        { "DMX root", dmxRoot, false, Own::none },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ASSERT_NE (c.address, nullptr);
        // Location and number of children are noted before copying, to show afterwards that the
        // copy took neither from the original.
        auto* const locationBefore = c.address->getLocation();
        const int childrenBefore = c.address->getNumChildren();
        auto copy = factory.duplicateAddress (*c.address);

        if (! c.copied)
        {
            EXPECT_EQ (copy, nullptr);
            continue;
        }

        ASSERT_NE (copy, nullptr);
        // typeid compares the actual classes, so a copy made as some base class of the original
        // would fail.
        EXPECT_EQ (typeid (*copy), typeid (*c.address));
        EXPECT_EQ (copy->getAddressType(), c.address->getAddressType());
        EXPECT_EQ (copy->getName(), c.address->getName());
        expectNotInserted (*copy, *c.address);
        EXPECT_EQ (copy->getController(), &controller);
        // The copy stays bound to the same node, but the instances that belong to the binding are
        // not copied with it.
        EXPECT_EQ (copy->getNode(), c.address->getNode());
        EXPECT_EQ (copy->getNumAddressInstances(), 0);
        expectLocationOf (*copy, *c.address, c.location);
        // Writes to the copy and reads the original. If the two shared one value, the original
        // would now be called "Copied" as well.
        copy->getIDValue() = "Copied";
        EXPECT_NE (c.address->getName(), "Copied") << "its own values";

        // The original is left as it was, also once the copy is gone.
        copy.reset();
        EXPECT_EQ (c.address->getLocation(), locationBefore);
        EXPECT_EQ (c.address->getNumChildren(), childrenBefore);
        // A location of its own must still belong to the original address. Had the copy taken it
        // over, it would have gone with the copy.
        if (c.location == Own::own)
            EXPECT_EQ (locationBefore->getParent(), c.address);
    }
}

TEST_F (QelFactoryCopies, EveryLocationKindIsCopiedUnownedOrIsNotCopied)
{
    const juce::ScopedLock sl (controller.getModelLock());
    auto ownLocationOf = [this] (int kind) { return add (kind)->getLocation(); };

    auto osc = factory.createLocation (Location::osc);
    // The port differs from the default 7001, so a copy that was merely made anew with defaults
    // would be noticed. The cast to a reference throws if the class is wrong, where a cast to a
    // pointer would give null.
    dynamic_cast<OscLocation&> (*osc).getOutgoingPortValue() = 9100;
    auto internal = factory.createLocation (Location::internal);
    internal->setRootOscAddress ("Loop");

    struct Case { const char* what; Location* location; bool copied; };
    // The first two locations stand alone, the others belong to an address. A copy has to work the
    // same way for both, and OSCQuery and DMX locations have none in either case.
    const Case cases[] = {
        { "OSC location", osc.get(), true },
        { "internal location", internal.get(), true },
        { "an internal address's own location", ownLocationOf (Address::internalAddress), true },
        { "a MIDI address's own location", ownLocationOf (Address::midiAddress), true },
        { "an OSCQuery address's own location", ownLocationOf (Address::oscQueryAddress), false },
        { "a DMX root's own location", addRoot()->getLocation(), false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ASSERT_NE (c.location, nullptr);
        // Null for the locations made by the factory, the owning address for the others. It must
        // be the same once the copy is gone.
        auto* const parentBefore = c.location->getParent();
        auto copy = factory.duplicateLocation (*c.location);

        if (! c.copied)
        {
            EXPECT_EQ (copy, nullptr);
            continue;
        }

        ASSERT_NE (copy, nullptr);
        EXPECT_EQ (typeid (*copy), typeid (*c.location));
        EXPECT_EQ (copy->getLocationType(), c.location->getLocationType());
        EXPECT_EQ (copy->getName(), c.location->getName());
        EXPECT_EQ (copy->getRootOscAddress(), c.location->getRootOscAddress());
        // For a location owned by an address, the copy names that address as its parent although
        // the address does not list it as a child.
        expectNotInserted (*copy, *c.location);
        EXPECT_EQ (copy->getController(), &controller);

        if (auto* sending = dynamic_cast<OscLocation*> (copy.get()))
            EXPECT_EQ (static_cast<int> (sending->getOutgoingPortValue().getValue()), 9100);

        copy->getIDValue() = "Copied";
        EXPECT_NE (c.location->getName(), "Copied") << "its own values";

        copy.reset();
        EXPECT_EQ (c.location->getParent(), parentBefore);
    }
}
