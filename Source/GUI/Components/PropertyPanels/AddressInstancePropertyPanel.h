#pragma once

#include "QelPropertyPanel.h"

#include "GUI/Binding/ModelValueWatch.h"

#include <memory>

class AddressInstance;

/** The panel of an address instance: name, mute, for an output instance the expression
    and its switch, the model path, a snapshot of the full address and the description.
    Every resize rebuilds the rows, so the expression row fills the panel but for one
    cell (never less than one cell high); it follows "Use Expression" in a hop. Message
    thread. */
class AddressInstancePropertyPanel : public QelPropertyPanel
{
public:
    using QelPropertyPanel::QelPropertyPanel;
    ~AddressInstancePropertyPanel() override;

    void setAddressInstance (AddressInstance* instance);
    void resized() override;

    /** The expression row's height for the panel's height: all of it but the other rows
        and the free cell, at least one cell. */
    static int expressionHeight (int panelHeight, int cellSize);

    juce::PropertyComponent* getExpressionRow() const noexcept { return expressionRow; }

private:
    void forgetRows() override;
    void addRows (Rows& rows, Comp::Component& object, int cellSize) override;
    void attachToModel (Comp::Component& object) override;
    void detachFromModel() override;
    void updateExpressionRowEnabled();

    juce::PropertyComponent* expressionRow = nullptr;
    juce::Value addressPattern;
    std::unique_ptr<ModelValueWatch> useExpression;   // stays after a deletion: message thread

    JUCE_DECLARE_NON_COPYABLE (AddressInstancePropertyPanel)
};
