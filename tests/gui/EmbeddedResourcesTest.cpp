/*
 * Compares the embedded icon archive with a fixed table and decodes the logo. The suite setup
 * parses every archive entry once into two parallel static lists, names and drawables, and the
 * icon tests look their drawables up there by name. Walking a drawable tree answers questions
 * about named shapes, while the compression methods come straight from the archive's bytes.
 */
#include "EmbeddedResourceBytes.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <map>

// The icon archive and the logo as the program embeds them: names, layout of the archive,
// and what the program looks up inside each icon.
namespace
{
struct IconFacts
{
    const char* name;
    float width, height;
    std::vector<const char*> shapeNames; // each must name a shape, not a group
};

// The order of the rows is part of the check, since it must equal the order of entries in the
// archive. Names are matched with case, so "shape" and "Shape" are different. An empty name list
// means that no name is checked for that icon, not that it has none.
const std::vector<IconFacts>& iconTable()
{
    static const std::vector<IconFacts> table {
        { "ButtonWedgeExportText.svg", 150, 48, {} },
        { "ButtonWedgeExportTextHalf.svg", 123, 24, {} },
        { "ContinuousIcon.svg", 50, 7, {} },
        { "ControllerIcon.svg", 48, 48, {} },
        { "ControllerIconOff.svg", 48, 48, {} },
        { "DisContinuousIcon.svg", 50, 7, {} },
        { "ExpanderIcon.svg", 48, 48, {} },
        { "ExpanderIconOff.svg", 48, 48, {} },
        { "EyeIcon.svg", 48, 48, {} },
        { "EyeIconStrikethrough.svg", 48, 48, {} },
        { "FIlePanelTopLeftCorner.svg", 210, 100, { "shape" } },
        { "GroupIcon.svg", 48, 48, {} },
        { "GroupIconOff.svg", 48, 48, {} },
        { "LiveButtonWedgeNormal.svg", 150, 48, { "Shape" } },
        { "LiveButtonWedgeNormalHalf.svg", 123, 24, { "Shape" } },
        { "LockGuiButtonNormal.svg", 150, 48, { "Shape" } },
        { "LockGuiButtonNormalHalf.svg", 123, 24, { "Shape" } },
        { "LoopIcon.svg", 48, 48, {} },
        { "LoopPointsIconOff.svg", 1920, 1080, {} },
        { "LoopPointsIconOn.svg", 1920, 1080, {} },
        { "MatrixIcon.svg", 48, 48, {} },
        { "MatrixIconOff.svg", 48, 48, {} },
        { "MessagesButtonNormal.svg", 150, 48, { "Shape" } },
        { "MessagesButtonNormalHalf.svg", 123, 24, { "Shape" } },
        { "MinusIcon.svg", 48, 48, {} },
        { "MonitorButtonNormal.svg", 123, 48, { "Shape" } },
        { "MultipleCellIcon.svg", 48, 48, { "cell1", "cell2", "cell3", "cell4", "cell5", "cell6", "cell7", "cell8", "cell9" } },
        { "NameBehaviourIcon.svg", 50, 7, {} },
        { "NodeButtonNormal.svg", 123, 48, { "Shape" } },
        { "PlayRecIcon.svg", 1920, 1080, {} },
        { "PlayRecIconOff.svg", 1920, 1080, {} },
        { "PlusIcon.svg", 48, 48, {} },
        { "PropertyPanelItemBackground.svg", 241.874f, 49, {} },
        { "RouterIcon.svg", 48, 48, {} },
        { "RouterIconOff.svg", 48, 48, {} },
        { "SceneButtonNormal.svg", 123, 48, { "Shape" } },
        { "SettingsButtonNormal.svg", 123, 48, { "Shape" } },
        { "TitleTopRightDecorationLive.svg", 74.964f, 19.973f, { "COCK" } },
        { "ZoomInIcon.svg", 48, 48, {} },
        { "ZoomOutIcon.svg", 48, 48, {} },
    };
    return table;
}

// Every drawable of a tree, depth-first, the root first.
void collect (juce::Drawable& drawable, std::vector<juce::Drawable*>& out)
{
    // The parent goes in before its children, so a search through the list meets outer drawables
    // first. Child components that are not drawables are left out together with whatever they
    // contain.
    out.push_back (&drawable);
    for (auto* child : drawable.getChildren())
        if (auto* d = dynamic_cast<juce::Drawable*> (child))
            collect (*d, out);
}

// Returns groups as well as shapes, which is what lets a test notice a name that sits on a group.
std::vector<juce::Drawable*> drawablesNamed (juce::Drawable& root, const juce::String& name)
{
    std::vector<juce::Drawable*> all, named;
    collect (root, all);
    for (auto* d : all)
        if (d->getName() == name)
            named.push_back (d);
    return named;
}

// The first match that is a shape, in depth-first order; a group with the same name is passed
// over. Null if there is none.
juce::DrawableShape* shapeNamed (juce::Drawable& root, const juce::String& name)
{
    for (auto* d : drawablesNamed (root, name))
        if (auto* shape = dynamic_cast<juce::DrawableShape*> (d))
            return shape;
    return nullptr;
}

// Zip fields are little-endian and may start at odd offsets, so they are read from a byte
// position. Neither reader checks bounds; the caller must know that the bytes are there.
uint16_t read16 (const juce::MemoryBlock& b, size_t at) { return (uint16_t) juce::ByteOrder::littleEndianShort (static_cast<const char*> (b.getData()) + at); }
uint32_t read32 (const juce::MemoryBlock& b, size_t at) { return juce::ByteOrder::littleEndianInt (static_cast<const char*> (b.getData()) + at); }

// The compression method of each entry, read from the archive's central directory
// (juce::ZipFile does not tell it).
std::map<juce::String, int> compressionMethods (const juce::MemoryBlock& zip)
{
    std::map<juce::String, int> methods;
    // With fewer than 22 bytes this unsigned subtraction wraps round to a huge number. The size
    // test on the next line comes before the read, so the wrapped value is not used as an offset.
    const auto end = zip.getSize() - 22; // end record; the archive carries no comment
    if (zip.getSize() < 22 || read32 (zip, end) != 0x06054b50)
        return methods;

    const int count = read16 (zip, end + 10);
    size_t at = read32 (zip, end + 16);
    // Stops early when a 46-byte entry header would not fit or lacks its signature. The map then
    // holds fewer names than the table, and the test's size check reports it.
    for (int i = 0; i < count && at + 46 <= zip.getSize() && read32 (zip, at) == 0x02014b50; ++i)
    {
        // An entry is its 46-byte header followed by name, extra field and comment, and their
        // three lengths give the step to the next one. "EyeIcon.svg" has 11 characters, so without
        // extra field and comment the next entry starts 57 bytes further on.
        const auto nameLength = read16 (zip, at + 28);
        const juce::String name (static_cast<const char*> (zip.getData()) + at + 46, nameLength);
        // A name that occurs twice overwrites its first entry, which also makes the map too small
        // for the size check.
        methods[name] = read16 (zip, at + 10);
        at += 46u + nameLength + read16 (zip, at + 30) + read16 (zip, at + 32);
    }
    return methods;
}

class EmbeddedIcons : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The false means the stream reads the bytes in place. They live in a function-level
        // static, so they outlast both the stream and the zip reader that refers to it.
        juce::MemoryInputStream stream (qel::test::iconArchiveBytes(), false);
        juce::ZipFile zip (stream);
        for (int i = 0; i < zip.getNumEntries(); ++i)
        {
            const auto* entry = zip.getEntry (i);
            names.add (entry->filename);
            std::unique_ptr<juce::InputStream> in (zip.createStreamForEntry (i));
            // An entry that cannot be opened still adds a null, so icons[i] keeps belonging to
            // names[i].
            icons.push_back (in != nullptr ? juce::Drawable::createFromImageDataStream (*in) : nullptr);
        }
    }

    static void TearDownTestSuite()
    {
        icons.clear();
        names.clear();
    }

    // Null stands for two cases, a name not in the archive and an entry that did not parse.
    static juce::Drawable* icon (const juce::String& name)
    {
        const auto index = names.indexOf (name);
        return index >= 0 ? icons[(size_t) index].get() : nullptr;
    }

    static inline juce::StringArray names;
    static inline std::vector<std::unique_ptr<juce::Drawable>> icons;
};

TEST_F (EmbeddedIcons, ArchiveHoldsTheFortyEntriesInOrderAtTheTopLevelDeflated)
{
    juce::StringArray expected;
    for (const auto& facts : iconTable())
        expected.add (facts.name);

    EXPECT_EQ (names, expected);

    // The map sorts by name, so it says nothing about order; the comparison of the string arrays
    // above covers that.
    const auto methods = compressionMethods (qel::test::iconArchiveBytes());
    ASSERT_EQ (methods.size(), expected.size());
    for (const auto& [name, method] : methods)
    {
        // Method 8 is deflate in the zip format; 0 would be a stored entry.
        EXPECT_EQ (method, 8) << name << " is not deflated";
        EXPECT_FALSE (name.containsAnyOf ("/\\")) << name << " is not at the top level";
    }
}

TEST_F (EmbeddedIcons, EveryEntryParsesAtItsSizeWithItsNamesOnShapes)
{
    for (const auto& facts : iconTable())
    {
        SCOPED_TRACE (facts.name);
        auto* drawable = icon (facts.name);
        ASSERT_NE (drawable, nullptr);

        auto* composite = dynamic_cast<juce::DrawableComposite*> (drawable);
        ASSERT_NE (composite, nullptr);
        const auto area = composite->getContentArea();
        EXPECT_FLOAT_EQ (area.getWidth(), facts.width);
        EXPECT_FLOAT_EQ (area.getHeight(), facts.height);

        for (const auto* shapeName : facts.shapeNames)
        {
            // One matching shape is not enough: a group of the same name beside it would pass
            // here, so the loop below rejects that as well.
            EXPECT_NE (shapeNamed (*drawable, shapeName), nullptr) << shapeName;
            for (auto* named : drawablesNamed (*drawable, shapeName))
                EXPECT_EQ (dynamic_cast<juce::DrawableComposite*> (named), nullptr) << shapeName << " sits on a group";
        }
    }
}

TEST_F (EmbeddedIcons, FileWedgeHasNoShapeToRecolour)
{
    auto* wedge = icon ("ButtonWedgeExportText.svg");
    ASSERT_NE (wedge, nullptr);
    EXPECT_TRUE (drawablesNamed (*wedge, "Shape").empty());

    // The drawables show just the names that survive parsing, compared with case. Reading the SVG
    // text covers the word anywhere in the file, in any case.
    juce::MemoryInputStream stream (qel::test::iconArchiveBytes(), false);
    juce::ZipFile zip (stream);
    std::unique_ptr<juce::InputStream> in (zip.createStreamForEntry (zip.getIndexOfFileName ("ButtonWedgeExportText.svg")));
    ASSERT_NE (in, nullptr);
    EXPECT_FALSE (in->readEntireStreamAsString().containsIgnoreCase ("shape"));
}

TEST_F (EmbeddedIcons, CellsRunRowByRowFromTheTopEachFromRightToLeft)
{
    auto* cells = icon ("MultipleCellIcon.svg");
    ASSERT_NE (cells, nullptr);

    // A missing cell is given a point far outside the icon, so the comparisons below fail with a
    // row number instead of the test reading through a null pointer.
    auto centre = [cells] (int n)
    {
        auto* shape = shapeNamed (*cells, "cell" + juce::String (n));
        return shape != nullptr ? shape->getDrawableBounds().getCentre() : juce::Point<float> (-1000, -1000);
    };

    for (int row = 0; row < 3; ++row)
    {
        // Row 0 reads 3, 2, 1 from left to right and row 1 reads 6, 5, 4. For row 1, 3 * row - 2
        // is 1, so cell 4 must lie straight below cell 1.
        const auto right = centre (3 * row + 1), middle = centre (3 * row + 2), left = centre (3 * row + 3);
        EXPECT_GT (right.x, middle.x) << "row " << row;
        EXPECT_GT (middle.x, left.x) << "row " << row;
        EXPECT_FLOAT_EQ (right.y, middle.y);
        EXPECT_FLOAT_EQ (middle.y, left.y);
        if (row > 0)
        {
            EXPECT_GT (right.y, centre (3 * row - 2).y) << "row " << row;
            EXPECT_FLOAT_EQ (right.x, centre (3 * row - 2).x);
        }
    }

    // cell5 is the middle square of the icon.
    EXPECT_EQ (centre (5), cells->getDrawableBounds().getCentre());
}

TEST (EmbeddedLogo, DecodesTo448By232)
{
    const auto& bytes = qel::test::logoBytes();
    const auto logo = juce::ImageFileFormat::loadFrom (bytes.getData(), bytes.getSize());
    ASSERT_TRUE (logo.isValid());
    EXPECT_EQ (logo.getWidth(), 448);
    EXPECT_EQ (logo.getHeight(), 232);
    EXPECT_TRUE (logo.hasAlphaChannel());
    // An alpha channel may exist and still be opaque throughout; a clear corner pixel shows that
    // it is used.
    EXPECT_EQ (logo.getPixelAt (0, 0).getAlpha(), 0);
}
} // namespace
