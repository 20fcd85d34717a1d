/*
 * Types a table of texts into thirteen numeric rows and checks what each row stores, shows, adds
 * to the undo history and warns about. A Target opens its row and gives the Value behind it; a
 * Typed holds the expected var per Kind, void for a refusal. Every round resets the Value, the
 * undo history and the console texts, opens the row afresh, types, drains the message queue and
 * compares. The model objects are made on first use and shared by the later rounds, so that reset
 * is what keeps one round from affecting the next.
 */
#include "PanelsFixture.h"

#include "GUI/Components/PropertyPanels/AddressPropertyPanel.h"
#include "GUI/Components/PropertyPanels/IndexPointPropertyPanel.h"
#include "GUI/Components/PropertyPanels/LocationPropertyPanel.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/LabelPropertyComponent.h"
#include "GUI/Components/PropertyPanels/RecorderTakePropertyPanel.h"
#include "GUI/Components/SettingsWindow/SettingsWindow.h"
#include "Model/Addresses/OSCQueryAddress.h"
#include "Model/Locations/OscLocation.h"
#include "Model/Locations/OscQueryLocation.h"
#include "Model/MappingEntities/IndexPoint.h"
#include "Model/MappingEntities/RecorderTake.h"
#include "Model/TypeTag.h"
#include "Model/TypeTagInstance.h"
#include "SettingsModel.h"

#include <limits>

namespace
{
    /** What a row takes: ports, counts, milliseconds (int64) and real numbers. */
    enum class Kind { port, count, milliseconds, real };

    // The type of the var counts as well as its number: milliseconds start as an int64 5, not an
    // int 5, because the test compares types too. None of these four values is among the stored
    // results in typedTexts, so an accepted text is always a real change.
    juce::var initialOf (Kind kind)
    {
        switch (kind)
        {
            case Kind::port:         return 1234;
            case Kind::count:        return 7;
            case Kind::milliseconds: return juce::int64 (5);
            case Kind::real:         return 0.25;
        }

        return {};
    }

    /** What each kind stores of a typed text; void: the text is refused. */
    struct Typed
    {
        const char* text;
        juce::var port, count, milliseconds, real;

        // Returns a reference into this entry, valid as long as the table is. The switch has no
        // default; the return after it is reached only by a value outside the enum.
        const juce::var& storedBy (Kind kind) const
        {
            switch (kind)
            {
                case Kind::port:         return port;
                case Kind::count:        return count;
                case Kind::milliseconds: return milliseconds;
                case Kind::real:         return real;
            }

            return port;
        }
    };

    // A default-constructed var is void, and isVoid() is how the test recognises a refusal.
    const juce::var refused;
    const auto int64Max = std::numeric_limits<juce::int64>::max();

    // The literal types are part of the expectation: 65535 is an int var, juce::int64 (65535) an
    // int64 var and 65535.0 a double var. Limits come in pairs: 65535 is the highest port and
    // 65536 is refused, 2147483647 is the highest count and 2147483648 is refused. The
    // whole-number kinds refuse 1e3 although it equals 1000, and all kinds refuse "12abc" rather
    // than read the 12. Blanks around a number, as in " 42 ", do no harm.
    const Typed typedTexts[] = {
        { "abc", refused, refused, refused, refused },
        { "", refused, refused, refused, refused },
        { "-1", refused, refused, refused, -1.0 },
        { "4.5", refused, refused, refused, 4.5 },
        { "1e3", refused, refused, refused, 1000.0 },
        { "99999999999", refused, refused, juce::int64 (99999999999), 99999999999.0 },
        { "99999999999999999999", refused, refused, refused, 99999999999999999999.0 },
        { "9223372036854775807", refused, refused, int64Max, 9223372036854775807.0 },
        { "1e999", refused, refused, refused, refused },          // beyond a double
        { "65535", 65535, 65535, juce::int64 (65535), 65535.0 },
        { "65536", refused, 65536, juce::int64 (65536), 65536.0 },
        { "2147483647", refused, 2147483647, juce::int64 (2147483647), 2147483647.0 },
        { "2147483648", refused, refused, juce::int64 (2147483648), 2147483648.0 },
        { " 42 ", 42, 42, juce::int64 (42), 42.0 },
        { "0", 0, 0, juce::int64 (0), 0.0 },
        { "1", 1, 1, juce::int64 (1), 1.0 },   // a weight stays a double
        { "0.5", refused, refused, refused, 0.5 },
        { "12abc", refused, refused, refused, refused },
        { "nan", refused, refused, refused, refused },
        { "inf", refused, refused, refused, refused },
    };

    class NumericRowsTest : public PanelsFixture
    {
    protected:
        // Users go before what they use: the panel and the window before the objects their rows
        // edit, the cell before the type-tag instances it was built on, and those before their
        // tags. This body runs before the base fixture is destroyed, so the controller and its
        // lock can still be used. The location is freed under the model lock.
        ~NumericRowsTest() override
        {
            shown.reset();
            settingsWindow.reset();
            take.reset();
            cell.reset();
            instances.clear();
            tags.clear();
            const juce::ScopedLock sl (controller.getModelLock());
            location.reset();
        }

        /** A numeric row of a panel or of the settings window, and the Value it edits. */
        struct Target
        {
            juce::String where;
            Kind kind;
            std::function<LabelPropertyComponent*()> open;
            std::function<juce::Value()> value;
        };

        // Assigning to shown destroys the previous panel together with its rows, so a row returned
        // by an earlier call must not be used after the next one. The cast gives null when the row
        // is of another class, which the test catches with ASSERT_NE.
        LabelPropertyComponent* inPanel (std::unique_ptr<QelPropertyPanel> panel, const juce::String& name)
        {
            shown = std::move (panel);
            shown->setLookAndFeel (&lookAndFeel);
            shown->setBounds (0, 0, 400, 1400);
            return dynamic_cast<LabelPropertyComponent*> (rowNamed (shown->getPropertyPanel(), name));
        }

        // Made once and then kept, because the row under test and the Value it is compared with
        // must belong to the same object.
        OscLocation& oscLocation()
        {
            if (location == nullptr)
                location = std::make_unique<OscLocation> ("/show", "127.0.0.1", 9000, 8000, false, "Desk", &controller,
                                                          false);

            return *location;
        }

        LabelPropertyComponent* locationRow (const juce::String& name)
        {
            auto panel = std::make_unique<LocationPropertyPanel> (&controller, &gui);
            panel->setLocation (&oscLocation());
            return inPanel (std::move (panel), name);
        }

        // The address comes from the fixture's addAddress(), so only a plain pointer is kept here
        // and the destructor does not free it.
        OSCQueryAddress& queryAddress()
        {
            if (query == nullptr)
                query = dynamic_cast<OSCQueryAddress*> (addAddress (Address::oscQueryAddress));

            return *query;
        }

        LabelPropertyComponent* queryRow (const juce::String& name)
        {
            auto panel = std::make_unique<AddressPropertyPanel> (&controller, &gui);
            panel->setAddress (&queryAddress());
            return inPanel (std::move (panel), name);
        }

        IndexPoint& matrixCell()
        {
            if (cell == nullptr)
            {
                // Growing the vectors moves the unique_ptrs but not the objects they own, so the
                // raw pointers handed to the instances and to the cell stay valid.
                for (int i = 0; i < 2; ++i)
                {
                    tags.push_back (std::make_unique<TypeTag> (0, "f", &controller));
                    tags.back()->setType ("f");
                    instances.push_back (std::make_unique<TypeTagInstance> (tags.back().get(), "f", &controller));
                }

                cell = std::make_unique<IndexPoint> (nullptr, instances[0].get(), nullptr, instances[1].get(), 0.0,
                                                     "Cell", &controller);
            }

            return *cell;
        }

        LabelPropertyComponent* cellRow()
        {
            auto panel = std::make_unique<IndexPointPropertyPanel> (&controller, &gui);
            panel->setIndexPoint (&matrixCell());
            return inPanel (std::move (panel), "Cell Value");
        }

        RecorderTake& recorderTake()
        {
            if (take == nullptr)
                take = std::make_unique<RecorderTake> ("Take 1", &controller, true);

            return *take;
        }

        LabelPropertyComponent* takeRow (const juce::String& name)
        {
            auto panel = std::make_unique<RecorderTakePropertyPanel> (&controller, &gui);
            panel->setRecorderTake (&recorderTake());
            return inPanel (std::move (panel), name);
        }

        // Builds a new window on each call, which destroys the one before it and its rows. The
        // name must match exactly, including the ": " at its end. Returns null when no section has
        // such a row, or when the row is not a LabelPropertyComponent.
        LabelPropertyComponent* settingsRow (const juce::String& name)
        {
            settingsWindow = std::make_unique<SettingsWindow> (&controller, &gui);
            settingsWindow->setLookAndFeel (&lookAndFeel);
            settingsWindow->setBounds (0, 0, 1370, 690);
            // Runs a pending update at once instead of waiting for the message loop, so that it is
            // done before the rows are searched.
            settingsWindow->handleUpdateNowIfNeeded();

            for (int s = 0; s < SettingsWindow::numSections; ++s)
                for (auto* row : rowsOf (settingsWindow->getPanel (static_cast<SettingsWindow::Section> (s))))
                    if (row->getName() == name)
                        return dynamic_cast<LabelPropertyComponent*> (row);

            return nullptr;
        }

        // Goes through the label's own editor, as a user's entry does. The false in setText()
        // sends no change message for the text; the false in hideEditor() keeps the editor's
        // contents instead of discarding them, and that is what enters the text.
        static void type (juce::Label& label, const juce::String& text)
        {
            label.showEditor();
            label.getCurrentTextEditor()->setText (text, false);
            label.hideEditor (false);
        }

        // Counted from the last clear() of the command manager, so after one typed text the result
        // is 0 or 1.
        int undoSteps() { return controller.getCommandManager().getUndoManager().getUndoDescriptions().size(); }

        std::unique_ptr<QelPropertyPanel> shown;
        std::unique_ptr<SettingsWindow> settingsWindow;
        std::unique_ptr<OscLocation> location;
        OSCQueryAddress* query = nullptr;
        std::vector<std::unique_ptr<TypeTag>> tags;
        std::vector<std::unique_ptr<TypeTagInstance>> instances;
        std::unique_ptr<IndexPoint> cell;
        std::unique_ptr<RecorderTake> take;
    };
}

TEST_F (NumericRowsTest, EveryNumericRowStoresItsTypeOrRefusesTheTextWithOneWarning)
{
    // Turns a SettingsModel getter into the function a Target needs. The inner lambda copies get,
    // since the parameter is gone by the time it runs. It returns a copy of the Value, but a
    // copied juce::Value refers to the same source, so assigning to it changes the setting itself.
    const auto setting = [this] (juce::Value& (SettingsModel::*get)())
    {
        return [this, get] { return (settings.*get)(); };
    };

    const Target targets[] = {
        { "location", Kind::port, [this] { return locationRow ("Outgoing Port"); },
          [this] { return oscLocation().getOutgoingPortValue(); } },
        { "location", Kind::port, [this] { return locationRow ("Incoming Port"); },
          [this] { return oscLocation().getIncomingPortValue(); } },
        { "OSCQuery address", Kind::port, [this] { return queryRow ("Out Query Port"); },
          [this] { return queryAddress().getQueryPortValue(); } },
        { "OSCQuery address", Kind::port, [this] { return queryRow ("Out OSC Port"); },
          [this] { return dynamic_cast<OscQueryLocation*> (queryAddress().getLocation())->getOutgoingPortValue(); } },
        { "OSCQuery address", Kind::port, [this] { return queryRow ("In OSC Port"); },
          [this] { return queryAddress().getIncomingPortValue(); } },
        { "index point", Kind::real, [this] { return cellRow(); },
          [this] { return matrixCell().getCellValue(); } },
        { "recorder take", Kind::milliseconds, [this] { return takeRow ("Start (ms)"); },
          [this] { return recorderTake().getStartValue(); } },
        { "recorder take", Kind::milliseconds, [this] { return takeRow ("Current (ms)"); },
          [this] { return recorderTake().getCurrentValue(); } },
        { "recorder take", Kind::milliseconds, [this] { return takeRow ("End (ms)"); },
          [this] { return recorderTake().getEndValue(); } },
        { "settings", Kind::count, [this] { return settingsRow ("Feedback Detect Threshold: "); },
          setting (&SettingsModel::getFeedbackThresholdValue) },
        { "settings", Kind::count, [this] { return settingsRow ("Feedback Detect Count: "); },
          setting (&SettingsModel::getFeedbackCountValue) },
        { "settings", Kind::port, [this] { return settingsRow ("Outgoing Model Events Port: "); },
          setting (&SettingsModel::getModelEventsPortValue) },
        { "settings", Kind::port, [this] { return settingsRow ("Incoming Model Events Port: "); },
          setting (&SettingsModel::getIncomingModelPortValue) },
    };

    for (const auto& target : targets)
    {
        for (const auto& typed : typedTexts)
        {
            auto value = target.value();
            const auto initial = initialOf (target.kind);
            {
                const juce::ScopedLock sl (controller.getModelLock());
                value = initial;
            }
            // The reset above may itself queue messages. They are handled before the undo history
            // and the console texts are emptied, so that nothing left from the reset is counted as
            // a result of the typing.
            drain();
            controller.getCommandManager().clear();
            owner.takeConsoleTexts();

            auto* row = target.open();
            ASSERT_NE (row, nullptr) << target.where;
            // Strips the colons and blanks at the end, as the warning names the row without them:
            // "Feedback Detect Count: " becomes "Feedback Detect Count".
            const auto rowName = row->getName().trimCharactersAtEnd (": ");
            SCOPED_TRACE ((target.where + " \"" + rowName + "\" typed \"" + typed.text + "\"").toStdString());
            ASSERT_EQ (row->getText(), initial.toString());

            type (row->getLabel(), typed.text);
            drain();

            // "65536" typed into a port row is void here, so expected stays the int 1234, with no
            // undo step and one warning. In a count row it is the int 65536, with one undo step
            // and no warning.
            const auto& stored = typed.storedBy (target.kind);
            const auto expected = stored.isVoid() ? initial : stored;
            // Only the row's own warnings: an OSCQuery address reports its connection attempts.
            juce::StringArray warnings;
            for (const auto& text : owner.takeConsoleTexts())
                if (text.contains (" takes "))
                    warnings.add (text);

            // Comparing two vars with == converts between number types, so an int 1 equals a
            // double 1.0. The type therefore needs a check of its own.
            EXPECT_TRUE (value.getValue().hasSameTypeAs (expected)) << value.getValue().toString();
            EXPECT_EQ (value.getValue(), expected);
            EXPECT_EQ (row->getText(), expected.toString());
            EXPECT_EQ (undoSteps(), stored.isVoid() || stored == initial ? 0 : 1);

            if (stored.isVoid())
            {
                ASSERT_EQ (warnings.size(), 1) << warnings.joinIntoString (" | ");
                EXPECT_TRUE (warnings[0].startsWith ("1 " + rowName + " takes ")) << warnings[0];
                // The typed text must appear unchanged between quotes; for the empty text this
                // looks for two quotes side by side.
                EXPECT_TRUE (warnings[0].contains ("\"" + juce::String (typed.text) + "\"")) << warnings[0];
            }
            else
            {
                EXPECT_TRUE (warnings.isEmpty()) << warnings.joinIntoString (" | ");
            }
        }
    }
}
