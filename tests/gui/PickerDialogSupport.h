#pragma once

#include "support/MessageLoop.h"

#include "GUI/Components/PickerComponents/PickerDialog.h"

/** The caller-kept picker in its dialog (recorded when RecordingDialogs lives), once open. */
inline juce::DialogWindow* showPickerDialog (const juce::String& title, juce::Component& picker)
{
    PickerDialog::open (title, picker);
    MessageLoop::pumpUntil ([] { return juce::Component::getCurrentlyModalComponent() != nullptr; }, 2000);
    return dynamic_cast<juce::DialogWindow*> (juce::Component::getCurrentlyModalComponent());
}

/** Whether the open dialog has gone; its completion has run then. */
inline bool pickerDialogClosed()
{
    const auto gone = MessageLoop::pumpUntil ([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }, 2000);
    MessageLoop::pumpFor (10);
    return gone;
}

/** Waits until the tree has laid out the row of its first item (the tree updates in a message). */
inline void waitForFirstRow (juce::TreeView& tree)
{
    MessageLoop::pumpUntil ([&]
    {
        auto* wrapper = tree.getItemComponent (tree.getRootItem()->getSubItem (0));
        return wrapper != nullptr && wrapper->getNumChildComponents() > 0 && wrapper->getChildComponent (0)->getWidth() > 0;
    }, 2000);
}
