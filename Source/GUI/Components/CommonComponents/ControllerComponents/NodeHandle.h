#pragma once

#include "AutoControllerContainer.h"
#include "EditorController.h"
#include "NodeHandleConstrainer.h"
#include "GUI/Binding/ModelValueWatch.h"
#include "GUI/Components/CommonComponents/Draggable.h"
#include "GUI/Components/CommonComponents/PopUpMenuHost.h"

#include <juce_gui_basics/juce_gui_basics.h>

class Controller;
class MultiComponentDragger;

/** The box of one namespace node on the free-layout canvas: the node's name as caption
    over the value-controller box of its first type-tag string. In arrange mode (0) it is
    pressed, selected and dragged with the canvas' dragger, and the release files the new
    positions of every selected handle as one undo step; in play mode (1) it stays put and
    its controllers work. It follows the node's "PositionX", "PositionY" and "ControlType"
    through one hop, and lays itself out again in a hop when tags of its string are added,
    removed, moved or change type; a deletion of the node, noted under the model lock on any thread, asks
    the canvas in a hop to remove the handle. Message thread otherwise. */
class NodeHandle : public juce::Component,
                   public Draggable<juce::int64>,
                   public virtual Comp::Component::Listener,
                   public TypeTagString::Listener,
                   public EditorController::Listener,
                   public PopUpMenuHost,
                   public juce::ComponentListener,
                   public juce::ApplicationCommandTarget
{
public:
    NodeHandle (Controller* controller, Node* node, MultiComponentDragger* dragger, EditorController* editorController);
    ~NodeHandle() override;

    Node* getNode() const                           { return dynamic_cast<Node*> (node.get()); }
    AutoControllerContainer& getControllerBox()     { return controllerBox; }
    const juce::Label& getCaption() const           { return caption; }

    void setEditMode (int mode);
    int getEditMode() const noexcept                { return editMode; }
    juce::Point<int> getDragStart() const noexcept  { return dragStart; }

    void layoutContents();
    void fitToControllers();
    void updateBoundsFromValues();

    // Draggable
    juce::Value& getXValue() override;
    juce::Value& getYValue() override;
    juce::int64 getValueForX (int x, int width) override;
    int getXForValue (juce::int64 value) override;
    void snapToGrid (juce::int64 step) override;

    // juce::Component
    void paint (juce::Graphics&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void resized() override;
    void moved() override;

    // Any thread, under the model lock.
    void willBeDeleted (Comp::Component*) override;

    // Any thread.
    void typeTagAdded (TypeTag*) override                                  { layoutHop.set(); }
    void typeTagRemoved (TypeTagString*, const juce::String&, int) override { layoutHop.set(); }
    void typeTagMoved (TypeTag*, int, int) override                        { layoutHop.set(); }
    void typeTagTypeChanged (TypeTag*) override                            { layoutHop.set(); }

    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;

    bool menuAllowed() override { return true; }

    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands (juce::Array<juce::CommandID>&) override;
    void getCommandInfo (juce::CommandID, juce::ApplicationCommandInfo&) override;
    bool perform (const InvocationInfo&) override;

    /** The application's command manager, reached through the controller's owner. */
    static juce::ApplicationCommandManager* commandManagerOf (const Controller* controller);

private:
    juce::ApplicationCommandManager* getApplicationCommands() const { return commandManagerOf (controller); }
    EditorContainer* getCanvas() const;
    bool isSelected() const;
    void startListening();
    void stopListening();
    void recordDrag();
    void placeCaption();

    juce::WeakReference<Comp::Component> node;
    juce::WeakReference<Comp::Component> typeTagString;
    Controller* controller;
    MultiComponentDragger* dragger;
    EditorController* editorController;
    juce::Point<int> dragStart { -1, -1 };
    juce::Point<int> pressOffset { -1, -1 };
    const int cellSize;
    juce::Point<int> rememberedPosition { -1, -1 };
    NodeHandleConstrainer constrainer;
    juce::Label caption;
    AutoControllerContainer controllerBox;
    int editMode = 0;
    juce::Value fallbackPosition;   // what getXValue gives once the node is gone
    int shownControlType;

    juce::Component::SafePointer<NodeHandle> self;   // made on the message thread, for the hops
    std::unique_ptr<ModelValueWatch> watch;           // revoked before the rest goes
    ViewHop::Flag layoutHop;                          // last: revoked first

    JUCE_DECLARE_NON_COPYABLE (NodeHandle)
};
