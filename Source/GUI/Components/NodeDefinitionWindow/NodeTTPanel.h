#pragma once

#include "TypeTagTree/TTRoot.h"

#include "Operations/ReceiverChangeMessage.h"
#include "Program/Controller.h"
#include "Program/Selector.h"

#include <atomic>

/** The type-tag pane of the namespace window: the type-tag tree of the node that the
    window hands it, and the buttons "Create Type Tag String", "Create Type Tag" and
    "Delete". The model's and the Selector's notices (any thread) post a code; the tree is
    rebuilt on the message thread (receiveChange). Message thread. */
class NodeTTPanel : public juce::Component,
                    private juce::Button::Listener,
                    private Controller::Listener,
                    private Selector::Listener,
                    public ReceiverChangeMessage::Receiver
{
public:
    /** The codes of the panel's deferred work. */
    enum Code
    {
        stringAdded = 1,      ///< rebuild, then select the node's first string and its row
        rebuild = 2,          ///< rebuild the tree
        stringRemoved = 3,    ///< close the root, select no string, open the root
        tagRemoved = 4,       ///< close the root, then restoreAfterTagRemoval
        restoreAfterTagRemoval = 5,
        selectionChanged = 6  ///< "Delete" follows the selected object
    };

    explicit NodeTTPanel (Controller* controller);
    ~NodeTTPanel() override;

    /** The node whose strings the tree shows; null disables the panel. */
    void setNode (Node* node);
    Node* getNode() const { return node.get(); }

    juce::TreeView& getTreeView() noexcept     { return tree; }
    TTRoot& getRoot() noexcept                 { return *root; }
    juce::TextButton& getCreateStringButton()  { return createStringButton; }
    juce::TextButton& getCreateTagButton()     { return createTagButton; }
    juce::TextButton& getDeleteButton()        { return deleteButton; }

    void resized() override;
    void mouseDown (const juce::MouseEvent& e) override;
    void receiveChange (juce::var& value, int code) override;

private:
    void buttonClicked (juce::Button* button) override;
    void createString();
    void createTag();
    void deleteSelectedRows();

    void rebuildTree();
    /** Selects the row of the object alone, opening its path; the row, or null. */
    TTBase* selectRowOf (Comp::Component* object);
    void saveOpenness();
    /** The state is saved at the removal's notice when it comes on the message thread,
        else by the hop before the tree closes. */
    void saveOpennessForRemoval();
    void post (int code);
    Comp::Component* getSelectedObject() const;

    // Controller::Listener; any thread.
    void typeTagStringAdded (Node*, TypeTagString*, const juce::Array<Address*>&) override { post (stringAdded); }
    void typeTagStringMoved (TypeTagString*, int) override                               { post (rebuild); }
    void typeTagStringWillBeRemoved (TypeTagString*, const juce::Array<AddressInstance*>&) override;
    void typeTagAdded (TypeTag* tag, const juce::Array<AddressInstance*>&) override;
    void typeTagMoved (TypeTag*, int) override                                           { post (rebuild); }
    void typeTagWillBeRemoved (TypeTag*, const juce::Array<AddressInstance*>&) override;

    // Selector::Listener; any thread.
    void typeTagStringSelected (TypeTagString* tts) override;
    void typeTagSelected (TypeTag* tag) override;
    void storeSelected (Comp::Component* object);

    Controller* controller;
    juce::TextButton createStringButton { "Create Type Tag String" };
    juce::TextButton createTagButton { "Create Type Tag" };
    juce::TextButton deleteButton { "Delete" };
    juce::TreeView tree;
    std::unique_ptr<TTRoot> root;
    juce::WeakReference<Node> node;

    mutable juce::CriticalSection selectedLock;   // innermost: taken in the Selector's notices
    juce::WeakReference<Comp::Component> selected;

    std::unique_ptr<juce::XmlElement> savedOpenness;
    std::atomic<bool> saveInHop { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NodeTTPanel)
};
