#pragma once

#include "ViewContextObjectCreator.h"

class Controller;

/** The self-checks' view-context creator: every type name gives a plain object "VCO". */
class MockVCOCreator final : public ViewContextObjectCreator
{
public:
    /** The controller the objects are made with; the creator exists before it. */
    void setController (Controller* c) noexcept { controller = c; }

    std::unique_ptr<ViewContextObject> createViewContextObject (const juce::String& typeName,
                                                                const juce::String& id) override;

private:
    Controller* controller = nullptr;
};
