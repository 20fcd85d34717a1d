#pragma once

#include "QelPropertyPanel.h"

#include "GUI/Binding/ModelValueWatch.h"

#include <memory>
#include <vector>

class AsyncValue;
class Node;

/** The panel of a namespace node of any kind: a title and name rows by kind, the message
    kind and channel overrides of a MIDI node, then direction, behaviour, mute, position,
    preferred control and description. The channel rows follow their override switches.
    Message thread. */
class NodePropertyPanel : public QelPropertyPanel
{
public:
    NodePropertyPanel (Controller* controller, GuiFactory* guiFactory);
    ~NodePropertyPanel() override;

    void setNode (Node* node);

    /** The title of a node's kind. */
    static juce::String titleOf (const Node& node);

    juce::PropertyComponent* getInputChannelRow() const noexcept  { return inputChannelRow; }
    juce::PropertyComponent* getOutputChannelRow() const noexcept { return outputChannelRow; }

private:
    void forgetRows() override;
    void addRows (Rows& rows, Comp::Component& object, int cellSize) override;
    using Rows = juce::Array<juce::PropertyComponent*>;

    void detachFromModel() override;
    juce::Value& relay (Comp::Component* owner, juce::Value& modelValue);
    void add (Rows& rows, std::unique_ptr<juce::PropertyComponent> row, int height);
    void addKindRows (Rows& rows, Node& node, int c);
    void addMidiRows (Rows& rows, Node& node, int c);
    void addCommonRows (Rows& rows, Node& node, int c);
    /** The channel rows follow the override switches; the document is marked changed. */
    void overridesChanged();
    void updateChannelRowsEnabled();

    std::vector<std::unique_ptr<AsyncValue>> relays;
    juce::PropertyComponent* inputChannelRow = nullptr;
    juce::PropertyComponent* outputChannelRow = nullptr;
    std::unique_ptr<ModelValueWatch> overrides;   // stays after a deletion: message thread

    juce::StringArray directionTexts, behaviourTexts, controlTexts, channelTexts;
    juce::Array<juce::var> directionValues, behaviourValues, controlValues, channelValues;

    JUCE_DECLARE_NON_COPYABLE (NodePropertyPanel)
};
