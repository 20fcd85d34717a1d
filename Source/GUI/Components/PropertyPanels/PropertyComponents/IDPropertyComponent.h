#pragma once

#include "LabelPropertyComponent.h"

namespace Comp { class Component; }

/** The "Name" row: a committed name is made a component name ("/" and blanks become
    "_", outer "/" dropped) and stored as one undo step, unless it comes out empty or a
    sibling already carries it: then the current name is shown again and nothing
    changes. */
class IDPropertyComponent : public LabelPropertyComponent
{
public:
    IDPropertyComponent (juce::Value& modelName, const juce::String& name, int unused, Controller* controller,
                         Comp::Component* owner);
    ~IDPropertyComponent() override;

    /** The name the text would be stored as (empty when it would be refused for being
        empty). */
    static juce::String normaliseName (const juce::String& text);

private:
    void commitText() override;

    juce::WeakReference<Comp::Component> owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IDPropertyComponent)
};
