/*
 * Ties an editable text field to one model Value through an AsyncValue mirror. setTypeTagInstance
 * drops the old mirror, then builds a new one under the model lock and points the label's text
 * Value at it. Sizes are read from the settings model once, in the constructor, and resized and
 * paint reuse them.
 */
#include "StringController.h"

#include "GUI/CellSize.h"
#include "GUI/XandrelColours.h"
#include "Program/Controller.h"
#include "Program/Threading/ThreadChecks.h"
#include "SettingsModel.h"

StringController::StringController (Controller* c) : StringValueComponent (c), controller (c)
{
    auto* settings = controller->getSettingsModel();
    cell = cellSizeOf (controller);
    treeWidth = settings != nullptr ? settings->getTreeWidth() : 200;
    const auto labelHeightSetting = settings != nullptr ? settings->getLabelHeight() : 20.0f;
    labelHeight = static_cast<int> (labelHeightSetting);
    frameHeight = labelHeightSetting - 6.0f;

    if (settings != nullptr)
        typeLabel.setFont (settings->getPlainFont());

    typeLabel.setMinimumHorizontalScale (1.0f);
    typeLabel.setJustificationType (juce::Justification::right);
    typeLabel.setBorderSize (juce::BorderSize<int> (3));
    addAndMakeVisible (typeLabel);

    // setSize leads to resized, which reads cell and labelHeight, so both must be set by now.
    setSize (treeWidth, cell);
    setInterceptsMouseClicks (false, true);
}

StringController::~StringController()
{
    unbind();
}

// The label moves to a fresh, empty Value before the mirror is destroyed, so the two no longer
// share anything when it goes.
void StringController::unbind()
{
    getLabel().getTextValue().referTo (juce::Value());
    boundValue.reset();
}

void StringController::setTypeTagInstance (TypeTagInstance* instance, int mode)
{
    QEL_ASSERT_MESSAGE_THREAD();
    unbind();
    typeTagInstance = instance;
    bindingMode = mode;

    // With another mode the instance and mode are still stored, but the field stays unbound.
    if (instance == nullptr || (mode != 1 && mode != 2))
        return;

    {
        const juce::ScopedLock modelLock (controller->getModelLock());
        auto& source = mode == 2 ? instance->getValueObject() : instance->getMessageValueObject();
        boundValue = std::make_unique<AsyncValue> (controller, instance, &source);
    }

    // The label takes the mirror's text; that writes nothing back, so binding files no step.
    getLabel().getTextValue().referTo (boundValue->getValueObject());
}

void StringController::resized()
{
    const int w = getWidth();
    // Half of this label lies left of the component: with cell 40 it spans -20 to 20, and its
    // right-justified text falls in the visible half.
    typeLabel.setBounds (-cell / 2, cell + 6 - 2 * labelHeight, cell, labelHeight);
    getLabel().setBounds (cell / 2 + 1, cell + 6 - 2 * labelHeight, w - cell / 2 - 2, labelHeight);
}

void StringController::paint (juce::Graphics& g)
{
    const auto x0 = static_cast<float> (cell / 2 + 1);
    const auto h = frameHeight;
    const auto y0 = static_cast<float> (getHeight()) / 2.0f - h / 2.0f + 1.0f;
    const auto w = static_cast<float> (getWidth() - 2);

    g.setColour (juce::Colour (XandrelColours::black));
    g.drawLine (x0 - 1.0f, y0 - 1.0f, x0 + w + 1.0f, y0 - 1.0f, 1.0f);
    g.drawLine (x0 - 1.0f, y0 + h + 1.0f, x0 + w + 1.0f, y0 + h + 1.0f, 1.0f);
    g.drawLine (x0 - 1.0f, y0 - 1.0f, x0 - 1.0f, y0 + h + 1.0f, 1.0f);
    g.drawLine (w + 1.0f, y0 - 1.0f, w + 1.0f, y0 + h + 1.0f, 1.0f);
    // Set by painting alone, so getFrameBounds returns an empty rectangle until the first paint.
    frameBounds = { x0, y0, w, h };
}
