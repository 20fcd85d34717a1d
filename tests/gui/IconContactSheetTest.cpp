/*
 * Loads every icon of the embedded archive, paints them as a grid below a mock-up of the top row
 * and file panel, and saves the sheet as a PNG. The test loads the list once and lends it to the
 * drawing helpers, which look icons up by file name and recolour copies, so the grid still shows
 * each icon in its own colours. All helpers paint on one graphics context, where later shapes
 * cover earlier ones, so the order of the calls shapes the picture.
 */
#include "EmbeddedResourceBytes.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

// Draws every icon of the archive at a few sizes on the program's dark and grey grounds,
// the top buttons and the file panel as the main window places them, into
// screenshots/icons.png, for a person to look at.
namespace
{
const juce::Colour sheetColour (0xff000000), darkTile (0xff1a1a1a), greyTile (0xff757575);
constexpr int sizes[] { 16, 32, 64 };
constexpr int nameWidth = 230, gap = 8, rowHeight = 64 + gap, rowsPerColumn = 20;
constexpr int cell = 50, tree = 200;

struct Icon
{
    juce::String name;
    // Null when the entry could not be opened or parsed. The icon stays in the list all the same,
    // so that the test can name it when it fails.
    std::unique_ptr<juce::Drawable> drawable;
};

std::vector<Icon> loadIcons()
{
    std::vector<Icon> icons;
    // The false means the stream reads the bytes in place, without a copy. The zip file in turn
    // reads through the stream, so the stream is declared first and outlives it.
    juce::MemoryInputStream stream (qel::test::iconArchiveBytes(), false);
    juce::ZipFile zip (stream);
    for (int i = 0; i < zip.getNumEntries(); ++i)
    {
        std::unique_ptr<juce::InputStream> in (zip.createStreamForEntry (i));
        icons.push_back ({ zip.getEntry (i)->filename, in != nullptr ? juce::Drawable::createFromImageDataStream (*in) : nullptr });
    }
    return icons;
}

// The reference points into the list and holds as long as the list does. Names must match exactly,
// case included; an icon that did not load counts as missing, and the exception then fails the
// test.
juce::Drawable& find (std::vector<Icon>& icons, const juce::String& name)
{
    for (auto& icon : icons)
        if (icon.name == name && icon.drawable != nullptr)
            return *icon.drawable;
    throw std::runtime_error (("no icon " + name).toStdString());
}

// Changes the drawable it is given, through all its levels, so callers pass a copy. The shape name
// is case-sensitive: the buttons use "Shape", the panel corner "shape".
void recolour (juce::Drawable& root, const juce::String& shapeName, juce::Colour colour)
{
    if (auto* shape = dynamic_cast<juce::DrawableShape*> (&root); shape != nullptr && root.getName() == shapeName)
        shape->setFill (colour);
    for (auto* child : root.getChildren())
        if (auto* d = dynamic_cast<juce::Drawable*> (child))
            recolour (*d, shapeName, colour);
}

// The widths are rounded one by one, as drawTile does, so that ground and icons agree: 8 + (51 +
// 8) + (102 + 8) + (205 + 8) = 390.
int tileWidth()
{
    int width = gap;
    for (auto size : sizes)
        width += juce::roundToInt (size * 3.2f) + gap;
    return width;
}

void drawTile (juce::Graphics& g, const juce::Drawable& icon, juce::Colour ground, int x, int y)
{
    g.setColour (ground);
    g.fillRect (x, y, tileWidth(), rowHeight - 2);
    x += gap;
    for (auto size : sizes)
    {
        const auto width = juce::roundToInt (size * 3.2f);
        // A box 3.2 times as wide as high gives wide icons room at full height; a still wider one
        // shrinks to the width. The box is centred in the 70 pixels of the ground: size 16 starts
        // 27 below y, size 64 starts 3 below.
        const juce::Rectangle<float> box ((float) x, (float) (y + (rowHeight - 2 - size) / 2), (float) width, (float) size);
        icon.drawWithin (g, box, juce::RectanglePlacement::centred, 1.0f);
        x += width + gap;
    }
}

// The top row with the default cell and tree sizes: each icon drawn unscaled at its
// button's place, one pixel in, clipped to the button, its "Shape" in the button's colour.
// Over the file panel only the File button shows.
void drawTopRow (juce::Graphics& g, std::vector<Icon>& icons, int y, bool fileButtonOnly)
{
    struct Button { const char* icon; juce::uint32 colour; int x, width; };
    // The order is the paint order. The first button covers x 1 to 151 and the second starts at
    // 138, so the second lies on top where they overlap.
    const Button buttons[] {
        { "ButtonWedgeExportText.svg", 0xffe5e5e5, 1, 3 * cell },
        { "LiveButtonWedgeNormal.svg", 0xffdc401a, 138, 3 * cell },
        { "SceneButtonNormal.svg", 0xffff7500, 289, 2 * cell },
        { "NodeButtonNormal.svg", 0xfff7ea00, 390, 2 * cell },
        { "SettingsButtonNormal.svg", 0xff5cf700, 491, 2 * cell },
        { "MonitorButtonNormal.svg", 0xff00a6ff, 592, 2 * cell },
        { "MessagesButtonNormal.svg", 0xff394fa8, 693, 3 * cell },
        { "LockGuiButtonNormal.svg", 0xffe5e5e5, 1212 - 3 * cell, 3 * cell },
    };
    for (const auto& b : buttons)
    {
        // The File button is recognised by its position, x = 1, so moving it in the table means
        // changing this test too.
        if (fileButtonOnly && b.x != 1)
            continue;
        auto icon = find (icons, b.icon).createCopy();
        recolour (*icon, "Shape", juce::Colour (b.colour));
        // Restores the clip after each button. Without it the regions would intersect, and from
        // the third button on nothing would be drawn.
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (b.x, y + 1, b.width, cell);
        icon->drawAt (g, (float) (b.x + 1), (float) (y + 1), 1.0f);
    }
}

// The file panel of a 1212 x 400 window: its corner, logo and File button; one property
// row beside it.
void drawFilePanel (juce::Graphics& g, std::vector<Icon>& icons, int y)
{
    const int width = 1212, height = 400;
    // Two equal panels share what the tree leaves: (1212 - 200 - 5) / 2 = 503.5, so they span 203
    // to 706.5 and 708.5 to 1212.
    const float m = (width - tree - 5) * 0.5f;
    g.setColour (juce::Colour (0xff191919));
    g.fillRoundedRectangle ((float) tree + 3, (float) y + 2, m, height - 4.0f, 2.0f);
    g.fillRoundedRectangle (tree + m + 5, (float) y + 2, m, height - 4.0f, 2.0f);

    const auto& logoBytes = qel::test::logoBytes();
    const auto logo = juce::ImageFileFormat::loadFrom (logoBytes.getData(), logoBytes.getSize());
    // The side margin that centres the logo in the right panel is used again as its distance below
    // the top cell, so the logo is not centred in height.
    g.drawImageAt (logo, (int) (tree + m + 5 + (m - (float) logo.getWidth()) * 0.5f), y + (int) (cell + (m - (float) logo.getWidth()) * 0.5f));

    // The name is spelled as in the archive, with its capital I; find would throw on any other
    // spelling.
    auto corner = find (icons, "FIlePanelTopLeftCorner.svg").createCopy();
    recolour (*corner, "shape", juce::Colour (0xff191919));
    corner->drawWithin (g, juce::Rectangle<float> (tree - cell - 20.0f, y + 2.0f, 210.0f, 100.0f),
                        juce::RectanglePlacement::xRight | juce::RectanglePlacement::yTop, 1.0f);

    // Starts at 1 because the File button takes the first cell. Each strip is 49 high on a step of
    // 50, which leaves a line of one pixel between them.
    for (int r = 1; r <= 7; ++r)
    {
        g.setColour (juce::Colour (0xff3f3f3f));
        g.fillRoundedRectangle (1.0f, (float) (y + r * cell + 2), (float) tree, (float) cell - 1, 2.0f);
    }
    drawTopRow (g, icons, y, true);

    // A property row 196 x 60: its name goes above the strip, its editor on it.
    const int rowX = width + 40, rowY = y + 20, rowWidth = tree - 4, rowHeight = 60, fontHeight = 12;
    // From here the origin is the row's corner and the clip its bounds. The local rowHeight of 60
    // hides the sheet's constant of 72.
    juce::Graphics::ScopedSaveState state (g);
    g.setOrigin (rowX, rowY);
    g.reduceClipRegion (0, 0, rowWidth, rowHeight);
    g.setColour (juce::Colour (0xff3f3f3f));
    g.fillRoundedRectangle (-0.5f, fontHeight + 9.0f, rowWidth - 0.5f, (float) (rowHeight - fontHeight - 10), 2.0f);
    // The box starts 49 pixels left of the row and the clip cuts that part off; its right edge
    // lies at 195, one pixel inside the row. No colour changes, so no copy is needed.
    find (icons, "PropertyPanelItemBackground.svg")
        .drawWithin (g, juce::Rectangle<float> (1.0f - cell, 1.0f, (float) (rowWidth + cell - 2), rowHeight - 2.0f),
                     juce::RectanglePlacement::xRight | juce::RectanglePlacement::yTop, 1.0f);
    g.setColour (juce::Colours::white);
    g.setFont (12.0f);
    g.drawText ("Row name", 5, 3, rowWidth, fontHeight + 10, juce::Justification::topLeft);
}

TEST (IconContactSheet, DrawsEveryIcon)
{
    auto icons = loadIcons();
    // Forty icons fill the two columns of twenty exactly. One more would start a third column,
    // outside the image, so a new icon needs more room as well as a new count.
    ASSERT_EQ (icons.size(), 40u);

    const int columnWidth = nameWidth + 2 * (tileWidth() + gap) + 2 * gap;
    const int rowTop = 10, panelTop = rowTop + cell + 20, sheetTop = panelTop + 400 + 20;
    juce::Image sheet (juce::Image::RGB, 2 * columnWidth, sheetTop + rowsPerColumn * rowHeight + gap, true, juce::SoftwareImageType());
    {
        juce::Graphics g (sheet);
        g.fillAll (sheetColour);
        drawTopRow (g, icons, rowTop, false);
        drawFilePanel (g, icons, panelTop);

        g.setFont (13.0f);
        for (size_t i = 0; i < icons.size(); ++i)
        {
            // Icon 25, for example, falls in column 1, row 5: x = 1042 + 8 = 1050 and y = 500 + 5
            // * 72 = 860.
            const int x = (int) (i / rowsPerColumn) * columnWidth + gap;
            const int y = sheetTop + (int) (i % rowsPerColumn) * rowHeight;
            g.setColour (juce::Colours::white);
            g.drawText (icons[i].name, x, y, nameWidth - gap, rowHeight - 2, juce::Justification::centredLeft);
            ASSERT_NE (icons[i].drawable, nullptr) << icons[i].name;
            drawTile (g, *icons[i].drawable, darkTile, x + nameWidth, y);
            drawTile (g, *icons[i].drawable, greyTile, x + nameWidth + tileWidth() + gap, y);
        }
    }

    const juce::File file (juce::File (QEL_SCREENSHOT_DIR).getChildFile ("icons.png"));
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    // A file output stream appends to a file that exists, so the old picture has to go first.
    file.deleteFile();
    juce::FileOutputStream out (file);
    ASSERT_TRUE (out.openedOk());
    EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (sheet, out));
}
} // namespace
