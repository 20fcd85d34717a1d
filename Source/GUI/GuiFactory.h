#pragma once

#include "Patterns/ViewContextObjectCreator.h"

class Controller;

/** The view factory of the windows. For now it only makes view-context objects by type
    name for the project reader, and knows none yet: a project's stored view state is
    skipped when read. */
class GuiFactory : public ViewContextObjectCreator
{
public:
    explicit GuiFactory (Controller* c = nullptr) : controller (c) {}

    void setController (Controller* c) noexcept { controller = c; }
    Controller* getController() const noexcept  { return controller; }

    std::unique_ptr<ViewContextObject> createViewContextObject (const juce::String& typeName,
                                                                const juce::String& id) override;

private:
    Controller* controller;
};
