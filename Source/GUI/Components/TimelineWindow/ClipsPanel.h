#pragma once

#include "ClipsTree/ClipTRoot.h"

#include "Model/ModelCodes.h"
#include "Operations/ReceiverChangeMessage.h"
#include "Program/Controller.h"
#include "Program/Selector.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class Node;

/** The clips of one kind in a tree: every clip of the model in management mode, with
    "Delete Selected Clip" below; in picker mode only those recorded from the filter node,
    without a button.

    Message thread. Clips added, moved or about to be removed (any thread) only post a
    code to the panel's receiveChange, which rebuilds the rows there: after an addition
    the newest row is selected and opened, a removal or a move keeps the rows' openness. */
class ClipsPanel : public juce::Component,
                   public ReceiverChangeMessage::Receiver,
                   private juce::Button::Listener,
                   private Controller::Listener,
                   private Selector::Listener
{
public:
    enum Mode { pickerMode = 0, managementMode = 1 };
    enum Kind { clipAddedKind = 2, clipWillBeRemovedKind = 3, clipMovedKind = 4 };

    ClipsPanel (Controller* controller, Mode mode, LaneChoice clipKind, Node* filter);
    ~ClipsPanel() override;

    juce::TreeView& getTree() noexcept { return tree; }
    ClipTRoot& getRoot() noexcept { return *root; }
    juce::TextButton& getDeleteButton() noexcept { return deleteButton; }
    Mode getMode() const noexcept { return mode; }
    LaneChoice getClipKind() const noexcept { return clipKind; }

    /** Deletes the clips of the selected rows, one undo step. */
    void deleteSelectedClips();

    void receiveChange (juce::var& value, int code) override;
    void resized() override;
    void paint (juce::Graphics& g) override;
    /** On the tree's empty part: the root's click (deselects the rows; a right click
        shows the menu with Paste). */
    void mouseDown (const juce::MouseEvent& e) override;

private:
    int buttonStripHeight() const;
    void post (Kind kind);
    void showAddedClip();
    void showRemovedClip();
    void showMovedClip();

    void buttonClicked (juce::Button* button) override;
    void messageClipAdded (MessageClip*, LaneChoice) override                  { post (clipAddedKind); }
    void messageClipWillBeRemoved (MessageClip*, LaneChoice) override          { post (clipWillBeRemovedKind); }
    void messageClipMoved (MessageClip*, int, LaneChoice) override             { post (clipMovedKind); }

    Controller* controller;
    Mode mode;
    LaneChoice clipKind;
    juce::TextButton deleteButton { "Delete Selected Clip" };
    std::unique_ptr<ClipTRoot> root;
    juce::TreeView tree;
    std::unique_ptr<juce::XmlElement> savedOpenness;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClipsPanel)
};
