/*
 * Tests the picker at two levels: the static describe() and accepts() get an address, a node and a
 * direction directly, while other tests open a whole picker in a dialog, select rows and click its
 * button. An accepted pick runs the held command as one undo step and ends the dialog; a refused
 * one leaves dialog and command in place until Escape. The recorded result codes tell these
 * endings apart. The clip lane test uses another constructor, which takes a single address and a
 * function for the row marks.
 */
#include "AddressInstancePickerFixture.h"

#include "Model/TimelineLanes/ClipLane.h"
#include "Operations/Commands/CreateTtsEditingLane.h"

namespace
{
    class AddressInstancePickerTest : public AddressInstancePickerFixture {};
}

TEST_F (AddressInstancePickerTest, RowsAreDimmedAndPicksRefusedByDirection)
{
    // fits is how the row looks, accepted is what a pick does, and they can differ. Dst (1) with a
    // source (2) needed neither fits nor is accepted under osc, but under mine it is both. Under
    // loose and builtIn it fits and is still refused.
    struct Case { const char* what; Address* address; Node* node; int required; bool fits, accepted; };
    const Case cases[] = {
        { "destination node, source needed", osc, dst, 2, false, false },
        { "source node, source needed", osc, src, 2, true, true },
        { "bidirectional, source needed", osc, both, 2, true, true },
        { "bidirectional, destination needed", osc, both, 1, true, true },
        { "source node, destination needed", osc, src, 1, false, false },
        // An internal address shows white; without a location it is not on the internal one.
        { "internal address without a location", loose, dst, 2, true, false },
        { "user-made on the internal location", mine, dst, 2, true, true },
        { "built-in on the internal location", builtIn, dst, 2, true, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const juce::ScopedLock sl (controller.getModelLock());
        EXPECT_EQ (AIP_NodeComponent::describe (*c.address, *c.node, c.required).fits, c.fits);
        EXPECT_EQ (AddressInstancePicker::accepts (*c.address, *c.node, c.required), c.accepted);
    }
}

TEST_F (AddressInstancePickerTest, RowTextsForAnOscAndAnInternalAddress)
{
    const juce::ScopedLock sl (controller.getModelLock());
    const auto external = AIP_NodeComponent::describe (*osc, *dst, 2);
    EXPECT_EQ (external.address, osc->getName() + ", Continuous");
    EXPECT_TRUE (external.pattern.endsWith ("/Dst")) << external.pattern;
    // The direction in the text is the node's own, Destination for Dst, although a source is asked
    // for.
    EXPECT_EQ (external.location, osc->getLocation()->getName() + ", Direction: Destination, ");

    const auto internal = AIP_NodeComponent::describe (*loose, *src, 2);
    // loose has no location to take a name from, yet the row still says "Internal".
    EXPECT_EQ (internal.location, "Internal");
    EXPECT_TRUE (internal.pattern.startsWith ("Internal")) << internal.pattern;
}

TEST_F (AddressInstancePickerTest, ListsAddressesInOrderWithoutTheExcludedOnes)
{
    auto& all = makePicker (2);
    const auto listed = listedAddresses (all);
    const juce::Array<Address*> modelAddresses { osc, child, loose, mine, builtIn };
    // Checked first, because the next line copies five entries straight from the array's memory
    // and the lines after it read entries 5 and 6. More addresses may follow these seven.
    ASSERT_GE (listed.size(), 7);
    EXPECT_EQ (juce::Array<Address*> (listed.begin(), 5), modelAddresses);
    EXPECT_EQ (listed[5], static_cast<Address*> (container->getModelAddress()));
    EXPECT_EQ (listed[6], static_cast<Address*> (container->getTransportAddress()));

    // The excluded root goes, its sub-address stays.
    auto& without = makePicker (2, { osc, loose });
    EXPECT_EQ (juce::Array<Address*> (listedAddresses (without).begin(), 3), (juce::Array<Address*> { child, mine, builtIn }));
}

TEST_F (AddressInstancePickerTest, PickPerformsTheCommandAsOneStepAndClosesWith1234)
{
    // A destination node of the user's internal address, picked as a source: accepted.
    auto& p = makePicker (2);
    ASSERT_NE (openInDialog (p), nullptr);
    ASSERT_NE (selectNode (p, mine, dst), nullptr);
    // The test selects only the node. The string tree must have selected the node's first string
    // by itself.
    auto* ttsItem = dynamic_cast<AIP_TTS*> (p.getTypeTagStringTree().getSelectedItem (0));
    ASSERT_NE (ttsItem, nullptr);
    EXPECT_EQ (ttsItem->getTypeTagString(), dst->getTypeTagString (0));

    const int instancesBefore = mine->getNumAddressInstances();
    // triggerClick() only posts the click, so the result is there once messages have been pumped.
    p.getPickButton().triggerClick();
    ASSERT_TRUE (endsAfterPump (1));

    EXPECT_EQ (dialogs.resultCodes().back(), PickerDialog::applied);
    EXPECT_EQ (steps(), 1);
    // The pick uses the command up, so this picker cannot perform it a second time.
    EXPECT_FALSE (p.holdsCommand());
    ASSERT_EQ (mine->getNumAddressInstances(), instancesBefore + 1);
    // The new instance is appended, so the old count is its index.
    EXPECT_EQ (mine->getAddressInstance (instancesBefore)->getTypeTagString(), dst->getTypeTagString (0));
    undo();
    EXPECT_EQ (mine->getNumAddressInstances(), instancesBefore);
}

TEST_F (AddressInstancePickerTest, RefusedPicksKeepTheDialogOpenAndEscapeGivesZero)
{
    // prepare brings an open picker into a state in which the click must be refused.
    struct Case { const char* what; std::function<void (AddressInstancePicker&)> prepare; };
    const Case cases[] = {
        { "nothing selected", [] (AddressInstancePicker&) {} },
        { "direction that does not fit", [this] (AddressInstancePicker& p) { selectNode (p, osc, dst); } },
        { "node without strings", [this] (AddressInstancePicker& p)
          {
              selectNode (p, osc, empty);
              EXPECT_EQ (p.getTypeTagStringTree().getRootItem()->getNumSubItems(), 0);
          } },
        { "no location, direction that does not fit", [this] (AddressInstancePicker& p) { selectNode (p, loose, dst); } },
        { "node deleted while open", [this] (AddressInstancePicker& p)
          {
              // The node is selected first and removed afterwards, so the click meets a selection
              // whose node is gone. The cases share one model, and this one stands last because
              // Src is missing from then on. The removal itself adds no undo step, as the check of
              // steps() below requires.
              selectNode (p, osc, src);
              const juce::ScopedLock sl (controller.getModelLock());
              ns->removeSubNode (src, true);
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto& p = makePicker (2);
        auto* dialog = openInDialog (p);
        ASSERT_NE (dialog, nullptr);
        c.prepare (p);
        p.getPickButton().triggerClick();
        // A refusal ends nothing that could be waited for, so the posted click gets a fixed time
        // to be handled.
        MessageLoop::pumpFor (20);

        EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), dialog);
        EXPECT_TRUE (p.holdsCommand());
        // The codes add up over the cases: the first Escape is awaited as ending 1, the fifth as
        // ending 5.
        const auto ended = dialogs.resultCodes().size();
        static_cast<juce::Component*> (dialog)->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
        ASSERT_TRUE (endsAfterPump (ended + 1));
        EXPECT_EQ (dialogs.resultCodes().back(), PickerDialog::dismissed);
        EXPECT_EQ (steps(), 0);
    }
}

TEST_F (AddressInstancePickerTest, APickerMadeAgainListsTheModelAsItIsThen)
{
    auto& first = makePicker (2);
    Address* later = nullptr;
    {
        const juce::ScopedLock sl (controller.getModelLock());
        // Added while first already exists, which must not pick it up.
        later = addInternal ("Later", true, Address::createdByUser);
    }
    EXPECT_FALSE (listedAddresses (first).contains (later));
    // Has to come after the check on first, because makePicker destroys that picker.
    EXPECT_TRUE (listedAddresses (makePicker (2)).contains (later));
}

TEST_F (AddressInstancePickerTest, Screenshot)
{
    auto& p = makePicker (2);
    auto* dialog = openInDialog (p);
    ASSERT_NE (dialog, nullptr);
    dialog->setLookAndFeel (&lookAndFeel);
    selectNode (p, osc, src);
    settle (p.getNodeTree());
    settle (p.getTypeTagStringTree());
    writeScreenshot (*dialog, "address-instance-picker");
    // The look and feel belongs to the fixture, so the window lets go of it before it is closed.
    dialog->setLookAndFeel (nullptr);
    static_cast<juce::Component*> (dialog)->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_TRUE (endsAfterPump (1));
}

TEST_F (AddressInstancePickerTest, TheClipLaneFormListsOnlyItsAddress)
{
    // The command gets a bare pointer to the lane, so the lane must outlive the pickers made
    // below.
    auto lane = std::make_unique<ClipLane> ("Lane", &controller, &transport(), nullptr, true);
    // Replaces the fixture's picker and returns a copy of its list of addresses. The function
    // passed last marks each node as in but not out.
    auto makeFor = [&] (Address* address)
    {
        picker = std::make_unique<AddressInstancePicker> (&controller, &gui,
                                                          std::make_unique<CreateTtsEditingLane> (&controller, lane.get()),
                                                          2, address, [] (Node*) { return std::pair<bool, bool> { true, false }; });
        return listedAddresses (*picker);
    };

    // child is not listed, although it is a sub-address of osc.
    EXPECT_EQ (makeFor (osc), (juce::Array<Address*> { osc }));

    // The indicator function's flags show as the row's in and out marks.
    auto* row = rowOf (dynamic_cast<AIP_Node*> (picker->getNodeTree().getRootItem()->getSubItem (0)));
    ASSERT_NE (row, nullptr);
    ASSERT_NE (row->getIndicatorButton (0), nullptr);
    // The pair { true, false } arrives as button 0 on and button 1 off.
    EXPECT_TRUE (dynamic_cast<juce::Button*> (row->getIndicatorButton (0))->getToggleState());
    EXPECT_FALSE (dynamic_cast<juce::Button*> (row->getIndicatorButton (1))->getToggleState());

    auto* dialog = openInDialog (*picker);
    ASSERT_NE (dialog, nullptr);
    dialog->setLookAndFeel (&lookAndFeel);
    MessageLoop::pumpFor (50);   // the tree lays its rows out to its new width
    writeScreenshot (*dialog, "address-instance-picker-lane");
    dialog->setLookAndFeel (nullptr);
    static_cast<juce::Component*> (dialog)->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    // The dialog shows the current picker, which the next makeFor destroys, so it must have ended
    // by now.
    ASSERT_TRUE (endsAfterPump (1));

    // Never given a node, so there is nothing to make a row from and the list stays empty.
    auto withoutNode = std::make_unique<InternalAddress> ("Nodeless", &controller, true);
    EXPECT_TRUE (makeFor (withoutNode.get()).isEmpty());
    // The lane and this address are locals that die at the end of the test, before the fixture's
    // destructor runs, so the picker pointing to them is destroyed here.
    picker.reset();
}
