/*
 * Keeps one clip lane's label row in step with a lane, an address and a transport that can change
 * on other threads. Clicks act on the model under the model lock; model changes come back as
 * posted kinds or through the echo watch. Lane and address are each held twice: as a fixed raw
 * pointer for comparing and unlistening in willBeDeleted(), and as a weak reference through which
 * other methods reach the object. An atomic flag for each decides who removes the listeners, and
 * deletedHop then runs forgetDeleted(). Rows come from create(), as initialise() needs the view
 * state attached first.
 */
#include "ClipLaneTV_LabelItemComponent.h"

#include "GUI/CellSize.h"
#include "GUI/Components/PickerComponents/AddressInstancePicker.h"
#include "GUI/Components/PickerComponents/PickerDialog.h"
#include "GUI/GuiFactory.h"
#include "Model/Address.h"
#include "Model/Model.h"
#include "Model/Node.h"
#include "Operations/Commands/CreateTtsEditingLane.h"
#include "Program/ModelChecker.h"
#include "SettingsModel.h"

namespace
{
    constexpr juce::uint32 armedColour = XandrelColours::red;
    constexpr int sourceDirection = 2;

    // Returns the base type, so that the row can compare the result with the component passed to
    // its listener callbacks; a null lane gives a null address.
    Comp::Component* addressOf (ClipLane* clip)
    {
        return clip != nullptr ? clip->getAddress() : nullptr;
    }
}

// The initialisers rely on the declaration order in the class: addressIdentity has to be set
// before address, which is built from it.
ClipLaneTV_LabelItemComponent::ClipLaneTV_LabelItemComponent (Controller* c, GuiFactory* factory,
                                                              const juce::String& rowName, EditTreeBase* treeItem,
                                                              ClipLane* shownLane)
    : TimelineLaneTVA_LabelItemComponent (c, rowName, treeItem, shownLane, modelTransport (c)),
      guiFactory (factory),
      laneIdentity (shownLane),
      addressIdentity (addressOf (shownLane)),
      clipLane (shownLane),
      address (addressIdentity),
      armSwitch (c, factory, "ArmSwitch", "ArmSwitch", 1.0f, XandrelIconButton::dot, 0, juce::DrawableButton::ImageFitted),
      openCloseButton (c),
      addButton (factory->createPlusButton()),
      deletedHop (*c, [this] { forgetDeleted(); })
{
    armSwitch.setToggledColour (juce::Colour (armedColour));
    directButton.setClickingTogglesState (true);

    for (auto* button : { static_cast<juce::Button*> (&directButton), static_cast<juce::Button*> (addButton.get()) })
    {
        button->setColour (juce::TextButton::buttonColourId, juce::Colour (XandrelColours::clearWhite));
        button->setColour (juce::TextButton::buttonOnColourId, juce::Colour (XandrelColours::clearWhite));
        button->setColour (juce::TextButton::textColourOnId, juce::Colour (XandrelColours::white));
        button->setColour (juce::TextButton::textColourOffId, juce::Colour (XandrelColours::switchOff));
    }

    addressLabel.setInterceptsMouseClicks (false, false);
    addressLabel.setBorderSize (juce::BorderSize<int> (3));
    addressLabel.setFont (addressFont);

    // Held to the end of the constructor, so that registering the listeners and reading the first
    // arm and echo states form one step for the model.
    const juce::ScopedLock modelLock (c->getModelLock());

    if (auto* a = dynamic_cast<Address*> (addressIdentity))
    {
        a->addListener (asComponentListener());
        // From here on echo shares the address's value source, so showEcho() reads the model's
        // current value. Without an address it stays a void value, which shows as off.
        echo.referTo (a->getEchoValue());
        echoWatch = std::make_unique<ModelValueWatch> (*c, [this] { showEcho(); });
        echoWatch->watch (echo);
    }

    if (shownLane != nullptr)
    {
        shownLane->addListener (static_cast<ClipLane::Listener*> (this));
        shownLane->addListener (asComponentListener());
        armSwitch.setToggleState (static_cast<bool> (shownLane->getArmedValue().getValue()), juce::dontSendNotification);
    }

    showEcho();
    armSwitch.addListener (this);
    directButton.addListener (this);
    addAndMakeVisible (armSwitch);
    addAndMakeVisible (directButton);
}

ClipLaneTV_LabelItemComponent::~ClipLaneTV_LabelItemComponent()
{
    // The picker goes first, because its filter calls back into this row through the captured
    // pointer.
    if (sourcePicker != nullptr)
        PickerDialog::close (*sourcePicker, PickerDialog::dismissed);

    detachFromTransport();
    stopReceiving();
    deletedHop.cancel();
    echoWatch.reset();

    stopFollowingModel ([this]
    {
        // exchange() returns the earlier value, so whichever of this and willBeDeleted() sets the
        // flag first removes the listener and the other skips it.
        if (! addressDeleted.exchange (true))
            if (auto* a = address.get())
                a->removeListener (asComponentListener());

        if (! laneDeleted.exchange (true))
        {
            if (auto* clip = getClipLane())
            {
                clip->removeListener (static_cast<ClipLane::Listener*> (this));
                clip->removeListener (asComponentListener());
            }
        }
    });
}

std::unique_ptr<ClipLaneTV_LabelItemComponent> ClipLaneTV_LabelItemComponent::create (Controller* c, GuiFactory* factory,
                                                                                      const juce::String& rowName,
                                                                                      EditTreeBase* treeItem, ClipLane* shownLane)
{
    auto row = std::make_unique<ClipLaneTV_LabelItemComponent> (c, factory, rowName, treeItem, shownLane);
    // initialise() takes the button's open state from the view state, so attachVCO() has to come
    // before it.
    row->attachVCO();
    row->initialise();
    return row;
}

void ClipLaneTV_LabelItemComponent::initialise()
{
    if (auto* v = getEditTreeVCO())
        openCloseButton.setToggleState (v->isOpen(), juce::dontSendNotification);

    openCloseButton.addListener (this);
    addButton->addListener (this);
    addAndMakeVisible (openCloseButton);
    addAndMakeVisible (*addButton);
    addAndMakeVisible (addressLabel);
    updateOpenButton();
    updateForRecording();
}

ClipLane* ClipLaneTV_LabelItemComponent::getClipLane() const
{
    return dynamic_cast<ClipLane*> (clipLane.get());
}

Address* ClipLaneTV_LabelItemComponent::getAddress() const
{
    return dynamic_cast<Address*> (address.get());
}

//==============================================================================
void ClipLaneTV_LabelItemComponent::resized()
{
    const int w = getWidth();
    const int c = cellSize;
    const bool touch = touchSwitchOn (controller);
    const int a = touch ? c : c / 2;
    // For a width of 200 and a cell of 40 without touch, a is 20 and armX is 200 - 10 - 20 - 40 =
    // 130; "Direct" then sits at x 130, in the lower half of the cell. With touch, a is 40 and
    // "Direct" moves to x 40 at full cell height.
    const int armX = w - 10 - c / 2 - c;

    addressLabel.setBounds (4, 1, w - 10, c / 3);
    addButton->setBounds (1, 0, c, c);
    directButton.setBounds (touch ? c : armX, c - a, c, a);
    armSwitch.setBounds (armX, 5, c, a);
    openCloseButton.setBounds (w - c, 0, c, c);

    // In the same example the text gets 200 - 80 = 120. It depends on the width, so the address is
    // shortened again after each resize.
    addressWidth = w - 2 * c;
    refreshAddress();
}

// Text and colour are copied out under the lock, and the label is set once it is released. A
// deleted or absent address leaves both at their defaults, which clears the label.
void ClipLaneTV_LabelItemComponent::refreshAddress()
{
    juce::String text;
    juce::Colour colour;

    {
        const juce::ScopedLock modelLock (controller->getModelLock());

        if (auto* a = addressDeleted ? nullptr : getAddress())
        {
            text = a->getIDValue().toString();

            if (auto* settings = controller->getSettingsModel())
                colour = settings->getPaletteColour (a->getColour());
        }
    }

    addressLabel.setText (shortenAddressForWidth (addressFont, text, addressWidth), juce::dontSendNotification);
    addressLabel.setColour (juce::Label::textColourId, colour);
}

// The toggle has already flipped when this runs, so getToggleState() is the state the user asked
// for. The deletion flags are read under the model lock, so that a lane or address already marked
// as deleted is not written to.
void ClipLaneTV_LabelItemComponent::buttonClicked (juce::Button* button)
{
    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* clip = laneDeleted ? nullptr : getClipLane();
    auto* a = addressDeleted ? nullptr : getAddress();

    if (button == &armSwitch && clip != nullptr)
        clip->setArmed (armSwitch.getToggleState());
    else if (button == &directButton && a != nullptr)
        a->setEcho (directButton.getToggleState());
    else if (button == &openCloseButton)
        if (auto* v = getEditTreeVCO())
            v->setOpen (openCloseButton.getToggleState());

    if (button == addButton.get())
        openSourcePicker();
}

void ClipLaneTV_LabelItemComponent::openSourcePicker()
{
    auto* clip = laneDeleted ? nullptr : getClipLane();
    auto* a = addressDeleted ? nullptr : getAddress();

    if (clip == nullptr)
        return;

    // The dialog has to be closed before the assignment below destroys the picker it shows.
    if (sourcePicker != nullptr)
        PickerDialog::close (*sourcePicker, PickerDialog::dismissed);

    // The command is bound to the lane found at this click, while the filter looks the lane up
    // again on each call. A lane without an address still gets a picker, with a null address.
    sourcePicker = std::make_unique<AddressInstancePicker> (controller, guiFactory,
                                                            std::make_unique<CreateTtsEditingLane> (controller, clip),
                                                            sourceDirection, a,
                                                            [this] (Node* node) { return sourceFilter (node); });
    PickerDialog::open ("Pick TTS Source for Editing Lane", *sourcePicker);
}

std::pair<bool, bool> ClipLaneTV_LabelItemComponent::sourceFilter (Node* node) const
{
    auto* checker = controller->getModelChecker();
    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* clip = laneDeleted ? nullptr : getClipLane();

    // Both results are false without a checker or a lane. Otherwise they are independent: a node
    // with keyframes in the key lane only gives { true, false }.
    if (checker == nullptr || clip == nullptr)
        return {};

    return { checker->hasClipKeyframesFor (node, clip->getKeyLane(), 1),
             checker->hasClipKeyframesFor (node, clip->getInterpolatedLane(), 2) };
}

void ClipLaneTV_LabelItemComponent::receiveChange (juce::var& value, int code)
{
    if (code == repaintKind)
        refreshAddress();

    // The base class receives repaintKind too; the refresh above adds to its handling and does not
    // replace it.
    TimelineLaneTVA_LabelItemComponent::receiveChange (value, code);
}

void ClipLaneTV_LabelItemComponent::setOpenState (bool open)
{
    // Set silently, so that buttonClicked() does not run and the view state is told only by the
    // call below.
    openCloseButton.setToggleState (open, juce::dontSendNotification);

    if (auto* v = getEditTreeVCO())
        v->setOpen (open);
}

void ClipLaneTV_LabelItemComponent::updateForRecording()
{
    auto* t = getTransport();
    // No transport counts as not recording, which leaves the button enabled.
    addButton->setEnabled (t == nullptr || ! t->isRecording());
}

void ClipLaneTV_LabelItemComponent::updateOpenButton()
{
    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* clip = laneDeleted ? nullptr : getClipLane();
    openCloseButton.setVisible (clip != nullptr && clip->getNumEditingLanes() > 0);
}

void ClipLaneTV_LabelItemComponent::showEcho()
{
    // Silent, so that a value coming from the model is not written back to it as if it were a
    // click.
    directButton.setToggleState (static_cast<bool> (echo.getValue()), juce::dontSendNotification);
}

//==============================================================================
void ClipLaneTV_LabelItemComponent::editingLaneAdded (EditingLane*)
{
    // The order matters: close is posted first and open last, so that the lane ends up open with
    // its editing lanes listed afresh.
    post (closeKind);
    post (openKind);
}

void ClipLaneTV_LabelItemComponent::editingLaneWillBeRemoved (EditingLane*)
{
    // The lane is still present during this call, so the rebuilding is posted for later.
    post (reopenIfOpenKind);
}

void ClipLaneTV_LabelItemComponent::idChanged (Comp::Component* component, const juce::String&)
{
    if (component != laneIdentity && component != addressIdentity)
        return;

    // On the message thread the label is right at once; the post below also covers calls from
    // other threads, and here at worst repeats the refresh.
    if (juce::MessageManager::existsAndIsCurrentThread())
        refreshAddress();

    post (repaintKind);
}

void ClipLaneTV_LabelItemComponent::willBeDeleted (Comp::Component* component)
{
    TimelineLaneTVA_LabelItemComponent::willBeDeleted (component);

    if (component == laneIdentity && ! laneDeleted.exchange (true))
    {
        laneIdentity->removeListener (static_cast<ClipLane::Listener*> (this));
        laneIdentity->removeListener (asComponentListener());

        // The row lets go of the address along with its lane, even if the address lives on.
        // Setting its flag keeps the destructor from removing the listener a second time.
        if (addressIdentity != nullptr && ! addressDeleted.exchange (true))
            addressIdentity->removeListener (asComponentListener());

        deletedHop.set();
    }
    else if (component == addressIdentity && ! addressDeleted.exchange (true))
    {
        addressIdentity->removeListener (asComponentListener());
        deletedHop.set();
    }
}

void ClipLaneTV_LabelItemComponent::forgetDeleted()
{
    // One hop can cover both deletions, so the two flags are tested separately.
    if (addressDeleted)
    {
        echoWatch.reset();
        address = nullptr;
    }

    if (laneDeleted)
    {
        forgetViewState();
        clipLane = nullptr;
        lane = nullptr;
    }
}
