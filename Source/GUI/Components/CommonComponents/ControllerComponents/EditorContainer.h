#pragma once

#include "EditorController.h"
#include "FreeLayoutPlacement.h"
#include "NodeHandle.h"
#include "GUI/Components/CommonComponents/MultiComponentDragger.h"
#include "Model/Address.h"
#include "Program/Controller.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <memory>
#include <vector>

class GuiFactory;

/** The canvas of the free-layout editor: one NodeHandle for every node of the bound
    namespace that has a type-tag string, placed from the nodes' "PositionX"/"PositionY"
    (new boxes below the right-most placed one; "Rearrange" in columns), with lasso
    selection, Select All, and the selection moved by the dragger.

    Every step of a rebuild runs later on the message thread, in order (remove the old
    handles, add the new ones, place them, fit the canvas), through the hop with a
    SafePointer to the canvas: a step for a canvas that is gone does nothing. Handles made
    by a rebuild are owned in a pending list until their step adds them. Model callbacks
    (any thread, under the model lock) only post a rebuild. Message thread otherwise. */
class EditorContainer : public juce::Component,
                        public juce::LassoSource<juce::Component*>,
                        public juce::ApplicationCommandTarget,
                        public Controller::Listener,
                        public EditorController::Listener,
                        public juce::ComponentListener,
                        public Address::Listener,
                        public Comp::Component::Listener
{
public:
    enum Step { rebuildStep = 2, addStep = 4, removeStep = 5, removeAllStep = 6, rearrangeStep = 7,
                placeStep = 8, fitStep = 9 };

    EditorContainer (Controller* controller, EditorController* editorController, GuiFactory* factory);
    ~EditorContainer() override;

    /** Binds the canvas to the namespace of the node (or of the address' node) and
        rebuilds; value mode 1 shows each box's source-side instance of the address, 2 its
        destination-side one, and without an address nothing (3). */
    void setNodeAndAddress (Node* node, Address* address, int valueMode);
    void setLayoutArea (int width, int height)           { layoutArea = { width, height }; }
    void setEditMode (int mode);
    int getEditMode() const noexcept                     { return editMode; }
    int getValueMode() const noexcept                    { return valueMode; }

    /** Runs a step later, as the rebuild does. */
    void post (int step);

    void fitToContent();
    void rebuild();
    void layoutHandles (FreeLayoutPlacement::Mode mode);
    void addHandle (NodeHandle* handle);
    void removeHandle (NodeHandle* handle);
    void removeAllHandles();

    int getNumHandles() const noexcept                   { return static_cast<int> (handles.size()); }
    NodeHandle* getHandle (int index) const;
    NodeHandle* getHandleFor (const Node* node) const;
    int getNumPendingHandles() const noexcept            { return static_cast<int> (pending.size()); }

    MultiComponentDragger& getDragger() noexcept         { return dragger; }
    juce::SelectedItemSet<juce::Component*>& getSelection() noexcept { return selection; }
    juce::Range<juce::int64> getPositionRange() const noexcept { return positionRange; }
    bool isRearrangePending() const noexcept             { return rearrangePending; }
    void setRearrangePending (bool pending) noexcept     { rearrangePending = pending; }

    // juce::LassoSource
    void findLassoItemsInArea (juce::Array<juce::Component*>& results, const juce::Rectangle<int>& area) override;
    juce::SelectedItemSet<juce::Component*>& getLassoSelection() override { return selection; }

    // juce::ApplicationCommandTarget
    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands (juce::Array<juce::CommandID>&) override;
    void getCommandInfo (juce::CommandID, juce::ApplicationCommandInfo&) override;
    bool perform (const InvocationInfo&) override;

    // Controller::Listener: any thread, under the model lock.
    void typeTagStringAdded (Node*, TypeTagString*, const juce::Array<Address*>&) override;
    void typeTagStringMoved (TypeTagString*, int) override;
    void typeTagStringWillBeRemoved (TypeTagString*, const juce::Array<AddressInstance*>&) override;
    void nodeAdded (Node*, const juce::Array<Address*>&) override;

    // The bound address: any thread, under the model lock; the canvas binds again in a hop.
    void addressNodeChanged (Address*) override                      { rebindHop.set(); }
    void addressLocationChanged (Address*) override                  { rebindHop.set(); }
    void addressInstanceAdded (AddressInstance*) override            { rebindHop.set(); }
    void addressInstanceWillBeRemoved (AddressInstance*) override    { rebindHop.set(); }
    void willBeDeleted (Comp::Component*) override                   { rebindHop.set(); }

    // The selection changed.
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void editorStateChanged() override;

    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    std::unique_ptr<NodeHandle> createHandle (Node* node);
    std::vector<Node*> shownNodes() const;
    bool belongsToBoundNode (TypeTagString* tts) const;
    juce::ApplicationCommandManager* getApplicationCommands() const { return NodeHandle::commandManagerOf (controller); }
    void postHandleStep (int step, NodeHandle* handle);
    void leaveAddress();

    const int cellSize;
    Controller* controller;
    GuiFactory* factory;
    EditorController* editorController;
    juce::WeakReference<Comp::Component> node;
    juce::WeakReference<Comp::Component> address;
    int valueMode = 2;
    juce::WeakReference<Comp::Component> rootNode;
    std::atomic<Node*> boundNode { nullptr }, boundRoot { nullptr };   // compared on other threads only
    std::vector<std::unique_ptr<NodeHandle>> handles;
    std::vector<std::unique_ptr<NodeHandle>> pending;   // made by a rebuild, not yet added
    const int minHandles = 0, maxHandles = 0xffffff;
    juce::Range<juce::int64> positionRange { 0, 0xffffff };
    bool rearrangePending = false;
    juce::SelectedItemSet<juce::Component*> selection;
    MultiComponentDragger dragger { selection };
    std::unique_ptr<juce::LassoComponent<juce::Component*>> lasso;
    int editMode = 0;
    juce::Point<int> layoutArea;

    juce::Component::SafePointer<EditorContainer> self;
    ViewHop::Flag rebindHop;   // last: revoked before the rest goes

    JUCE_DECLARE_NON_COPYABLE (EditorContainer)
};
