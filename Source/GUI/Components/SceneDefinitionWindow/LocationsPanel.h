#pragma once

#include "LTRoot.h"

#include "GUI/ViewHop.h"
#include "Program/Controller.h"
#include "Program/Selector.h"

#include <atomic>
#include <memory>

/** The location pane: the location tree and the buttons "Create" (a new OSC location with
    the factory's defaults) and "Delete".

    Message thread. The model's and the Selector's notices (any thread) only mark what the
    next refresh does and set a hop; the refresh rebuilds the rows after a location is
    added, moved or removed, and selects a new location's row. */
class LocationsPanel : public juce::Component,
                       private juce::Button::Listener,
                       private Controller::Listener,
                       private Selector::Listener
{
public:
    explicit LocationsPanel (Controller* controller);
    ~LocationsPanel() override;

    juce::TreeView& getTreeView() noexcept       { return tree; }
    LTRoot& getRoot() noexcept                   { return *root; }
    juce::TextButton& getCreateButton() noexcept { return createButton; }
    juce::TextButton& getDeleteButton() noexcept { return deleteButton; }

    void resized() override;
    void mouseDown (const juce::MouseEvent& e) override;

private:
    enum Change { selected = 1, added = 2, moved = 4, removed = 8 };

    void buttonClicked (juce::Button* button) override;
    void createLocation();
    void deleteSelectedLocations();
    void refresh();

    // Any thread.
    void note (int change);
    void locationAdded (Location* location) override;
    void locationMoved (Location*, int) override        { note (moved); }
    void locationWillBeRemoved() override               { note (removed); }
    void locationSelected (Location*) override          { note (selected); }

    Controller* controller;
    juce::TextButton createButton { "Create" }, deleteButton { "Delete" };
    std::unique_ptr<LTRoot> root;
    juce::TreeView tree;
    juce::WeakReference<Location> lastAdded;   // under the model lock
    std::atomic<int> changes { 0 };
    ViewHop::Flag refreshHop;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LocationsPanel)
};
