#pragma once

#include "EventConsole.h"

#include "GUI/Components/PropertyPanels/PropertyComponents/TitlePropertyComponent.h"
#include "GUI/ViewHop.h"

#include <memory>

class Controller;
class GuiFactory;

/** An event console in a panel: with the title "Internal Event Notifications:" inside the
    messages window, without one as the main window's event strip. Entries join the rows
    at once; the list shows them once a frame, however many arrived (one hop per frame).
    Message thread. */
class MessageWindow : public juce::Component
{
public:
    MessageWindow (Controller* controller, GuiFactory* guiFactory, bool withTitle);
    ~MessageWindow() override;

    /** Takes the entry into the console; one that arrives before the window is complete is
        dropped. */
    void addEntry (std::unique_ptr<ConsoleEntry> entry);

    EventConsole& getConsole() noexcept { return console; }
    TitlePropertyComponent& getTitle() noexcept { return title; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    int getCellSize() const;
    int getTreeWidth() const;

    const bool withTitle;
    Controller* controller;
    TitlePropertyComponent title;
    EventConsole console;
    std::unique_ptr<ViewHop::Flag> entriesAdded;
    bool ready = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MessageWindow)
};
