#pragma once

#include "ConsoleTitle.h"
#include "EventConsole.h"

class Controller;
class GuiFactory;

/** An event console in a panel: with the title "Internal Event Notifications:" inside the
    messages window, without one as the main window's event strip. Message thread. */
class MessageWindow : public juce::Component
{
public:
    MessageWindow (Controller* controller, GuiFactory* guiFactory, bool withTitle);

    /** Takes the entry into the console; one that arrives before the window is complete is
        dropped. */
    void addEntry (std::unique_ptr<ConsoleEntry> entry);

    EventConsole& getConsole() noexcept { return console; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    int getCellSize() const;
    int getTreeWidth() const;

    const bool withTitle;
    Controller* controller;
    ConsoleTitle title;
    EventConsole console;
    bool ready = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MessageWindow)
};
