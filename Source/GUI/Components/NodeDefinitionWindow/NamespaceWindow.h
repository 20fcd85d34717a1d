#pragma once

#include "NodeDefinitionPanel.h"
#include "NodeTTPanel.h"

#include "GUI/Components/CommonComponents/ControllerComponents/EditorPanel.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/TitlePropertyComponent.h"
#include "GUI/ViewHop.h"
#include "Operations/ReceiverChangeMessage.h"
#include "Program/Controller.h"
#include "Program/Selector.h"

class GuiFactory;
class UserPrompts;

/** The Namespaces panel of the main window: the node pane on the left, the type-tag pane
    of the selected node below it and the free-layout editor of that node on the right
    (arrange mode). Message thread; the Selector's and the model's notices (any thread)
    post a code, the panes follow in receiveChange. */
class NamespaceWindow : public juce::Component,
                        private Selector::Listener,
                        private Controller::Listener,
                        public ReceiverChangeMessage::Receiver
{
public:
    enum Code
    {
        selectionChanged = 1,
        nodeRemoved = 4
    };

    /** The prompts answer the file choosers; the project's file (or the last one opened
        while it has none) gives the save's folder. */
    NamespaceWindow (Controller* controller, GuiFactory* guiFactory, UserPrompts& prompts,
                     std::function<juce::File()> projectFile);
    ~NamespaceWindow() override;

    NodeDefinitionPanel& getNodePanel() noexcept { return nodePanel; }
    NodeTTPanel& getTypeTagPanel() noexcept      { return typeTagPanel; }
    EditorPanel& getEditor() noexcept            { return editor; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void receiveChange (juce::var& value, int code) override;

private:
    void showNode (Node* node);

    // Any thread.
    void nodeSelected (Node*) override       { ViewHop::post (*controller, this, {}, selectionChanged); }
    void nodeWillBeRemoved (Node*) override  { ViewHop::post (*controller, this, {}, nodeRemoved); }

    Controller* controller;
    TitlePropertyComponent editorTitle;
    NodeDefinitionPanel nodePanel;
    TitlePropertyComponent typeTagTitle;
    NodeTTPanel typeTagPanel;
    EditorPanel editor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NamespaceWindow)
};
