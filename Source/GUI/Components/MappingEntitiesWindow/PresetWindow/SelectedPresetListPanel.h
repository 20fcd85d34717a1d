#pragma once

#include "PresetTVItemRoot.h"

#include "GUI/ViewHop.h"
#include "Program/Controller.h"
#include "Program/Selector.h"

#include <atomic>

/** The list of the states of one scope: the state tree (root hidden) with a scroll bar of
    its own that rests at multiples of its thickness (a cell in touch mode, on the left;
    else half a cell, on the right; read at each layout).

    Message thread. States added, moved or removed, a new selected entity or address (any
    thread) only note what happened and set one flag; on the message thread the root is
    closed and opened again, and then, unless states came or went, the first row is
    selected (the Selector's selected state cleared when the list is empty). A new
    selected state alone selects its row, without a rebuild. */
class SelectedPresetListPanel : public juce::Component,
                                private juce::ScrollBar::Listener,
                                private juce::ComponentListener,
                                private Controller::Listener,
                                private Selector::Listener
{
public:
    /** What caused the next rebuild. */
    enum Pending { none = 0, added = 1, moved = 2, removed = 3, selected = 4 };

    explicit SelectedPresetListPanel (Controller* controller);
    ~SelectedPresetListPanel() override;

    /** Shows the scope's states (after the hop). */
    void setScope (PresetScope scope);
    PresetScope getScope() const noexcept { return root.getScope(); }
    /** Any thread: the rows are made again on the message thread. */
    void requestRebuild();

    /** The state of the row after the first selected row, or null. */
    PresetBase* getPresetAfterSelection() const;

    juce::TreeView& getTree() noexcept { return tree; }
    PresetTVItemRoot& getRoot() noexcept { return root; }
    juce::ScrollBar& getScrollBar() noexcept { return scrollBar; }
    int getScrollBarThickness() const noexcept { return thickness; }

    void resized() override;

private:
    void rebuild();
    void note (Pending what, bool rowsChanged);
    void updateScrollBar();

    void scrollBarMoved (juce::ScrollBar* bar, double newRangeStart) override;
    void componentMovedOrResized (juce::Component& component, bool, bool) override;

    void presetAdded (PresetBase*) override                { note (added, true); }
    void presetMoved (PresetBase*, int) override           { note (moved, true); }
    void presetRemoved (const juce::String&) override      { note (removed, true); }
    void mappingEntityMoved (MappingEntity*, int) override { note (none, true); }
    void presetSelected (PresetBase*) override             { note (selected, false); }
    void mappingEntitySelected (MappingEntity*) override   { note (none, true); }

    Controller* controller;
    juce::TreeView tree;
    PresetTVItemRoot root;
    juce::ScrollBar scrollBar { true };
    int thickness;
    bool leftHanded = true;
    std::atomic<int> pending { none };
    std::atomic<bool> rowsStale { true };
    ViewHop::Flag rebuildHop;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SelectedPresetListPanel)
};
