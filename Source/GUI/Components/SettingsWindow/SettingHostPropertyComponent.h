#pragma once

#include "SettingTextPropertyComponent.h"

/** A setting row for the host that OSC goes to: a committed IPv4 address, or a host name
    that resolves within a second, is written into the setting; any other text is refused
    with a console warning and the setting's text shown again. Message thread; the lookup
    is made holding no lock. */
class SettingHostPropertyComponent : public SettingTextPropertyComponent
{
public:
    SettingHostPropertyComponent (juce::Value settingValue, const juce::String& name, Controller* controller);
    ~SettingHostPropertyComponent() override;

    static constexpr int lookupTimeoutMs = 1000;

private:
    void commitText() override;

    JUCE_DECLARE_NON_COPYABLE (SettingHostPropertyComponent)
};
