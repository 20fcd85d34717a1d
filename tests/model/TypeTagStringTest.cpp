/*
 * Checks the type string that a TypeTagString derives from the types of its tags, such as ffi for
 * two floats and an int, together with its hash. The string is built when it is asked for: a
 * change in a tag marks it dirty and is passed on to the listeners, and the next read brings it up
 * to date. A spy records the callbacks for moves, removals and changes of the tags. Further tests
 * cover copies, tags that are removed or deleted and then restored, and reads from a second thread
 * while a type changes.
 */
#include "support/EngineFixture.h"

#include "Model/TypeTagString.h"
#include "Operations/Commands/CommandManager.h"

#include <atomic>
#include <thread>

namespace
{
    // Writes each callback as one line of text, with the id or name of the tag first, so that a
    // test can compare the whole sequence at once.
    struct StringSpy : TypeTagString::Listener
    {
        void typeTagAdded (TypeTag* t) override { events.add ("added " + t->getName()); }
        void typeTagWillBeRemoved (TypeTagString*, const juce::String& id, int index) override
        {
            events.add ("willBeRemoved " + id + " " + juce::String (index));
        }
        void typeTagRemoved (TypeTagString*, const juce::String& id, int index) override
        {
            events.add ("removed " + id + " " + juce::String (index));
        }
        void typeTagMoved (TypeTag* t, int newIndex, int oldIndex) override
        {
            // The new index comes before the old one: moving c from 2 to 0 reads moved c 0 2.
            events.add ("moved " + t->getName() + " " + juce::String (newIndex) + " " + juce::String (oldIndex));
        }
        void typeTagStringChanged() override   { events.add ("stringChanged"); }
        void typeTagTypeChanged (TypeTag* t) override { events.add ("typeChanged " + t->getName()); }

        juce::StringArray events;
    };

    class TypeTagStringTest : public EngineFixture
    {
    protected:
        TypeTag* addTag (const juce::String& name, const juce::String& type)
        {
            // The signature takes over the new tag, so the tests do not delete it. The exception
            // is a tag taken out with removeTypeTag and false.
            auto* tag = new TypeTag (0, name, &controller);
            tag->setType (type);
            tts.addTypeTag (tag);
            return tag;
        }

        TypeTagString tts { "Sig", &controller, true };
    };
}

TEST_F (TypeTagStringTest, TypeStringFollowsTagsAndMoves)
{
    addTag ("a", "f");
    addTag ("b", "f");
    auto* c = addTag ("c", "i");
    EXPECT_EQ (tts.getTypeString(), "ffi");
    EXPECT_EQ (tts.getTypeStringHash(), juce::String ("ffi").hashCode64());

    // Added after the tags are in place, so that their own callbacks are not in the list.
    StringSpy spy;
    tts.addListener (&spy);
    tts.moveTypeTag (c, 0);

    EXPECT_EQ (tts.getTypeString(), "iff");
    EXPECT_EQ (tts.getTypeStringHash(), juce::String ("iff").hashCode64());
    // A move is told on its own, without a stringChanged, although the string goes from ffi to
    // iff.
    EXPECT_EQ (spy.events, juce::StringArray ("moved c 0 2"));
}

TEST_F (TypeTagStringTest, TagTypeChangeNotifiesTypeThenString)
{
    addTag ("a", "f");
    auto* b = addTag ("b", "f");
    addTag ("c", "i");
    // Reading the string clears the dirty mark left by adding the tags, so that the mark found
    // below comes from setType.
    EXPECT_EQ (tts.getTypeString(), "ffi");

    StringSpy spy;
    tts.addListener (&spy);
    b->setType ("s");

    EXPECT_EQ (spy.events, juce::StringArray ({ "typeChanged b", "stringChanged" }));
    // Has to be asked before getTypeString, which rebuilds the string and clears the mark.
    EXPECT_TRUE (tts.isTypeStringDirty());
    EXPECT_EQ (tts.getTypeString(), "fsi");
    EXPECT_FALSE (tts.isTypeStringDirty());
}

TEST_F (TypeTagStringTest, WhichTagValuesReachTheString)
{
    struct Case { const char* what; std::function<void (TypeTag&)> change; juce::StringArray expected; };
    // A stringChanged does not mean that the letters differ: a new range, default, name or
    // description sends it while the string stays f. Clip is the one value here that is not passed
    // on.
    const Case cases[] = {
        { "clip",        [] (TypeTag& t) { t.setClip (true); },        {} },
        { "min",         [] (TypeTag& t) { t.setRangeFrom (2.0); },    { "stringChanged" } },
        { "max",         [] (TypeTag& t) { t.setRangeTo (2.0); },      { "stringChanged" } },
        { "default",     [] (TypeTag& t) { t.setDefault (3); },        { "stringChanged" } },
        { "useRanges",   [] (TypeTag& t) { t.setUseRanges (true); },   { "stringChanged" } },
        { "id",          [] (TypeTag& t) { t.setName ("renamed"); },   { "stringChanged" } },
        { "description", [] (TypeTag& t) { t.setDescription ("d"); },  { "stringChanged" } },
    };

    for (const auto& c : cases)
    {
        TypeTagString local ("S", &controller, true);
        auto* tag = new TypeTag (0, "t", &controller);
        tag->setType ("f");
        local.addTypeTag (tag);
        EXPECT_EQ (local.getTypeString(), "f");

        StringSpy spy;
        local.addListener (&spy);
        c.change (*tag);

        EXPECT_EQ (spy.events, c.expected) << c.what;
        EXPECT_EQ (local.getTypeString(), "f") << c.what;
    }
}

TEST_F (TypeTagStringTest, RemovingWithoutDeletingKeepsTheTagMarked)
{
    addTag ("a", "f");
    auto* b = addTag ("b", "i");
    StringSpy spy;
    tts.addListener (&spy);

    // With false the tag is taken out and marked as deleted, but the object lives on and belongs
    // to the caller, who deletes it at the end of the test.
    EXPECT_EQ (tts.removeTypeTag (b, false), 1);

    EXPECT_EQ (spy.events, juce::StringArray ({ "willBeRemoved b 1", "removed b 1" }));
    EXPECT_TRUE (b->isDeleted());
    EXPECT_EQ (tts.getNumTypeTags(), 1);
    EXPECT_EQ (tts.getTypeString(), "f");

    // No longer followed: its changes do not reach the string.
    spy.events.clear();
    b->setType ("s");
    EXPECT_TRUE (spy.events.isEmpty());
    delete b;
}

TEST_F (TypeTagStringTest, EmptyStringHasTheHashOfNothing)
{
    EXPECT_EQ (tts.getTypeString(), "");
    EXPECT_EQ (tts.getTypeStringHash(), juce::String().hashCode64());
    // An index beyond the end gives a null pointer and looking up a null tag gives -1, so both can
    // be called on an empty signature.
    EXPECT_EQ (tts.getTypeTag (0), nullptr);
    EXPECT_EQ (tts.indexOfTypeTag (nullptr), -1);
}

TEST_F (TypeTagStringTest, CopyFollowsItsOwnTags)
{
    addTag ("a", "f");
    addTag ("b", "i");
    std::unique_ptr<TypeTagString> copy (dynamic_cast<TypeTagString*> (tts.clone()));
    ASSERT_NE (copy, nullptr);
    // Read once before the change, so that a copy that did not listen to its own tags would still
    // answer fi afterwards instead of fs.
    EXPECT_EQ (copy->getTypeString(), "fi");

    copy->getTypeTag (1)->setType ("s");

    EXPECT_EQ (copy->getTypeString(), "fs");
    EXPECT_EQ (tts.getTypeString(), "fi");
}

TEST_F (TypeTagStringTest, DefaultValuesAreIndependentCopies)
{
    auto* a = addTag ("a", "f");
    a->setDefault (0.5);
    addTag ("b", "s");

    auto values = tts.createDefaultValues();
    ASSERT_EQ (values.size(), 2);
    EXPECT_EQ (values[0]->getValue(), juce::var (0.5));
    // The default is still the int 0 given to the constructor; setting the type to s does not turn
    // it into a string.
    EXPECT_EQ (values[1]->getValue(), juce::var (0));

    // Both sides are written before either is read. If they shared storage, the later 0.75 would
    // show up in both.
    values[0]->setValue (9.0);
    a->setDefault (0.75);
    EXPECT_EQ (a->getDefaultValue().getValue(), juce::var (0.75));
    EXPECT_EQ (values[0]->getValue(), juce::var (9.0));
}

TEST_F (TypeTagStringTest, DeletedTagIsForgottenUntilTheDeletionIsUndone)
{
    // The local name hides the fixture's member, hence the explicit this.
    auto* model = this->model.get();
    auto* owned = new TypeTagString ("Owned", &controller, true);
    // The signature is put into the model's own list here, unlike the fixture's tts, so that the
    // deletion of its tag runs as a command that can be undone.
    model->getList (Model::nodesList)->insertChild (owned, -1, true);
    auto* tag = new TypeTag (0, "t", &controller);
    tag->setType ("f");
    owned->addTypeTag (tag);

    StringSpy spy;
    owned->addListener (&spy);
    auto& commands = controller.getCommandManager();

    tag->requestDeletion();
    commands.commit();
    ASSERT_TRUE (tag->isDeleted());
    // The deletion sends callbacks of its own, which are not what is checked here.
    spy.events.clear();
    tag->setType ("i");
    EXPECT_TRUE (spy.events.isEmpty());

    commands.undo();
    // The tag has to be followed again after the undo. The i set while it was deleted was not told
    // to anyone, but s is now reported and read.
    tag->setType ("s");
    EXPECT_EQ (spy.events, juce::StringArray ({ "typeChanged t", "stringChanged" }));
    EXPECT_EQ (owned->getTypeString(), "s");
}

TEST_F (TypeTagStringTest, ReadersOnOtherThreadsNeverKeepAStaleString)
{
    auto* tag = addTag ("a", "f");
    addTag ("b", "i");
    std::atomic<bool> stop { false };

    // Reads without pause, so that it often rebuilds the string just as the type changes. A
    // rebuild from the old type must not clear the mark of the new one.
    std::thread reader ([&]
    {
        while (! stop)
        {
            tts.getTypeString();
            tts.getTypeStringHash();
        }
    });

    int stale = 0;

    for (int i = 0; i < 20000; ++i)
    {
        // The tag starts as f and round 0 sets s, so each round is a real change and the expected
        // string alternates between si and fi.
        const auto type = (i % 2) == 0 ? "s" : "f";
        tag->setType (type);
        const auto expected = juce::String (type) + "i";

        if (tts.getTypeString() != expected || tts.getTypeStringHash() != expected.hashCode64())
            ++stale;
    }

    stop = true;
    reader.join();
    EXPECT_EQ (stale, 0);
}
