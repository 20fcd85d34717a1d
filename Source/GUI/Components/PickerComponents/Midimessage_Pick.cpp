/*
 * Holds a kind's name and code for the picker and creates the row component that displays the
 * name.
 */
#include "Midimessage_Pick.h"

#include "Midimessage_Pick_Component.h"

Midimessage_Pick::Midimessage_Pick (const juce::String& n, int c, Controller* controller)
    : PickBase (controller), name (n), code (c)
{
}

std::unique_ptr<juce::Component> Midimessage_Pick::createItemComponent()
{
    return std::make_unique<Midimessage_Pick_Component> (this, name, controller);
}
