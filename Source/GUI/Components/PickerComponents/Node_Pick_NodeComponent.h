#pragma once

#include "PickBaseComponent.h"

#include "Patterns/Composite/Component.h"

class Node;

/** The row of one namespace root: its name, its path and its message direction. The node
    tells it of changes on any thread: a rename or a new direction hops and reads the
    texts again; a change of its structure hops and tells the tree. */
class Node_Pick_NodeComponent : public PickBaseComponent,
                                private Comp::Component::Listener
{
public:
    Node_Pick_NodeComponent (PickBase* item, Node* node, Controller* controller);
    ~Node_Pick_NodeComponent() override;

    void resized() override;
    void refresh() override;

    const juce::Label& getNameLabel() const noexcept      { return nameValue; }
    const juce::Label& getPathLabel() const noexcept      { return pathValue; }
    const juce::Label& getDirectionLabel() const noexcept { return directionValue; }

private:
    void readTexts();

    void idChanged (Comp::Component*, const juce::String&) override { textsHop.set(); }
    void messageDirectionChanged (Comp::Component*) override       { textsHop.set(); }
    void continuityChanged (Comp::Component*, int) override        { textsHop.set(); }
    void componentChanged (Comp::Component*) override              { structureHop.set(); }
    void pathChanged (Comp::Component*, const juce::String&) override { structureHop.set(); }
    void willBeDeleted (Comp::Component* component) override;

    juce::Label nameCaption, pathCaption, directionCaption, nameValue, pathValue, directionValue;
    juce::String name, path, direction;
    int captionWidth = 0, textHeight = 0;
    juce::WeakReference<Comp::Component> node;
    ViewHop::Flag textsHop, structureHop;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Node_Pick_NodeComponent)
};
