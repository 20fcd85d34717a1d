/*
 * Draws every row in one panel twice, side by side, and writes the pair as an image to be judged
 * by eye. ShowcasePanel builds its rows in the constructor, bound partly to its own values and
 * partly to the transport's, and hands them to the inherited propertyPanel. The test writes the
 * transport's values first, then builds two panels that differ only in their time format. Both are
 * laid out on a Backdrop, the queue is drained and pending widget updates are flushed before the
 * image is taken.
 */
#include "PropertyRowsFixture.h"

#include "GUI/Components/PropertyPanels/PropertyComponents/BoolUndoablePropertyComponent.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/FragmentPropertyComponent.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/IDPropertyComponent.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/IntegerTextPropertyComponent.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/MultiBoolPropertyComponent.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/NonEditablePropertyComponent.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/NumberPropertyComponent.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/ScriptPropertyComponent.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/SingleNumberPropertyComponent.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/TextUndoablePropertyComponent.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/TitlePropertyComponent.h"
#include "GUI/Components/CommonComponents/XandrelIconButton.h"
#include "GUI/Components/PropertyPanels/QelPropertyPanel.h"

namespace
{
    /** One row of every kind, the time and tempo rows in the time format given. */
    class ShowcasePanel : public QelPropertyPanel
    {
    public:
        // The value members declared further down are already constructed when this body runs, so
        // the rows can bind to them here.
        ShowcasePanel (Controller* c, GuiFactory* g, GlobalTransport& transport, int timeFormat)
            : QelPropertyPanel (c, g)
        {
            // Row heights are fractions of this integer, rounded down: a cell of 25 would give a
            // title of 12 and a description of 37.
            const int cell = getCellSize();
            juce::Array<juce::PropertyComponent*> rows;
            // The generic parameter lets unique_ptrs of different row types through. After
            // release() the array holds bare pointers, so nothing owns the rows until
            // addProperties takes them at the end.
            auto add = [&] (auto row, int height) { row->setPreferredHeight (height); rows.add (row.release()); };

            add (std::make_unique<TitlePropertyComponent> (timeFormat == 1 ? "Clock Time" : "Musical Time", c, g, 0xff3f3f3f), cell / 2);
            add (std::make_unique<IDPropertyComponent> (transport.getIDValue(), "Name", 0, c, &transport), cell);
            add (std::make_unique<FragmentPropertyComponent> (part, "Address Part", 0, c), cell);
            add (createTextRow ("Description", cell * 3 / 2, &transport, transport.getDescriptionValue(), true), cell * 3 / 2);
            add (std::make_unique<NonEditablePropertyComponent> (path, "Path", 200, 0, c, &transport), cell);
            add (std::make_unique<BoolUndoablePropertyComponent> (flag, "Follow", "Scroll", c), cell);
            add (std::make_unique<IntegerTextPropertyComponent> (port, "Port", 0, IntegerTextPropertyComponent::maximumPort, c), cell);
            add (std::make_unique<ScriptPropertyComponent> (script, "Expression", 0, c, &transport, 1), cell * 2);
            // Names and values are matched by position, so the array must hold one value for each
            // name; the mutes row below follows the same rule.
            add (std::make_unique<NumberPropertyComponent> (position, "Position", juce::StringArray { "X", "Y" },
                                                            juce::Array<int> { 2, 3 }, c), cell);
            add (std::make_unique<SingleNumberPropertyComponent> (priority, "Priority", "Priority", c, 3, 1, 200), cell);
            add (std::make_unique<MultiBoolPropertyComponent> (mutes, "Mute", juce::StringArray { "Input", "Output" }, c), cell);
            add (g->createMusicalTimePropertyComponent (timeFormat, transport.getLoopEndValue(), "End"), cell);
            add (g->createTempoPropertyComponent (timeFormat), cell);
            propertyPanel.addProperties (rows);
        }

        juce::Value part { juce::var ("synth") }, path { juce::var ("/Model/Transport") }, flag { juce::var (true) },
                    port { juce::var (8000) }, script { juce::var ("result = messages[0] * 2;") },
                    priority { juce::var (100) };
        juce::Array<juce::Value> position { juce::Value (juce::var (0.25)), juce::Value (juce::var (7)) };
        juce::Array<juce::Value> mutes { juce::Value (juce::var (false)), juce::Value (juce::var (true)) };
    };

    /** The window behind the panels, as the shell's windows draw it. */
    struct Backdrop : juce::Component
    {
        void paint (juce::Graphics& g) override
        {
            g.setColour (juce::Colour (0xff191919));
            g.fillRoundedRectangle (getLocalBounds().toFloat(), 2.0f);
        }
    };

    class PropertyRowsScreenshotTest : public PropertyRowsFixture {};
}

TEST_F (PropertyRowsScreenshotTest, EveryRowInBothTimeFormats)
{
    // As milliseconds this is 3600000 + 120000 + 3000 + 4, that is 1 h 2 min 3 s 4 ms, so each
    // clock field shows a different digit other than zero.
    transport().getLoopEndValue() = juce::int64 (3723004);
    transport().getDescriptionValue() = juce::String ("The show's transport");
    Backdrop both;
    // Format 1 gives the clock title and any other number the musical one. Both panels read the
    // same transport, so they show the same loop end.
    ShowcasePanel clock (&controller, &gui, transport(), 1), musical (&controller, &gui, transport(), 2);
    both.setLookAndFeel (&lookAndFeel);
    both.addAndMakeVisible (clock);
    both.addAndMakeVisible (musical);
    // The width is 350 + 20 + 350; the backdrop shows through the gap of 20.
    both.setBounds (0, 0, 720, 880);
    clock.setBounds (0, 0, 350, 880);
    musical.setBounds (370, 0, 350, 880);
    drain();

    // Has to follow drain(): a value delivered by the queue can leave a widget with an update
    // still pending, and the image would show the old text.
    updateWidgets (both);

    EXPECT_FALSE (clock.getUpButton().isVisible());
    writeScreenshot (both, "property-rows");
    both.setLookAndFeel (nullptr);
}
