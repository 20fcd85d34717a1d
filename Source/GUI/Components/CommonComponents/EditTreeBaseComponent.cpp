/*
 * Paints a tree row's background and outline from shared state: the view state filed on the model,
 * the item's selection and the Selector's clipboard and last selected object. A subclass calls
 * attachVCO once its host is known; until a view state is attached, the background isn't painted.
 * Selector notices only set a flag, whose hop later calls refresh.
 */
#include "EditTreeBaseComponent.h"
#include "EditTreeBase.h"

#include "GUI/XandrelColours.h"
#include "Patterns/Composite/Component.h"

// The controller must not be null: it is dereferenced here and used unchecked throughout.
EditTreeBaseComponent::EditTreeBaseComponent (Controller* c, const juce::String& rowName, int o, EditTreeBase* treeItem)
    : TreeItemComponent (treeItem),
      controller (c),
      name (rowName),
      orientation (o),
      lastSelectedHop (*c, [this] { refresh(); })
{
    controller->addListener (this);
    controller->getSelector().addListener (this);
}

EditTreeBaseComponent::~EditTreeBaseComponent()
{
    stopReceiving();
    lastSelectedHop.cancel();
    controller->getSelector().removeListener (this);
    controller->removeListener (this);

    if (auto* v = vco.get())
        v->removeListener (this);
}

void EditTreeBaseComponent::attachVCO()
{
    if (auto* found = dynamic_cast<EditTreeVCO*> (findVCO()))
    {
        // Unlike the item, the row writes neither width nor openness into the state; it only
        // listens.
        vco = found;
    }
    else
    {
        auto created = std::make_unique<EditTreeVCO> (name + getVCOKeySuffix(), controller);
        // Without a host the new state is destroyed during registration, and this weak reference
        // then reads null.
        vco = created.get();
        registerVCO (std::move (created));
    }

    if (auto* v = vco.get())
        v->addListener (this);
}

ViewContextObject* EditTreeBaseComponent::findVCO()
{
    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* host = getVCOHost();
    return host != nullptr ? host->getVCO (name + getVCOKeySuffix()) : nullptr;
}

void EditTreeBaseComponent::registerVCO (std::unique_ptr<EditTreeVCO> newVCO)
{
    const juce::ScopedLock modelLock (controller->getModelLock());

    if (auto* host = getVCOHost())
        host->setVCO (name + getVCOKeySuffix(), std::move (newVCO));
}

void EditTreeBaseComponent::stopFollowingModel (const std::function<void()>& stopListening)
{
    stopReceiving();
    const juce::ScopedLock modelLock (controller->getModelLock());
    // Runs with the model lock held, so the callback must not wait for a thread that needs that
    // lock.
    stopListening();
}

void EditTreeBaseComponent::refresh()
{
    repaint();
}

void EditTreeBaseComponent::lastSelectedChanged (Selectable*)
{
    lastSelectedHop.set();
}

void EditTreeBaseComponent::vcoDeleted (EditTreeVCO* deleted)
{
    if (deleted != nullptr)
        deleted->removeListener (this);
}

//==============================================================================
void EditTreeBaseComponent::paint (juce::Graphics& g)
{
    if (vco == nullptr)
        return;

    // Later cases override earlier ones, and each shade starts from baseColour, so they never add
    // up. A selected row waiting in a cut is darker, not brighter, and a disabled row takes the
    // background colour whatever else holds.
    auto colour = baseColour;

    if (item != nullptr && item->isSelected())
        colour = baseColour.brighter (0.4f);

    auto& selector = controller->getSelector();

    if (auto* shown = getSelectionComponent(); shown != nullptr && selector.isClipboardCut()
                                               && selector.getClipboard().contains (shown))
        colour = baseColour.darker (0.75f);

    if (! isEnabled())
        colour = juce::Colour (XandrelColours::background);

    g.setColour (colour);
    g.fillRoundedRectangle (getLocalBounds().toFloat().reduced (1.0f), 2.0f);
}

void EditTreeBaseComponent::paintOverChildren (juce::Graphics& g)
{
    auto* shown = getSelectionComponent();

    // The null test comes first, so a row without a model object isn't outlined when nothing was
    // last selected.
    if (shown == nullptr || static_cast<Selectable*> (shown) != controller->getSelector().getLastSelected())
        return;

    g.setColour (juce::Colour (XandrelColours::orangeRed));
    g.drawRoundedRectangle (getLocalBounds().toFloat().reduced (1.0f), 2.0f, 1.0f);
}
