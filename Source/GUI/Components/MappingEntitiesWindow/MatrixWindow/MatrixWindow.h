#pragma once

#include "../MappingEntityWindowBase.h"
#include "MatrixCellComponent.h"
#include "MatrixEntry.h"

#include "Model/MappingEntities/MatrixME.h"
#include "Model/MappingEntity.h"
#include "Operations/ReceiverChangeMessage.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class AddressInstancePicker;
class CellPanel;
class GuiFactory;
class MatrixAITreeViewAI;
class MatrixAITreeViewRoot;
class MatrixME;

/** The editor window of a matrix: its sources down the left, its destinations turned
    along the top, the cell grid between them, a scroll bar for each tree that moves the
    tree and the grid in whole cells, and "Add..." / "Remove" for each tree.

    Matrix notices arrive on any thread and only post a code to this window; the work
    runs in receiveChange on the message thread, in posting order. A removal saves the
    tree's openness and closes its root; the refresh that follows reopens the root from
    the matrix's current list and restores the openness. */
class MatrixWindow : public MappingEntityWindowBase,
                     public ReceiverChangeMessage::Receiver,
                     private MappingEntity::Listener,
                     private Comp::Component::Listener,
                     private MatrixCellComponent::Listener,
                     private juce::Button::Listener,
                     private juce::ScrollBar::Listener,
                     private juce::ComponentListener
{
public:
    enum Side { sourceSide = 0, destinationSide = 1 };

    /** The codes this window receives. */
    enum Kind
    {
        sourceAdded = 1, destinationAdded = 2,
        sourceWillBeRemoved = 3, sourceRemoved = 4,
        destinationWillBeRemoved = 5, destinationRemoved = 6,
        refresh = 9, closeBoth = 10
    };

    MatrixWindow (Controller* controller, GuiFactory* guiFactory, MatrixME* matrix);
    ~MatrixWindow() override;

    MappingEntity* getMappingEntity() const override;
    void resized() override;
    void receiveChange (juce::var& value, int code) override;

    /** Binds the grid to the rows now visible in both trees. */
    void updateCells();
    /** updateCells, then reopens a rebuilt tree with its saved openness. */
    void refreshCells();

    /** The children's bounds on screen for a window of that size. */
    struct Layout
    {
        juce::Rectangle<int> grid, tree[2], bar[2], add[2], remove[2];
    };
    static Layout layoutFor (int width, int height, int cell, int treeWidth, bool touch);

    juce::TreeView& getTree (Side side) noexcept           { return sideOf (side).tree; }
    MatrixAITreeViewRoot& getRoot (Side side) noexcept     { return *sideOf (side).root; }
    juce::ScrollBar& getScrollBar (Side side) noexcept     { return sideOf (side).bar; }
    juce::TextButton& getAddButton (Side side) noexcept    { return sideOf (side).add; }
    juce::TextButton& getRemoveButton (Side side) noexcept { return sideOf (side).remove; }
    CellPanel& getCellPanel() noexcept                     { return *cellPanel; }
    /** The picker last opened, kept until the next one opens or the window goes. */
    AddressInstancePicker* getPicker() const noexcept      { return picker.get(); }

    void multipleCellClicked (MatrixCellComponent* cell) override;
    /** Opens or closes an instance row and its kept view state together. */
    static void setRowOpen (MatrixAITreeViewAI& item, bool open);

private:
    struct SideView
    {
        SideView (int direction, int treeNumber, const juce::String& pickTitle);

        const int direction, treeNumber;
        const juce::String pickTitle;
        std::unique_ptr<MatrixAITreeViewRoot> root;
        juce::TreeView tree;
        juce::ScrollBar bar;
        juce::TextButton add { "Add..." }, remove { "Remove" };
        std::unique_ptr<juce::XmlElement> savedOpenness;
    };

    SideView& sideOf (Side side) noexcept { return side == sourceSide ? sources : destinations; }
    void setUpSide (SideView& side, GuiFactory* guiFactory, MatrixME* matrix);
    void addRow (SideView& side, const juce::var& value);
    void saveOpenness (SideView& side);
    /** Closes the root (deleting its rows) and posts the refresh that reopens it. */
    void close (SideView& side);
    void reopen (SideView& side);
    void openPicker (SideView& side);
    void removeSelected (SideView& side);
    void updateScrollBar (SideView& side);
    void post (int kind, const juce::var& value = {});
    void postAdded (Kind kind, AddressInstance* instance, int index);
    void stopListening (MatrixME& m);

    // MappingEntity::Listener (any thread)
    void sourceInstanceAdded (AddressInstance* instance, MappingEntity*, int index) override;
    void destinationInstanceAdded (AddressInstance* instance, MappingEntity*, int index) override;
    void sourceInstanceWillBeRemoved (const juce::String&, MappingEntity*) override      { post (sourceWillBeRemoved); }
    void sourceInstanceRemoved (const juce::String&, MappingEntity*) override           { post (sourceRemoved); }
    void destinationInstanceWillBeRemoved (const juce::String&, MappingEntity*) override { post (destinationWillBeRemoved); }
    void destinationInstanceRemoved (const juce::String&, MappingEntity*) override      { post (destinationRemoved); }

    // Comp::Component::Listener (any thread, under the model lock)
    void willBeDeleted (Comp::Component* component) override;

    void buttonClicked (juce::Button* button) override;
    void scrollBarMoved (juce::ScrollBar* bar, double newRangeStart) override;
    void componentMovedOrResized (juce::Component& component, bool wasMoved, bool wasResized) override;

    GuiFactory* factory;
    /** Read and written under the model lock. */
    juce::WeakReference<MatrixME> matrix;
    SideView sources, destinations;
    std::unique_ptr<CellPanel> cellPanel;
    std::unique_ptr<AddressInstancePicker> picker;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MatrixWindow)
};
