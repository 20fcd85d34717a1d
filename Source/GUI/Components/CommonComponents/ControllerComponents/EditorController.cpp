/*
 * Keeps a list of listeners that join on construction and leave on destruction, and tells them
 * when the editor's state changes. Adding, removing and calling them all take the same lock.
 */
#include "EditorController.h"

EditorController::Listener::Listener (EditorController* c) : editorController (c)
{
    if (c != nullptr)
        c->addListener (this);
}

EditorController::Listener::~Listener()
{
    // The reference is weak because the controller may be destroyed before its listeners; there is
    // then no list to leave.
    if (auto* c = editorController.get())
        c->removeListener (this);

    masterReference.clear();
}

//==============================================================================
EditorController::EditorController (Controller* c, EditorContainer* container)
    : controller (c), canvas (container)
{
}

EditorController::~EditorController()
{
    masterReference.clear();
}

void EditorController::setActiveListener (Listener* listener)
{
    // Held weakly, so a deleted listener reads back as null.
    activeListener = listener;

    sendChangeMessage();
}

void EditorController::callEditorStateChanged()
{
    const juce::ScopedLock lock (listenerLock);

    for (auto* listener : listeners)
        listener->editorStateChanged();
}

void EditorController::addListener (Listener* listener)
{
    const juce::ScopedLock lock (listenerLock);
    listeners.addIfNotAlreadyThere (listener);
}

void EditorController::removeListener (Listener* listener)
{
    const juce::ScopedLock lock (listenerLock);
    listeners.removeAllInstancesOf (listener);
}
