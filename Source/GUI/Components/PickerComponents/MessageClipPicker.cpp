/*
 * Lets the user choose a recorded clip and apply it to a lane or keyframe. Both public
 * constructors go through a shared private one, find the node to filter by and then call setUp,
 * which builds the panel and buttons. A click leads to pick or createEmptyClip, which check the
 * target again under the model lock before performing a command. The document is marked changed
 * and the dialog closed only after one of them reports success, when the lock is released.
 */
#include "GUI/XandrelColours.h"
#include "MessageClipPicker.h"
#include "PickBase.h"
#include "PickerDialog.h"

#include "GUI/CellSize.h"
#include "GUI/Components/TimelineWindow/ClipsTree/ClipT.h"
#include "Model/Address.h"
#include "Model/Node.h"
#include "Model/Presets/NodePreset.h"
#include "Model/TimelineLanes/ClipKeyframe.h"
#include "Model/TimelineLanes/ClipLane.h"
#include "Model/TimelineLanes/MessageClip.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/Commands/CreateClipKeyframe.h"
#include "Operations/Commands/SetMessageClip.h"
#include "Operations/Commands/StartRecording.h"
#include "Program/Controller.h"
#include "Program/Threading/ThreadChecks.h"

// Leaves clipsPanel null, so a public constructor must follow with setUp before the component is
// laid out or its panel is asked for.
MessageClipPicker::MessageClipPicker (Controller* c, LaneChoice kind, bool inKeyframeMode)
    : clipKind (kind),
      controller (c),
      keyframeMode (inKeyframeMode),
      pickHop (*c, [this] { updatePickButton(); })
{
    controller->getSelector().addListener (this);
}

MessageClipPicker::MessageClipPicker (Controller* c, ClipLane* lane, juce::int64 t, LaneChoice kind)
    : MessageClipPicker (c, kind, false)
{
    clipLane = lane;
    time = t;
    Node* filter = nullptr;

    {
        const juce::ScopedLock modelLock (c->getModelLock());

        // A missing lane or a lane without an address leaves the filter null, and that null is
        // handed to the panel.
        if (auto* address = lane != nullptr ? lane->getAddress() : nullptr)
            filter = address->getNode();
    }

    setUp (filter);
}

MessageClipPicker::MessageClipPicker (Controller* c, ClipKeyframe* k, LaneChoice kind)
    : MessageClipPicker (c, kind, true)
{
    keyframe = k;
    Node* filter = nullptr;

    {
        const juce::ScopedLock modelLock (c->getModelLock());
        filter = nodeOfClip (k);
    }

    setUp (filter);
}

MessageClipPicker::~MessageClipPicker()
{
    // The hop's callback uses this object, so it is cancelled before anything is torn down.
    pickHop.cancel();
    controller->getSelector().removeListener (this);
    pickButton.removeListener (this);
    createButton.removeListener (this);
    clipsPanel.reset();
}

// Follows keyframe, clip, preset and node in turn, and a null at any link gives null. The
// constructor calls it with the model lock held, since it takes none itself.
Node* MessageClipPicker::nodeOfClip (const ClipKeyframe* k)
{
    auto* clip = k != nullptr ? k->getMessageClip() : nullptr;
    auto* preset = clip != nullptr ? clip->getNodePreset() : nullptr;
    return preset != nullptr ? preset->getNode() : nullptr;
}

void MessageClipPicker::setUp (Node* filter)
{
    clipsPanel = std::make_unique<ClipsPanel> (controller, ClipsPanel::pickerMode, clipKind, filter);
    addAndMakeVisible (*clipsPanel);
    pickButton.addListener (this);
    addAndMakeVisible (pickButton);

    // Keyframe mode neither shows the create button nor listens to it; resized and buttonClicked
    // test the same flag.
    if (! keyframeMode)
    {
        createButton.addListener (this);
        addAndMakeVisible (createButton);
    }

    const auto cell = cellSizeOf (controller);
    // Comes after the panel is made, because setSize calls resized, which dereferences clipsPanel.
    setSize (14 * cell, 14 * cell);
    updatePickButton();
}

void MessageClipPicker::updatePickButton()
{
    QEL_ASSERT_MESSAGE_THREAD();
    // Looks at the Selector's clip, whereas the pick itself starts from the panel's selected row,
    // so an enabled button can still end in a refused pick.
    pickButton.setEnabled (controller->getSelector().getSelectedMessageClip() != nullptr);
}

//==============================================================================
void MessageClipPicker::buttonClicked (juce::Button* button)
{
    QEL_ASSERT_MESSAGE_THREAD();
    bool applied = false;

    if (button == &pickButton)
        applied = pick();
    else if (button == &createButton && ! keyframeMode)
        applied = createEmptyClip();

    if (! applied)
        return;

    controller->markDocumentChanged();
    PickerDialog::close (*this, PickerDialog::applied);
}

// Turns the selected row into a clip. A row of another type, no row, or a clip no longer in the
// model gives null and leaves the Selector alone. Otherwise the clip is selected and the result is
// read back from the Selector, so the caller gets what the Selector really holds.
MessageClip* MessageClipPicker::takePickedClip()
{
    auto* row = dynamic_cast<ClipT*> (clipsPanel->getTree().getSelectedItem (0));
    auto* clip = row != nullptr ? row->getClip() : nullptr;

    if (! EditTreeBase::isLiveInModel (clip))
        return nullptr;

    auto& selector = controller->getSelector();
    selector.selectMessageClip (clip);
    return selector.getSelectedMessageClip();
}

ClipLane* MessageClipPicker::getLiveLane() const
{
    auto* lane = clipLane.get();
    return PickBase::isLive (lane) ? lane : nullptr;
}

ClipKeyframe* MessageClipPicker::getLiveKeyframe() const
{
    // The weak reference is to KeyframeBase, so the cast both restores the type and turns a
    // deleted keyframe into null.
    auto* k = dynamic_cast<ClipKeyframe*> (keyframe.get());

    if (k == nullptr || k->isRemoved())
        return nullptr;

    auto* lane = k->getTimelineLane();
    // A keyframe without a lane passes; only one whose lane is no longer live is refused.
    return lane == nullptr || PickBase::isLive (lane) ? k : nullptr;
}

bool MessageClipPicker::pick()
{
    // Held from the liveness checks to the command, so that the target cannot change under the
    // lock in between.
    const juce::ScopedLock modelLock (controller->getModelLock());
    auto& commands = controller->getCommandManager();
    auto* k = keyframeMode ? getLiveKeyframe() : nullptr;
    auto* lane = keyframeMode ? nullptr : getLiveLane();
    // The clip lane is only the way to the target: the keyframe goes on the sub-lane for clipKind.
    auto* target = lane != nullptr ? lane->getLane (clipKind) : nullptr;

    // The mode leaves at most one of the two targets set. This test precedes takePickedClip, so a
    // pick refused here does not alter the selection.
    if ((k == nullptr && target == nullptr) || commands.isUndoRedoInProgress())
        return false;

    auto* clip = takePickedClip();

    if (clip == nullptr)
        return false;

    // Closes the pending step only once the pick is certain to go ahead; a refused pick leaves it
    // open.
    commands.commit();

    if (k != nullptr)
        commands.perform (std::make_unique<SetMessageClip> (controller, k, clip));
    else
        commands.perform (std::make_unique<CreateClipKeyframe> (controller, time, clip->getDuration (clipKind), 0,
                                                                clip, target));

    return true;
}

bool MessageClipPicker::createEmptyClip()
{
    const juce::ScopedLock modelLock (controller->getModelLock());
    auto& commands = controller->getCommandManager();
    // The clip lane itself goes to the command along with clipKind, unlike in pick, which resolves
    // the sub-lane first.
    auto* lane = getLiveLane();

    if (lane == nullptr || commands.isUndoRedoInProgress())
        return false;

    // Its own step: what is pending belongs to the edits before it.
    commands.commit();
    commands.perform (std::make_unique<StartRecording> (controller, lane, time, clipKind, StartRecording::stopAtOnce));
    return true;
}

//==============================================================================
int MessageClipPicker::buttonHeight() const
{
    const auto cell = cellSizeOf (controller);
    return touchSwitchOn (controller) ? cell : cell / 2;
}

void MessageClipPicker::resized()
{
    const int w = getWidth(), h = getHeight(), b = buttonHeight();
    // With a width of 280, lane mode gives f = 139: the pick button covers 1 to 140 and the create
    // button starts at 141 with width 138, ending at 279.
    const int f = keyframeMode ? w : w / 2 - 1;

    // The panel reaches down behind the buttons, which stay in front because setUp adds them after
    // it.
    clipsPanel->setBounds (1, 1, w - 2, h - 4);
    pickButton.setBounds (1, h - b, f, b);

    if (! keyframeMode)
        createButton.setBounds (f + 2, h - b, f - 1, b);
}

void MessageClipPicker::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto c = (float) cellSizeOf (controller);
    g.fillAll (juce::Colour (XandrelColours::black));
    g.setColour (juce::Colour (XandrelColours::background));
    // Leaves a full cell free at the bottom whatever the button height. At height 280 and cell 20
    // the rectangle is 257 high and ends at 258, above a full-height button at 260.
    g.fillRoundedRectangle (1.0f, 1.0f, w - 2.0f, h - c - 3.0f, 2.0f);
}
