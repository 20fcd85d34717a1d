#pragma once

#include "GUI/XandrelColours.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** Opens the dialog of a picker row: background XandrelColours::grey, closed by the escape key, no
    native title bar, not resizable, sized by its picker, centred on no component. The
    launcher is a seam: the framework's dialogs by default, another one in tests.
    Message thread. */
class PickerDialog
{
public:
    static constexpr juce::uint32 background = XandrelColours::grey;

    enum class Style
    {
        modalLoop,  ///< the caller waits until the dialog closes; the dialog owns the picker
        modalAsync, ///< modal, the caller returns at once; the dialog owns the picker
        rowOwned    ///< modal, the caller returns at once; the caller keeps the picker
    };

    class Launcher
    {
    public:
        virtual ~Launcher() = default;
        /** Runs the dialog the options describe, in the style. */
        virtual void launch (juce::DialogWindow::LaunchOptions& options, Style style);
    };

    /** The dialog for a picker that it owns (modalLoop or modalAsync). */
    static void open (const juce::String& title, std::unique_ptr<juce::Component> picker, Style style);
    /** The dialog for a picker that the caller keeps (rowOwned). */
    static void open (const juce::String& title, juce::Component& picker);

    /** Replaces the launcher while it lives (tests). */
    class ScopedLauncher
    {
    public:
        explicit ScopedLauncher (Launcher& launcher);
        ~ScopedLauncher();

    private:
        Launcher* previous;
    };

private:
    static void fillOptions (juce::DialogWindow::LaunchOptions& options, const juce::String& title);
    static Launcher& getLauncher();
};
