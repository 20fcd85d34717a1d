/*
 * Turns a picker into a modal dialog and carries its result code back to the opener. Both open
 * forms fill the same options, differ in who owns the content, and hand them to the current
 * launcher. The picker later ends the dialog through close, and the code travels from there to the
 * completion. The current launcher is shared by the whole program; ScopedLauncher swaps it and
 * puts it back.
 */
#include "PickerDialog.h"

#include "Program/Threading/ThreadChecks.h"

namespace
{
    PickerDialog::Launcher* replacement = nullptr;
}

void PickerDialog::Launcher::launch (juce::DialogWindow::LaunchOptions& options, Style style, Completion onClose)
{
   #if JUCE_MODAL_LOOPS_PERMITTED
    if (style == Style::modalLoop)
    {
        const auto result = options.runModal();

        if (onClose != nullptr)
            onClose (result);

        return;
    }
   #endif
    juce::ignoreUnused (style);
    auto* dialog = options.launchAsync();

    // The callback can be attached only once the dialog is modal, which launchAsync has already
    // made it.
    if (dialog != nullptr && onClose != nullptr)
        juce::ModalComponentManager::getInstance()->attachCallback (dialog, juce::ModalCallbackFunction::create (std::move (onClose)));
}

PickerDialog::Launcher& PickerDialog::getLauncher()
{
    static Launcher framework;
    return replacement != nullptr ? *replacement : framework;
}

void PickerDialog::fillOptions (juce::DialogWindow::LaunchOptions& options, const juce::String& title)
{
    options.dialogTitle = title;
    options.dialogBackgroundColour = juce::Colour (background);
    options.componentToCentreAround = nullptr;
    options.escapeKeyTriggersCloseButton = true;
    options.useNativeTitleBar = false;
    options.resizable = false;
    options.useBottomRightCornerResizer = false;
}

int PickerDialog::open (const juce::String& title, std::unique_ptr<juce::Component> picker, Style style,
                        Completion onClose)
{
    jassert (style != Style::rowOwned);
    juce::DialogWindow::LaunchOptions options;
    fillOptions (options, title);
    // Ownership passes to the options here, and from them to the dialog.
    options.content.setOwned (picker.release());

    // Shared: a launcher may end the dialog after open has returned.
    auto result = std::make_shared<int> (dismissed);
    getLauncher().launch (options, style, [result, onClose] (int code)
    {
        *result = code;

        if (onClose != nullptr)
            onClose (code);
    });

    // A modalLoop launch has delivered its code by now, so a picker closing with applied makes
    // this 1234. The asynchronous style ignores whatever has been stored.
    return style == Style::modalLoop ? *result : dismissed;
}

void PickerDialog::open (const juce::String& title, juce::Component& picker, Completion onClose)
{
    juce::DialogWindow::LaunchOptions options;
    fillOptions (options, title);
    options.content.setNonOwned (&picker);
    getLauncher().launch (options, Style::rowOwned, std::move (onClose));
}

bool PickerDialog::close (juce::Component& picker, int resultCode)
{
    QEL_ASSERT_MESSAGE_THREAD();
    auto* dialog = picker.findParentComponentOfClass<juce::DialogWindow>();

    if (dialog == nullptr)
        return false;

    // With the framework's dialogs the completion runs later from the message loop, not inside
    // this call.
    dialog->exitModalState (resultCode);
    return true;
}

PickerDialog::ScopedLauncher::ScopedLauncher (Launcher& launcher) : previous (replacement)
{
    // Scopes may nest but must end in reverse order, because each one restores the launcher it
    // found.
    replacement = &launcher;
}

PickerDialog::ScopedLauncher::~ScopedLauncher()
{
    replacement = previous;
}
