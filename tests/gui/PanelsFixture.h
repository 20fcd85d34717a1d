#pragma once

#include "PropertyRowsFixture.h"

#include "GUI/Components/PickerComponents/PickerDialog.h"
#include "Model/Address.h"
#include "Model/ZombieContainer.h"
#include "Operations/Commands/AddAddress.h"
#include "Platform/Sacn/SacnOfflineNetwork.h"
#include "support/MessageLoop.h"
#include "support/RecordingSacnTransport.h"

#include <functional>
#include <memory>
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

    /** The panel painted over the shell's background, as build/screenshots/<name>.png. */
    static void writePanelScreenshot (juce::Component& panel, const juce::String& name)
    {
        updateWidgets (panel);
        juce::Image image (juce::Image::ARGB, panel.getWidth(), panel.getHeight(), true);
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0xff191919));
        panel.paintEntireComponent (g, true);
        writeScreenshotImage (image, name);
    }

    /** Paints the panel into an image, as the window would, without a desktop window. */
    static void paintHeadless (juce::Component& panel)
    {
        juce::Image image (juce::Image::ARGB, panel.getWidth(), panel.getHeight(), true);
        juce::Graphics g (image);
        panel.paintEntireComponent (g, true);
    }

    /** Runs the queues until every visible row of the tree has its component. */
    void settle (juce::TreeView& tree)
    {
        MessageLoop::pumpUntil ([&]
        {
            drain();

            for (int i = 0; i < tree.getNumRowsInTree(); ++i)
                if (auto* wrapper = tree.getItemComponent (tree.getItemOnRow (i)); wrapper == nullptr
                                                                                    || wrapper->getNumChildComponents() == 0)
                    return false;

            return controller.getGuiQueueSize() == 0;
        });
    }

    /** The rows of a panel, in order. */
    static juce::Array<juce::PropertyComponent*> rowsOf (juce::PropertyPanel& rows)
    {
        juce::Array<juce::PropertyComponent*> found;
        std::function<void (juce::Component&)> visit = [&] (juce::Component& c)
        {
            for (auto* child : c.getChildren())
            {
                if (auto* row = dynamic_cast<juce::PropertyComponent*> (child))
                    found.add (row);
                else
                    visit (*child);
            }
        };

        if (auto* content = rows.getViewport().getViewedComponent())
            visit (*content);

        return found;
    }

    static juce::StringArray rowNamesOf (juce::PropertyPanel& rows)
    {
        juce::StringArray names;

        for (auto* row : rowsOf (rows))
            names.add (row->getName());

        return names;
    }

    static juce::PropertyComponent* rowNamed (juce::PropertyPanel& rows, const juce::String& name, int skip = 0)
    {
        for (auto* row : rowsOf (rows))
            if (row->getName() == name && skip-- == 0)
                return row;

        return nullptr;
    }

    // DMX roots send into a recorder, never onto the machine's network.
    RecordingSacnTransport sent;
    std::unique_ptr<SacnOfflineNetwork> network = std::make_unique<SacnOfflineNetwork> (sent);
    std::unique_ptr<ZombieContainer> container;
    std::vector<std::unique_ptr<AddAddress>> added;
};

/** Records each dialog a row opens, then shows it without a modal loop, and the code each
    dialog ends with (once the message loop has run). A waiting caller (modalLoop) gets
    the code the dialog ends with while whileWaiting acts on it, else 0. */
struct RecordingDialogs : PickerDialog::Launcher
{
    void launch (juce::DialogWindow::LaunchOptions& options, PickerDialog::Style style,
                 PickerDialog::Completion onClose) override
    {
        titles.add (options.dialogTitle);
        styles.push_back (style);
        backgrounds.add (options.dialogBackgroundColour);
        escapeCloses.push_back (options.escapeKeyTriggersCloseButton);
        auto* dialog = options.launchAsync();
        auto ended = std::make_shared<bool> (false);
        juce::ModalComponentManager::getInstance()->attachCallback (dialog, juce::ModalCallbackFunction::create (
            [codes = results, ended, onClose] (int code)
            {
                codes->push_back (code);
                *ended = true;

                if (onClose != nullptr)
                    onClose (code);
            }));

        if (style == PickerDialog::Style::modalLoop && whileWaiting != nullptr)
        {
            whileWaiting (*dialog);
            MessageLoop::pumpUntil ([ended] { return *ended; }, 2000);
        }
    }

    /** The codes the dialogs ended with, in order. */
    const std::vector<int>& resultCodes() const { return *results; }

    /** Opens a picker the caller keeps, as a row does; its dialog once shown. */
    static juce::DialogWindow* openKept (const juce::String& title, juce::Component& picker)
    {
        PickerDialog::open (title, picker);
        MessageLoop::pumpUntil ([] { return juce::Component::getCurrentlyModalComponent() != nullptr; }, 2000);
        return dynamic_cast<juce::DialogWindow*> (juce::Component::getCurrentlyModalComponent());
    }

    /** Pumps until the count of dialogs has ended; false when they do not. */
    bool waitUntilEnded (size_t count) const
    {
        return MessageLoop::pumpUntil ([this, count] { return results->size() >= count; }, 2000);
    }

    juce::StringArray titles;
    std::vector<PickerDialog::Style> styles;
    juce::Array<juce::Colour> backgrounds;
    std::vector<bool> escapeCloses;
    std::function<void (juce::DialogWindow&)> whileWaiting;
    std::shared_ptr<std::vector<int>> results = std::make_shared<std::vector<int>>();
    PickerDialog::ScopedLauncher scope { *this };
};
