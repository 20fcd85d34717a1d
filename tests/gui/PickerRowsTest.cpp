/*
 * Tests the property rows that pick an address, clip, location, MIDI message, namespace root or
 * state, from the text they show to the model change their dialog makes. PickerRowsTest makes
 * objects for the rows to edit and keeps them until the panel has dropped its rows. A typical
 * dialog test clicks a row's pick button, fetches the modal dialog, selects an item in the
 * picker's tree and clicks a button there. It then checks the dialog's code, the edited object and
 * undo. Messages are pumped between these steps, because clicks, closing and label refreshes take
 * effect later.
 */
#include "PanelsFixture.h"
#include "PickerDialogSupport.h"

#include "support/MessageLoop.h"

#include <array>
#include <cstddef>

#include "GUI/Components/PickerComponents/AddressPicker.h"
#include "GUI/Components/PickerComponents/MessageClipPicker.h"
#include "GUI/Components/TimelineWindow/ClipsTree/ClipT.h"
#include "GUI/Components/PickerComponents/MidiMessagePicker.h"
#include "GUI/Components/PickerComponents/NodePickNode.h"
#include "GUI/Components/PickerComponents/NodePicker.h"
#include "GUI/Components/PropertyPanels/AddressPropertyPanel.h"
#include "GUI/Components/PickerComponents/LocationPickLoc.h"
#include "GUI/Components/PickerComponents/LocationPicker.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/PickAddressPropertyComponent.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/PickClipPropertyComponent.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/PickLocationPropertyComponent.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/PickMidiMessagePropertyComponent.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/PickNodePropertyComponent.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/PickStatePropertyComponent.h"
#include "Model/Addresses/InternalAddress.h"
#include "Model/Namespaces/MidiNode.h"
#include "Model/Namespaces/MidiNodeRoot.h"
#include "Model/TypeTag.h"
#include "Model/TypeTagString.h"
#include "Model/Presets/PresetBase.h"
#include "Model/TimelineLanes/ClipKeyframe.h"
#include "Model/TimelineLanes/ClipLane.h"
#include "Model/TimelineLanes/MessageClip.h"
#include "Model/TimelineLanes/StateKeyframe.h"
#include "Operations/Commands/CreatePreset.h"
#include "Program/Selector.h"

namespace
{
    // The using lines make inherited protected members public, because the label cases build their
    // rows from lambdas outside the class. internalAddress(), clipLane(), midiNode() and
    // keyframe() hold one object each: a second call destroys the first, and a reference to it
    // must not be used again.
    class PickerRowsTest : public PanelsFixture
    {
    public:
        using PanelsFixture::addAddress;
        using PanelsFixture::controller;
        using PanelsFixture::gui;
        using PropertyRowsFixture::show;

        ~PickerRowsTest() override
        {
            // The rows go first, as they point at the objects released below. All this runs before
            // the base destructor, which takes down the model.
            panel.clear();
            lane.reset();
            stateKeyframe.reset();
            clipKeyframe.reset();
            presets.clear();
            midiRoot.reset();
            internal.reset();
        }

        InternalAddress& internalAddress()
        {
            internal = std::make_unique<InternalAddress> ("Loose", &controller, false);
            return *internal;
        }

        ClipLane& clipLane()
        {
            lane = std::make_unique<ClipLane> ("Lane", &controller, &transport(), nullptr, true);
            return *lane;
        }

        // kind is passed on as it is, so a case can give a code with no entry in the message
        // table, such as -77.
        MidiNode& midiNode (int kind)
        {
            midiRoot = std::make_unique<MidiNodeRoot> ("Midi", Node::discrete, &controller, true);
            auto* node = new MidiNode ("Note", Node::discrete, 3, &controller, true);
            midiRoot->insertSubNode (node, -1);
            node->setMessageType (kind, false);
            return *node;
        }

        StateKeyframe& keyframe()
        {
            stateKeyframe = std::make_unique<StateKeyframe> ("Key", &controller);
            return *stateKeyframe;
        }

        // Held in presets until a test hands it to the model. Such a test releases the pointer
        // there, which leaves an empty entry behind and prevents a second delete.
        PresetBase* newPreset (const juce::String& name)
        {
            presets.push_back (factory.createGlobalPreset (name, 0));
            return presets.back().get();
        }

        int statesInModel() { return model->getList (Model::statesList)->getNumChildren(); }

    protected:
        std::unique_ptr<InternalAddress> internal;
        std::unique_ptr<ClipLane> lane;
        std::unique_ptr<MidiNodeRoot> midiRoot;
        std::unique_ptr<StateKeyframe> stateKeyframe;
        std::unique_ptr<ClipKeyframe> clipKeyframe;
        std::vector<std::unique_ptr<PresetBase>> presets;
    };

    // The row is made by a function because the case table is set up before a fixture exists.
    // make() runs inside the test, with that test's own model and panel.
    struct LabelCase
    {
        const char* what;
        std::function<PickPropertyComponentBase& (PickerRowsTest&)> make;
        juce::String value, type;

        friend void PrintTo (const LabelCase& c, std::ostream* os) { *os << c.what; }
    };
}

namespace
{
    // Expected texts for rows of objects in different states. A missing address, location or state
    // shows a dash, a missing namespace root shows None, and an unknown MIDI code shows nothing at
    // all. The type label carries text for the OSC location and, even without a state, for the
    // state row.
    const LabelCase labelCases[] = {
        { "lane without address", [] (PickerRowsTest& t) -> PickPropertyComponentBase& {
              auto& f = t;
              return f.show (std::make_unique<PickAddressPropertyComponent> ("Address", &f.clipLane(), &f.controller));
          }, "-", "" },
        { "location of an OSC root", [] (PickerRowsTest& t) -> PickPropertyComponentBase& {
              auto& f = t;
              auto* address = f.addAddress (Address::oscAddress);
              return f.show (std::make_unique<PickLocationPropertyComponent> ("Location", address, &f.controller));
          }, "Location", "Type: OSC" },
        { "OSCQuery location", [] (PickerRowsTest& t) -> PickPropertyComponentBase& {
              auto& f = t;
              auto* address = f.addAddress (Address::oscQueryAddress);
              return f.show (std::make_unique<PickLocationPropertyComponent> ("Location", address, &f.controller));
          }, "OSCQueryAddress_Location", "" },
        { "DMX location", [] (PickerRowsTest& t) -> PickPropertyComponentBase& {
              auto& f = t;
              auto* address = f.addAddress (Address::dmxAddress);
              return f.show (std::make_unique<PickLocationPropertyComponent> ("Location", address, &f.controller));
          }, "DmxAddressRoot_Location", "" },
        { "no location", [] (PickerRowsTest& t) -> PickPropertyComponentBase& {
              auto& f = t;
              return f.show (std::make_unique<PickLocationPropertyComponent> ("Location", &f.internalAddress(), &f.controller));
          }, "-", "" },
        { "no namespace root", [] (PickerRowsTest& t) -> PickPropertyComponentBase& {
              auto& f = t;
              return f.show (std::make_unique<PickNodePropertyComponent> ("Namespace", &f.internalAddress(), &f.controller));
          }, "None", "" },
        { "namespace root", [] (PickerRowsTest& t) -> PickPropertyComponentBase& {
              auto& f = t;
              auto* address = f.addAddress (Address::oscAddress);
              return f.show (std::make_unique<PickNodePropertyComponent> ("Namespace", address, &f.controller));
          }, "AddressNamespace", "" },
        { "MIDI code in the table", [] (PickerRowsTest& t) -> PickPropertyComponentBase& {
              auto& f = t;
              return f.show (std::make_unique<PickMidiMessagePropertyComponent> ("MIDI Message", &f.midiNode (MidiNode::note), &f.controller));
          }, "Note", "" },
        { "MIDI code outside the table", [] (PickerRowsTest& t) -> PickPropertyComponentBase& {
              auto& f = t;
              return f.show (std::make_unique<PickMidiMessagePropertyComponent> ("MIDI Message", &f.midiNode (-77), &f.controller));
          }, "", "" },
        { "state row without state", [] (PickerRowsTest& t) -> PickPropertyComponentBase& {
              auto& f = t;
              return f.show (std::make_unique<PickStatePropertyComponent> ("State", &f.keyframe(), &f.controller, &f.gui));
          }, "-", "Type: OSC" },
    };
}

class PickerRowLabelTest : public PickerRowsTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P (PickerRowLabelTest, ShowsValueAndType)
{
    auto& row = GetParam().make (*this);
    EXPECT_EQ (row.getValueLabel().getText(), GetParam().value);
    EXPECT_EQ (row.getTypeLabel().getText(), GetParam().type);
}

INSTANTIATE_TEST_SUITE_P (Rows, PickerRowLabelTest, ::testing::ValuesIn (labelCases),
                          [] (const auto& info)
                          {
                              // Google Test allows letters, digits and underscores in these names,
                              // so the spaces go: "no location" becomes no_location. Two cases
                              // must not share a text, as the names have to be unique.
                              return juce::String (info.param.what).replaceCharacter (' ', '_').toStdString();
                          });

namespace
{
    juce::DialogWindow* openDialog()
    {
        // A click opens its dialog in a later message, so this waits up to two seconds for a modal
        // component. The result is null when none appears or when it is not a dialog window.
        MessageLoop::pumpUntil ([] { return juce::Component::getCurrentlyModalComponent() != nullptr; }, 2000);
        return dynamic_cast<juce::DialogWindow*> (juce::Component::getCurrentlyModalComponent());
    }

    /** Escape on the dialog; true when it is gone then. */
    bool closesOnEscape (juce::DialogWindow* dialog)
    {
        // The safe pointer turns null when the dialog is deleted, which the plain pointer could
        // not show. The deletion comes in a later message, so the key press alone is not enough.
        juce::Component::SafePointer<juce::DialogWindow> watched (dialog);
        static_cast<juce::Component*> (dialog)->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
        return MessageLoop::pumpUntil ([&] { return watched == nullptr; }, 2000);
    }
}

TEST_F (PickerRowsTest, LocationRowWithoutLocationListensNowhere)
{
    auto& withLocation = show (std::make_unique<PickLocationPropertyComponent> ("Location", addAddress (Address::oscAddress), &controller));
    auto& without = show (std::make_unique<PickLocationPropertyComponent> ("Location", &internalAddress(), &controller));

    EXPECT_TRUE (withLocation.isListening());
    EXPECT_FALSE (without.isListening());
}

TEST_F (PickerRowsTest, LocationRowPicksAndUsesInternalAsOneStepEach)
{
    RecordingDialogs dialogs;
    auto* oscRoot = addAddress (Address::oscAddress);
    auto* picked = factory.createLocation (Location::osc).release();
    {
        const juce::ScopedLock sl (controller.getModelLock());
        controller.addLocation (picked, -1);
    }
    auto& row = show (std::make_unique<PickLocationPropertyComponent> ("Location", oscRoot, &controller));
    auto& commands = controller.getCommandManager();
    // Closes the step that the setup may have left open, so that the pick below counts as a step
    // of its own.
    commands.commit();

    // The order matters. The first pass ends with a redo, so the root has the picked location when
    // the second begins. Use Internal then has something to replace, and undo must bring the
    // picked location back.
    for (const auto* button : { "Pick", "Use Internal" })
    {
        SCOPED_TRACE (button);
        const int stepsBefore = undoSteps();
        auto* before = oscRoot->getLocation();
        row.getPickButton().triggerClick();
        auto* dialog = openDialog();
        auto* picker = dynamic_cast<LocationPicker*> (row.getPicker());
        ASSERT_TRUE (dialog != nullptr && picker != nullptr);
        auto* root = picker->getTree().getRootItem();

        for (int i = 0; i < root->getNumSubItems(); ++i)
            if (dynamic_cast<LocationPickLoc*> (root->getSubItem (i))->getLocation() == picked)
                root->getSubItem (i)->setSelected (true, true);

        (juce::String (button) == "Pick" ? picker->getPickButton() : picker->getSecondButton()).triggerClick();
        pickerDialogClosed();   // a dismissed dialog is deleted in a later message: let it run

        EXPECT_EQ (dialogs.resultCodes().back(), PickerDialog::applied);
        EXPECT_EQ (undoSteps() - stepsBefore, 1);
        // Both sides are booleans: after Pick the root must have the picked location, after Use
        // Internal it must not.
        EXPECT_EQ (oscRoot->getLocation() == picked, juce::String (button) == "Pick");
        undo();
        EXPECT_EQ (oscRoot->getLocation(), before);
        EXPECT_EQ (undoSteps(), stepsBefore);
        commands.redo();
        drain();
    }
}

TEST_F (PickerRowsTest, AddressRowWaitsForTheLaneToBeRenamed)
{
    auto& l = clipLane();
    auto& row = show (std::make_unique<PickAddressPropertyComponent> ("Address", &l, &controller));
    auto* address = addAddress (Address::oscAddress);

    // Setting the address does not refresh the row, even after the queues have run: the label
    // keeps its dash until the lane's ID value changes. That change puts the refresh on a queue,
    // so the new name shows after the next drain().
    l.setAddress (address);
    drain();
    EXPECT_EQ (row.getValueLabel().getText(), "-");

    l.getIDValue() = "Renamed";
    EXPECT_EQ (row.getValueLabel().getText(), "-") << "a rename only queues the refresh";
    drain();
    EXPECT_EQ (row.getValueLabel().getText(), address->getName());
}

TEST_F (PickerRowsTest, MidiRowFollowsTheKindThroughUndo)
{
    auto& node = midiNode (MidiNode::note);
    auto& row = show (std::make_unique<PickMidiMessagePropertyComponent> ("MIDI Message", &node, &controller));
    auto& commands = controller.getCommandManager();

    commands.commit();
    // The change goes through the command manager as a pair of functions, one for each direction.
    // node is captured by reference, so it has to exist as long as these can run.
    commands.perform (std::make_unique<UndoableOperation> (
        &controller,
        [&node] { node.setMessageType (MidiNode::pitchBend, true); return true; },
        [&node] { node.setMessageType (MidiNode::note, true); return true; }));
    drain();
    const auto picked = row.getValueLabel().getText();
    // The picked kind needs some text other than Note. An empty label, as a code outside the table
    // gives, would fail the second check.
    EXPECT_NE (picked, "Note");
    EXPECT_TRUE (picked.isNotEmpty());

    undo();
    EXPECT_EQ (row.getValueLabel().getText(), "Note");
}

TEST_F (PickerRowsTest, LayoutAtCellFiftyAndWidthThreeHundred)
{
    auto& location = show (std::make_unique<PickLocationPropertyComponent> ("Location", addAddress (Address::oscAddress), &controller));
    auto& midi = show (std::make_unique<PickMidiMessagePropertyComponent> ("MIDI Message", &midiNode (MidiNode::note), &controller));
    location.setBounds (0, 0, 300, 50);
    midi.setBounds (0, 0, 300, 50);
    // b is the font height cut to a whole number. With b at 14, say, the location row has its
    // caption at y 24 and its type at y 39, while the MIDI row has its value at y 29.
    const auto b = static_cast<int> (settings.getPlainFont().getHeight());

    EXPECT_EQ (location.getPickButton().getBounds(), juce::Rectangle<int> (250, 0, 50, 50));
    EXPECT_EQ (midi.getPickButton().getBounds(), juce::Rectangle<int> (251, 0, 50, 50));
    EXPECT_EQ (location.getCaptionLabel().getBounds(), juce::Rectangle<int> (0, b + 10, 225, b));
    EXPECT_EQ (location.getTypeLabel().getBounds(), juce::Rectangle<int> (0, 2 * b + 11, 225, b));
    EXPECT_EQ (midi.getValueLabel().getY(), b + 15);
    EXPECT_EQ (midi.getValueLabel().getWidth(), 225);
    EXPECT_GT (midi.getValueLabel().getX(), location.getValueLabel().getX()) << "the longer caption";
}

TEST_F (PickerRowsTest, PickedStateThatIsCurrentPushesNothingButANewOneIsStillAdded)
{
    auto& k = keyframe();
    auto* target = addAddress (Address::oscAddress);
    auto* existing = newPreset ("Existing");
    controller.addPreset (presets.back().release(), -1);
    k.setPreset (existing);
    k.setTarget (target);
    k.setTargetMode (1);
    // The handler is made without a row: it takes the controller and the keyframe, so the test can
    // call it directly with the picked values.
    auto onPicked = PickStatePropertyComponent::makePickedStateHandler (&controller, &k);
    auto& commands = controller.getCommandManager();
    commands.commit();
    const auto states = statesInModel();

    // State, target and mode all match what the keyframe has, so no command may be left pending.
    onPicked (existing, target, 1, false);
    EXPECT_EQ (commands.getNumPending(), 0);

    auto* fresh = newPreset ("Fresh");
    // The handler adds the new state to the model when its last argument is true, so the fixture
    // must not delete it as well. The keyframe is pointed at the state beforehand, which leaves
    // nothing about the keyframe to change.
    presets.back().release();
    k.setPreset (fresh);
    onPicked (fresh, target, 1, true);
    EXPECT_EQ (statesInModel(), states + 1);
    EXPECT_EQ (commands.getNumPending(), 0) << "the new state was already the keyframe's";

    // The state and the mode both change here, yet one command is pending. A single undo then has
    // to restore both: Fresh and mode 1.
    onPicked (existing, target, 2, false);
    EXPECT_EQ (commands.getNumPending(), 1);
    EXPECT_EQ (k.getTargetMode(), 2);
    commands.commit();
    undo();
    EXPECT_EQ (k.getPreset(), fresh);
    EXPECT_EQ (k.getTargetMode(), 1);
}

TEST_F (PickerRowsTest, RedoOfACreatedStateAfterTheRowWasDeleted)
{
    RecordingDialogs dialogs;
    auto& k = keyframe();
    auto* target = addAddress (Address::oscAddress);

    // The row lives in storage of the test's own, overwritten once the row is gone, so
    // that a callback still reaching into the row fails at once.
    alignas (PickStatePropertyComponent) std::array<std::byte, sizeof (PickStatePropertyComponent)> storage;
    // Placement new builds the row in that storage, so it must not be deleted. Its destructor is
    // called by hand further down, before the bytes are overwritten.
    auto* row = new (storage.data()) PickStatePropertyComponent ("State", &k, &controller, &gui);
    row->getPickButton().triggerClick();
    auto* dialog = openDialog();
    ASSERT_NE (dialog, nullptr);
    auto* picker = dynamic_cast<StatePicker*> (dialog->getContentComponent());
    ASSERT_NE (picker, nullptr);

    auto& commands = controller.getCommandManager();
    // The target is selected and the scope button switched on before Create is looked at. The test
    // waits until the controller reports scope 1 and the queues have run, as the button's state
    // may lag behind.
    controller.getSelector().selectAddress (target);
    picker->getPresetWindow().getScopeButton (1).setToggleState (true, juce::sendNotificationSync);
    MessageLoop::pumpUntil ([this] { return controller.getPresetScope() == 1; }, 2000);
    drain();
    ASSERT_TRUE (picker->getCreateButton().isEnabled());
    juce::Component::SafePointer<juce::DialogWindow> open (dialog);
    picker->getCreateButton().triggerClick();
    ASSERT_TRUE (MessageLoop::pumpUntil ([&] { return open == nullptr; }, 2000));
    EXPECT_EQ (dialogs.resultCodes().back(), PickerDialog::applied);
    auto* created = k.getPreset();
    ASSERT_NE (created, nullptr);
    EXPECT_EQ (k.getTarget(), target);

    row->~PickStatePropertyComponent();
    std::fill (storage.begin(), storage.end(), std::byte { 0xa5 });
    // Undo and redo run with the row gone, so the command must not need anything the row held.
    undo();
    EXPECT_EQ (k.getPreset(), nullptr);

    commands.redo();
    drain();
    // Redo has to bring back the same object rather than an equal new one, and it must be in the
    // list of states again.
    EXPECT_EQ (k.getPreset(), created);
    EXPECT_GE (model->getList (Model::statesList)->indexOfChild (created), 0);
}

TEST_F (PickerRowsTest, EachRowOpensItsDialogThatEscapeCloses)
{
    RecordingDialogs dialogs;
    auto& l = clipLane();
    auto clipKey = std::make_unique<ClipKeyframe> ("Clip", &controller);
    auto* oscRoot = addAddress (Address::oscAddress);

    // Each row is paired with the style its dialog must be launched in. The titles below follow
    // the same order, so a new row needs an entry in both places.
    std::vector<std::pair<PickPropertyComponentBase*, PickerDialog::Style>> rows {
        { &show (std::make_unique<PickAddressPropertyComponent> ("Address", &l, &controller)), PickerDialog::Style::modalLoop },
        { &show (std::make_unique<PickClipPropertyComponent> ("Clip", clipKey.get(), &controller)), PickerDialog::Style::modalLoop },
        { &show (std::make_unique<PickLocationPropertyComponent> ("Location", oscRoot, &controller)), PickerDialog::Style::rowOwned },
        { &show (std::make_unique<PickMidiMessagePropertyComponent> ("MIDI Message", &midiNode (MidiNode::note), &controller)), PickerDialog::Style::rowOwned },
        { &show (std::make_unique<PickNodePropertyComponent> ("Namespace", oscRoot, &controller)), PickerDialog::Style::rowOwned },
        { &show (std::make_unique<PickStatePropertyComponent> ("State", &keyframe(), &controller, &gui)), PickerDialog::Style::modalAsync },
    };
    const juce::StringArray titles { "Pick Address", "Pick Clip", "Pick Location", "Pick MIDI message", "Pick Namespace", "Pick State" };

    for (size_t i = 0; i < rows.size(); ++i)
    {
        SCOPED_TRACE (titles[(int) i]);
        rows[i].first->getPickButton().triggerClick();
        auto* dialog = openDialog();
        ASSERT_NE (dialog, nullptr);
        EXPECT_EQ (dialog->getName(), titles[(int) i]);
        EXPECT_EQ (dialog->getBackgroundColour(), juce::Colour (0xff3f3f3f));
        EXPECT_FALSE (dialog->isResizable());
        EXPECT_FALSE (dialog->isUsingNativeTitleBar());
        EXPECT_EQ (dialogs.styles.back(), rows[i].second);
        // The dialog has to be gone before the next click, since openDialog() takes whichever
        // component is modal and would otherwise return the old one.
        EXPECT_TRUE (closesOnEscape (dialog));
    }

    clipKey.reset();
    panel.clear();
}

TEST_F (PickerRowsTest, AddressRowsDialogPicksAnAddressForItsLane)
{
    RecordingDialogs dialogs;
    auto& l = clipLane();
    auto& row = show (std::make_unique<PickAddressPropertyComponent> ("Address", &l, &controller));
    auto* address = addAddress (Address::midiAddress);
    // The row waits while its dialog is open, so the pick is made from inside this callback. A
    // failed ASSERT here leaves the callback and not the test.
    dialogs.whileWaiting = [address] (juce::DialogWindow& dialog)
    {
        auto* picker = dynamic_cast<AddressPicker*> (dialog.getContentComponent());
        ASSERT_NE (picker, nullptr);
        auto* item = dynamic_cast<ATBase*> (picker->getTree().getRootItem())->findItemFor (address);
        ASSERT_NE (item, nullptr);
        item->setSelected (true, true);
        picker->getPickButton().triggerClick();
    };

    row.getPickButton().triggerClick();
    MessageLoop::pumpUntil ([&] { return ! dialogs.resultCodes().empty(); }, 2000);
    // This picker ends with the code pick, where the location, clip and MIDI pickers end with
    // applied. Afterwards the lane must have the address and be the last selected object.
    EXPECT_EQ (dialogs.resultCodes(), std::vector<int> { PickerDialog::pick });
    EXPECT_EQ (l.getAddress(), address);
    EXPECT_EQ (controller.getSelector().getLastSelected(), static_cast<Selectable*> (&l));
    panel.clear();
}

// The clip row's dialog points its keyframe at the picked clip as one undo step; undo
// points it at the former clip again.
TEST_F (PickerRowsTest, ClipRowsDialogPointsTheKeyframeAtThePickedClipUndoably)
{
    RecordingDialogs dialogs;
    transport().setLaneChoice (MessageClip::keyLane);
    MessageClip* clips[2] {};

    for (auto*& clip : clips)
    {
        // Both clips are called Take, so names cannot tell them apart and the checks compare
        // pointers.
        clip = new MessageClip ("Take", &controller, MessageClip::keyLane, true);
        controller.addMessageClip (clip, MessageClip::keyLane, -1);
    }

    clipKeyframe = std::make_unique<ClipKeyframe> ("Clip", &controller);
    clipKeyframe->setMessageClip (clips[0]);
    auto& row = show (std::make_unique<PickClipPropertyComponent> ("Clip", clipKeyframe.get(), &controller));
    dialogs.whileWaiting = [this] (juce::DialogWindow& dialog)
    {
        auto* picker = dynamic_cast<MessageClipPicker*> (dialog.getContentComponent());
        ASSERT_NE (picker, nullptr);
        EXPECT_TRUE (picker->isKeyframeMode());
        auto& root = picker->getClipsPanel().getRoot();
        ASSERT_EQ (root.getNumSubItems(), 2);
        // Row 1 is the second clip, the one the keyframe does not point at yet. The queues run
        // before the click so that a selection still on its way has arrived.
        root.getRow (1)->setSelected (true, true);
        drain();
        picker->getPickButton().triggerClick();
    };

    row.getPickButton().triggerClick();
    MessageLoop::pumpUntil ([&] { return ! dialogs.resultCodes().empty(); }, 2000);
    EXPECT_EQ (dialogs.resultCodes(), std::vector<int> { PickerDialog::applied });
    EXPECT_EQ (clipKeyframe->getMessageClip(), clips[1]);

    undo();
    EXPECT_EQ (clipKeyframe->getMessageClip(), clips[0]);
    controller.getCommandManager().redo();
    drain();
    EXPECT_EQ (clipKeyframe->getMessageClip(), clips[1]);
    panel.clear();
}

TEST_F (PickerRowsTest, SecondClickReplacesTheRowsPicker)
{
    RecordingDialogs dialogs;
    auto* oscRoot = addAddress (Address::oscAddress);
    auto& location = show (std::make_unique<PickLocationPropertyComponent> ("Location", oscRoot, &controller));
    auto& ns = show (std::make_unique<PickNodePropertyComponent> ("Namespace", oscRoot, &controller));
    auto& midi = show (std::make_unique<PickMidiMessagePropertyComponent> ("MIDI Message", &midiNode (MidiNode::note), &controller));

    auto clickTwice = [] (auto& row)
    {
        row.getPickButton().triggerClick();
        auto* first = openDialog();
        // Taken while the first dialog is open. It must be null after the second click, which
        // shows that the old picker was deleted and not kept beside the new one.
        juce::Component::SafePointer<juce::Component> firstPicker (row.getPicker());
        EXPECT_TRUE (first != nullptr && closesOnEscape (first));
        row.getPickButton().triggerClick();
        auto* second = openDialog();
        EXPECT_EQ (firstPicker.getComponent(), nullptr);
        EXPECT_NE (row.getPicker(), nullptr);
        EXPECT_TRUE (second != nullptr && closesOnEscape (second));
    };

    clickTwice (location);
    clickTwice (ns);
    clickTwice (midi);
}

TEST_F (PickerRowsTest, RowWhoseObjectIsGoneOpensNoDialog)
{
    RecordingDialogs dialogs;
    auto& node = show (std::make_unique<PickNodePropertyComponent> ("Namespace", &internalAddress(), &controller));
    auto& state = show (std::make_unique<PickStatePropertyComponent> ("State", &keyframe(), &controller, &gui));
    // The objects are destroyed after their rows were made, so a row must notice this when clicked
    // rather than use what it pointed at.
    internal.reset();
    stateKeyframe.reset();

    node.getPickButton().triggerClick();
    state.getPickButton().triggerClick();
    // There is no event to wait for when nothing should happen, so the loop runs for a fixed 20 ms
    // to give a wrongly opened dialog time to appear.
    MessageLoop::pumpFor (20);
    EXPECT_TRUE (dialogs.titles.isEmpty());
    EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), nullptr);
}

TEST_F (PickerRowsTest, NamespaceRowAssignsARootAndClearsItAndThePanelRebuilds)
{
    RecordingDialogs dialogs;
    auto* address = addAddress (Address::oscAddress);
    auto* ownRoot = address->getNode();
    auto* other = new NodeRoot ("Other", Node::discrete, 3, &controller, true);
    {
        const juce::ScopedLock sl (controller.getModelLock());
        model->insertNodeRoot (other, -1);
    }
    AddressPropertyPanel shown (&controller, &gui);
    shown.setAddress (address);
    shown.setBounds (0, 0, 400, 1400);

    // Picks the given root through the dialog, or clicks Clear when root is null. In that case the
    // loop below selects nothing.
    auto pickThroughTheRow = [&] (Node* root)
    {
        // Looked up anew on each call, as a pick makes the panel rebuild and a pointer kept from
        // before could be stale.
        auto* row = dynamic_cast<PickNodePropertyComponent*> (rowNamed (shown.getPropertyPanel(), "Namespace"));
        ASSERT_NE (row, nullptr);
        row->getPickButton().triggerClick();
        ASSERT_NE (openDialog(), nullptr);
        auto* picker = dynamic_cast<NodePicker*> (row->getPicker());
        ASSERT_NE (picker, nullptr);
        auto* items = picker->getTree().getRootItem();

        for (int i = 0; i < items->getNumSubItems(); ++i)
            if (auto* item = dynamic_cast<NodePickNode*> (items->getSubItem (i)); root != nullptr && item->getNode() == root)
                item->setSelected (true, true);

        (root != nullptr ? picker->getPickButton() : picker->getClearButton()).triggerClick();
        EXPECT_TRUE (MessageLoop::pumpUntil ([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }, 2000));
        drain();
    };
    auto shownName = [&]
    {
        auto* row = dynamic_cast<PickNodePropertyComponent*> (rowNamed (shown.getPropertyPanel(), "Namespace"));
        // A missing row gives a text of its own, so the check fails with a readable message
        // instead of a crash.
        return row != nullptr ? row->getValueLabel().getText() : juce::String ("no row");
    };
    const auto rebuilds = shown.getNumRebuilds();

    pickThroughTheRow (other);
    EXPECT_EQ (address->getNode(), other);
    EXPECT_GT (shown.getNumRebuilds(), rebuilds);
    EXPECT_EQ (shownName(), other->getName());

    pickThroughTheRow (nullptr);
    EXPECT_EQ (address->getNode(), nullptr);
    EXPECT_EQ (shownName(), "None");
    EXPECT_EQ (dialogs.resultCodes(), (std::vector<int> { PickerDialog::applied, PickerDialog::applied }));

    // The two picks were separate steps: the first undo takes back the clear, the second the
    // change to Other.
    undo();
    EXPECT_EQ (address->getNode(), other);
    undo();
    EXPECT_EQ (address->getNode(), ownRoot);
    EXPECT_EQ (shownName(), ownRoot->getName());
}

TEST_F (PickerRowsTest, MidiRowPicksAKindThatUndoTakesBack)
{
    RecordingDialogs dialogs;
    auto& node = midiNode (MidiNode::note);
    // The node gets its type tag strings, and the first is marked with 99. The pointer and the
    // value are both checked after undo, to show that this very string returns with its contents.
    node.resetTypeTagStrings();
    auto* noteString = node.getTypeTagString (0);
    noteString->getTypeTag (0)->getRangeToValue() = 99.0;
    auto& row = show (std::make_unique<PickMidiMessagePropertyComponent> ("MIDI Message", &node, &controller));

    row.getPickButton().triggerClick();
    ASSERT_NE (openDialog(), nullptr);
    auto* picker = dynamic_cast<MidiMessagePicker*> (row.getPicker());
    ASSERT_NE (picker, nullptr);
    // Sub item 5 is the pitch bend entry, as the label text below confirms, so this line depends
    // on the order of the message list.
    picker->getTree().getRootItem()->getSubItem (5)->setSelected (true, true);
    picker->getPickButton().triggerClick();
    EXPECT_TRUE (MessageLoop::pumpUntil ([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }, 2000));
    drain();
    EXPECT_EQ (row.getValueLabel().getText(), "Pitch Bend");
    EXPECT_EQ (dialogs.resultCodes(), std::vector<int> { PickerDialog::applied });

    undo();
    EXPECT_EQ (row.getValueLabel().getText(), "Note");
    EXPECT_EQ (node.getNumTypeTagStrings(), 1);
    EXPECT_EQ (node.getTypeTagString (0), noteString) << "the node's own string comes back";
    EXPECT_EQ (static_cast<double> (node.getTypeTagString (0)->getTypeTag (0)->getRangeToValue().getValue()), 99.0);
}

TEST_F (PickerRowsTest, Screenshot)
{
    RecordingDialogs dialogs;
    auto& row = show (std::make_unique<PickLocationPropertyComponent> ("Location", addAddress (Address::oscAddress), &controller));
    row.getPickButton().triggerClick();
    auto* dialog = openDialog();
    ASSERT_NE (dialog, nullptr);
    dialog->setLookAndFeel (&lookAndFeel);
    writeScreenshot (*dialog, "picker-dialog");
    writePanelScreenshot (panel, "picker-row");
    // Both pictures are written while the dialog is open. The look and feel is then taken off, so
    // that the closing dialog no longer refers to it.
    dialog->setLookAndFeel (nullptr);
    EXPECT_TRUE (closesOnEscape (dialog));
}
