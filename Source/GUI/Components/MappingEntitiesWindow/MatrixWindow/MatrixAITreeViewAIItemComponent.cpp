/*
 * Arranges an instance's row in a matrix tree and switches it between two forms. With exactly one
 * argument the row carries the value widgets itself and hides the open/close button; otherwise it
 * shows the button and hides the widgets. The single flag, set in buildValueWidgets, also moves
 * the labels, so they are placed again whenever it is read anew. Separately, a watch on the
 * instance's expression value triggers readExpressionFlag, whose result paintOverChildren draws as
 * a small marker.
 */
#include "MatrixAITreeViewAIItemComponent.h"

#include "GUI/Components/CommonComponents/XandrelIconButton.h"
#include "Model/MappingEntities/MatrixME.h"
#include "GUI/XandrelColours.h"
#include "Program/Controller.h"
#include "Program/Threading/ThreadChecks.h"

namespace
{
    // With y pointing down, a turn about (0, 0) takes a point (x, y) to (-y, x).
    juce::AffineTransform quarterTurnClockwiseAbout (float x, float y)
    {
        return juce::AffineTransform::rotation (juce::MathConstants<float>::halfPi, x, y);
    }
}

MatrixAITreeViewAIItemComponent::MatrixAITreeViewAIItemComponent (Controller* c, GuiFactory* f,
                                                                  const juce::String& rowName, int treeNumber,
                                                                  EditTreeBase* treeItem, MatrixME* matrix,
                                                                  AddressInstance* shownInstance)
    : AITreeViewAIItemComponent (c, f, rowName, treeNumber, treeItem, matrix, shownInstance),
      expressionWatch (*c, [this] { readExpressionFlag(); })
{
    if (shownInstance != nullptr)
    {
        // The instance's value object is fetched under the lock that guards the model.
        const juce::ScopedLock modelLock (controller->getModelLock());
        expressionWatch.watch (shownInstance->getUseExpressionValue());
    }

    attachVCO();
    updateLayout();
    // Reads the starting state, so the marker does not depend on a first change arriving.
    readExpressionFlag();
}

MatrixAITreeViewAIItemComponent::~MatrixAITreeViewAIItemComponent() = default;

//==============================================================================
void MatrixAITreeViewAIItemComponent::updateLayout()
{
    AITreeViewAIItemComponent::updateLayout();
    // Runs after the base layout so that these bounds are the ones that stay.
    placeLabels();
}

void MatrixAITreeViewAIItemComponent::placeLabels()
{
    const int c = getCellSize(), t = c / 3, w = getRowWidth();
    // With a cell of 48 the text starts at 50 on a single destination row, at 33 (1 + 48 / 1.5) on
    // one with several arguments, and at 2 on a source row.
    const bool destination = orientation == 2;
    // A single row's value widget covers the first cell of a destination row.
    const int x0 = destination ? (single ? c + 2 : 1 + (int) ((float) c / 1.5f)) : 2;
    // A row 240 wide with a cell of 48 leaves 240 - 72 = 168 for each label.
    const int labelWidth = (int) ((float) w - 1.5f * (float) c);

    nameLabel.setBounds (x0, 1, labelWidth, t);
    addressLabel.setBounds (x0, t, labelWidth, t);
    typeTagLabel.setBounds (destination ? w - 3 * c : w - 4 * c + t, 2 * t - 1, 3 * c, t);

    // The continuity icons at the end of the first line, clear of the open/close button.
    const auto iconArea = juce::Rectangle<int> (destination ? w - 2 * c : w - 3 * c, 3, 2 * c, t - 6).toFloat();

    // Both icons share one area, and either may be missing. For a row of 240 and a cell of 48 it
    // runs from 144 to 240 on a destination row and from 96 to 192 on a source row, whose last
    // cell stays free.
    for (auto* icon : { continuousIcon.get(), discreteIcon.get() })
        if (icon != nullptr)
            icon->setTransformToFit (iconArea, juce::RectanglePlacement::xRight | juce::RectanglePlacement::yMid);
}

// May run again when the number of arguments changes: the widgets are made once, on the first pass
// with a single argument, and afterwards only hidden or shown. The caller must hold the model
// lock. An instance with no arguments takes the same path as one with several.
void MatrixAITreeViewAIItemComponent::buildValueWidgets()
{
    QEL_ASSERT_MESSAGE_THREAD();
    QEL_ASSERT_MODEL_LOCK_HELD (controller);
    auto* shown = getInstance();

    if (shown == nullptr)
        return;

    // Set before placeLabels, which reads it to find where a destination row's text starts.
    single = shown->getNumTypeTagInstances() == 1;
    placeLabels();

    if (! single)
    {
        openCloseButton.setVisible (true);
        typeTagLabel.setVisible (true);

        // The widgets are still null if the row has never shown a single argument.
        for (juce::Component* widget : { static_cast<juce::Component*> (valueWidget.get()),
                                         static_cast<juce::Component*> (valueDisplay.get()),
                                         static_cast<juce::Component*> (flagButton.get()) })
            if (widget != nullptr)
                widget->setVisible (false);

        infoLabel.setVisible (false);
        widgetsReady = false;
        trackArgument (nullptr);
        return;
    }

    // A single row has no children to show, so the button is reset to closed before it is hidden.
    openCloseButton.setToggleState (false, juce::dontSendNotification);
    openCloseButton.setVisible (false);
    typeTagLabel.setVisible (false);
    auto* tti = shown->getTypeTagInstance (0);

    if (valueWidget == nullptr)
    {
        valueWidget = std::make_unique<ValueComponent> (controller, ValueChanger::horizontal, ValueComponent::horizontalBar,
                                                        ValueComponent::filled, 0, nullptr, 0,
                                                        juce::Colour (XandrelColours::red));
        valueDisplay = std::make_unique<ActivityLed> (controller, tti->getMessageValue(), 2);
        // The display and the info label let clicks through to what lies beneath them.
        valueDisplay->setInterceptsMouseClicks (false, false);
        infoLabel.setInterceptsMouseClicks (false, false);
        infoLabel.setBorderSize (juce::BorderSize<int> (3));

        // Only destination rows get the button; on source rows it stays null, hence the tests
        // below.
        if (orientation == 2)
        {
            flagButton = std::make_unique<XandrelIconButton> (controller, factory, "Trigger", "Trigger", 1.0f,
                                                              XandrelIconButton::dot, 0,
                                                              juce::DrawableButton::ImageFitted);
            listenToFlagButton();
        }

        // Must follow the making of the button, which it uses without a test on destination rows.
        placeValueWidgets();
    }

    // Adding a child again is harmless, and this also brings back widgets hidden while the
    // instance had several arguments.
    for (juce::Component* widget : { static_cast<juce::Component*> (valueWidget.get()),
                                     static_cast<juce::Component*> (valueDisplay.get()),
                                     static_cast<juce::Component*> (&infoLabel),
                                     static_cast<juce::Component*> (flagButton.get()) })
        if (widget != nullptr)
            addAndMakeVisible (widget);

    // Without a notification, so that showing the stored trigger state does not act like a click.
    if (flagButton != nullptr)
        flagButton->setToggleState (tti->getTrigger(), juce::dontSendNotification);

    trackArgument (tti);
    auto value = tti->getValueObject().getValue();
    valueWidget->getValueChanger().receiveChange (value, 1);
    // Set last, once the widgets hold the argument's current value.
    widgetsReady = true;
}

void MatrixAITreeViewAIItemComponent::placeValueWidgets()
{
    const int c = getCellSize(), t = c / 3, w = getRowWidth();

    if (orientation == 2)
    {
        valueWidget->setBounds (0, 0, c, c);
        // Turned about its own centre, the square still covers the first cell, but its horizontal
        // bar now runs from top to bottom.
        valueWidget->setTransform (quarterTurnClockwiseAbout ((float) c * 0.5f, (float) c * 0.5f));
        valueDisplay->setBounds (w - c, 2 * t - 1, c, t);
        infoLabel.setBounds (c, 2 * t - 1, w - c, t);
        // Laid out above the row and turned about its corner: it covers the row's end.
        flagButton->setBounds (0, -w, c, c);
        // With w = 240 and c = 48, x from 0 to 48 and y from -240 to -192 become x from 192 to 240
        // and y from 0 to 48.
        flagButton->setTransform (quarterTurnClockwiseAbout (0.0f, 0.0f));
    }
    else
    {
        // Source rows need no turn: the widget sits upright in the last cell, moved up by one
        // pixel.
        valueWidget->setBounds (w - c, -1, c, c);
        valueDisplay->setBounds (w - c - 3, 2 * t - 1, c, t);
        infoLabel.setBounds (2, 2 * t - 1, w - c, t);
    }
}

//==============================================================================
void MatrixAITreeViewAIItemComponent::readExpressionFlag()
{
    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* shownInstance = getInstance();
    // An instance that is gone counts as not using an expression, so the marker disappears at the
    // next reading.
    const bool used = shownInstance != nullptr && shownInstance->isExpressionUsed();

    // Repaints only on a real change, as the watch may report without one.
    if (used != expressionShown)
    {
        expressionShown = used;
        repaint();
    }
}

void MatrixAITreeViewAIItemComponent::paintOverChildren (juce::Graphics& g)
{
    // The base paints first, so the marker ends up on top.
    AITreeViewAIItemComponent::paintOverChildren (g);

    if (! expressionShown)
        return;

    g.setColour (juce::Colour (XandrelColours::expressionMarker));
    // In a row 48 high the marker covers y from 38 to 43, five pixels from the left and bottom
    // edges.
    g.fillRoundedRectangle (5.0f, (float) getHeight() - 10.0f, 5.0f, 5.0f, 2.0f);
}
