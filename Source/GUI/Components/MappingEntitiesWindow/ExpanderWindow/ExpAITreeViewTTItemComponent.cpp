/*
 * Shows one argument with a toggle that is on while the tuple is bound to that argument. A click
 * writes the new binding to the model, the tuple's notice comes back through the hop, and
 * showBinding sets the toggle from the model, so sibling rows of the same tuple switch off the
 * same way. Model references are weak and are read under the model lock.
 */
#include "ExpAITreeViewTTItemComponent.h"
#include "ExpAITreeViewTT.h"

#include "GUI/CellSize.h"
#include "Model/MappingEntities/ExpanderME.h"
#include "Program/Threading/ThreadChecks.h"
#include "GUI/XandrelColours.h"

ExpAITreeViewTTItemComponent::ExpAITreeViewTTItemComponent (ExpAITreeViewTT& item)
    : AITreeViewTTItemComponent (item.getController(), item.getFactory(), item.getVCOKey(), item.getOrientation(),
                                 item.getTypeTagInstance(), AddressInstance::sourceSide, &item),
      tuple (item.getTuple()),
      expander (item.getExpander()),
      instance (item.getInstance()),
      argument (item.getTypeTagInstance()),
      cellSize (cellSizeOf (item.getController())),
      bindingHop (*item.getController(), [this] { showBinding(); })
{
    QEL_ASSERT_MESSAGE_THREAD();
    const juce::ScopedLock modelLock (controller->getModelLock());

    // The row hears of binding changes from here on; the destructor removes it from the same tuple
    // under the lock.
    if (auto* t = tuple.get())
        t->addListener (static_cast<ExpanderTypaTagTuple::Listener*> (this));

    // Made before updateLayout, which places the toggle and shows the binding only once it exists.
    toggle = std::make_unique<XandrelIconButton> (controller, item.getFactory(), "UseArgument", "UseArgument", 1.0f,
                                                  XandrelIconButton::dot, 0, juce::DrawableButton::ImageFitted);
    toggle->onClick = [this] { toggleClicked(); };
    attachVCO();
    updateLayout();
}

ExpAITreeViewTTItemComponent::~ExpAITreeViewTTItemComponent()
{
    {
        const juce::ScopedLock modelLock (controller->getModelLock());

        if (auto* t = tuple.get())
            t->removeListener (static_cast<ExpanderTypaTagTuple::Listener*> (this));

        tuple = nullptr;
        expander = nullptr;
    }

    // No notice comes any more: what is queued goes.
    bindingHop.cancel();
}

Comp::Component* ExpAITreeViewTTItemComponent::getVCOHost() const
{
    return tuple.get();
}

Comp::Component* ExpAITreeViewTTItemComponent::getSelectionComponent()
{
    return instance.get();
}

void ExpAITreeViewTTItemComponent::updateLayout()
{
    AITreeViewTTItemComponent::updateLayout();
    // The view state's width is preferred to the component's own. With w = 300 and a cell of 60
    // the toggle is a square at x 240, against the right edge.
    const int w = vco != nullptr ? vco->getWidth() : getWidth();
    valueComponent.setVisible (false);

    if (toggle != nullptr)
    {
        toggle->setBounds (w - cellSize, 0, cellSize, cellSize);
        addAndMakeVisible (*toggle);
        showBinding();
    }
}

bool ExpAITreeViewTTItemComponent::isBound() const
{
    auto* t = tuple.get();
    // Compared by identity; a missing tuple or argument counts as unbound, so two nulls never
    // match.
    return t != nullptr && argument != nullptr && t->getTypeTagInstance() == argument.get();
}

void ExpAITreeViewTTItemComponent::showBinding()
{
    QEL_ASSERT_MESSAGE_THREAD();
    const juce::ScopedLock modelLock (controller->getModelLock());

    // Set without notification, so showing the model's state can't run toggleClicked and write
    // back.
    if (toggle != nullptr)
        toggle->setToggleState (isBound(), juce::dontSendNotification);
}

void ExpAITreeViewTTItemComponent::toggleClicked()
{
    QEL_ASSERT_MESSAGE_THREAD();
    const juce::ScopedLock modelLock (controller->getModelLock());

    // The bound argument stays bound: another argument's click moves the binding.
    if (isBound())
    {
        // The click may have switched the button off, so it is put back on without touching the
        // model.
        toggle->setToggleState (true, juce::dontSendNotification);
        return;
    }

    // Only a click that left the toggle on moves the binding.
    if (! toggle->getToggleState())
        return;

    auto* e = expander.get();
    auto* ai = instance.get();
    auto* tti = argument.get();

    if (e == nullptr || ai == nullptr || tti == nullptr)
        return;

    // The first tuple that holds this source instance is rebound: it keeps its instance and gets
    // this row's argument. If none holds it, neither model nor document changes.
    for (int i = 0; i < e->getNumTuples(); ++i)
    {
        if (auto* t = e->getTuple (i); t != nullptr && t->getAddressInstance() == ai)
        {
            t->setAddressInstance (ai, tti, true);
            controller->markDocumentChanged();
            return;
        }
    }
}

void ExpAITreeViewTTItemComponent::tupleChanged (ExpanderTypaTagTuple*)
{
    // Does no work on the notifying thread; showBinding runs later on the message thread, as it
    // asserts.
    bindingHop.set();
}

void ExpAITreeViewTTItemComponent::paint (juce::Graphics& g)
{
    auto colour = background;

    if (auto* v = vco.get(); v != nullptr && v->isSelected())
    {
        // Cuts a channel's distance to white to five sevenths: 45 is 210 away, which becomes 150,
        // so the result is 105. A channel at 255 stays.
        auto lift = [] (juce::uint8 c) { return (juce::uint8) (255.0f - (255.0f - (float) c) * 0.71428573f); };
        colour = juce::Colour (lift (colour.getRed()), lift (colour.getGreen()), lift (colour.getBlue()));
    }

    // Comes after the selection tint, so a disabled row looks the same selected or not.
    if (! isEnabled())
        colour = juce::Colour (XandrelColours::background);

    // A cell of 60 in a row 300 wide gives x 11 and width 288, so the area ends at 299.
    const int d = cellSize;
    const auto area = juce::Rectangle<float> ((float) (d / 6 + 1), 1.0f, (float) (getWidth() - d / 6 - 2),
                                              (float) (getHeight() - 2));
    g.setColour (colour);
    g.fillRoundedRectangle (area, 2.0f);

    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* shown = instance.get();

    // The outline follows the source instance, not the argument, so sibling argument rows of the
    // last selected source get it too.
    if (shown != nullptr && controller->getSelector().getLastSelected() == static_cast<Selectable*> (shown))
    {
        g.setColour (juce::Colour (XandrelColours::orangeRed));
        g.drawRoundedRectangle (area, 2.0f, 1.0f);
    }
}
