#include "PickerDialog.h"

namespace
{
    PickerDialog::Launcher* replacement = nullptr;
}

void PickerDialog::Launcher::launch (juce::DialogWindow::LaunchOptions& options, Style style)
{
   #if JUCE_MODAL_LOOPS_PERMITTED
    if (style == Style::modalLoop)
    {
        options.runModal();
        return;
    }
   #endif
    juce::ignoreUnused (style);
    options.launchAsync();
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

void PickerDialog::open (const juce::String& title, std::unique_ptr<juce::Component> picker, Style style)
{
    jassert (style != Style::rowOwned);
    juce::DialogWindow::LaunchOptions options;
    fillOptions (options, title);
    options.content.setOwned (picker.release());
    getLauncher().launch (options, style);
}

void PickerDialog::open (const juce::String& title, juce::Component& picker)
{
    juce::DialogWindow::LaunchOptions options;
    fillOptions (options, title);
    options.content.setNonOwned (&picker);
    getLauncher().launch (options, Style::rowOwned);
}

PickerDialog::ScopedLauncher::ScopedLauncher (Launcher& launcher) : previous (replacement)
{
    replacement = &launcher;
}

PickerDialog::ScopedLauncher::~ScopedLauncher()
{
    replacement = previous;
}
