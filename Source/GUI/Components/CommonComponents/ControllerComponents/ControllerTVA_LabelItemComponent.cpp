/*
 * Builds and updates the row drawn for one label item, with its texts, switches and lamp turned a
 * quarter to run down the strip. Model notices only set a hop, whose callback then reads the model
 * under its lock and refreshes the part concerned, while button clicks go the other way, into the
 * strip state or the address. The listening flag ties this together: it is true while the row is
 * registered on the address, and the path, the switches and the clicks on Trigger and Store leave
 * the address alone once it is false.
 */
#include "ControllerTVA_LabelItemComponent.h"
#include "ControllerTVA_Label.h"

#include "GUI/CellSize.h"
#include "Model/Presets/ControllerPreset.h"
#include "Model/Presets/ControllerPresetTuple.h"
#include "Program/Selector.h"
#include "Program/Threading/ThreadChecks.h"
#include "SettingsModel.h"
#include "GUI/XandrelColours.h"

namespace
{
    constexpr juce::uint32 switchOnColour = XandrelColours::green;
    constexpr juce::uint32 ledBaseColour = XandrelColours::grey;

    // Goes up two levels, from the address to the list that holds it and on to that list's owner.
    // The result is null for an outermost address, whose list does not belong to an address.
    Address* enclosingAddress (const Address& address)
    {
        auto* list = address.getParent();
        return list != nullptr ? dynamic_cast<Address*> (list->getParent()) : nullptr;
    }
}

ControllerTVA_LabelItemComponent::ControllerTVA_LabelItemComponent (Controller* c, GuiFactory* factory,
                                                                    const juce::String& rowName, int rowStyle,
                                                                    ControllerTVA_Label* treeItem, Address* shown)
    : EditTreeBaseComponent (c, rowName, rowStyle, treeItem),
      stripState (treeItem != nullptr ? treeItem->getStripState() : nullptr),
      cellSize (cellSizeOf (c)),
      fontHeight (c->getSettingsModel() != nullptr ? (int) c->getSettingsModel()->getPlainFont().getHeight() : 15),
      address (shown),
      visibleButton (c, factory, "Visible", "Visible", 1.0f, XandrelIconButton::eye, 0, juce::DrawableButton::ImageFitted),
      triggerButton (c, factory, "Trigger", "Trigger", 1.0f, XandrelIconButton::upTriangle, 0, juce::DrawableButton::ImageFitted),
      storeButton (c, factory, "Store", "Store", 1.0f, XandrelIconButton::downTriangle, 0, juce::DrawableButton::ImageFitted),
      partLed (c, factory, "PartLED", "PartLED", 1.0f, XandrelIconButton::dot, 0, juce::DrawableButton::ImageFitted),
      ledHop (*c, [this] { showPartLed(); }),
      pathHop (*c, [this] { showPath(); repaint(); }),
      switchesHop (*c, [this] { showSwitches(); })
{
    QEL_ASSERT_MESSAGE_THREAD();

    // Without a strip state the cache keeps its initial true, so the button starts switched on.
    if (auto* held = stripState.get())
        visibleCache = held->isVisible();

    {
        const juce::ScopedLock modelLock (controller->getModelLock());

        if (shown != nullptr)
        {
            // The casts choose between two separate listener lists: the address's own notices, and
            // the ID and deletion notices of its component base. Both registrations have to be
            // undone in stopListening.
            shown->addListener (static_cast<Address::Listener*> (this));
            static_cast<Comp::Component*> (shown)->addListener (static_cast<Comp::Component::Listener*> (this));
            listening = true;
        }
    }

    attachVCO();
    setUp();
}

ControllerTVA_LabelItemComponent::~ControllerTVA_LabelItemComponent()
{
    for (auto* button : { &visibleButton, &triggerButton, &storeButton })
        button->removeListener (this);

    // The hops' callbacks capture this and write to the row's children, so none may run once the
    // row is gone.
    ledHop.cancel();
    pathHop.cancel();
    switchesHop.cancel();
    // stopListening requires the model lock, which this destructor does not take itself, so it is
    // handed over as a callback instead of being called here.
    stopFollowingModel ([this] { stopListening(); });
}

void ControllerTVA_LabelItemComponent::stopListening()
{
    QEL_ASSERT_MODEL_LOCK_HELD (controller);

    // Only the first call does the work. When the address is deleted before the row, willBeDeleted
    // has been here already and the destructor's call returns at once.
    if (! std::exchange (listening, false))
        return;

    if (auto* a = address.get())
    {
        a->removeListener (static_cast<Address::Listener*> (this));
        static_cast<Comp::Component*> (a)->removeListener (static_cast<Comp::Component::Listener*> (this));
    }
}

// Lets go while the address still exists; notices about other components are ignored.
void ControllerTVA_LabelItemComponent::willBeDeleted (Comp::Component* component)
{
    // Deletions run under the model lock.
    if (component == static_cast<Comp::Component*> (address.get()))
        stopListening();
}

Comp::Component* ControllerTVA_LabelItemComponent::getSelectionComponent()
{
    return address.get();
}

//==============================================================================
void ControllerTVA_LabelItemComponent::setUp()
{
    nameLabel.setText (caption, juce::dontSendNotification);
    showPath();

    auto* settings = controller->getSettingsModel();

    {
        const juce::ScopedLock modelLock (controller->getModelLock());
        auto* a = address.get();
        // With no address or no settings the path is drawn fully transparent, which hides it.
        pathLabel.setColour (juce::Label::textColourId, a != nullptr && settings != nullptr
                                                            ? settings->getPaletteColour (a->getColour())
                                                            : juce::Colours::transparentBlack);
    }

    for (auto* label : { &nameLabel, &pathLabel })
    {
        // Clicks on the texts pass through to the row, which selects and drags the address.
        label->setInterceptsMouseClicks (false, false);
        label->setBorderSize (juce::BorderSize<int> (3));
        addAndMakeVisible (label);
    }

    visibleButton.setToggleState (visibleCache, juce::dontSendNotification);
    triggerButton.setToggledColour (juce::Colour (switchOnColour));
    storeButton.setToggledColour (juce::Colour (switchOnColour));
    showSwitches();

    // The listeners are added after the toggle states are set, and those are set without
    // notification, so filling in the row does not reach buttonClicked and mark the document
    // changed.
    for (auto* button : { &visibleButton, &triggerButton, &storeButton })
    {
        addAndMakeVisible (button);
        button->addListener (this);
    }

    partLed.setToggleState (false, juce::dontSendNotification);
    baseColour = juce::Colour (ledBaseColour);
    partLed.setToggledColour (juce::Colour (XandrelColours::white));
    // The lamp only displays, so clicks on it go to the row as well.
    partLed.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (partLed);

    ledHop.set();
}

juce::String ControllerTVA_LabelItemComponent::pathTextFor (const Address& address, int maxWidth)
{
    auto text = address.getName();

    // Works from the inside out, putting each outer name in front: for C in B in A the text grows
    // from "C" to "B/C" to "A/B/C".
    for (auto* outer = enclosingAddress (address); outer != nullptr; outer = enclosingAddress (*outer))
        text = outer->getName() + "/" + text;

    return shortenAddressForWidth (juce::Font (10.0f), text, maxWidth);
}

void ControllerTVA_LabelItemComponent::showPath()
{
    // Deletions run under this lock, so the address cannot go away while its path is being read.
    const juce::ScopedLock modelLock (controller->getModelLock());

    // A hop that runs after the row has let go leaves the last text standing. The width allowed is
    // two cells, so 40 pixels for a cell of 20.
    if (auto* a = address.get(); a != nullptr && listening)
        pathLabel.setText (pathTextFor (*a, 2 * cellSize), juce::dontSendNotification);
}

void ControllerTVA_LabelItemComponent::showSwitches()
{
    const juce::ScopedLock modelLock (controller->getModelLock());

    if (auto* a = address.get(); a != nullptr && listening)
    {
        // Set without notification, as a change that came from the model must not be written back
        // to it by buttonClicked.
        triggerButton.setToggleState (a->getTrigger(), juce::dontSendNotification);
        storeButton.setToggleState (a->getStoreSwitch(), juce::dontSendNotification);
    }
}

void ControllerTVA_LabelItemComponent::showPartLed()
{
    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* preset = controller->getSelector().getSelectedPreset();

    if (preset == nullptr)
    {
        partLed.setToggleState (false, juce::dontSendNotification);
        return;
    }

    // Selecting a preset of another type leaves the lamp as it was; only having no preset at all
    // switches it off here.
    if (preset->getPresetType() != PresetBase::controllerPresetType)
        return;

    bool holdsAddress = false;

    // Stops at the first match and passes over tuples of other kinds. The null test keeps a tuple
    // without an address from matching a row whose address is gone.
    for (int i = 0; i < preset->getNumTuples() && ! holdsAddress; ++i)
        if (auto* tuple = dynamic_cast<ControllerPresetTuple*> (preset->getTuple (i)))
            holdsAddress = address != nullptr && tuple->getAddress() == address.get();

    partLed.setToggleState (holdsAddress, juce::dontSendNotification);
}

//==============================================================================
void ControllerTVA_LabelItemComponent::buttonClicked (juce::Button* button)
{
    const bool on = button->getToggleState();

    if (button == &visibleButton)
    {
        // Visibility belongs to the strip state, not to the address, so this branch does not take
        // the model lock as the one below does.
        if (auto* held = stripState.get(); held != nullptr && address != nullptr)
            held->setVisible (on);
    }
    else
    {
        const juce::ScopedLock modelLock (controller->getModelLock());
        auto* a = address.get();

        // Returns before the document is marked changed, since nothing was written.
        if (a == nullptr || ! listening)
            return;

        if (button == &triggerButton)
            a->setTrigger (on);
        else if (button == &storeButton)
            a->setStoreSwitch (on);
    }

    controller->markDocumentChanged();
}

void ControllerTVA_LabelItemComponent::resized()
{
    const int c = cellSize;
    // The strip state's height decides the layout; the component's own height serves only when
    // there is no strip state.
    const int h = stripState != nullptr ? stripState->getHeight() : getHeight();
    const int f = fontHeight;
    // A quarter turn about the row's origin sends (x, y) to (-y, x). In the calls below x
    // therefore runs down the strip and w is a length downwards, while a negative y moves the
    // child to the right, into view.
    const auto upright = juce::AffineTransform::rotation (juce::MathConstants<float>::halfPi);

    auto place = [&upright] (juce::Component& child, int x, int y, int w, int height)
    {
        child.setBounds (x, y, w, height);
        child.setTransform (upright);
    };

    place (nameLabel, 2, -2 - f / 2 - c, h, c);
    // The path gets the height less 1.75 cells: 100 - 35 = 65 pixels for a height of 100 and a
    // cell of 20.
    place (pathLabel, 2, -(c / 2) - 1, h - (int) (1.75 * c), c / 2);
    // With c = 20 and h = 100 the bounds (80, -21, 20, 20) turn into 1 to 21 across and 80 to 100
    // down, the bottom end of the strip. Trigger follows above it at 60 to 80 and Store at 40 to
    // 60.
    place (visibleButton, h - c, -c - 1, c, c);
    place (triggerButton, h - 2 * c, -c, c, c / 2);
    place (storeButton, h - 3 * c, -c, c, c / 2);
    place (partLed, h - 2 * c, 1 - c / 2, c, c / 2);
}
