/*
 * Tests how the expander's source tree and bucket panel stay in step with the model, in both
 * directions. The first tests exercise the value source that maps comparison codes to combo box
 * items, without any window. The others use the fixture: they click, select or write to the model,
 * let the GUI settle, and compare rows, tuple and buckets. The document's change count shows
 * whether an edit would be saved. Deletion is watched by listeners that test the model lock at the
 * moment an object goes.
 */
#include "ExpanderTreesFixture.h"

#include "Model/Node.h"
#include "Program/Selector.h"
#include "Patterns/ScopedLockingValueSource.h"
#include "Patterns/ValueListeners.h"
#include "Program/Threading/ThreadChecks.h"

#include <thread>

namespace
{
    using Remapper = EBT_ItemComponent::RemapperValueSource;

    class ExpanderTreesTest : public ExpanderTreesFixture {};

    /** Whether another thread could take the model lock right now. */
    bool modelLockFree (Controller& controller)
    {
        bool free = false;
        // The attempt runs on a thread of its own because a re-entrant lock lets its holder in
        // again, so trying from the calling thread could succeed while others are shut out. The
        // same thread releases what it took, and join() makes the result ready to read.
        std::thread probe ([&]
        {
            free = controller.getModelLock().tryEnter();

            if (free)
                controller.getModelLock().exit();
        });
        probe.join();
        return free;
    }

    /** Notes, as the bucket goes, whether the model lock was held against other threads. */
    struct DeletionProbe : Comp::Component::Listener
    {
        explicit DeletionProbe (Controller& c) : controller (c) {}
        // Runs while the object is being deleted, which is the moment that matters; afterwards the
        // lock may be free again. The flag starts as false, so a callback that never comes fails
        // the check too.
        void willBeDeleted (Comp::Component*) override { heldAgainstOthers = ! modelLockFree (controller); ++calls; }
        Controller& controller;
        bool heldAgainstOthers = false;
        int calls = 0;
    };
}

//==============================================================================
TEST (RemapperValueSource, ShowsModelCodesAsItemNumbersAndWritesCodes)
{
    // An item number is the position in this list plus one: code "2" is item 1, "1" is item 2, "4"
    // is item 3. A code that is not listed reads as 0, which a juce::ComboBox takes as no
    // selection.
    const juce::StringArray lower { "2", "1", "4" };
    struct Case { const char* what; juce::var held; int item; };
    const Case reads[] = {
        { "the code as text", "2", 1 },
        { "the code as a number", 2, 1 },
        { "'=' as a number", 1, 2 },
        { "'>=' as text", "4", 3 },
        { "'<' is not in the lower list", 3, 0 },
        { "'<=' as text is not in it either", "5", 0 },
        { "nothing held", juce::var(), 0 },
    };

    for (const auto& c : reads)
    {
        juce::Value model (c.held);
        // The Value shares ownership of the source by reference counting, so nothing deletes the
        // Remapper by hand.
        juce::Value remapped (new Remapper (model, lower));
        EXPECT_EQ ((int) remapped.getValue(), c.item) << c.what;
    }

    struct Write { const char* what; juce::var held; int item; juce::var stored; };
    // Codes are written as text even where the model held a number. An item outside 1 to 3 is not
    // ignored: it replaces the held "2" with a void value.
    const Write writes[] = {
        { "item 2 stores the text '1'", 4, 2, "1" },
        { "item 3 stores the text '4'", "2", 3, "4" },
        { "out of range stores nothing", "2", 4, juce::var() },
        { "zero stores nothing", "2", 0, juce::var() },
    };

    for (const auto& w : writes)
    {
        juce::Value model (w.held);
        juce::Value remapped (new Remapper (model, lower));
        remapped.setValue (w.item);
        // A plain comparison of juce::var treats the text "1" and the number 1 as equal, so the
        // type is compared as well.
        EXPECT_TRUE (ScopedLockingValueSource::isSameTypeAndValue (model.getValue(), w.stored)) << w.what;
    }
}

TEST (RemapperValueSource, LeavesAnEqualCodeOfTheSameTypeAloneAndTellsOfModelChanges)
{
    struct Counter : juce::Value::Listener { void valueChanged (juce::Value&) override { ++count; } int count = 0; };
    auto model = ScopedLockingValueSource::makeValue ("3");
    juce::Value remapped (new Remapper (model, { "3", "5" }));
    Counter modelWrites, notices;
    ValueListeners::attach (model, &modelWrites);
    remapped.addListener (&notices);

    // Item 1 maps to "3", which the model already holds as text, so no write reaches it. This has
    // to be checked before the next step, whose direct write to the model would be counted too.
    remapped.setValue (1);
    EXPECT_EQ (modelWrites.count, 0);

    // A change made directly in the model comes back as position two of { "3", "5" }. The notice
    // is counted at once, without running the message loop.
    model.setValue ("5");
    EXPECT_EQ ((int) remapped.getValue(), 2);
    EXPECT_EQ (notices.count, 1);
    // The counter is declared after the model value and is destroyed first, so it is detached
    // while both exist.
    ValueListeners::detach (model, &modelWrites);
}

//==============================================================================
TEST_F (ExpanderTreesTest, SourceRowsKeepTheirViewStateUnderTheExpanderKeys)
{
    ASSERT_EQ (sourceRoot->getNumSubItems(), 2);
    auto* item = sourceItem (0);
    EXPECT_EQ (item->getVCOKey() + item->getVCOKeySuffix(), "In1_Expander_EditTreeVCO_ExpAI_TV");
    EXPECT_NE (first->getVCO ("In1_Expander_EditTreeVCO_ExpAI_TV"), nullptr);

    auto* argument = argumentItem (0, 1);
    ASSERT_NE (argument, nullptr);
    // Here the tuple's name loses its underscores and the type tag instance's name goes in
    // unchanged. The state lives in the tuple, unlike the source row's, which lives in the address
    // instance.
    const auto key = tuple->getName().removeCharacters ("_") + first->getTypeTagInstance (1)->getName() + "_EXP_TV_TT";
    EXPECT_EQ (argument->getVCOKey() + argument->getVCOKeySuffix(), key);
    EXPECT_NE (tuple->getVCO (key), nullptr) << "the tuple holds the argument rows' state";
    EXPECT_EQ (first->getVCO (key), nullptr);

    // Closed by its button and reopened from the stored state, as after loading.
    dynamic_cast<EditTreeVCO*> (item->getVCO())->setOpen (false);
    // The stored state must have reached the row before the root is closed and reopened.
    // Afterwards the item is fetched again instead of using the pointer from above, as reopening
    // the root can build new items.
    settle();
    sourceRoot->setOpen (false);
    sourceRoot->setOpen (true);
    settle();
    EXPECT_FALSE (sourceItem (0)->isOpen());
    EXPECT_EQ (sourceItem (0)->getNumSubItems(), 0);
}

TEST_F (ExpanderTreesTest, SelectingASourceSelectsItsTupleAndASourceWithoutOneSelectsNone)
{
    sourceItem (1)->setSelected (true, true);
    EXPECT_EQ (controller.getSelector().getSelectedExpanderTuple(), expander->findTupleForAddressInstance (second));
    sourceItem (0)->setSelected (true, true);
    EXPECT_EQ (controller.getSelector().getSelectedExpanderTuple(), tuple);

    expander->removeTuple (tuple);
    // The pointer is cleared because the tuple must not be used once it is out of the expander.
    tuple = nullptr;
    // A juce::TreeViewItem reports a selection only when it changes. In1 is still selected from
    // above, so without deselecting it first the next call would do nothing and the selector would
    // keep its old answer.
    sourceItem (0)->setSelected (false, true);
    sourceItem (0)->setSelected (true, true);
    EXPECT_EQ (controller.getSelector().getSelectedExpanderTuple(), nullptr);

    // Reopened, a source without a tuple has no argument rows.
    sourceItem (0)->setOpen (false);
    sourceItem (0)->setOpen (true);
    EXPECT_EQ (sourceItem (0)->getNumSubItems(), 0);
}

TEST_F (ExpanderTreesTest, AnArgumentToggleBindsTheTupleAndTheBoundOneStaysOn)
{
    // Argument 0, the "f", is bound at the start, which gives "100".
    ASSERT_EQ (toggles(), "100");
    const int changesBefore = owner.changeCount;

    // The bound argument cannot be switched off.
    clickButton (argumentRow (0, 0)->getToggle());
    settle();
    EXPECT_EQ (toggles(), "100");
    EXPECT_EQ (tuple->getTypeTagInstance(), first->getTypeTagInstance (0));
    EXPECT_EQ (owner.changeCount, changesBefore);

    // Another one takes the binding; the former turns off through the tuple's notice.
    clickButton (argumentRow (0, 2)->getToggle());
    // The click binds the tuple before it returns, so this holds without settling. The toggles are
    // read after settle(), because the former row learns of the change through a notice.
    EXPECT_EQ (tuple->getTypeTagInstance(), first->getTypeTagInstance (2));
    settle();
    EXPECT_EQ (toggles(), "001");
    EXPECT_GT (owner.changeCount, changesBefore) << "the new binding is saved with the project";

    // Rebuilt rows follow the tuple.
    sourceItem (0)->setOpen (false);
    sourceItem (0)->setOpen (true);
    settle();
    EXPECT_EQ (toggles(), "001");
}

//==============================================================================
TEST_F (ExpanderTreesTest, CreateMakesTheFirstBucketSelectedAndKeepsAnEarlierSelection)
{
    panel->setTuple (tuple);
    EXPECT_EQ (panel->getRoot().getNumSubItems(), 0);
    EXPECT_FALSE (panel->getDeleteButton().isEnabled());

    clickButton (panel->getCreateButton());
    settle();
    ASSERT_EQ (panel->getRoot().getNumSubItems(), 1);
    EXPECT_EQ (panel->getSelectedBucket(), tuple->getBucket (0));
    EXPECT_TRUE (panel->getDeleteButton().isEnabled());

    // Two clicks without settling in between must give two buckets, three in all. Bucket 0 was
    // selected by the first click and must not lose that to the newer ones.
    clickButton (panel->getCreateButton());
    clickButton (panel->getCreateButton());
    settle();
    ASSERT_EQ (panel->getRoot().getNumSubItems(), 3);
    EXPECT_TRUE (bucketItem (0)->isSelected()) << "the bucket selected before stays selected";

    auto* bucket = tuple->getBucket (1);
    // The bucket's name loses its underscores and the tuple's name keeps them, the other way round
    // from the argument rows, where the tuple's name is the stripped one.
    const auto key = bucket->getName().removeCharacters ("_") + tuple->getName() + "_EBT_Item";
    EXPECT_EQ (bucketItem (1)->getVCOKey() + bucketItem (1)->getVCOKeySuffix(), key);
    EXPECT_NE (bucket->getVCO (key), nullptr);
}

TEST_F (ExpanderTreesTest, WithoutATupleCreateAndDeleteDoNothing)
{
    // The panel has not been given a tuple, though the model has one, so the tuple's bucket count
    // shows that nothing leaked through. Deletion is called directly because the button is
    // disabled while no bucket is selected.
    clickButton (panel->getCreateButton());
    panel->deleteSelectedBucket();
    settle();
    EXPECT_EQ (panel->getRoot().getNumSubItems(), 0);
    EXPECT_EQ (tuple->getNumBuckets(), 0);
}

TEST_F (ExpanderTreesTest, DeleteTakesTheBucketOutUnderTheModelLockForGood)
{
    showBuckets (2);
    auto* doomed = tuple->getBucket (1);
    // One probe watches the bucket and one its node, so each must go exactly once and under the
    // lock. Both live on the stack and outlast what they listen to.
    DeletionProbe probe (controller), nodeProbe (controller);
    static_cast<Comp::Component*> (doomed)->addListener (&probe);
    doomed->getNode()->addListener (&nodeProbe);
    const int changesBefore = owner.changeCount;

    bucketItem (1)->setSelected (true, true);
    clickButton (panel->getDeleteButton());
    settle();

    // The bucket and its node are gone by now, so doomed must not be touched. What follows asks
    // the probes, the tuple and the panel.
    EXPECT_EQ (probe.calls, 1);
    EXPECT_TRUE (probe.heldAgainstOthers) << "routing threads could still be matching against the bucket";
    EXPECT_EQ (tuple->getNumBuckets(), 1);
    EXPECT_EQ (nodeProbe.calls, 1) << "the node goes with it";
    EXPECT_TRUE (nodeProbe.heldAgainstOthers);
    EXPECT_EQ (panel->getRoot().getNumSubItems(), 1);
    EXPECT_EQ (panel->getSelectedBucket(), nullptr);
    EXPECT_FALSE (panel->getDeleteButton().isEnabled());
    EXPECT_GT (owner.changeCount, changesBefore);

    // If the deletion were recorded for undo, the count would go back to 2 here.
    commands().undo();
    settle();
    EXPECT_EQ (tuple->getNumBuckets(), 1) << "the deletion is not undoable";
}

TEST_F (ExpanderTreesTest, LowerEqualsDisablesTheUpperComparisonAndBound)
{
    showBuckets (1);
    auto* row = bucketRow (0);
    ASSERT_NE (row, nullptr);
    auto* bucket = tuple->getBucket (0);

    struct Case { int item; juce::var stored; bool upperEnabled; };
    // Item 2 stores "1", the equals code, and turns the upper side off; items 1 and 3 turn it on
    // again. No case repeats the item before it, since an equal code is not written again and the
    // change count would stand still.
    const Case cases[] = { { 2, "1", false }, { 1, "2", true }, { 2, "1", false }, { 3, "4", true } };

    for (const auto& c : cases)
    {
        const int changesBefore = owner.changeCount;
        row->getLowerCombo().setSelectedId (c.item, juce::sendNotificationSync);
        EXPECT_TRUE (ScopedLockingValueSource::isSameTypeAndValue (bucket->getFirstComparison().getValue(), c.stored))
            << "item " << c.item;
        EXPECT_EQ (row->getUpperCombo().isEnabled(), c.upperEnabled) << "item " << c.item;
        EXPECT_EQ (row->getUpperValue().isEnabled(), c.upperEnabled) << "item " << c.item;
        EXPECT_GT (owner.changeCount, changesBefore) << "item " << c.item;
    }

    // Written elsewhere (undo, the property panel, a load) as a number.
    bucket->setFirstComparison (ExpanderBucket::equal);
    // The upper combo has a list of its own, in which this code comes first, so it shows item 1.
    // It stays disabled because the lower side is still equal.
    bucket->setSecondComparison (ExpanderBucket::less);
    settle();
    EXPECT_EQ (row->getLowerCombo().getSelectedId(), 2);
    EXPECT_EQ (row->getUpperCombo().getSelectedId(), 1);
    EXPECT_FALSE (row->getUpperCombo().isEnabled());

    bucket->setFirstComparison (ExpanderBucket::lessOrEqual);
    settle();
    EXPECT_EQ (row->getLowerCombo().getSelectedId(), 0) << "a code the lower list lacks shows no item";
}

TEST_F (ExpanderTreesTest, TheArgumentTypeSwitchesTheEditors)
{
    showBuckets (2);
    auto* bucket = tuple->getBucket (0);
    // A number is stored first, so the switch to "s" meets a bucket that already holds a numeric
    // value.
    bucket->setFirstValue (0.25);

    struct Case { int argument; const char* type; bool numeric; int kind; };
    // The argument is an index into "fsi": 2 is "i", 1 is "s", 0 is "f". Each case changes the
    // type, and "s" comes twice, so the editors are swapped in both directions.
    const Case cases[] = { { 2, "i", true, 3 }, { 1, "s", false, 4 }, { 0, "f", true, 2 }, { 1, "s", false, 4 } };

    for (const auto& c : cases)
    {
        tuple->setAddressInstance (first, first->getTypeTagInstance (c.argument), true);
        settle();

        // The type belongs to the tuple, so both bucket rows must switch. They are fetched again
        // in each case because a change of type may rebuild them.
        for (int i = 0; i < 2; ++i)
        {
            auto* row = bucketRow (i);
            ASSERT_NE (row, nullptr);
            EXPECT_EQ (row->getArgumentType(), c.type);
            EXPECT_EQ (row->getLowerCombo().isVisible(), c.numeric) << c.type;
            EXPECT_EQ (row->getUpperValue().isVisible(), c.numeric) << c.type;
            EXPECT_EQ (row->getTextEditor().isVisible(), ! c.numeric) << c.type;
            EXPECT_EQ (row->isTextBound(), ! c.numeric) << c.type;
            EXPECT_EQ (row->getLowerValue().getValueChanger().getValueKind(), c.kind) << c.type;
        }
    }

    // The "s" text writes the word to match and marks the document changed.
    auto* row = bucketRow (0);
    const int changesBefore = owner.changeCount;
    // This relies on the last case above having left the tuple on "s", with the text editor bound.
    // The synchronous notice writes the word before setText returns, so no settling is needed; the
    // way back from the model does need it.
    row->getTextEditor().setText ("on", juce::sendNotificationSync);
    EXPECT_EQ (bucket->getFirstValue().getValue().toString(), "on");
    EXPECT_GT (owner.changeCount, changesBefore) << "quitting would lose the word without a save prompt";

    bucket->setFirstValue ("off");
    settle();
    EXPECT_EQ (row->getTextEditor().getText(), "off");
}

TEST_F (ExpanderTreesTest, RowsShowTheBucketNameAndPatternAndFollowARename)
{
    showBuckets (2);
    auto* bucket = tuple->getBucket (1);
    auto* row = bucketRow (1);
    ASSERT_NE (row, nullptr);
    EXPECT_EQ (row->getNameText(), bucket->getName());
    EXPECT_TRUE (tuple->makeAddressPattern (*bucket->getNode()).startsWith ("/x/y/"));
    // The front of the row's text can be cut off, so its start is tested on the tuple's full
    // pattern and only its end, the node's name, on the row.
    EXPECT_TRUE (row->getPatternText().endsWith ("/" + bucket->getNode()->getName())) << "shortened at the front to fit";

    bucket->setName ("Low");
    settle();
    EXPECT_EQ (bucketRow (1)->getNameText(), "Low");
}

TEST_F (ExpanderTreesTest, DragDescriptionsAndTouchMode)
{
    showBuckets (1);
    controller.setMouseTouchEnabled (false);
    EXPECT_EQ (panel->getRoot().getDragSourceDescription(), juce::var ("EBT_Root"));
    EXPECT_EQ (bucketItem (0)->getDragSourceDescription(), juce::var ("EBT_Item"));

    controller.setMouseTouchEnabled (true);
    // JUCE starts no drag for a void description, so touch mode turns dragging off for the root
    // and the buckets alike.
    EXPECT_TRUE (panel->getRoot().getDragSourceDescription().isVoid());
    EXPECT_TRUE (bucketItem (0)->getDragSourceDescription().isVoid());
}

TEST_F (ExpanderTreesTest, Screenshot)
{
    // The three rows show a range from 0.0 to 0.5, an equals row with its upper side disabled, and
    // an untouched bucket. The width check proves just the size: 800 at scale 1.0. The look of the
    // image is not compared.
    showBuckets (3);
    tuple->getBucket (0)->setFirstValue (0.0);
    tuple->getBucket (0)->setSecondValue (0.5);
    tuple->getBucket (1)->setFirstComparison (ExpanderBucket::equal);
    tuple->getBucket (1)->setFirstValue (0.75);
    sourceItem (0)->setSelected (true, true);
    settle();

    auto image = host.createComponentSnapshot (host.getLocalBounds(), true, 1.0f);
    writeScreenshotImage (image, "ExpanderSourceTreeAndBuckets");
    EXPECT_EQ (image.getWidth(), 800);
}
