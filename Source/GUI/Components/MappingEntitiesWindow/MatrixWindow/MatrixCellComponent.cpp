/*
 * Draws and edits one grid square for whichever IndexPoint it is given. setIndexPoint swaps the
 * listeners and the binding, then updateValueKind derives from the cell kind and the argument
 * types how the square looks and reacts. Model changes come back through refreshFromModel, which
 * copies the value and the marker flag into the view. User edits travel from the ValueChanger
 * through valueChanged into the bound cell value. The model lock is re-entrant, so methods holding
 * it can call others that take it again.
 */
#include "MatrixCellComponent.h"

#include "GUI/GuiFactory.h"
#include "Model/MappingEntities/MatrixME.h"
#include "Model/TypeTag.h"
#include "Program/Controller.h"
#include "Program/ModelChecker.h"
#include "Program/Threading/ThreadChecks.h"
#include "GUI/XandrelColours.h"

namespace
{
    /** Each RGB channel moved towards 255 by the factor, alpha kept. */
    juce::Colour towardsWhite (juce::Colour c, float factor)
    {
        auto channel = [factor] (juce::uint8 v) { return (juce::uint8) (255.0f - (255.0f - (float) v) * factor); };
        return juce::Colour (channel (c.getRed()), channel (c.getGreen()), channel (c.getBlue()), c.getAlpha());
    }

    // Multiplies each RGB channel by the factor and drops the fraction, alpha kept: 100 at 0.5
    // gives 50.
    juce::Colour scaled (juce::Colour c, float factor)
    {
        auto channel = [factor] (juce::uint8 v) { return (juce::uint8) ((float) v * factor); };
        return juce::Colour (channel (c.getRed()), channel (c.getGreen()), channel (c.getBlue()), c.getAlpha());
    }

    // An argument or tag that is missing yields an empty type, so callers need no null checks.
    juce::String typeOf (TypeTagInstance* tti)
    {
        auto* tag = tti != nullptr ? tti->getTypeTag() : nullptr;
        return tag != nullptr ? tag->getType() : juce::String();
    }

    // Recolours, at any depth, the shapes whose component ID starts with "cell"; other parts of
    // the icon keep their own fill.
    void fillIconPaths (juce::Component& parent, juce::Colour colour)
    {
        for (auto* child : parent.getChildren())
        {
            if (auto* shape = dynamic_cast<juce::DrawableShape*> (child))
                if (shape->getComponentID().startsWith ("cell"))
                    shape->setFill (colour);

            fillIconPaths (*child, colour);
        }
    }

    constexpr juce::uint32 baseGrey = XandrelColours::grey;
}

//==============================================================================
MatrixCellComponent::Binding::Binding (Controller& c, IndexPoint& point, std::function<void()> onChange)
    : watch (c, std::move (onChange)),
      cell (watch.watch (point.getCellValue())),
      useExpression (watch.watch (point.getUseExpressionValue())),
      gesture (c, cell)
{
}

//==============================================================================
MatrixCellComponent::MatrixCellComponent (Controller* c, GuiFactory* factory, MatrixME* shownMatrix)
    : ValueComponent (c, ValueChanger::horizontal, ValueComponent::horizontalBarCentredText, ValueComponent::filled, 0,
                      nullptr, 0, juce::Colour (XandrelColours::red)),
      controller (c),
      matrix (shownMatrix),
      led (c, juce::var(), 2),
      repaintHop (*c, [this] { refreshFromModel(); })
{
    QEL_ASSERT_MESSAGE_THREAD();

    // Without a factory the icon stays null, and paint then leaves it out.
    if (factory != nullptr)
        icon = factory->getIcon ("MultipleCellIcon.svg");

    // Clicks on the LED strip must reach the cell beneath it. The LED is added hidden;
    // updateValueKind decides when it shows.
    led.setInterceptsMouseClicks (false, false);
    addChildComponent (led);

    auto& valueChanger = getValueChanger();
    valueChanger.setValueKind (inert);
    valueChanger.addListener (this);
    valueChanger.setCommitHandler ([this]
    {
        if (binding == nullptr)
            return false;

        // The final value is written before the gesture is filed, so that the filed step includes
        // it.
        valueChanged (nullptr, getValueChanger().getValueObject().getValue());
        return binding->gesture.file();
    });

    controller->getSelector().addListener (this);
}

MatrixCellComponent::~MatrixCellComponent()
{
    // The pending hop and the commit handler both capture this, so they are detached before the
    // members go.
    repaintHop.cancel();
    getValueChanger().setCommitHandler (nullptr);
    getValueChanger().removeListener (this);
    controller->getSelector().removeListener (this);

    // Listener lists and the binding belong to model objects that other threads may be using, so
    // they are released under the lock.
    const juce::ScopedLock modelLock (controller->getModelLock());
    stopFollowingIndexPoint();
    binding.reset();
}

//==============================================================================
int MatrixCellComponent::cellKindFor (bool hasSource, bool sourceSingle, bool hasDestination, bool destinationSingle)
{
    if (! hasSource || ! hasDestination)
        return empty;

    // Only one argument on each side makes a singlePair. A one-argument source against a
    // three-argument destination is oneSideMultiple, which valueKindFor then turns into inert.
    if (! sourceSingle)
        return destinationSingle ? oneSideMultiple : bothMultiple;

    return destinationSingle ? singlePair : oneSideMultiple;
}

int MatrixCellComponent::valueKindFor (int kind, bool hasIndexPoint, const juce::String& sourceType,
                                       const juce::String& destinationType)
{
    if (kind == bothMultiple)
        return multiple;

    if (kind == singlePair && hasIndexPoint)
        return ModelChecker::getTypeTagConversion (sourceType, destinationType);

    return inert;
}

// Off cells are darkened first, then the highlight lightens the result. A channel of 100 becomes
// 71 when off and 163 when off and hovered; when on and pressed it becomes 166.
juce::Colour MatrixCellComponent::fillFor (bool valueIsOn, int highlight)
{
    const auto base = juce::Colour (baseGrey);
    const auto fill = valueIsOn ? base : scaled (base, 0.71428573f);

    if (highlight == hover)
        return towardsWhite (fill, 0.5f);

    if (highlight == pressed)
        return towardsWhite (fill, 0.5714286f);

    return fill;
}

//==============================================================================
void MatrixCellComponent::setIndexPoint (IndexPoint* point)
{
    QEL_ASSERT_MESSAGE_THREAD();
    const juce::ScopedLock modelLock (controller->getModelLock());

    // The second test catches a point that was deleted meanwhile: the weak reference is already
    // null and equals a null argument, yet the old binding still has to go.
    if (point != indexPoint.get() || (point != nullptr) != (binding != nullptr))
    {
        // Must run while indexPoint still names the old point, or the cell would stay registered
        // with it.
        stopFollowingIndexPoint();
        binding.reset();
        indexPoint = point;

        if (point != nullptr)
        {
            static_cast<Comp::Component*> (point)->addListener (static_cast<Comp::Component::Listener*> (this));
            // The binding's cell and useExpression are references handed out by its watch, so the
            // watch is declared first and outlives them.
            binding = std::make_unique<Binding> (*controller, *point, [this] { refreshFromModel(); });
            followArgument (point->getSourceTypeTagInstance());
        }

        refreshFromModel();
    }

    // Runs even for an unchanged point, since setCellKind only stores the kind and the argument
    // types may differ by now.
    updateValueKind();
}

void MatrixCellComponent::updateValueKind()
{
    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* point = indexPoint.get();
    const int kind = valueKindFor (cellKind, point != nullptr,
                                   point != nullptr ? typeOf (point->getSourceTypeTagInstance()) : juce::String(),
                                   point != nullptr ? typeOf (point->getDestinationTypeTagInstance()) : juce::String());
    getValueChanger().setValueKind (kind);
    updateLabelText();

    // The LED shows the source's values, so its kind comes from the source type alone, not from
    // the conversion between the two.
    if (point != nullptr)
        led.setValueKind (ModelChecker::getValueKindForTypeTag (typeOf (point->getSourceTypeTagInstance())));

    led.setVisible (kind != inert && kind != multiple);
    repaint();
}

void MatrixCellComponent::refreshFromModel()
{
    QEL_ASSERT_MESSAGE_THREAD();
    const juce::ScopedLock modelLock (controller->getModelLock());

    // A point deleted meanwhile is dropped with its binding.
    if (binding != nullptr && indexPoint.get() == nullptr)
    {
        stopFollowingIndexPoint();
        binding.reset();
        updateValueKind();
    }

    // With no binding a void value is shown, which paint treats as off.
    getValueChanger().showValue (binding != nullptr ? binding->cell.getValue() : juce::var());
    expressionShown = binding != nullptr && static_cast<bool> (binding->useExpression.getValue());
    updateLabelText();
    repaint();
}

void MatrixCellComponent::followArgument (TypeTagInstance* tti)
{
    // The previous argument is released first, so at most one argument feeds the LED. Each
    // argument has two registrations, one for its values and one for its deletion, and both must
    // be undone.
    if (auto* previous = followed.get())
    {
        previous->removeListener (static_cast<TypeTagInstance::Listener*> (this));
        static_cast<Comp::Component*> (previous)->removeListener (static_cast<Comp::Component::Listener*> (this));
    }

    followed = tti;

    if (tti != nullptr)
    {
        tti->addListener (static_cast<TypeTagInstance::Listener*> (this));
        static_cast<Comp::Component*> (tti)->addListener (static_cast<Comp::Component::Listener*> (this));
    }
}

void MatrixCellComponent::stopFollowingIndexPoint()
{
    followArgument (nullptr);

    if (auto* point = indexPoint.get())
        static_cast<Comp::Component*> (point)->removeListener (static_cast<Comp::Component::Listener*> (this));

    indexPoint = nullptr;
}

bool MatrixCellComponent::isLastSelected() const
{
    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* point = indexPoint.get();
    // Both sides are compared as Selectable pointers, reached through Comp::Component, because
    // that is the type the selector hands out.
    return point != nullptr
           && controller->getSelector().getLastSelected() == static_cast<Selectable*> (static_cast<Comp::Component*> (point));
}

//==============================================================================
void MatrixCellComponent::messageValueChanged (TypeTagInstance* tti)
{
    // May run on the writing thread, so it touches nothing but the LED, which does its own hop.
    if (tti != nullptr)
        led.setValue (tti->getMessageValue());
}

void MatrixCellComponent::valueTriggered (TypeTagInstance* tti, bool, juce::uint64, int)
{
    if (tti != nullptr)
        led.setValue (tti->getMessageValue());
}

void MatrixCellComponent::willBeDeleted (Comp::Component* component)
{
    // Deletions run under the model lock.
    if (component == nullptr)
        return;

    // The null check above matters here: with nothing followed, a null component would match and
    // followed would be dereferenced.
    if (component == static_cast<Comp::Component*> (followed.get()))
    {
        followed->removeListener (static_cast<TypeTagInstance::Listener*> (this));
        component->removeListener (static_cast<Comp::Component::Listener*> (this));
        followed = nullptr;
    }
    else if (component == static_cast<Comp::Component*> (indexPoint.get()))
    {
        // Only the hop is set, as this may not be the message thread. refreshFromModel later finds
        // the weak reference null and drops the binding there.
        component->removeListener (static_cast<Comp::Component::Listener*> (this));
        repaintHop.set();
    }
}

void MatrixCellComponent::valueChanged (ValueChanger*, const juce::var& newValue)
{
    QEL_ASSERT_MESSAGE_THREAD();

    if (binding == nullptr)
        return;

    const juce::ScopedLock modelLock (controller->getModelLock());

    if (indexPoint.get() == nullptr)
        return;

    // The gesture has to be told before the write, while the cell still holds its old value.
    binding->gesture.aboutToWrite();
    binding->cell = newValue;
}

//==============================================================================
void MatrixCellComponent::addListener (Listener* listener)    { listeners.add (listener); }
void MatrixCellComponent::removeListener (Listener* listener) { listeners.remove (listener); }

void MatrixCellComponent::toggle()
{
    const int kind = getValueKind();

    // Inert and multiple cells have no single value to flip.
    if (binding == nullptr || kind == inert || kind == multiple)
        return;

    getValueChanger().toggleValue();
}

void MatrixCellComponent::select()
{
    const int kind = getValueKind();

    if (kind == inert || kind == multiple)
        return;

    const juce::ScopedLock modelLock (controller->getModelLock());

    if (auto* point = indexPoint.get())
        controller->getSelector().setLastSelected (point);
}

void MatrixCellComponent::mouseUp (const juce::MouseEvent& e)
{
    updateHighlight (isMouseOver (false), false);
    // The selection is read before select() is posted below, so the changer learns whether the
    // cell was already selected before this click.
    getValueChanger().handleMouseUp (e, isLastSelected(), false);

    if (getValueKind() == multiple)
        listeners.call ([this] (Listener& l) { l.multipleCellClicked (this); });

    // Posted with a SafePointer, so the work is skipped if the cell is deleted before the hop
    // arrives.
    ViewHop::post (*controller, juce::Component::SafePointer<MatrixCellComponent> (this),
                   [] (MatrixCellComponent& cell) { cell.select(); });
}

void MatrixCellComponent::mouseDoubleClick (const juce::MouseEvent&)
{
    ViewHop::post (*controller, juce::Component::SafePointer<MatrixCellComponent> (this),
                   [] (MatrixCellComponent& cell) { cell.toggle(); });
}

//==============================================================================
void MatrixCellComponent::resized()
{
    ValueComponent::resized();
    const int h = getHeight();
    // A strip along the bottom, a quarter of the height, with a 2 pixel margin: a 40 by 40 cell
    // gives a 36 by 10 LED at y = 28.
    led.setBounds (2, h - h / 4 - 2, getWidth() - 4, h / 4);
}

void MatrixCellComponent::paint (juce::Graphics& g)
{
    const int kind = getValueKind();
    const auto area = juce::Rectangle<float> (1.0f, 1.0f, (float) getWidth() - 2.0f, (float) getHeight() - 2.0f);

    // These kinds get a flat fill at half brightness, with no highlight, outline or icon.
    if (kind == inert || kind == 6)
    {
        g.setColour (scaled (baseColour, 0.5f));
        g.fillRoundedRectangle (area, 2.0f);
        return;
    }

    const auto value = getValueChanger().getValueObject().getValue();
    const bool on = ! value.isVoid() && static_cast<double> (value) != 0.0;
    g.setColour (fillFor (on, getHighlightState()));
    g.fillRoundedRectangle (area, 2.0f);

    if (isLastSelected())
    {
        g.setColour (juce::Colour (XandrelColours::orangeRed));
        g.drawRoundedRectangle (area, 2.0f, 1.0f);
    }

    if (kind == multiple && icon != nullptr)
    {
        // Computed afresh on each paint, so the hover tint does not build up: a channel of 100
        // gives 144, or 199 while hovered.
        iconColour = towardsWhite (baseColour, 0.71428573f);

        if (getHighlightState() == hover)
            iconColour = towardsWhite (iconColour, 0.5f);

        fillIconPaths (*icon, iconColour);
        icon->drawWithin (g, juce::Rectangle<float> (9.0f, 9.0f, (float) getWidth() - 18.0f, (float) getHeight() - 18.0f),
                          juce::RectanglePlacement::centred, 1.0f);
    }
}

void MatrixCellComponent::paintOverChildren (juce::Graphics& g)
{
    // Cleared with the binding: no model object is read while painting.
    if (! expressionShown)
        return;

    g.setColour (juce::Colour (XandrelColours::expressionMarker));
    g.fillRoundedRectangle ((float) getWidth() - 10.0f, 5.0f, 5.0f, 5.0f, 2.0f);
}
