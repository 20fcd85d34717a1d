#pragma once

#include "GuiTestSupport.h"

#include "GUI/Components/CommonComponents/ValueComponent.h"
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

    /** Brings every value widget under parent up to date now, as before painting. */
    static void updateWidgets (juce::Component& parent)
    {
        for (auto* child : parent.getChildren())
        {
            if (auto* field = dynamic_cast<ValueComponent*> (child))
                field->handleUpdateNowIfNeeded();

            updateWidgets (*child);
        }
    }

    static juce::Value modelValue (const juce::var& v) { return ScopedLockingValueSource::makeValue (v); }

    GuiFactory gui;
    XandrelLookAndFeel lookAndFeel { &controller, &gui };
    juce::PropertyPanel panel;
};
