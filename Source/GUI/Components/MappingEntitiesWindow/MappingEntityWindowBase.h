#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class Controller;
class MappingEntity;

/** The base of every mapping entity's editor window. The editor host
    (MappingEntitiesPanel) builds one per entity, keeps it as an invisible child, gives it
    its full bounds, shows only the window whose entity is selected and deletes it when
    the entity leaves the model. */
class MappingEntityWindowBase : public juce::Component
{
public:
    explicit MappingEntityWindowBase (Controller* controller);
    ~MappingEntityWindowBase() override;

    /** The entity this window edits, or null once it has been deleted. Each window keeps
        its entity through a weak reference; ask under the model lock, since the entity
        is deleted under it on any thread. */
    virtual MappingEntity* getMappingEntity() const = 0;

protected:
    Controller* controller;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MappingEntityWindowBase)
};
