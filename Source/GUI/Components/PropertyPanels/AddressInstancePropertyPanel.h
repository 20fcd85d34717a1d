#pragma once

#include "QelPropertyPanel.h"

#include "PropertyComponents/ModelValueWatch.h"

#include <atomic>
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
    AddressInstancePropertyPanel (Controller* controller, GuiFactory* guiFactory);
    ~AddressInstancePropertyPanel() override;

    void setAddressInstance (AddressInstance* instance);
    void refreshProperties();
    void attachToModel();
    void detachFromModel();

    /** Any thread, under the model lock: stops listening to the instance. */
    void willBeDeleted (Comp::Component* component) override;
    void resized() override;

    /** The expression row's height for the panel's height: all of it but the other rows
        and the free cell, at least one cell. */
    static int expressionHeight (int panelHeight, int cellSize);

    juce::PropertyComponent* getExpressionRow() const noexcept { return expressionRow; }

private:
    void updateExpressionRowEnabled();

    juce::WeakReference<AddressInstance> instance;
    juce::PropertyComponent* expressionRow = nullptr;
    juce::Value addressPattern;
    std::unique_ptr<ModelValueWatch> useExpression;
    std::atomic<bool> listening { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AddressInstancePropertyPanel)
};
