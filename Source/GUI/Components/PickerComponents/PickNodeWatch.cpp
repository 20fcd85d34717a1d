/*
 * Ties a listener registration on a node to the life of a row, ending it early if the node is
 * deleted first.
 */
#include "PickNodeWatch.h"

#include "Program/Controller.h"
#include "Program/Threading/ThreadChecks.h"

PickNodeWatch::PickNodeWatch (Controller& c, Node* n, ViewHop::Flag& h)
    : controller (c), node (n), hop (h)
{
    // Registration and the watching flag change under one lock, so a deletion cannot fall between
    // them.
    const juce::ScopedLock modelLock (controller.getModelLock());

    if (n != nullptr)
    {
        n->addListener (static_cast<Comp::Component::Listener*> (this));
        watching = true;
    }
}

PickNodeWatch::~PickNodeWatch()
{
    const juce::ScopedLock modelLock (controller.getModelLock());
    stop();
}

void PickNodeWatch::stop()
{
    QEL_ASSERT_MODEL_LOCK_HELD (&controller);

    // Clears the flag and tests its old value in one step, so the destructor's call does nothing
    // after willBeDeleted has already stopped the watch.
    if (! std::exchange (watching, false))
        return;

    if (auto* n = node.get())
        n->removeListener (static_cast<Comp::Component::Listener*> (this));
}

void PickNodeWatch::willBeDeleted (Comp::Component* component)
{
    // Deletions run under the model lock.
    if (component == static_cast<Comp::Component*> (node.get()))
        stop();
}
