#pragma once

#include "SceneTreesFixture.h"
#include "PickerDialogSupport.h"

#include "GUI/Components/MappingEntitiesWindow/MappingEntitiesPanel.h"
#include "GUI/Components/MappingEntitiesWindow/RecorderWindow/RecorderWindow.h"
#include "GUI/Components/MappingEntitiesWindow/RecorderWindow/TakeItem.h"
#include "GUI/Components/MappingEntitiesWindow/RecorderWindow/TakeItemComponent.h"
#include "GUI/Components/MappingEntitiesWindow/RecorderWindow/TakeItemRoot.h"
#include "Model/MappingEntities/Recorder.h"
#include "Operations/Commands/AddME.h"
#include "Operations/Commands/CommandManager.h"

#include <memory>
#include <vector>

/** A recorder made as the user makes it, two locations, takes filled as a recording
    fills them, and the recorder's window on its own or inside the editor host. */
class RecorderWindowFixture : public SceneTreesFixture
{
protected:
    RecorderWindowFixture()
    {
        {
            const juce::ScopedLock modelLock (controller.getModelLock());
            container->createBuiltInObjects();
        }

        osc = addLocation (Location::osc);
        midi = addLocation (Location::midi);
        recorder = addRecorder();
    }

    ~RecorderWindowFixture() override
    {
        windows.clear();
        host.reset();
        pickerDialogClosed();   // a dismissed dialog is deleted in a later message: let it run

        for (auto* r : recorders)
            r->stopPlayback();

        drain();
        commands().clear();
    }

    /** Runs the queues until no hop is left: a hop's work may cause the next one (a
        selection makes a take current, which the window then shows). */
    void drain()
    {
        for (int i = 0; i < 10; ++i)
        {
            SceneTreesFixture::drain();

            if (controller.getGuiQueueSize() == 0)
                return;
        }
    }

    Recorder* addRecorder()
    {
        auto add = std::make_unique<AddME> (&controller, MappingEntity::recorderKind);
        auto* made = dynamic_cast<Recorder*> (add->getEntity());
        const juce::ScopedLock modelLock (controller.getModelLock());
        commands().commit();
        commands().perform (std::move (add));
        commands().commit();
        recorders.push_back (made);
        return made;
    }

    /** A take as a recording leaves it: the start marker, one message every step ms from
        the locations in turn, and the end marker at the duration. */
    RecorderTake* addTake (Recorder& r, const juce::String& name, juce::int64 durationMs, int messages,
                           std::vector<Location*> from = {})
    {
        auto* take = new RecorderTake (name, &controller, true);
        const juce::ScopedLock modelLock (controller.getModelLock());
        r.addTake (take);
        const auto step = messages > 0 ? durationMs / (messages + 1) : durationMs;
        append (*take, "/QEL/Start", 0, nullptr);

        for (int i = 0; i < messages; ++i)
            append (*take, "/fader", step * (i + 1), from.empty() ? nullptr : from[(size_t) i % from.size()]);

        append (*take, "/QEL/End", durationMs, nullptr);
        take->getEndValue() = juce::var (durationMs);
        return take;
    }

    void append (RecorderTake& take, const juce::String& pattern, juce::int64 time, Location* from)
    {
        auto& table = take.getAddressTable();
        table.addIfNotAlreadyThere (pattern);
        auto* message = new RecorderMessage ("msg", &controller);
        message->setMessage ("i", { (int) time }, 0, time, table.indexOf (pattern), from);
        take.addMessage (message);

        if (from != nullptr && ! take.hasLocation (from))
            take.addLocation (from);
    }

    RecorderWindow& makeWindow (Recorder* r = nullptr, int width = 900, int height = 500)
    {
        windows.push_back (std::make_unique<RecorderWindow> (&controller, &gui, r != nullptr ? r : recorder));
        auto& w = *windows.back();
        w.setLookAndFeel (&lookAndFeel);
        w.setSize (width, height);
        drain();
        settle (w.getTakeTree());
        return w;
    }

    RecorderTake* currentTake (Recorder& r)
    {
        const juce::ScopedLock modelLock (controller.getModelLock());
        return r.getCurrentTake();
    }

    /** Selects a take's row as a click does, and lets the window follow. */
    void selectRow (RecorderWindow& w, RecorderTake* take)
    {
        auto* row = w.findRow (take);
        ASSERT_NE (row, nullptr);
        row->setSelected (true, true);
        drain();
        settle (w.getTakeTree());
    }

    CommandManager& commands() { return controller.getCommandManager(); }

    RecordingDialogs dialogs;
    Location *osc = nullptr, *midi = nullptr;
    Recorder* recorder = nullptr;
    std::vector<Recorder*> recorders;
    std::vector<std::unique_ptr<RecorderWindow>> windows;
    std::unique_ptr<MappingEntitiesPanel> host;
};
