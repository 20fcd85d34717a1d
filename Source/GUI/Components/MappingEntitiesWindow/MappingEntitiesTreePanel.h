#pragma once

#include "MappingEntityTreeViewRoot.h"

#include "GUI/Components/PickerComponents/ControllerCreationPicker.h"
#include "GUI/ViewHop.h"
#include "Operations/ReceiverChangeMessage.h"
#include "Program/Controller.h"
#include "Program/Selector.h"

class GuiFactory;

/** The mapping-entity tree with a scroll bar of its own and, in button mode, "Create"
    (the "Create Controller" dialog with its ControllerCreationPicker) and "Delete" (the
    first selected entity, one undo step). In picker mode only matrices, controllers and
    groups are listed.

    Message thread. The controller tells it of entities added, moved and removed on any
    thread: it only posts the code of the change, and the tree is rebuilt in receiveChange.
    Openness survives a removal: it is saved when an entity is about to go and restored
    once it has gone. */
class MappingEntitiesTreePanel : public juce::Component,
                                 public ReceiverChangeMessage::Receiver,
                                 private juce::ScrollBar::Listener,
                                 private juce::Button::Listener,
                                 private juce::ComponentListener,
                                 private Controller::Listener,
                                 private Selector::Listener
{
public:
    enum Code
    {
        entityAdded = 2,
        entityMoved = 3,
        entityWillBeRemoved = 4,
        entityRemoved = 6
    };

    MappingEntitiesTreePanel (Controller* controller, GuiFactory* factory, bool buttonMode, bool pickerMode);
    ~MappingEntitiesTreePanel() override;

    void resized() override;
    void receiveChange (juce::var& value, int code) override;

    juce::TreeView& getTreeView() noexcept                 { return tree; }
    MappingEntityTreeViewRoot& getRoot() noexcept          { return *root; }
    juce::ScrollBar& getScrollBar() noexcept               { return scrollBar; }
    juce::TextButton& getCreateButton() noexcept           { return createButton; }
    juce::TextButton& getDeleteButton() noexcept           { return deleteButton; }
    ControllerCreationPicker& getCreationPicker() noexcept { return picker; }

private:
    void buttonClicked (juce::Button* button) override;
    void deleteFirstSelected();
    void rebuildAndSelectLast();
    void restoreAfterRemoval();
    void updateDeleteButton();

    void scrollBarMoved (juce::ScrollBar* bar, double newRangeStart) override;
    void componentMovedOrResized (juce::Component& component, bool wasMoved, bool wasResized) override;
    void updateScrollBar();

    // Any thread.
    void mappingEntityAdded (MappingEntity*) override           { post (entityAdded); }
    void mappingEntityMoved (MappingEntity*, int) override      { post (entityMoved); }
    void mappingEntityWillBeRemoved (MappingEntity* e) override { if (e != nullptr) post (entityWillBeRemoved); }
    void mappingEntityRemoved() override                        { post (entityRemoved); }
    void mappingEntitySelected (MappingEntity*) override        { selectionHop.set(); }
    void post (int code);

    Controller* controller;
    GuiFactory* factory;
    const bool buttonMode, pickerMode;
    juce::TreeView tree;
    std::unique_ptr<MappingEntityTreeViewRoot> root;
    juce::ScrollBar scrollBar { true };
    juce::TextButton createButton { "Create" }, deleteButton { "Delete" };
    ControllerCreationPicker picker;
    std::unique_ptr<juce::XmlElement> savedOpenness;
    ViewHop::Flag selectionHop;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MappingEntitiesTreePanel)
};
