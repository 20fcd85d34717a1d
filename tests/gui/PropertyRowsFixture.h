#pragma once

#include "GuiTestSupport.h"

#include "GUI/GuiFactory.h"
#include "GUI/XandrelLookAndFeel.h"
#include "Model/TimelineLanes/GlobalTransport.h"
#include "Patterns/ScopedLockingValueSource.h"

/** Rows on the engine without threads, with the GUI factory and the look and feel; rows
    sit in a juce::PropertyPanel as the panels hold them. */
class PropertyRowsFixture : public CommandKeysFixture
{
protected:
    PropertyRowsFixture()           { gui.setController (&controller); }
    ~PropertyRowsFixture() override { panel.clear(); }

    /** The row in the panel (which owns it from then on), laid out at the width. */
    template <typename Row>
    Row& show (std::unique_ptr<Row> row, int width = 300)
    {
        auto* raw = row.release();
        panel.setLookAndFeel (&lookAndFeel);
        panel.addProperties ({ raw });
        panel.setBounds (0, 0, width, 400);
        return *raw;
    }

    GlobalTransport& transport() { return *model->getGlobalTransport(); }

    void undo() { controller.getCommandManager().undo(); drain(); }

    static juce::Value modelValue (const juce::var& v) { return ScopedLockingValueSource::makeValue (v); }

    GuiFactory gui;
    XandrelLookAndFeel lookAndFeel { &controller, &gui };
    juce::PropertyPanel panel;
};
