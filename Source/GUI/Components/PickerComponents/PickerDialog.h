#pragma once

#include "GUI/XandrelColours.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/** Opens the dialog of a picker row: background XandrelColours::grey, closed by the escape key, no
    native title bar, not resizable, sized by its picker, centred on no component. The
    launcher is a seam: the framework's dialogs by default, another one in tests.

    A picker applies its choice itself and then ends its dialog with close(), giving a
    result code; Escape and the close button end it with 0 (nothing applied). A waiting
    caller gets the code from open(); every form can also be given a completion that
    receives it. Message thread. */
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

    /** The codes a dialog ends with. */
    enum Result
    {
        dismissed = 0,    ///< Escape or the close button: nothing applied
        applied   = 1234, ///< the picker has applied its choice
        pick      = 1,    ///< the address picker's "Pick", "Recursive" and "Clear"
        recursive = 2,
        clear     = -1
    };

    /** Receives the code the dialog ended with, on the message thread. */
    using Completion = std::function<void (int result)>;

    class Launcher
    {
    public:
        virtual ~Launcher() = default;
        /** Runs the dialog the options describe, in the style, and hands the code it ends
            with to onClose (before returning for modalLoop, later for the others). */
        virtual void launch (juce::DialogWindow::LaunchOptions& options, Style style, Completion onClose);
    };

    /** The dialog for a picker that it owns (modalLoop or modalAsync). modalLoop returns
        the code the dialog ended with; modalAsync returns 0 at once. */
    static int open (const juce::String& title, std::unique_ptr<juce::Component> picker, Style style,
                     Completion onClose = {});
    /** The dialog for a picker that the caller keeps (rowOwned); returns at once. */
    static void open (const juce::String& title, juce::Component& picker, Completion onClose = {});

    /** Ends the dialog the picker sits in (the nearest juce::DialogWindow above it) with
        the code. Without one nothing is closed and it returns false. */
    static bool close (juce::Component& picker, int resultCode);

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
