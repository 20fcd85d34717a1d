/*
 * Hands the committed label text to store, which writes it into the setting under the model lock.
 */
#include "SettingTextPropertyComponent.h"

#include "Program/Controller.h"
#include "Program/Threading/ThreadChecks.h"

SettingTextPropertyComponent::SettingTextPropertyComponent (juce::Value settingValue, const juce::String& name,
                                                            Controller* c)
    : LabelPropertyComponent (settingValue, name, 25, 0, false, 0.0f, c)
{
}

SettingTextPropertyComponent::~SettingTextPropertyComponent() = default;

void SettingTextPropertyComponent::commitText()
{
    store (label.getText());
}

void SettingTextPropertyComponent::store (const juce::String& text)
{
    QEL_ASSERT_MESSAGE_THREAD();

    // Equal text alone is not enough: a setting holding the number 9000 also reads as "9000", and
    // is still written so that it becomes a string.
    if (model.toString() == text && model.getValue().isString())
        return;

    // The settings' listeners (the model OSC location among them) expect the model lock first.
    const juce::ScopedLock modelLock (controller->getModelLock());
    model.setValue (text);
}
