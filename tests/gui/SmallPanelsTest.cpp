/*
 * Builds property panels for model objects and checks which rows they offer, how high some rows
 * are and when they become enabled. A test makes the model object, gives it to a panel and passes
 * the panel to show, which keeps it as the current one; rows and row then read that panel. Edits
 * that reach the panel through the message loop are visible only after drain. Panels and cells
 * hold plain pointers to model objects, so the order of destruction matters throughout.
 */
#include "PanelsFixture.h"

#include "GUI/Components/PropertyPanels/ExpanderBucketPropertyPanel.h"
#include "GUI/Components/PropertyPanels/IndexPointPropertyPanel.h"
#include "GUI/Components/PropertyPanels/LocationPropertyPanel.h"
#include "GUI/Components/PropertyPanels/MappingEntityPropertyPanel.h"
#include "GUI/Components/PropertyPanels/PresetPropertyPanel.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/BoolUndoablePropertyComponent.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/IntegerTextPropertyComponent.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/LabelPropertyComponent.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/RealTextPropertyComponent.h"
#include "Model/Locations/MidiLocation.h"
#include "Model/Locations/OscLocation.h"
#include "Model/MappingEntities/ControllerME.h"
#include "Model/MappingEntities/ExpanderBucket.h"
#include "Model/MappingEntities/ExpanderME.h"
#include "Model/MappingEntities/GroupController.h"
#include "Model/MappingEntities/IndexPoint.h"
#include "Model/MappingEntities/MatrixME.h"
#include "Model/MappingEntities/Recorder.h"
#include "Model/MappingEntities/RouterME.h"
#include "Model/Node.h"
#include "Model/Presets/GlobalPreset.h"
#include "Model/TypeTag.h"
#include "Model/TypeTagInstance.h"

namespace
{
    // The height unit of the rows, in pixels: an "R.C. Address" row takes two, and the 425 used
    // for the script row below is eight and a half.
    constexpr int cell = 50;

    class SmallPanelsTest : public PanelsFixture
    {
    protected:
        // Takes ownership of the panel and destroys the one shown before, so a reference returned
        // by an earlier call is no longer valid. The object may be set before or after this call.
        // The cast back is sound because shown has just been given a Panel.
        template <typename Panel>
        Panel& show (std::unique_ptr<Panel> panel, int height = 800)
        {
            shown = std::move (panel);
            shown->setLookAndFeel (&lookAndFeel);
            shown->setBounds (0, 0, 400, height);
            return static_cast<Panel&> (*shown);
        }

        // Both lookups read the current panel and need an earlier show, since shown is null until
        // then.
        juce::StringArray rows() { return rowNamesOf (shown->getPropertyPanel()); }
        juce::PropertyComponent* row (const juce::String& name) { return rowNamed (shown->getPropertyPanel(), name); }

        /** A cell joining a tag of one type to a tag of another. */
        IndexPoint* cellOf (const juce::String& sourceType, const juce::String& destinationType)
        {
            // Makes a tag and an instance that points to it. The vectors own both through
            // unique_ptr, so the returned pointer stays valid when the vectors grow.
            auto tag = [this] (const juce::String& type)
            {
                tags.push_back (std::make_unique<TypeTag> (0, type, &controller));
                tags.back()->setType (type);
                instances.push_back (std::make_unique<TypeTagInstance> (tags.back().get(), type, &controller));
                return instances.back().get();
            };

            auto* source = tag (sourceType);
            auto* destination = tag (destinationType);
            cells.push_back (std::make_unique<IndexPoint> (nullptr, source, nullptr, destination, 0, "Cell", &controller));
            return cells.back().get();
        }

        // Sets the cell before the panel is shown, so the rows are there when it gets its size.
        IndexPointPropertyPanel& showCell (IndexPoint* ip, int height = 800)
        {
            auto panel = std::make_unique<IndexPointPropertyPanel> (&controller, &gui);
            panel->setIndexPoint (ip);
            return show (std::move (panel), height);
        }

        // Goes from user to used: the panel points to a cell, a cell to its instances, an instance
        // to its tag. Clearing the tags first would leave the others with dangling pointers while
        // they are being destroyed.
        ~SmallPanelsTest() override
        {
            shown.reset();
            cells.clear();
            instances.clear();
            tags.clear();
        }

        // Declared from the bottom up, so the members' own reverse destruction follows the same
        // order as the destructor. A new member that points to one of these belongs after it.
        std::vector<std::unique_ptr<TypeTag>> tags;
        std::vector<std::unique_ptr<TypeTagInstance>> instances;
        std::vector<std::unique_ptr<IndexPoint>> cells;
        std::unique_ptr<QelPropertyPanel> shown;
    };
}

TEST_F (SmallPanelsTest, LocationRowsByKind)
{
    auto osc = std::make_unique<OscLocation> ("/show", "127.0.0.1", 9000, 8000, false, "Desk", &controller, false);
    auto midi = std::make_unique<MidiLocation> ("/midi", "Keys", &controller);

    struct Case
    {
        Location* location;
        juce::StringArray rows;
    };

    // The OSC location has eight rows and the MIDI one four; the network rows and "Bundles" make
    // the difference.
    const Case cases[] = {
        { osc.get(), { "Location", "Name", "Root OSC", "Outgoing IP", "Outgoing Port", "Incoming Port", "Bundles",
                       "Description" } },
        { midi.get(), { "Location", "Name", "Root OSC", "Description" } },
    };

    for (const auto& c : cases)
    {
        auto panel = std::make_unique<LocationPropertyPanel> (&controller, &gui);
        panel->setLocation (c.location);
        show (std::move (panel));
        EXPECT_EQ (rows(), c.rows);
        paintHeadless (*shown);
    }

    // The other order from the loop above: the panel is shown empty and gets its location
    // afterwards, so setLocation has to fill a panel that already has its size.
    show (std::make_unique<LocationPropertyPanel> (&controller, &gui));
    dynamic_cast<LocationPropertyPanel&> (*shown).setLocation (osc.get());
    EXPECT_NE (dynamic_cast<IntegerTextPropertyComponent*> (row ("Outgoing Port")), nullptr) << "ports are checked";
    EXPECT_NE (dynamic_cast<IntegerTextPropertyComponent*> (row ("Incoming Port")), nullptr);

    {
        // The location is deleted under the model lock, and the lock is released before drain lets
        // the panel react.
        const juce::ScopedLock sl (controller.getModelLock());
        osc.reset();
    }
    drain();
    EXPECT_EQ (rows().size(), 8) << "a deleted location keeps the rows";
    // Deletion alone leaves all eight rows standing; only this explicit refresh finds the location
    // gone and empties the panel.
    dynamic_cast<LocationPropertyPanel&> (*shown).refreshProperties();
    EXPECT_TRUE (rows().isEmpty());
}

TEST_F (SmallPanelsTest, EveryMappingEntityIsAControllerAndEveryPresetAState)
{
    std::vector<std::unique_ptr<MappingEntity>> entities;
    entities.push_back (std::make_unique<ControllerME> ("A", &controller, true));
    entities.push_back (std::make_unique<ExpanderME> ("B", &controller, true));
    entities.push_back (std::make_unique<GroupController> ("C", &controller, true));
    entities.push_back (std::make_unique<MatrixME> ("D", &controller, true));
    entities.push_back (std::make_unique<RouterME> ("E", &controller, true));
    entities.push_back (std::make_unique<Recorder> ("F", &controller, true));

    // All six kinds must give the same four rows, headed "Controller" whatever the class; the
    // entity's name in the message tells which one failed.
    for (auto& entity : entities)
    {
        auto panel = std::make_unique<MappingEntityPropertyPanel> (&controller, &gui);
        panel->setMappingEntity (entity.get());
        show (std::move (panel));
        EXPECT_EQ (rows(), juce::StringArray ({ "Controller", "Name", "R.C. Address", "Description" }))
            << entity->getName();
        EXPECT_EQ (row ("R.C. Address")->getPreferredHeight(), 2 * cell);
    }

    // The panel still shows the last entity, so it has to go before the entities do.
    shown.reset();
    entities.clear();
    auto* state = new GlobalPreset ("Show", &controller, true);
    controller.addPreset (state, -1);
    auto panel = std::make_unique<PresetPropertyPanel> (&controller, &gui);
    panel->setPreset (state);
    show (std::move (panel));
    EXPECT_EQ (rows(), juce::StringArray ({ "State", "Name", "R.C. Address", "Description" }));
}

TEST_F (SmallPanelsTest, ABucketEditsTheAddressPartOfItsNode)
{
    std::unique_ptr<Node> bucketNode; // a tuple's node owns it once the bucket is added; this one, after the bucket
    auto bucket = std::make_unique<ExpanderBucket> ("Low", &controller, true);
    ASSERT_NE (bucket->getNode(), nullptr);
    // Taken over only after the null check. As bucketNode is declared before bucket, it is
    // destroyed after it, and the bucket never outlives its node.
    bucketNode.reset (bucket->getNode());
    auto panel = std::make_unique<ExpanderBucketPropertyPanel> (&controller, &gui);
    panel->setExpanderBucket (bucket.get());
    show (std::move (panel));
    EXPECT_EQ (rows(), juce::StringArray ({ "Expander Bucket", "Name", "A.P.", "Description" }));
    // The bucket is a local and dies at the end of this body, before the fixture's destructor
    // would release the panel.
    shown.reset();
}

TEST_F (SmallPanelsTest, ACellShowsItsValueOnlyForAPairThatConverts)
{
    struct Case
    {
        const char* source;
        const char* destination;
        bool cellValue;
    };

    const Case cases[] = {
        { "f", "f", true },    // numbers
        { "i", "f", true },
        { "s", "s", true },    // the same kind of text
        { "s", "f", false },   // code 7
        { "B", "i", false },
        { "?", "f", false },   // unknown: code 1
    };

    for (const auto& c : cases)
    {
        showCell (cellOf (c.source, c.destination));
        // The two lists differ only in "Cell Value", which comes right after the name when the
        // pair converts.
        const auto expected = c.cellValue ? juce::StringArray { "Matrix Cell", "Name:", "Cell Value", "Use Expression",
                                                                "Expression", "R.C. Address", "Description" }
                                          : juce::StringArray { "Matrix Cell", "Name:", "Use Expression", "Expression",
                                                                "R.C. Address", "Description" };
        EXPECT_EQ (rows(), expected) << c.source << " to " << c.destination;

        if (c.cellValue)
            EXPECT_NE (dynamic_cast<RealTextPropertyComponent*> (row ("Cell Value")), nullptr) << "a weight is real";
    }
}

TEST_F (SmallPanelsTest, ACellsScriptRowFillsThePanelButForEightAndAHalfCellsAndNeverLessThanOne)
{
    struct Case
    {
        int panelHeight, expressionHeight;
    };

    // The expected height is the larger of 50 and the panel's height less 425. So 601 gives 176,
    // while 451 gives 26 and is raised to 50; at 200 the difference is negative and 50 still
    // holds.
    const Case cases[] = {
        { 1000, 1000 - 425 },
        { 601, 601 - 425 },
        { 451, cell },   // 26 left
        { 425, cell },   // nothing left
        { 200, cell },   // lower than the other rows
    };

    // "s" to "f" does not convert, so the 425 is checked for the shorter list, without a "Cell
    // Value" row.
    auto& panel = showCell (cellOf ("s", "f"));

    for (const auto& c : cases)
    {
        // The same panel is resized each time, so the height has to be worked out again on every
        // resize, not just when the rows are built.
        panel.setSize (400, c.panelHeight);
        ASSERT_NE (panel.getExpressionRow(), nullptr);
        EXPECT_EQ (panel.getExpressionRow()->getPreferredHeight(), c.expressionHeight) << "panel " << c.panelHeight;
        paintHeadless (panel);
    }
}

TEST_F (SmallPanelsTest, ACellsScriptRowFollowsUseExpressionAfterALoopTurn)
{
    auto* ip = cellOf ("f", "f");
    auto& panel = showCell (ip);
    EXPECT_FALSE (panel.getExpressionRow()->isEnabled());

    // Goes through the row, as a user's click would, and not straight to the cell's value, so that
    // there is a step to undo below.
    dynamic_cast<BoolUndoablePropertyComponent&> (*row ("Use Expression")).setState (true);
    EXPECT_FALSE (panel.getExpressionRow()->isEnabled()) << "not before the hop";
    drain();
    EXPECT_TRUE (static_cast<bool> (ip->getUseExpressionValue().getValue()));
    EXPECT_TRUE (panel.getExpressionRow()->isEnabled());

    // Taking the step back must disable the script row too: it follows the value, not just the
    // click.
    undo();
    EXPECT_FALSE (panel.getExpressionRow()->isEnabled());
}

// Has no expectations; it only writes pictures of two filled panels.
TEST_F (SmallPanelsTest, Screenshots)
{
    auto osc = std::make_unique<OscLocation> ("/show", "127.0.0.1", 9000, 8000, true, "Desk", &controller, false);
    auto location = std::make_unique<LocationPropertyPanel> (&controller, &gui);
    location->setLocation (osc.get());
    show (std::move (location), 500);
    drain();
    writePanelScreenshot (*shown, "location-panel-osc");

    auto* ip = cellOf ("f", "f");
    // Written before the panel exists, so it opens with the expression in use and the weight
    // already in place.
    ip->getUseExpressionValue() = true;
    ip->getCellValue() = 0.75;
    showCell (ip, 700);
    // Lets waiting updates reach the rows before the picture is taken.
    drain();
    writePanelScreenshot (*shown, "index-point-panel");
    shown.reset();
}
