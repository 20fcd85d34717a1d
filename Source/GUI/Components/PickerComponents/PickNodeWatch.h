#pragma once

#include "GUI/ViewHop.h"
#include "Model/Node.h"

class Controller;

/** A pick row's watch of its node: renames, changes, direction and continuity (any
    thread) only set the row's hop; the node's deletion (under the model lock) ends the
    watch. Declared after the hop it sets, so it goes first. */
class PickNodeWatch : private Comp::Component::Listener
{
public:
    PickNodeWatch (Controller& controller, Node* node, ViewHop::Flag& hop);
    ~PickNodeWatch() override;

    /** Whether the node is still watched (not deleted). Under the model lock. */
    bool isWatching() const noexcept { return watching; }

private:
    void idChanged (Comp::Component*, const juce::String&) override { hop.set(); }
    void componentChanged (Comp::Component*) override                { hop.set(); }
    void messageDirectionChanged (Comp::Component*) override         { hop.set(); }
    void continuityChanged (Comp::Component*, int) override          { hop.set(); }
    void willBeDeleted (Comp::Component* component) override;
    void stop();

    Controller& controller;
    juce::WeakReference<Node> node;
    ViewHop::Flag& hop;
    bool watching = false;   // under the model lock

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PickNodeWatch)
};
