#pragma once

#include "ViewContextObject.h"

#include <memory>

/** Makes view-context objects by type name; the project reader uses it. */
class ViewContextObjectCreator
{
public:
    virtual ~ViewContextObjectCreator() = default;

    /** A new object of that type with that ID, or null for an unknown type name. */
    virtual std::unique_ptr<ViewContextObject> createViewContextObject (const juce::String& typeName,
                                                                        const juce::String& id) = 0;
};
