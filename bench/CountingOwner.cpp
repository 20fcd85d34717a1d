/*
 * Registers itself with the controller for its own lifetime, so the controller must outlive it.
 */
#include "CountingOwner.h"

#include "ConsoleEntry.h"
#include "Program/Controller.h"

CountingOwner::CountingOwner (Controller& c) : controller (c)
{
    controller.setOwner (this);
}

CountingOwner::~CountingOwner()
{
    controller.setOwner (nullptr);
}

void CountingOwner::processMessageThreadQueue()
{
    controller.processGuiQueue();
}

bool CountingOwner::isShuttingDown() const
{
    return controller.isShuttingDown();
}

void CountingOwner::addConsoleEntry (std::unique_ptr<ConsoleEntry> entry)
{
    // Null entries and other kinds are dropped; lastError holds only the latest error's text.
    if (entry != nullptr && entry->kind == ConsoleEntry::error)
        lastError = entry->message, ++errors;
}
