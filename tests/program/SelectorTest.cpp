/*
 * Pins down which notices the Selector sends, in which order, and what its slots hold afterwards.
 * A listener turns each notice into a line of text such as "nodeSelected y", and a test compares
 * the lines gathered since it last emptied the log. There is one slot per kind of object, plus a
 * last-selected slot that several kinds share. The tests set deselectAll(), which announces nulls
 * and spares some slots, against clearSelection(), which empties slots without a notice.
 */
#include "support/ModelFixture.h"

#include "Model/MappingEntities/ExpanderBucket.h"
#include "Model/MappingEntities/ExpanderTypaTagTuple.h"
#include "Model/MappingEntities/RecorderTake.h"
#include "Model/Presets/NodePreset.h"
#include "Model/TimelineLanes/ClipLane.h"
#include "Model/TimelineLanes/GlobalTransport.h"
#include "Model/TimelineLanes/MessageClip.h"
#include "Model/TimelineLanes/TtsEditingLane.h"
#include "Model/TimelineLanes/TimelineLane.h"
#include "Program/Selector.h"

namespace
{
    // The null test is made on object while the name is read through component, so a non-null
    // object must come with a non-null component.
    juce::String nameOf (const void* object, const Comp::Component* component)
    {
        return object == nullptr ? juce::String ("null") : component->getName();
    }

    /** Records each selection notice with the object's name. */
    struct SelectionLog final : Selector::Listener
    {
        void mappingEntitySelected (MappingEntity* e) override   { note ("mappingEntitySelected", e, e); }
        void nodeSelected (Node* n) override                     { note ("nodeSelected", n, n); }
        void typeTagStringSelected (TypeTagString* t) override   { note ("typeTagStringSelected", t, t); }
        void typeTagSelected (TypeTag* t) override               { note ("typeTagSelected", t, t); }
        void locationSelected (Location* l) override             { note ("locationSelected", l, l); }
        void addressSelected (Address* a) override               { note ("addressSelected", a, a); }
        void presetSelected (PresetBase* p) override             { note ("presetSelected", p, p); }
        void expanderTupleSelected (ExpanderTypaTagTuple* t) override { note ("expanderTupleSelected", t, t); }
        void expanderBucketSelected (ExpanderBucket* b) override { note ("expanderBucketSelected", b, b); }
        void entityItemSelected (Comp::Component* c) override    { note ("entityItemSelected", c, c); }
        void addressInstanceSelected (AddressInstance* a) override { note ("addressInstanceSelected", a, a); }
        void recorderTakeSelected (RecorderTake* t) override     { note ("recorderTakeSelected", t, t); }
        void messageClipSelected (MessageClip* m) override       { note ("messageClipSelected", m, m); }
        void editingLaneSelected (EditingLane* e) override       { note ("editingLaneSelected", e, e); }
        void clipLaneSelected (ClipLane* c) override             { note ("clipLaneSelected", c, c); }
        void timelineLaneSelected (TimelineLane* t) override     { note ("timelineLaneSelected", t, t); }
        // The name is reached by casting across from Selectable to Component. A null s stays null
        // through dynamic_cast and is logged as "null".
        void lastSelectedChanged (Selectable* s) override        { note ("lastSelectedChanged", s, dynamic_cast<Comp::Component*> (s)); }

        // The line is stored before the hook runs, so the hook sees a log that already includes
        // the notice it is called for.
        void note (const char* what, const void* object, const Comp::Component* component)
        {
            lines.add (juce::String (what) + " " + nameOf (object, component));

            // Calling an empty std::function throws, so tests that set no hook must skip the call.
            if (onNotice != nullptr)
                onNotice();
        }

        // Hands over the lines and leaves the log empty, so each expectation covers just the
        // notices since the previous take().
        juce::StringArray take() { return std::exchange (lines, {}); }

        juce::StringArray lines;
        std::function<void()> onNotice;
    };

    class SelectorTest : public ModelFixture
    {
    protected:
        // Members are built before this body runs and destroyed after the destructor body, so log
        // is alive for as long as the selector knows it.
        SelectorTest()  { selector.addListener (&log); }
        ~SelectorTest() override { selector.removeListener (&log); }

        // Binds to the controller of the base fixture, which is complete before this member is
        // initialised.
        Selector& selector = controller.getSelector();
        SelectionLog log;
    };
}

TEST_F (SelectorTest, ASelectionBecomesTheLastSelectedBeforeItIsAnnounced)
{
    selector.selectNode (y);
    EXPECT_EQ (log.take(), juce::StringArray ({ "lastSelectedChanged y", "nodeSelected y" }));

    selector.selectNode (y);
    EXPECT_EQ (log.take(), juce::StringArray ("nodeSelected y")) << "selecting again announces again";

    bool seenInSlot = false;
    // The hook runs for both notices and each run overwrites the flag, so the value checked below
    // is the one seen during addressSelected. By then the slot and the last-selected must both
    // hold the address.
    log.onNotice = [&] { seenInSlot = selector.getSelectedAddress() == address && selector.getLastSelected() == address; };
    selector.selectAddress (address);
    EXPECT_TRUE (seenInSlot);
    EXPECT_EQ (log.take(), juce::StringArray ({ "lastSelectedChanged Dev", "addressSelected Dev" }));

    // Selecting an address leaves the node slot alone; the two kinds compete only for the
    // last-selected slot.
    EXPECT_EQ (selector.getSelectedNode(), y);
    EXPECT_EQ (selector.getLastSelected(), static_cast<Selectable*> (address));
}

TEST_F (SelectorTest, ReselectingTheSelectedEntitySendsNothing)
{
    auto* entity = new TestEntity ("ME", &controller);
    model->insertMappingEntity (entity, -1);

    selector.selectMappingEntity (entity);
    EXPECT_EQ (log.take(), juce::StringArray ({ "lastSelectedChanged ME", "mappingEntitySelected ME" }));

    // Unlike a node, which is announced again when selected twice, an entity that is already
    // selected produces no line at all.
    selector.selectMappingEntity (entity);
    EXPECT_TRUE (log.take().isEmpty());
    EXPECT_EQ (selector.getSelectedMappingEntity(), entity);
}

TEST_F (SelectorTest, StatesAreAnnouncedOnceAndExpanderKindsLeaveTheLastSelectedAlone)
{
    NodePreset state ("State", &controller, true);
    ExpanderTypaTagTuple tuple ("Tuple", &controller, true);
    ExpanderBucket bucket ("Bucket", &controller, true);

    selector.selectPreset (&state);
    EXPECT_EQ (log.take(), juce::StringArray ({ "lastSelectedChanged State", "presetSelected State" }));
    selector.selectPreset (&state);
    EXPECT_TRUE (log.take().isEmpty()) << "re-selecting a state sends nothing";

    selector.selectExpanderTuple (&tuple);
    selector.selectExpanderBucket (&bucket);
    // There is no lastSelectedChanged line for either kind, which is why the state selected
    // earlier is still the last selected.
    EXPECT_EQ (log.take(), juce::StringArray ({ "expanderTupleSelected Tuple", "expanderBucketSelected Bucket" }));
    EXPECT_EQ (selector.getLastSelected(), static_cast<Selectable*> (&state));

    // The preset and tuple slots survive deselectAll(), and it takes clearSelection() to empty
    // them.
    selector.deselectAll();
    EXPECT_EQ (selector.getSelectedPreset(), &state) << "left as it is";
    EXPECT_EQ (selector.getSelectedExpanderTuple(), &tuple);

    selector.clearSelection();
    EXPECT_EQ (selector.getSelectedPreset(), nullptr);
    EXPECT_EQ (selector.getSelectedExpanderTuple(), nullptr);
}

TEST_F (SelectorTest, SuspendedNotificationsHoldBackOnlyTheLastSelectedNotice)
{
    // The last-selected notice is dropped rather than delayed: two selections are made while
    // suspended, and resuming adds no line for either.
    selector.suspendNotifications();
    selector.selectNode (x);
    selector.selectLocation (location);
    selector.resumeNotifications();

    EXPECT_EQ (log.take(), juce::StringArray ({ "nodeSelected x", "locationSelected Loc" }));
    EXPECT_EQ (selector.getLastSelected(), static_cast<Selectable*> (location)) << "it is still stored";
}

TEST_F (SelectorTest, DeselectAllClearsEverySlotItOwnsInOrder)
{
    struct Case { bool entitySelected; juce::StringArray expected; };
    // These nulls are sent whether or not the slot held anything: this test selects no location,
    // yet "locationSelected null" is expected.
    const juce::StringArray common { "entityItemSelected null", "addressInstanceSelected null", "nodeSelected null",
                                     "typeTagStringSelected null", "typeTagSelected null", "locationSelected null",
                                     "addressSelected null", "timelineLaneSelected null", "clipLaneSelected null",
                                     "editingLaneSelected null" };
    // When the entity was selected last, clearing it comes first and also lets go of the
    // last-selected, so these two lines precede the common ones: 2 + 10 = 12 lines. Without an
    // entity the count is 1 + 10 = 11, and no mappingEntitySelected line is sent.
    juce::StringArray withEntity { "lastSelectedChanged null", "mappingEntitySelected null" };
    withEntity.addArray (common);

    auto* entity = new TestEntity ("ME", &controller);
    model->insertMappingEntity (entity, -1);

    for (const auto& c : { Case { false, common }, Case { true, withEntity } })
    {
        selector.selectNode (y);

        if (c.entitySelected)
            selector.selectMappingEntity (entity);

        // Throws away the lines from the selecting above, so that the comparison sees
        // deselectAll() alone.
        log.take();
        selector.deselectAll();

        auto expected = c.expected;

        if (! c.entitySelected)
            expected.insert (0, "lastSelectedChanged null");  // the entity-item clear lets go of y

        EXPECT_EQ (log.take(), expected) << c.entitySelected;
        EXPECT_EQ (selector.getSelectedNode(), nullptr);
        EXPECT_EQ (selector.getSelectedMappingEntity(), nullptr);
        EXPECT_EQ (selector.getLastSelected(), nullptr);
    }
}

TEST_F (SelectorTest, ClearSelectionEmptiesEverythingSilently)
{
    // The lane is given a pointer to the transport, so the transport is declared first and
    // destroyed last.
    GlobalTransport transport ("GlobalTransport", &controller);
    TimelineLane lane ("Lane", &controller, &transport, false);

    selector.selectNode (y);
    selector.selectAddress (address);
    selector.selectTimelineLane (&lane);
    EXPECT_EQ (selector.getSelectedTimelineLane(), &lane);
    // Without this the three selections above would still be in the log and the check for silence
    // would fail.
    log.take();

    selector.clearSelection();

    EXPECT_TRUE (log.take().isEmpty());
    EXPECT_EQ (selector.getSelectedNode(), nullptr);
    EXPECT_EQ (selector.getSelectedAddress(), nullptr);
    EXPECT_EQ (selector.getSelectedTimelineLane(), nullptr);
    EXPECT_EQ (selector.getLastSelected(), nullptr);
}

TEST_F (SelectorTest, CutAndCopyPostTheirNoticeAndKeepTheComponents)
{
    struct Case { bool isCut; const char* notice; };

    for (const auto& c : { Case { true, "Cut: " }, Case { false, "Copied: " } })
    {
        // Entries from the previous pass would break the count of one below.
        owner.consoleEntries.clear();
        selector.setClipboard ({ x, y }, c.isCut);
        // The notice is posted, so the queues have to run before the console entries are read.
        drain();

        // An ASSERT, because the lines below index entry 0 and must not run when there is none.
        ASSERT_EQ (owner.consoleEntries.size(), 1u);
        EXPECT_EQ (owner.consoleEntries[0]->message, c.notice);
        EXPECT_EQ (owner.consoleEntries[0]->kind, ConsoleEntry::notification);
        EXPECT_EQ (selector.isClipboardCut(), c.isCut);
        EXPECT_EQ (selector.getClipboard(), (juce::Array<Comp::Component*> { x, y }));
    }
}

TEST_F (SelectorTest, TheSelectionSetLeavesOutWhatIsGone)
{
    auto* node = new Node ("gone", Node::continuous, 3, &controller, true);
    root->insertSubNode (node, -1);
    selector.setSelectionSet ({ x, node, y });

    // The set is not told about the removal, yet reading it gives x and y in their old order. The
    // node pointer must not be used after this line.
    root->removeSubNode (node, true);

    EXPECT_EQ (selector.getSelectionSet(), (juce::Array<Comp::Component*> { x, y }));
}

TEST_F (SelectorTest, TakeClipLaneEditingLaneAndClipSlots)
{
    GlobalTransport transport ("GlobalTransport", &controller);
    RecorderTake take ("Take", &controller, true);
    ClipLane clipLane ("Row", &controller, &transport, nullptr, true);
    TtsEditingLane editingLane ("Edit", &controller, &transport, true);
    MessageClip clip ("Clip", &controller, MessageClip::keyLane, true);

    // Lets four slots of different types go through the same steps. The select function takes the
    // base pointer and casts it down to the type its slot wants, and both functions refer to
    // locals of the test, so a Case must not outlive it.
    struct Case
    {
        const char* notice;
        Comp::Component* object;
        std::function<void (Comp::Component*)> select;
        std::function<Comp::Component* ()> selected;
        // True for the take and the message clip, whose slots deselectAll() leaves filled; false
        // for the two lanes.
        bool keptByDeselectAll;
    };

    const Case cases[] = {
        { "recorderTakeSelected", &take, [&] (auto* c) { selector.selectRecorderTake (dynamic_cast<RecorderTake*> (c)); },
          [&] { return selector.getSelectedRecorderTake(); }, true },
        { "clipLaneSelected", &clipLane, [&] (auto* c) { selector.selectClipLane (dynamic_cast<ClipLane*> (c)); },
          [&] { return selector.getSelectedClipLane(); }, false },
        { "editingLaneSelected", &editingLane, [&] (auto* c) { selector.selectEditingLane (dynamic_cast<EditingLane*> (c)); },
          [&] { return selector.getSelectedEditingLane(); }, false },
        { "messageClipSelected", &clip, [&] (auto* c) { selector.selectMessageClip (dynamic_cast<MessageClip*> (c)); },
          [&] { return selector.getSelectedMessageClip(); }, true },
    };

    for (const auto& c : cases)
    {
        const auto name = c.object->getName();
        c.select (c.object);
        const juce::StringArray expected { "lastSelectedChanged " + name, juce::String (c.notice) + " " + name };
        EXPECT_EQ (log.take(), expected);
        EXPECT_EQ (c.selected(), c.object) << c.notice;
        EXPECT_EQ (selector.getLastSelected(), static_cast<Selectable*> (c.object)) << c.notice;

        // The object is already the last selected, so just the notice of its own kind is repeated.
        c.select (c.object);
        EXPECT_EQ (log.take(), juce::StringArray (juce::String (c.notice) + " " + name)) << "selecting again announces again";

        selector.deselectAll();
        EXPECT_EQ (c.selected() == c.object, c.keptByDeselectAll) << c.notice;
        // Fills the slot again where deselectAll() emptied it, so that clearSelection() has
        // something to clear in all four cases.
        c.select (c.object);
        selector.clearSelection();
        EXPECT_EQ (c.selected(), nullptr) << c.notice;
        // Drops what the steps since the last check have logged, or the next case would start with
        // foreign lines.
        log.take();
    }

    // A slot whose object is gone reads empty.
    {
        RecorderTake gone ("Gone", &controller, true);
        selector.selectRecorderTake (&gone);
    }

    // Nothing was deselected in between, so the slot itself has to notice that the take was
    // destroyed when its block ended.
    EXPECT_EQ (selector.getSelectedRecorderTake(), nullptr);
}
