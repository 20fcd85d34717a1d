/*
 * Keeps one row in step with a lane that other threads may change. Change callbacks post a kind,
 * receiveChange picks the refresh for it, and the refresh copies its text under the model lock and
 * hands it to the label once the lock is released. Rows are made through create, because the
 * constructor registers the listeners but leaves the view state and child components to attachVCO
 * and initialise. Whichever of willBeDeleted and the destructor comes first takes the listeners
 * off, and laneDeleted keeps the other from doing it again.
 */
#include "TTS_EditingLaneTV_LabelItemComponent.h"

#include "GUI/GuiFactory.h"
#include "Model/Model.h"
#include "Model/Node.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/Commands/DeleteTtsEditingLane.h"
#include "SettingsModel.h"

namespace
{
    TypeTagString* stringOf (TtsEditingLane* lane)
    {
        return lane != nullptr ? lane->getTypeTagString() : nullptr;
    }
}

TTS_EditingLaneTV_LabelItemComponent::TTS_EditingLaneTV_LabelItemComponent (Controller* c, GuiFactory* factory,
                                                                            const juce::String& rowName,
                                                                            EditTreeBase* treeItem, TtsEditingLane* shownLane)
    : TimelineLaneTVA_LabelItemComponent (c, rowName, treeItem, shownLane, modelTransport (c)),
      laneIdentity (shownLane),
      openCloseButton (c),
      removeButton (factory->createMinusButton()),
      sourceLabel (c),
      deletedHop (*c, [this] { forgetDeleted(); })
{
    // The casts give the braced list a single element type, since the two labels are of different
    // classes.
    for (auto* label : { static_cast<juce::Label*> (&typeStringLabel), static_cast<juce::Label*> (&sourceLabel) })
    {
        label->setInterceptsMouseClicks (false, false);
        label->setBorderSize (juce::BorderSize<int> (3));
    }

    // Held to the end of the constructor, so a deletion cannot be told between two of the
    // registrations below.
    const juce::ScopedLock modelLock (c->getModelLock());

    // With laneDeleted set from the start, stopListening returns at once and never goes through
    // the null laneIdentity.
    if (shownLane == nullptr)
    {
        laneDeleted = true;
        return;
    }

    // Each listener base is registered by itself, and stopListening must remove exactly the same
    // set.
    shownLane->addListener (asComponentListener());
    shownLane->addListener (static_cast<TimelineLane::Listener*> (this));
    shownLane->addListener (static_cast<TtsEditingLane::TTS_EL_Listener*> (this));
    typeTagString = stringOf (shownLane);

    if (auto* tts = typeTagString.get())
        tts->addListener (static_cast<TypeTagString::Listener*> (this));
}

TTS_EditingLaneTV_LabelItemComponent::~TTS_EditingLaneTV_LabelItemComponent()
{
    // Posts and the pending hop are ended before the listeners go, so neither can call into a row
    // that is being destroyed.
    detachFromTransport();
    stopReceiving();
    deletedHop.cancel();
    stopFollowingModel ([this] { stopListening(); });
}

std::unique_ptr<TTS_EditingLaneTV_LabelItemComponent> TTS_EditingLaneTV_LabelItemComponent::create (Controller* c,
                                                                                                    GuiFactory* factory,
                                                                                                    const juce::String& rowName,
                                                                                                    EditTreeBase* treeItem,
                                                                                                    TtsEditingLane* shownLane)
{
    // attachVCO comes before initialise, which takes the button's first state from the view state.
    auto row = std::make_unique<TTS_EditingLaneTV_LabelItemComponent> (c, factory, rowName, treeItem, shownLane);
    row->attachVCO();
    row->initialise();
    return row;
}

void TTS_EditingLaneTV_LabelItemComponent::initialise()
{
    // Set before the row listens to the button and without a notification, so showing the stored
    // state does not write it back.
    if (auto* v = getEditTreeVCO())
        openCloseButton.setToggleState (v->isOpen(), juce::dontSendNotification);

    openCloseButton.addListener (this);
    removeButton->addListener (this);
    addAndMakeVisible (openCloseButton);
    addAndMakeVisible (*removeButton);
    typeStringLabel.setJustificationType (juce::Justification::right);
    addAndMakeVisible (typeStringLabel);
    addAndMakeVisible (sourceLabel);
    updateForRecording();
}

TtsEditingLane* TTS_EditingLaneTV_LabelItemComponent::getTtsLane() const
{
    // Null from the moment the deletion is noticed, although lane itself is let go of only later,
    // in the hop.
    return laneDeleted ? nullptr : dynamic_cast<TtsEditingLane*> (lane.get());
}

// Under the model lock; once only.
void TTS_EditingLaneTV_LabelItemComponent::stopListening()
{
    // The exchange lets one caller through; a second call finds true and leaves.
    if (laneDeleted.exchange (true))
        return;

    // The string is held weakly, as it can be gone before the lane is.
    if (auto* tts = typeTagString.get())
        tts->removeListener (static_cast<TypeTagString::Listener*> (this));

    laneIdentity->removeListener (static_cast<TtsEditingLane::TTS_EL_Listener*> (this));
    laneIdentity->removeListener (static_cast<TimelineLane::Listener*> (this));
    laneIdentity->removeListener (asComponentListener());
}

//==============================================================================
void TTS_EditingLaneTV_LabelItemComponent::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const int c = cellSize;
    // With a cell of 24, d is 8: the source label covers y 1 to 9, the type string y 15 to 23, and
    // the remove button is 20 square, ending 2 above the bottom.
    const int d = c / 3;

    openCloseButton.setBounds (w - c, h - c, c, c);
    refreshSource();
    refreshTypeString();
    sourceLabel.setBounds (2, 1, w - c, d);
    removeButton->setBounds (2, h - c + 2, c - 4, c - 4);
    typeStringLabel.setBounds (6, 2 * d - 1, w - c, d);
}

void TTS_EditingLaneTV_LabelItemComponent::refreshTypeString()
{
    juce::String text;

    {
        const juce::ScopedLock modelLock (controller->getModelLock());
        auto* tts = stringOf (getTtsLane());

        // Without a lane or a string the label keeps its last text.
        if (tts == nullptr)
            return;

        text = tts->getTypeString();
    }

    typeStringLabel.setText (text, juce::dontSendNotification);
}

void TTS_EditingLaneTV_LabelItemComponent::refreshSource()
{
    juce::String path;

    {
        const juce::ScopedLock modelLock (controller->getModelLock());
        auto* l = getTtsLane();
        auto* node = l != nullptr ? l->getNode() : nullptr;

        if (node == nullptr)
            return;

        path = node->getAddressString();
    }

    // The width is measured in the settings' font, or in the label's own font without settings; a
    // cell of 24 allows 72.
    auto* settings = controller->getSettingsModel();
    const auto font = settings != nullptr ? settings->getPlainFont() : sourceLabel.getFont();
    sourceLabel.setAddress (shortenAddressForWidth (font, path, 3 * cellSize));
}

void TTS_EditingLaneTV_LabelItemComponent::buttonClicked (juce::Button* button)
{
    if (button == &openCloseButton)
    {
        setOpenState (openCloseButton.getToggleState());
        return;
    }

    if (button != removeButton.get())
        return;

    // A click that arrives after the lane's deletion finds null and does nothing.
    if (auto* l = getTtsLane())
    {
        auto& commands = controller->getCommandManager();
        // Committing first keeps the removal apart from the commands performed before it.
        commands.commit();
        commands.perform (std::make_unique<DeleteTtsEditingLane> (controller, l));
    }
}

void TTS_EditingLaneTV_LabelItemComponent::receiveChange (juce::var& value, int code)
{
    // Kinds that are not this row's own, such as repaintKind, belong to the base class and must be
    // passed on.
    switch (code)
    {
        case typeStringKind: refreshTypeString(); break;
        case sourceKind:     refreshSource(); break;
        default:             TimelineLaneTVA_LabelItemComponent::receiveChange (value, code); break;
    }
}

void TTS_EditingLaneTV_LabelItemComponent::setOpenState (bool open)
{
    // A notification here would come back through buttonClicked and call this method again.
    openCloseButton.setToggleState (open, juce::dontSendNotification);

    if (auto* v = getEditTreeVCO())
        v->setOpen (open);
}

void TTS_EditingLaneTV_LabelItemComponent::updateForRecording()
{
    auto* t = getTransport();
    // Without a transport nothing can be recording, so the button stays enabled.
    removeButton->setEnabled (t == nullptr || ! t->isRecording());
}

//==============================================================================
void TTS_EditingLaneTV_LabelItemComponent::idChanged (Comp::Component* component, const juce::String&)
{
    if (component == laneIdentity)
        post (repaintKind);
}

void TTS_EditingLaneTV_LabelItemComponent::willBeDeleted (Comp::Component* component)
{
    // The base class hears of every component, before the check that narrows it to this row's
    // lane.
    TimelineLaneTVA_LabelItemComponent::willBeDeleted (component);

    if (component != laneIdentity || laneDeleted)
        return;

    stopListening();
    // This may be any thread, so the message thread's part waits for forgetDeleted.
    deletedHop.set();
}

void TTS_EditingLaneTV_LabelItemComponent::forgetDeleted()
{
    forgetViewState();
    lane = nullptr;
}
