#pragma once

#include "EditorContainer.h"
#include "EditorController.h"

#include <juce_gui_basics/juce_gui_basics.h>

class Address;
class Controller;
class GuiFactory;
class Node;

/** The free-layout editor as the windows embed it: the canvas in a viewport with scroll
    bars of its own that move in whole cells, the toggles "Current" and "Offset" (which
    address instance the boxes show) and "Rearrange" (arrange mode only). Arrange mode (0)
    moves boxes with inert controllers; play mode (1) keeps boxes put with working ones.
    Message thread only. */
class EditorPanel : public juce::Component,
                    public juce::ComponentListener,
                    public juce::ScrollBar::Listener,
                    public juce::Button::Listener
{
public:
    EditorPanel (Controller* controller, GuiFactory* factory);
    ~EditorPanel() override;

    /** Binds the canvas to the node's namespace and, when given, the address' instances. */
    void setNodeAndAddress (Node* node, Address* address = nullptr);
    void setEditMode (int mode);

    EditorContainer& getCanvas() noexcept           { return canvas; }
    EditorController& getEditorController() noexcept { return editorController; }
    juce::Viewport& getViewport() noexcept          { return viewport; }
    juce::ScrollBar& getVerticalBar() noexcept      { return verticalBar; }
    juce::ScrollBar& getHorizontalBar() noexcept    { return horizontalBar; }
    juce::TextButton& getCurrentButton() noexcept   { return currentButton; }
    juce::TextButton& getOffsetButton() noexcept    { return offsetButton; }
    juce::TextButton& getRearrangeButton() noexcept { return rearrangeButton; }

    void resized() override;
    void paint (juce::Graphics&) override;
    void buttonClicked (juce::Button*) override;
    void scrollBarMoved (juce::ScrollBar*, double newRangeStart) override;
    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;

private:
    int canvasValueMode() const;
    void bindCanvas();
    void updateScrollBars();

    GuiFactory* factory;
    Controller* controller;
    juce::ScrollBar verticalBar { true }, horizontalBar { false };
    juce::Viewport viewport;
    EditorController editorController;
    EditorContainer canvas;
    int editMode = 0;
    juce::TextButton currentButton { "Current" }, offsetButton { "Offset" }, rearrangeButton { "Rearrange" };
    juce::WeakReference<Comp::Component> node;
    juce::WeakReference<Comp::Component> address;

    JUCE_DECLARE_NON_COPYABLE (EditorPanel)
};
