#pragma once

#include "NodeTBaseComponent.h"

#include "GUI/Components/CommonComponents/AddressPartLabel.h"
#include "GUI/ViewHop.h"
#include "Patterns/Composite/Component.h"

class Node;

/** The row of one node: "Name: " and the name (namespace roots, MIDI and DMX nodes) or
    "Pattern: " and the address (OSC nodes), "Direction: " and the message direction, and
    a strip of depth + 1 bars in the last palette colours. It shares its item's view state.

    Message thread. The node tells it of a rename, a new direction or continuity and a
    change of its children on any thread: the row only sets a flag and reads the node
    again on the message thread. */
class NodeTNodeComponent : public NodeTBaseComponent,
                           private Comp::Component::Listener
{
public:
    NodeTNodeComponent (EditTreeBase* item, const juce::String& name, Node* node, int depth, Controller* controller);
    ~NodeTNodeComponent() override;

    Comp::Component* getSelectionComponent() override;
    juce::String getVCOKeySuffix() override;
    /** Reads the texts again and repaints. */
    void refresh() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    bool showsName() const noexcept { return showName; }
    juce::String getCaptionText() const   { return (showName ? nameCaption : patternCaption).getText(); }
    juce::String getValueText() const     { return showName ? nameValue.getText() : patternValue.getText(); }
    juce::String getDirectionText() const { return directionValue.getText(); }

    /** The pitch of the depth strip's bars: a third of a cell less 3, narrowed when the
        bars would not fit the row. */
    static float barPitch (int cell, int rowWidth, int captionWidth, int depth);

private:
    Comp::Component* getVCOHost() const override;

    void idChanged (Comp::Component*, const juce::String&) override             { changed.set(); }
    void componentChanged (Comp::Component*) override                           { changed.set(); }
    void messageDirectionChanged (Comp::Component*) override                    { changed.set(); }
    void continuityChanged (Comp::Component*, int) override                     { changed.set(); }

    void readTexts();
    void showChildrenButton();
    void setUpLabel (juce::Label& label, const juce::String& text);

    juce::WeakReference<Node> node;
    juce::Label nameCaption, patternCaption, directionCaption, nameValue, directionValue;
    AddressPartLabel patternValue;
    juce::Font font;
    bool showName = false;
    int captionWidth = 0, textHeight = 0, paletteSize = 0, depth = 0;
    ViewHop::Flag changed;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NodeTNodeComponent)
};
