#pragma once

#include "GuiTestSupport.h"

#include "support/BuiltInsFixture.h"

#include "GUI/Components/SettingsWindow/SettingsWindow.h"
#include "GUI/GuiFactory.h"
#include "GUI/XandrelLookAndFeel.h"
#include "Operations/Commands/CommandManager.h"

#include <stdexcept>

/** What the settings window's tests look for in its panels. */
namespace SettingsWindowRows
{
    /** The rows of a panel, in the order they were added. */
    inline juce::Array<juce::PropertyComponent*> rowsOf (juce::Component& panel)
    {
        juce::Array<juce::PropertyComponent*> rows;

        for (auto* child : panel.getChildren())
        {
            if (auto* row = dynamic_cast<juce::PropertyComponent*> (child))
                rows.add (row);
            else
                rows.addArray (rowsOf (*child));
        }

        return rows;
    }

    inline juce::PropertyComponent* findRow (SettingsWindow& window, const juce::String& name)
    {
        for (int s = 0; s < SettingsWindow::numSections; ++s)
            for (auto* row : rowsOf (window.getPanel (static_cast<SettingsWindow::Section> (s))))
                if (row->getName() == name)
                    return row;

        return nullptr;
    }

    /** Types the text into the label and commits it, as the user does. */
    inline void type (juce::Label& label, const juce::String& text)
    {
        label.showEditor();
        label.getCurrentTextEditor()->setText (text, false);
        label.hideEditor (false);
    }
}

/** The window on the engine without threads, with the container of built-in objects
    (the model OSC objects off), the GUI factory and the look and feel. */
class SettingsWindowTest : public BuiltInsFixture
{
protected:
    SettingsWindowTest() { gui.setController (&controller); }

    ~SettingsWindowTest() override
    {
        if (window != nullptr)
            window->setLookAndFeel (nullptr);
    }

    SettingsWindow& open()
    {
        window = std::make_unique<SettingsWindow> (&controller, &gui);
        window->setLookAndFeel (&lookAndFeel);
        window->setBounds (0, 0, 1370, 690);
        return *window;
    }

    /** The window with its rows made. */
    SettingsWindow& openFilled()
    {
        open().handleUpdateNowIfNeeded();
        return *window;
    }

    template <typename Row>
    Row& row (const juce::String& name)
    {
        auto* found = dynamic_cast<Row*> (SettingsWindowRows::findRow (*window, name));

        if (found == nullptr)
            throw std::runtime_error (("no such row: " + name).toStdString());

        return *found;
    }

    int undoSteps() { return controller.getCommandManager().getUndoManager().getUndoDescriptions().size(); }
    void undo()     { controller.getCommandManager().undo(); drain(); }
    void redo()     { controller.getCommandManager().redo(); drain(); }

    /** Runs the message thread until the model OSC objects are there or gone, up to 5 s. */
    bool waitForModelOscObjects (bool present)
    {
        for (int i = 0; i < 5000 && (container->getModelOscAddress() != nullptr) != present; ++i)
        {
            juce::Thread::sleep (1);
            drain();
        }

        return (container->getModelOscAddress() != nullptr) == present;
    }

    GuiFactory gui;
    XandrelLookAndFeel lookAndFeel { &controller, &gui };
    std::unique_ptr<SettingsWindow> window;
};
