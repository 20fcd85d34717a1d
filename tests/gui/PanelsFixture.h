#pragma once

#include "PropertyRowsFixture.h"

#include "GUI/Components/PickerComponents/PickerDialog.h"
#include "Model/Address.h"
#include "Model/ZombieContainer.h"
#include "Operations/Commands/AddAddress.h"

#include <vector>

/** Rows and panels on the engine with the MIDI message table and addresses made as the
    user makes them. */
class PanelsFixture : public PropertyRowsFixture
{
protected:
    PanelsFixture()
    {
        container = std::make_unique<ZombieContainer> ("ZombieContainer", &controller);
        factory.setZombieContainer (container.get());
    }

    ~PanelsFixture() override
    {
        panel.clear();
        {
            const juce::ScopedLock sl (controller.getModelLock());
            model.reset();
        }
        controller.getCommandManager().clear();
        added.clear();
        factory.setZombieContainer (nullptr);
    }

    /** A new address as the user adds it, with what it needs, in the model: 1 an OSC
        root, 2 MIDI, 3 internal, 5 OSCQuery, 6 a DMX root. */
    Address* addAddress (int kind)
    {
        added.push_back (std::make_unique<AddAddress> (&controller, kind));
        {
            const juce::ScopedLock sl (controller.getModelLock());
            added.back()->perform();
        }
        return added.back()->getAddress();
    }

    std::unique_ptr<ZombieContainer> container;
    std::vector<std::unique_ptr<AddAddress>> added;
};

/** Records each dialog a row opens, then shows it without a modal loop. */
struct RecordingDialogs : PickerDialog::Launcher
{
    void launch (juce::DialogWindow::LaunchOptions& options, PickerDialog::Style style) override
    {
        titles.add (options.dialogTitle);
        styles.push_back (style);
        backgrounds.add (options.dialogBackgroundColour);
        escapeCloses.push_back (options.escapeKeyTriggersCloseButton);
        options.launchAsync();
    }

    juce::StringArray titles;
    std::vector<PickerDialog::Style> styles;
    juce::Array<juce::Colour> backgrounds;
    std::vector<bool> escapeCloses;
    PickerDialog::ScopedLauncher scope { *this };
};
