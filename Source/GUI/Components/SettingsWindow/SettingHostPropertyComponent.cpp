/*
 * Commits a host setting: the trimmed text must pass a lookup before the base class's store writes
 * it.
 */
#include "SettingHostPropertyComponent.h"

#include "Platform/Posix/HostLookup.h"

SettingHostPropertyComponent::SettingHostPropertyComponent (juce::Value settingValue, const juce::String& name,
                                                            Controller* c)
    : SettingTextPropertyComponent (settingValue, name, c)
{
}

SettingHostPropertyComponent::~SettingHostPropertyComponent() = default;

void SettingHostPropertyComponent::commitText()
{
    const auto text = label.getText().trim();

    // Unchanged text needs no lookup; showing the setting's text again drops any spaces typed
    // around it.
    if (text == model.toString())
        return showModelText();

    if (! HostLookup::resolves (text, lookupTimeoutMs))
        return refuseText ("an IPv4 address or a host name that resolves");

    store (text);
}
