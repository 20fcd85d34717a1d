/*
 * Tests the gui factory in its two roles: handing out icons read from a zip archive, and making
 * view context objects from a type name. The icon tests cover when the archive is read, that each
 * caller gets a separate drawing, and what a missing or broken entry gives. The view context
 * object tests go from creation by name, through XML and listener calls, to a whole model written
 * and read back with the factory as creator. Both suites are aliases of one fixture, which
 * supplies the controller, the factory and the owner whose console entries are counted.
 */
#include "GuiFixture.h"

#include "GUI/Components/CommonComponents/ControllerComponents/AI_TV_VCO.h"
#include "GUI/Components/CommonComponents/ControllerComponents/CTVA_VCO.h"
#include "GUI/Components/TimelineWindow/TL_TVA_VCO.h"
#include "Model/Node.h"
#include "Operations/ReadModel.h"
#include "Operations/WriteModel.h"
#include "support/TestViewContextObject.h"

#include <BinaryData.h>

namespace
{
using GuiFactoryIcons = GuiFixture;

// Builds a zip in memory with the entries in the order given, which the broken archive test relies
// on when it compares the icon names. Passing the result to a GuiFactory replaces the embedded
// archive.
juce::MemoryBlock archiveOf (const std::vector<std::pair<const char*, juce::String>>& entries)
{
    juce::ZipFile::Builder builder;
    // The builder takes ownership of each stream and reads it only in writeToStream, so the stream
    // is told to keep its own copy of the text. The byte count leaves out the terminating null.
    for (const auto& [name, text] : entries)
        builder.addEntry (new juce::MemoryInputStream (text.toRawUTF8(), text.getNumBytesAsUTF8(), true), 9, name,
                          juce::Time::getCurrentTime());

    juce::MemoryOutputStream out;
    builder.writeToStream (out, nullptr);
    return out.getMemoryBlock();
}

// A missing shape gives the default transparent colour instead of a crash. Two missing shapes
// would therefore compare equal, so a caller should also check against a known colour.
juce::Colour fillOf (juce::DrawableShape* shape)
{
    return shape != nullptr ? shape->getFill().colour : juce::Colour();
}

// Counts entries, not occurrences: an entry that holds the text twice still adds one.
int countConsoleLinesContaining (const TestOwner& owner, const juce::String& text)
{
    int n = 0;
    for (auto& entry : owner.consoleEntries)
        n += entry->message.contains (text) ? 1 : 0;
    return n;
}
} // namespace

TEST_F (GuiFactoryIcons, FirstRequestLoadsTheFortyEntriesInArchiveOrderOnce)
{
    GuiFactory gui; // the fixture's look and feel has asked its own already
    // Asking for the names does not load anything. The list stays empty until the first getIcon.
    EXPECT_TRUE (gui.getIconNames().isEmpty());
    EXPECT_EQ (gui.getNumArchiveReads(), 0);

    ASSERT_NE (gui.getIcon ("PlusIcon.svg"), nullptr);
    ASSERT_NE (gui.getIcon ("MinusIcon.svg"), nullptr);
    EXPECT_EQ (gui.getNumArchiveReads(), 1);

    // Reads the embedded archive independently of the factory, to get the expected order. The zip
    // refers to the stream, so the stream has to be declared first and outlive it.
    juce::MemoryInputStream stream (BinaryData::Icons_zip, (size_t) BinaryData::Icons_zipSize, false);
    juce::ZipFile zip (stream);
    juce::StringArray archiveOrder;
    for (int i = 0; i < zip.getNumEntries(); ++i)
        archiveOrder.add (zip.getEntry (i)->filename);

    EXPECT_EQ (gui.getIconNames().size(), 40);
    EXPECT_EQ (gui.getIconNames(), archiveOrder);

    // An archive with nothing in it is read once too.
    GuiFactory bare (juce::MemoryBlock {});
    // Neither request can find anything, yet the read count stays at 1: having no icons is not
    // taken to mean that the archive is still unread.
    bare.getIcon ("PlusIcon.svg");
    bare.getIcon ("PlusIcon.svg");
    EXPECT_EQ (bare.getNumArchiveReads(), 1);
}

TEST_F (GuiFactoryIcons, EveryEntryComesBackAsItsOwnDrawing)
{
    // The comma operator runs getIcon first and drops its result. That call loads the archive,
    // without which getIconNames would return an empty list and the loop would check nothing.
    const auto names = (gui.getIcon ("PlusIcon.svg"), gui.getIconNames());
    for (const auto& name : names)
    {
        const auto icon = gui.getIcon (name);
        ASSERT_NE (icon, nullptr) << name;
        EXPECT_FALSE (icon->getDrawableBounds().isEmpty()) << name;
    }
    EXPECT_TRUE (owner.consoleEntries.empty());
}

TEST_F (GuiFactoryIcons, ARecolouredCopyLeavesTheNextCopyAlone)
{
    auto first = gui.getIcon ("LiveButtonWedgeNormal.svg");
    auto* shape = gui.findShape (first.get(), "Shape");
    ASSERT_NE (shape, nullptr);
    const auto original = fillOf (shape);
    // Changes the first drawing before the second is requested. If both shared one shape, the
    // second would come back blue.
    shape->setFill (juce::Colours::blue);

    auto second = gui.getIcon ("LiveButtonWedgeNormal.svg");
    EXPECT_EQ (fillOf (gui.findShape (second.get(), "Shape")), original);
    EXPECT_EQ (original, juce::Colour (0xffdc401a));
}

// The program never asks for a name the archive lacks, but a caller that did would use
// the result at once: it gets an empty drawing, and the console hears of it once.
TEST_F (GuiFactoryIcons, NamesMatchExactlyAndAMissOrABrokenEntryGivesAnEmptyDrawing)
{
    struct Case { const char* name; bool found; };
    for (const auto& c : { Case { "FIlePanelTopLeftCorner.svg", true }, Case { "FilePanelTopLeftCorner.svg", false },
                           Case { "fIlePanelTopLeftCorner.svg", false }, Case { "NoSuchIcon.svg", false },
                           Case { "", false } })
    {
        SCOPED_TRACE (c.name);
        const auto icon = gui.getIcon (c.name);
        ASSERT_NE (icon, nullptr);
        EXPECT_EQ (! icon->getDrawableBounds().isEmpty(), c.found);
        EXPECT_EQ (gui.findShape (icon.get(), "shape") != nullptr, c.found);
    }

    // A second request for a name that already missed in the loop. The count of 1 below shows that
    // the report is made once for the name, not once for each request.
    gui.getIcon ("NoSuchIcon.svg");
    drain();
    EXPECT_EQ (countConsoleLinesContaining (owner, "\"NoSuchIcon.svg\""), 1);
    EXPECT_EQ (countConsoleLinesContaining (owner, "\"FIlePanelTopLeftCorner.svg\""), 0);

    GuiFactory broken (archiveOf ({ { "Good.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
                                                  "<rect id=\"Shape\" width=\"10\" height=\"10\" fill=\"#ff0000\"/></svg>" },
                                    { "Broken.svg", "not a drawing" } }));
    // The drawing is a temporary that lives to the end of this statement, so the shape pointer may
    // be compared with null here but not kept.
    EXPECT_NE (broken.findShape (broken.getIcon ("Good.svg").get(), "Shape"), nullptr);
    EXPECT_EQ (broken.getIconNames(), juce::StringArray ("Good.svg", "Broken.svg"));
    const auto empty = broken.getIcon ("Broken.svg");
    ASSERT_NE (empty, nullptr);
    EXPECT_NE (dynamic_cast<juce::DrawableComposite*> (empty.get()), nullptr);
    EXPECT_EQ (empty->getNumChildComponents(), 0);
}

TEST_F (GuiFactoryIcons, FindShapeTakesTheFirstShapeOfTheNameAndNeverAGroup)
{
    auto cells = gui.getIcon ("MultipleCellIcon.svg");
    auto* middle = gui.findShape (cells.get(), "cell5");
    ASSERT_NE (middle, nullptr);
    EXPECT_EQ (middle->getName(), "cell5");
    // The centre of cell5 matches the centre of the whole icon, which shows that the shape found
    // is the middle one and not merely one with the right name.
    EXPECT_EQ (middle->getDrawableBounds().getCentre(), cells->getDrawableBounds().getCentre());

    // An empty name, a different case and a null drawing each give null.
    EXPECT_EQ (gui.findShape (cells.get(), ""), nullptr);
    EXPECT_EQ (gui.findShape (cells.get(), "Cell5"), nullptr);
    EXPECT_EQ (gui.findShape (nullptr, "cell5"), nullptr);

    auto wedge = gui.getIcon ("ButtonWedgeExportText.svg");
    EXPECT_EQ (gui.findShape (wedge.get(), "Shape"), nullptr);

    // A group carrying the name is walked into, not matched; the first shape wins.
    juce::DrawableComposite root;
    // Builds a root that holds a group and then a path, with another path inside the group, all
    // three named Shape. The search goes depth first, so the inner path comes before the later
    // one, although the later one sits nearer the root.
    auto* group = new juce::DrawableComposite();
    group->setName ("Shape");
    root.addAndMakeVisible (group);
    auto* inner = new juce::DrawablePath();
    inner->setName ("Shape");
    group->addAndMakeVisible (inner);
    auto* later = new juce::DrawablePath();
    later->setName ("Shape");
    root.addAndMakeVisible (later);

    EXPECT_EQ (gui.findShape (&root, "Shape"), inner);

    int visited = 0;
    // The visitor returns false to stop the walk. The first shape makes visited 1, and 1 < 1 is
    // false, so the second shape is never reached and the walk itself returns false.
    EXPECT_FALSE (GuiFactory::visitDrawableTree ([&] (juce::DrawableShape&) { return ++visited < 1; }, &root));
    EXPECT_EQ (visited, 1);

    // A deleted component removes itself from its parent. Deleting the inner path before its
    // group, and all three before root goes out of scope, leaves no parent with a pointer to a
    // deleted child.
    delete later;
    delete inner;
    delete group;
}

TEST_F (GuiFactoryIcons, LogoIsTheEmbeddedPictureDecodedOnce)
{
    auto& logo = gui.getLogoImage();
    EXPECT_EQ (logo.getWidth(), 448);
    EXPECT_EQ (logo.getHeight(), 232);
    // Compares the shared pixel data, not the pixels: the same object twice means that the picture
    // was not decoded again.
    EXPECT_EQ (gui.getLogoImage().getPixelData(), logo.getPixelData());
}

//==============================================================================
using ViewContextObjects = GuiFixture;

TEST_F (ViewContextObjects, FactoryMakesEachKnownTypeWithItsKeyAndNothingElse)
{
    struct Case { const char* type; bool known; };
    // Type names match exactly, so the lower case form is unknown. The base class name and the
    // empty string give null as well.
    for (const auto& c : { Case { "CTVA_VCO", true }, Case { "AI_TV_VCO", true }, Case { "TL_TVA_VCO", true },
                           Case { "ctva_vco", false }, Case { "edittreevco", false }, Case { "ViewContextObject", false },
                           Case { "", false } })
    {
        SCOPED_TRACE (c.type);
        const auto vco = gui.createViewContextObject (c.type, "key_" + juce::String (c.type));
        ASSERT_EQ (vco != nullptr, c.known);
        if (vco == nullptr)
            continue;
        EXPECT_EQ (vco->getTypeName(), c.type);
        EXPECT_EQ (vco->getID(), "key_" + juce::String (c.type));
        EXPECT_EQ (vco->getController(), &controller);
    }

    // The type name is only text, so the casts confirm that the real class was made.
    EXPECT_NE (dynamic_cast<CTVA_VCO*> (gui.createViewContextObject ("CTVA_VCO", "k").get()), nullptr);
    EXPECT_NE (dynamic_cast<AI_TV_VCO*> (gui.createViewContextObject ("AI_TV_VCO", "k").get()), nullptr);
    EXPECT_NE (dynamic_cast<TL_TVA_VCO*> (gui.createViewContextObject ("TL_TVA_VCO", "k").get()), nullptr);
}

TEST_F (ViewContextObjects, EachWritesItsElementAndReadsMissingAttributesAsItsDefaults)
{
    struct Case { const char* type; const char* written; const char* sparse; };
    const Case cases[] {
        { "CTVA_VCO", "<CTVA_VCO V=\"1\" ID=\"k\" ScrollPosition=\"0\" Visible=\"1\" SelectedValue=\"1\"/>", "<CTVA_VCO ID=\"r\"/>" },
        { "AI_TV_VCO", "<AI_TV_VCO V=\"1\" ID=\"k\"/>", "<AI_TV_VCO ID=\"r\" Height=\"3\"/>" },
        { "TL_TVA_VCO", "<TL_TVA_VCO V=\"1\" ID=\"k\" ScrollPosition=\"0\" Visible=\"1\"/>", "<TL_TVA_VCO ID=\"r\"/>" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.type);
        auto fresh = gui.createViewContextObject (c.type, "k");
        // With no element passed in, writeToXml makes a new one that the caller has to delete.
        // With one passed in, it returns that same pointer, which must not be owned a second time.
        std::unique_ptr<juce::XmlElement> element (fresh->writeToXml (nullptr));
        EXPECT_EQ (element->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()), c.written);

        // Given an element, it writes into it and adds no version.
        juce::XmlElement given ("Given");
        EXPECT_EQ (fresh->writeToXml (&given), &given);
        EXPECT_FALSE (given.hasAttribute ("V"));
        EXPECT_EQ (given.getStringAttribute ("ID"), "k");

        // Starts with a different ID, so that finding r afterwards proves it came from the
        // element. Writing the object again must give the fresh text with only the ID changed,
        // which shows that absent attributes end up at their defaults and that the extra Height of
        // AI_TV_VCO leaves no trace.
        auto read = gui.createViewContextObject (c.type, "other");
        read->readFromXml (juce::parseXML (c.sparse).get());
        EXPECT_EQ (read->getID(), "r");
        std::unique_ptr<juce::XmlElement> reread (read->writeToXml (nullptr));
        EXPECT_EQ (reread->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()),
                   juce::String (c.written).replace ("ID=\"k\"", "ID=\"r\""));
    }

    CTVA_VCO strip ("s", &controller);
    EXPECT_EQ (strip.getHeight(), 25);
    // Each value differs from the default written above (0, 1 and 1), so an attribute that was not
    // read would show.
    strip.readFromXml (juce::parseXML ("<CTVA_VCO ID=\"s\" ScrollPosition=\"7\" Visible=\"0\" SelectedValue=\"0\"/>").get());
    EXPECT_EQ (strip.getScrollPosition(), 7);
    EXPECT_FALSE (strip.isVisible());
    EXPECT_EQ (strip.getSelectedValue(), 0);

    TL_TVA_VCO lane ("l", &controller);
    // Set before reading, to show that readFromXml leaves the row height alone.
    lane.setRowHeight (90);
    lane.readFromXml (juce::parseXML ("<TL_TVA_VCO ID=\"l\" ScrollPosition=\"4\" Visible=\"0\"/>").get());
    EXPECT_EQ (lane.getScrollPosition(), 4);
    EXPECT_FALSE (lane.isVisible());
    EXPECT_EQ (lane.getRowHeight(), 90); // not part of the file

    AI_TV_VCO row ("a", &controller);
    EXPECT_EQ (row.getHeight(), 150);
}

TEST_F (ViewContextObjects, ListenersHearWhatTheirStateSays)
{
    struct Strip : CTVA_VCO::Listener
    {
        void heightChanged (CTVA_VCO&) override     { ++heights; }
        void visibilityChanged (CTVA_VCO&) override { ++visibilities; }
        int heights = 0, visibilities = 0;
    } strip;
    CTVA_VCO ctva ("c", &controller);
    ctva.addListener (&strip);
    // Added twice on purpose: the single height change below is still counted once.
    ctva.addListener (&strip);
    // 25 is already the height, so this call tells no one; only the change to 40 does. Visibility
    // differs: both setVisible calls notify although the strip starts visible, hence a count of 2.
    // The scroll position reaches neither callback.
    ctva.setHeight (25);
    ctva.setHeight (40);
    ctva.setVisible (true);
    ctva.setVisible (true);
    ctva.setScrollPosition (3);
    EXPECT_EQ (strip.heights, 1);
    EXPECT_EQ (strip.visibilities, 2);
    ctva.removeListener (&strip);
    ctva.setHeight (41);
    EXPECT_EQ (strip.heights, 1);

    struct Row : AI_TV_VCO::Listener
    {
        void heightChanged() override { ++heights; }
        void layoutChanged() override { ++layouts; }
        int heights = 0, layouts = 0;
    } row;
    AI_TV_VCO ai ("a", &controller);
    ai.addListener (&row);
    // 150 is the height it starts with, yet both calls notify. Unlike CTVA_VCO, this type does not
    // filter out unchanged heights.
    ai.setHeight (150);
    ai.setHeight (150);
    ai.notifyLayoutChanged();
    EXPECT_EQ (row.heights, 2);
    EXPECT_EQ (row.layouts, 1);

    // A listener that removes another during a notification: the other is not called.
    struct Lane : TL_TVA_VCO::Listener
    {
        // Removes the other listener while the list is still being walked, before its turn has
        // come.
        void rowHeightChanged() override { ++heights; if (other != nullptr) vco->removeListener (other); }
        void visibilityChanged() override { ++visibilities; }
        TL_TVA_VCO* vco = nullptr;
        Lane* other = nullptr;
        int heights = 0, visibilities = 0;
    } first, second;
    TL_TVA_VCO tl ("t", &controller);
    first.vco = &tl;
    first.other = &second;
    tl.addListener (&second); // the list calls the latest added first
    tl.addListener (&first);
    // 66 is the starting row height, so this call is silent and the change to 70 is the only one
    // heard. The first lane then takes the second off the list, which leaves the counts at 1 and
    // 0.
    tl.setRowHeight (66);
    tl.setRowHeight (70);
    tl.makeVisible();
    EXPECT_EQ (first.heights, 1);
    EXPECT_EQ (second.heights, 0);
    EXPECT_EQ (first.visibilities, 1);
    EXPECT_TRUE (tl.isVisible());
}

// A project read with the factory as its creator gets the real classes back, with their
// state; a type the factory does not know is skipped.
TEST_F (ViewContextObjects, AProjectReadWithTheFactoryGetsTheRealObjectsBack)
{
    auto* synth = new NodeRoot ("Synth", Node::continuous, 3, &controller, true);
    model->insertNodeRoot (synth, -1);

    auto strip = std::make_unique<CTVA_VCO> ("strip", &controller);
    // The three values set here differ from the defaults, so finding them after the round trip
    // shows that they were stored and read, not simply recreated.
    strip->setScrollPosition (12);
    strip->setVisible (false);
    strip->setSelectedValue (0);
    synth->setVCO ("strip", std::move (strip));
    synth->setVCO ("row", std::make_unique<AI_TV_VCO> ("row", &controller));
    auto lane = std::make_unique<TL_TVA_VCO> ("lane", &controller);
    // Not written to the document, so the lane read back has the default of 66 instead of 99.
    lane->setRowHeight (99);
    synth->setVCO ("lane", std::move (lane));
    synth->setVCO ("tree", std::make_unique<TestViewContextObject> ("tree", &controller, false));

    WriteModel writer (&controller);
    auto document = writer.createModelDocument (*model);
    ASSERT_NE (document, nullptr);

    // The factory is passed in as the creator, which is how the reader gets from a type name in
    // the document to a real class.
    ReadModel reader (&controller, &gui);
    auto read = reader.readModelDocument (*document, "round trip");
    drain();
    ASSERT_NE (read, nullptr);

    auto* readSynth = dynamic_cast<NodeRoot*> (Comp::findComponentByPath (read.get(), "/QEL/Nodes/Synth"));
    ASSERT_NE (readSynth, nullptr);

    auto* readStrip = dynamic_cast<CTVA_VCO*> (readSynth->getVCO ("strip"));
    ASSERT_NE (readStrip, nullptr);
    EXPECT_EQ (readStrip->getScrollPosition(), 12);
    EXPECT_FALSE (readStrip->isVisible());
    EXPECT_EQ (readStrip->getSelectedValue(), 0);
    EXPECT_EQ (readStrip->getID(), "strip");

    EXPECT_NE (dynamic_cast<AI_TV_VCO*> (readSynth->getVCO ("row")), nullptr);
    auto* readLane = dynamic_cast<TL_TVA_VCO*> (readSynth->getVCO ("lane"));
    ASSERT_NE (readLane, nullptr);
    EXPECT_EQ (readLane->getRowHeight(), 66);
}
