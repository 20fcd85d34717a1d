#pragma once

#include "NamespaceCreationPicker.h"
#include "NodeTRoot.h"

#include "GUI/Components/CommonComponents/TreeScrollBar.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/TitlePropertyComponent.h"
#include "Operations/ReceiverChangeMessage.h"
#include "Program/Controller.h"
#include "Program/Selector.h"

#include <juce_gui_extra/juce_gui_extra.h>

class GuiFactory;
class UserPrompts;

/** The node pane of the namespace window: the title "Namespaces:", the namespace tree with
    a scroll bar of its own, and the buttons "New...", "Create Node", "Delete",
    "Load Namespace" and "Save Namespace". Namespace files are read with ReadNodeTree and
    written with WriteNodeTree; the choosers are the shell's UserPrompts.

    Message thread. The Selector's and the model's notices (any thread) post a code; the
    work runs in receiveChange. The tree rebuilds itself when namespaces change, keeping
    the openness it has at that moment. */
class NodeDefinitionPanel : public juce::Component,
                            private juce::Button::Listener,
                            private Controller::Listener,
                            private Selector::Listener,
                            public ReceiverChangeMessage::Receiver
{
public:
    enum Code
    {
        loadFile = 1,
        saveFile = 2,
        selectionChanged = 3,
        nodeRemoved = 6,
        childCreated = 7
    };

    NodeDefinitionPanel (Controller* controller, GuiFactory* guiFactory, UserPrompts& prompts,
                         std::function<juce::File()> projectFile);
    ~NodeDefinitionPanel() override;

    /** The file a save writes to: a chosen name without extension that is not an existing
        file gets ".namespace", so that "Load Namespace" offers it. */
    static juce::File fileToWrite (const juce::File& chosen);

    juce::TreeView& getTreeView() noexcept       { return tree; }
    NodeTRoot& getRoot() noexcept                { return *root; }
    juce::ScrollBar& getScrollBar() noexcept     { return scrollBar; }
    juce::TextButton& getNewButton() noexcept    { return newButton; }
    juce::TextButton& getCreateButton() noexcept { return createButton; }
    juce::TextButton& getDeleteButton() noexcept { return deleteButton; }
    juce::TextButton& getLoadButton() noexcept   { return loadButton; }
    juce::TextButton& getSaveButton() noexcept   { return saveButton; }
    NamespaceCreationPicker* getCreationPicker() const noexcept { return picker.get(); }

    void resized() override;
    void mouseDown (const juce::MouseEvent& e) override;
    void receiveChange (juce::var& value, int code) override;

private:
    void buttonClicked (juce::Button* button) override;
    void showCreationPicker();
    void createChildNode();
    void deleteSelectedNodes();
    void chooseFileToLoad();
    void chooseFileToSave();
    void readNamespaceFile();
    void writeSelectedNamespace();
    juce::File startingFolder() const;
    void post (int code);

    // Any thread.
    void nodeSelected (Node*) override                 { post (selectionChanged); }
    void nodeWillBeRemoved (Node*) override            { post (nodeRemoved); }

    juce::File namespaceFile;
    Controller* controller;
    GuiFactory* guiFactory;
    UserPrompts& prompts;
    std::function<juce::File()> projectFile;
    juce::TextButton newButton { "New..." }, createButton { "Create Node" }, deleteButton { "Delete" },
        loadButton { "Load Namespace" }, saveButton { "Save Namespace" };
    std::unique_ptr<NodeTRoot> root;
    juce::TreeView tree;
    TreeScrollBar scrollBar { tree };
    TitlePropertyComponent title;
    std::unique_ptr<NamespaceCreationPicker> picker;
    juce::WeakReference<Comp::Component> parentOfNewChild;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NodeDefinitionPanel)
};
