/*
 * Has the look and feel paint into blank transparent images and measures the pixels it leaves, so
 * sizes, positions and colours become numbers. The measurements of the first test go into one
 * table, with booleans stored as 1 and 0 and -1 for nothing painted, and a single loop at the end
 * compares them, so one wrong number does not hide the rest. Each block uses its own image,
 * because paint left over from another would widen the measured extent. The second test needs a
 * real desktop window: it destroys the look and feel while it is the default and checks what the
 * window falls back to.
 */
#include "GuiFixture.h"
#include "ShellFixture.h"

#include <optional>

namespace
{
class LookAndFeelNumbers : public GuiFixture
{
protected:
    // Cleared on creation, so an untouched pixel reads as alpha 0, and held in plain memory by the
    // software image type, which keeps the platform's own image types out of the measurement.
    juce::Image blank (int w, int h) { return juce::Image (juce::Image::ARGB, w, h, true, juce::SoftwareImageType()); }

    static bool isClear (juce::Colour c) { return c.getAlpha() == 0; }

    // First and last row and column with a visible pixel; -1 when none.
    struct Extent { int left = -1, right = -1, top = -1, bottom = -1; };

    // Scans the given area but reports image coordinates, both ends inclusive: a line filling
    // columns 5 to 94 gives left 5 and right 94. The four fields are set together, so left at -1
    // is enough to tell that nothing matched. The predicate decides which pixels count; by default
    // a pixel with any alpha does, even one an edge covers only in part.
    static Extent extentOf (const juce::Image& image, juce::Rectangle<int> within,
                            const std::function<bool (juce::Colour)>& counts = [] (juce::Colour c) { return ! isClear (c); })
    {
        Extent e;
        for (int y = within.getY(); y < within.getBottom(); ++y)
            for (int x = within.getX(); x < within.getRight(); ++x)
                if (counts (image.getPixelAt (x, y)))
                {
                    // -1 stands for not found yet. A plain minimum would stay at -1, so the first
                    // hit replaces it, while the maximum needs no such case. Hits at x 5 and then
                    // 3 take left from -1 to 5 to 3 and right from -1 to 5.
                    e.left = e.left < 0 ? x : juce::jmin (e.left, x);
                    e.right = juce::jmax (e.right, x);
                    e.top = e.top < 0 ? y : juce::jmin (e.top, y);
                    e.bottom = juce::jmax (e.bottom, y);
                }
        return e;
    }

    // Compares channel by channel, alpha included; the tolerance absorbs the rounding of blended
    // colours.
    static bool near (juce::Colour a, juce::Colour b, int tolerance = 2)
    {
        return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
            && std::abs (a.getBlue() - b.getBlue()) <= tolerance && std::abs (a.getAlpha() - b.getAlpha()) <= tolerance;
    }

    // Measures with a settings model of its own, made from an element that holds just the cell
    // size. The bar width and the smallest thumb must agree: if they differ the result is -1,
    // which matches no expected width, so one number checks both.
    int scrollbarWidthWith (int cellSize, bool touch)
    {
        juce::XmlElement element ("Whatever");
        element.setAttribute ("cellSize", cellSize);
        SettingsModel other (element);
        controller.setSettingsModel (&other);
        other.getMouseTouchSwitchValue() = touch;
        XandrelLookAndFeel laf (&controller, &gui);
        juce::ScrollBar bar (true);
        const auto width = laf.getDefaultScrollbarWidth();
        const auto thumb = laf.getMinimumScrollbarThumbSize (bar);
        // The controller was pointed at a local settings model, so it gets the fixture's one back
        // before that model goes out of scope.
        controller.setSettingsModel (&settings);
        return width == thumb ? width : -1;
    }
};
} // namespace

TEST_F (LookAndFeelNumbers, MeasuredOnPaintedPixels)
{
    struct Row { const char* what; int measured, expected; };
    std::vector<Row> table;

    // Scrollbars: one cell with the touch switch on, half a cell with it off.
    table.push_back ({ "scrollbar, cell 50, touch off", scrollbarWidthWith (50, false), 25 });
    table.push_back ({ "scrollbar, cell 50, touch on", scrollbarWidthWith (50, true), 50 });
    // An odd cell is halved downwards: 51 gives 25, the same as 50.
    table.push_back ({ "scrollbar, cell 51, touch off", scrollbarWidthWith (51, false), 25 });

    juce::ScrollBar bar (true);
    bar.setLookAndFeel (&lookAndFeel);
    {
        auto image = blank (100, 200);
        juce::Graphics g (image);
        lookAndFeel.drawScrollbar (g, bar, 0, 0, 100, 200, true, 20, 0, false, false);
        table.push_back ({ "thumb size 0 draws nothing (visible pixels)", extentOf (image, image.getBounds()).left, -1 });
    }
    {
        // Pressed: the thumb colour overlaid by white at 0.2, its cells darker by 1/1.1.
        auto image = blank (100, 200);
        juce::Graphics g (image);
        // The thumb covers y 50 to 149. Its fill is about 63 + 0.2 x 192 = 101 per channel and its
        // cells about 101 / 1.1 = 92, so they lie further apart than the tolerance of 2 and cannot
        // be mistaken for each other. The sample at y 20 lies above the thumb.
        lookAndFeel.drawScrollbar (g, bar, 0, 0, 100, 200, true, 50, 100, true, true);
        const auto thumb = juce::Colour (0xff3f3f3f).contrasting (0.2f);
        table.push_back ({ "pressed thumb fill", near (image.getPixelAt (4, 100), thumb), true });
        table.push_back ({ "pressed thumb middle cell", near (image.getPixelAt (50, 100), thumb.darker (0.1f)), true });
        table.push_back ({ "no track above the thumb", isClear (image.getPixelAt (50, 20)), true });
    }

    bar.setLookAndFeel (nullptr);

    // A text button two pixels wide has no background.
    {
        juce::TextButton thin ("thin");
        thin.setBounds (0, 0, 2, 20);
        auto image = blank (2, 20);
        juce::Graphics g (image);
        lookAndFeel.drawButtonBackground (g, thin, juce::Colours::red, false, false);
        table.push_back ({ "2-pixel button background", extentOf (image, image.getBounds()).left, -1 });
    }

    // Toggle button 20 high: tick box of side 0.7 x 16 = 11.2 at x 4, text from x 31.
    {
        juce::ToggleButton toggle ("Toggle");
        toggle.setBounds (0, 0, 120, 20);
        auto image = blank (120, 20);
        juce::Graphics g (image);
        lookAndFeel.drawToggleButton (g, toggle, false, false);
        // The area stops at x 24, before the text. A partly covered pixel counts as painted: the
        // top edge at 2 + 2.4 = 4.4 less half the stroke falls in row 3, the bottom edge at 4.4 +
        // 11.2 = 15.6 plus half the stroke in row 16.
        const auto box = extentOf (image, { 0, 0, 25, 20 });
        table.push_back ({ "tick box left (x 4 less half the stroke)", box.left, 3 });
        table.push_back ({ "tick box right (4 + 11.2 + half the stroke)", box.right, 15 });
        table.push_back ({ "tick box top ((20 - 16) / 2 + (16 - 11.2) / 2 less half the stroke)", box.top, 3 });
        table.push_back ({ "tick box bottom", box.bottom, 16 });
        table.push_back ({ "nothing between box and text", extentOf (image, { 17, 0, 13, 20 }).left, -1 });
        // The search starts at x 25 so that the box is not taken for text.
        const auto textLeft = extentOf (image, { 25, 0, 95, 20 }).left;
        table.push_back ({ "text starts at x 31 (antialiased from 30)", textLeft >= 30 && textLeft <= 32, true });
    }

    // A separator in an area 21 high: its dark line 9 pixels down, the light one below.
    {
        auto image = blank (100, 21);
        juce::Graphics g (image);
        // The first flag is the one that makes the item a separator, so it needs no text, icon or
        // colour.
        lookAndFeel.drawPopupMenuItem (g, { 0, 0, 100, 21 }, true, true, false, false, false, {}, {}, nullptr, nullptr);
        const auto all = extentOf (image, image.getBounds());
        table.push_back ({ "separator top row", all.top, 9 });
        table.push_back ({ "separator bottom row", all.bottom, 10 });
        table.push_back ({ "separator left (5 in)", all.left, 5 });
        table.push_back ({ "separator right (5 in)", all.right, 94 });
        // On a transparent ground the pixel keeps the line's own colour and alpha instead of a
        // blend, so both can be compared directly.
        table.push_back ({ "dark line", near (image.getPixelAt (50, 9), juce::Colour (0x33000000), 1), true });
        table.push_back ({ "light line", near (image.getPixelAt (50, 10), juce::Colour (0x66ffffff), 1), true });
    }

    // A property row 60 high with the settings' 12-pixel plain font: editor below the name,
    // background fill from y 21 to 59. Drawn without the row picture (an archive without it).
    {
        // The look and feel is given the address of this factory, so the factory is declared first
        // and outlives it.
        GuiFactory bare (juce::MemoryBlock {});
        XandrelLookAndFeel plain (&controller, &bare);
        juce::Value text;
        juce::TextPropertyComponent row (text, "Row name", 100, false);
        row.setBounds (0, 0, 196, 60);
        const auto content = plain.getPropertyComponentContentPosition (row);
        table.push_back ({ "content x", content.getX(), 2 });
        table.push_back ({ "content y (12 + 10)", content.getY(), 22 });
        table.push_back ({ "content width (w - 4)", content.getWidth(), 192 });
        table.push_back ({ "content height (60 - 22)", content.getHeight(), 38 });

        row.setColour (juce::PropertyComponent::backgroundColourId, juce::Colours::red);
        auto image = blank (196, 60);
        juce::Graphics g (image);
        plain.drawPropertyComponentBackground (g, 196, 60, row);
        // Pixels at most half opaque are left out, so a soft edge does not widen the fill. The
        // fill is 38 rows high from y 21, so its lower edge is 59 and its last row 58.
        const auto fill = extentOf (image, image.getBounds(), [] (juce::Colour c) { return c.getAlpha() > 127; });
        table.push_back ({ "background top (12 + 9)", fill.top, 21 });
        table.push_back ({ "background bottom (21 + 38 - 1)", fill.bottom, 58 });

        // The name gets a fresh image, because the red background would otherwise count as text.
        auto label = blank (196, 60);
        juce::Graphics lg (label);
        plain.drawPropertyComponentLabel (lg, 196, 60, row);
        const auto name = extentOf (label, label.getBounds());
        table.push_back ({ "name from x 5", name.left >= 5 && name.left <= 6, true });
        table.push_back ({ "name from y 3", name.top >= 3 && name.top <= 6, true });
    }

    // Combo boxes: arrows in the button area only while enabled.
    {
        juce::ComboBox box;
        box.setBounds (0, 0, 150, 25);
        box.setLookAndFeel (&lookAndFeel);
        box.resized();
        // Paints anew on each call and reads the box as it is at that moment, so the same lambda
        // measures the enabled and the disabled state. The button area is 25 x 25 at x 125: 125 +
        // 0.3 x 25 = 132.5 gives left 132 or 133, and 0.75 x 25 = 18.75 gives bottom 18 or 19.
        const auto arrows = [&]
        {
            auto image = blank (150, 25);
            juce::Graphics g (image);
            lookAndFeel.drawComboBox (g, 150, 25, false, 125, 0, 25, 25, box);
            return extentOf (image, image.getBounds(), [] (juce::Colour c) { return c.getAlpha() > 127; });
        };
        const auto enabled = arrows();
        table.push_back ({ "enabled combo arrows from x 0.3 of the button", enabled.left >= 132 && enabled.left <= 133, true });
        table.push_back ({ "enabled combo arrows to y 0.75 of the button", enabled.bottom >= 18 && enabled.bottom <= 19, true });
        box.setEnabled (false);
        table.push_back ({ "disabled combo arrows", arrows().left, -1 });
        box.setLookAndFeel (nullptr);
    }

    // A slider whose track colour is transparent white draws only its thumb.
    {
        juce::Slider slider (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
        slider.setBounds (0, 0, 200, 30);
        // The thumb sits at x 10 and the search starts at x 60, so whatever is found there belongs
        // to the track.
        const auto farFromThumb = [&]
        {
            auto image = blank (200, 30);
            juce::Graphics g (image);
            lookAndFeel.drawLinearSlider (g, 0, 0, 200, 30, 10.0f, 0.0f, 200.0f, juce::Slider::LinearHorizontal, slider);
            return extentOf (image, { 60, 0, 140, 30 }).left;
        };
        // The default colour is measured first: it shows that a track would be found here, which
        // gives the -1 below its meaning.
        table.push_back ({ "default track drawn", farFromThumb() >= 0, true });
        slider.setColour (juce::Slider::trackColourId, juce::Colour (0x00ffffff));
        table.push_back ({ "transparent-white track not drawn", farFromThumb(), -1 });
    }

    // The file dialog's list: a name (from x 32, after the icon) in light pixels on the
    // list's ground, selected or not.
    {
        // The thread is not started and no directory is set, so nothing is scanned. The list is
        // there to supply its colours to the row drawing.
        juce::TimeSliceThread thread ("no scan");
        juce::DirectoryContentsList contents (nullptr, thread);
        juce::FileListComponent list (contents);
        list.setLookAndFeel (&lookAndFeel);
        const auto lightName = [&] (bool selected)
        {
            auto image = blank (300, 20);
            juce::Graphics g (image);
            // The ground is painted first, because brightness has to be judged on the text as it
            // blends into the list, not on a transparent image.
            g.fillAll (list.findColour (juce::ListBox::backgroundColourId));
            lookAndFeel.drawFileBrowserRow (g, 300, 20, {}, "Show.qel", nullptr, {}, {}, false, selected, 0, list);
            return extentOf (image, { 32, 0, 268, 20 }, [] (juce::Colour c) { return c.getBrightness() > 0.6f; }).left >= 0;
        };
        table.push_back ({ "file name readable on the list", lightName (false), true });
        table.push_back ({ "selected file name readable", lightName (true), true });
        list.setLookAndFeel (nullptr);
    }

    // Group outline, 200 x 100: a 1-pixel line 3 in from the sides and the bottom, its top
    // line broken by the title; half as opaque when disabled.
    {
        juce::GroupComponent group ("group", "Title");
        group.setBounds (0, 0, 200, 100);
        // Returns a whole image per state, so the same pixel can be compared between the enabled
        // and the disabled outline.
        const auto outline = [&] (bool enabled)
        {
            group.setEnabled (enabled);
            auto image = blank (200, 100);
            juce::Graphics g (image);
            lookAndFeel.drawGroupComponentOutline (g, 200, 100, "Title", juce::Justification::left, group);
            return image;
        };
        const auto image = outline (true);
        const auto all = extentOf (image, image.getBounds());
        table.push_back ({ "group outline left (x 3 less half the stroke)", all.left, 2 });
        table.push_back ({ "group outline right (200 - 3)", all.right, 197 });
        table.push_back ({ "group outline bottom (100 - 3)", all.bottom, 97 });
        // A single row at y 15, just below the title band: the leftmost pixel there has to be the
        // side line at x 2.
        const auto topLine = extentOf (image, { 0, 15, 200, 1 }).left;
        table.push_back ({ "no outline below the title band, inside", extentOf (image, { 10, 20, 180, 70 }).left, -1 });
        table.push_back ({ "the left line reaches below the title", topLine, 2 });
        const auto title = extentOf (image, { 12, 0, 60, 14 }, [] (juce::Colour c) { return c.getAlpha() > 200; });
        table.push_back ({ "title in its gap from x 3 + 5 + 4, 4 in (16, glyph bearing to 18)",
                           title.left >= 16 && title.left <= 18, true });
        // Sampled on the left line, half way down and away from the title. Doubling the disabled
        // alpha doubles its rounding error too, hence the tolerance of 2.
        const auto enabledAlpha = image.getPixelAt (3, 50).getAlpha();
        const auto disabledAlpha = outline (false).getPixelAt (3, 50).getAlpha();
        table.push_back ({ "disabled outline at half the alpha", std::abs (2 * disabledAlpha - enabledAlpha) <= 2, true });
    }

    // Table header, two columns of 100 in 300 x 20: white, a black bottom row and a black
    // right edge per column; the name bold and black from x 4.
    {
        juce::TableHeaderComponent header;
        header.addColumn ("Time", 1, 100);
        header.addColumn ("Kind", 2, 100);
        header.setBounds (0, 0, 300, 20);
        auto image = blank (300, 20);
        juce::Graphics g (image);
        // The columns cover x 0 to 99 and 100 to 199, so their right edges are the pixel columns
        // 99 and 199.
        lookAndFeel.drawTableHeaderBackground (g, header);
        table.push_back ({ "header ground white", image.getPixelAt (50, 5) == juce::Colours::white, true });
        table.push_back ({ "header bottom row black", image.getPixelAt (50, 19) == juce::Colours::black, true });
        table.push_back ({ "first column's right edge black", image.getPixelAt (99, 5) == juce::Colours::black, true });
        table.push_back ({ "second column's right edge black", image.getPixelAt (199, 5) == juce::Colours::black, true });
        table.push_back ({ "no edge inside a column", image.getPixelAt (98, 5) == juce::Colours::white, true });

        auto name = blank (100, 20);
        juce::Graphics ng (name);
        lookAndFeel.drawTableHeaderColumn (ng, header, "Time", 1, 100, 20, false, false, 0);
        const auto text = extentOf (name, name.getBounds(), [] (juce::Colour c) { return c.getAlpha() > 127; });
        table.push_back ({ "column name from x 4", text.left >= 4 && text.left <= 5, true });
        table.push_back ({ "column name black", name.getPixelAt (text.left, (text.top + text.bottom) / 2).getBrightness() < 0.1f
                                                    || text.left < 0, true });
    }

    // Labels draw in the settings' fonts: the italic one for an italic label font, else the
    // plain one, whatever the label's own size.
    {
        // The label is painted with whatever font it is given and returned as an image, so two
        // fonts count as the same when their pictures match.
        const auto drawn = [&] (juce::Font font)
        {
            juce::Label label ({}, "Cue 12");
            label.setBounds (0, 0, 120, 30);
            label.setFont (font);
            label.setLookAndFeel (&lookAndFeel);
            auto image = blank (120, 30);
            juce::Graphics g (image);
            lookAndFeel.drawLabel (g, label);
            label.setLookAndFeel (nullptr);
            return image;
        };
        // Exact comparison without tolerance; it relies on both images having the same size, as
        // those from drawn() do.
        const auto same = [] (const juce::Image& a, const juce::Image& b)
        {
            for (int y = 0; y < a.getHeight(); ++y)
                for (int x = 0; x < a.getWidth(); ++x)
                    if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                        return false;
            return true;
        };
        const auto plain30 = drawn (juce::Font (30.0f, juce::Font::plain));
        const auto italic30 = drawn (juce::Font (30.0f, juce::Font::italic));
        // The 30-point label is compared with one already set to the settings' font. Equal
        // pictures mean that the label's own size had no say and that its style alone chose the
        // font.
        table.push_back ({ "a 30-point plain label as the settings' plain font", same (plain30, drawn (settings.getPlainFont())), true });
        table.push_back ({ "a 30-point italic label as the settings' italic font", same (italic30, drawn (settings.getItalicFont())), true });
        table.push_back ({ "label text no higher than the 12-point font",
                           extentOf (plain30, plain30.getBounds()).bottom - extentOf (plain30, plain30.getBounds()).top <= 14, true });
    }

    for (const auto& row : table)
        EXPECT_EQ (row.measured, row.expected) << row.what;
}

// The window makes the look and feel the desktop's default. Destroyed while still the
// default, it must hand the desktop back and tell its windows, so that none keeps drawing
// with what it set up. (The application object makes the framework handle X errors as
// the program does; a window on the desktop needs it.)
using LookAndFeelOnTheDesktop = ShellFixture;

TEST_F (LookAndFeelOnTheDesktop, DestroyedWhileTheDefaultItHandsTheDesktopBack)
{
    struct Window : juce::DocumentWindow
    {
        // No title bar buttons, but added to the desktop: a change of the default look and feel is
        // announced to desktop windows, so a window kept off it would count nothing.
        Window() : juce::DocumentWindow ("Look", juce::Colours::black, 0, true) {}
        void lookAndFeelChanged() override { juce::DocumentWindow::lookAndFeelChanged(); ++changes; }
        int changes = 0;
    } window;
    window.setBounds (0, 0, 50, 50);

    GuiFactory gui;
    auto laf = std::make_unique<XandrelLookAndFeel> (nullptr, &gui);
    juce::LookAndFeel::setDefaultLookAndFeel (laf.get());
    EXPECT_EQ (&window.getLookAndFeel(), laf.get());
    // Read after the new default is set, because setting it notifies the window as well. The count
    // below is then the effect of the destruction alone.
    const auto before = window.changes;

    // Kept for comparing addresses only; after the reset it points to no object and must not be
    // followed.
    auto* gone = laf.get();
    laf.reset();

    EXPECT_NE (&juce::LookAndFeel::getDefaultLookAndFeel(), gone);
    EXPECT_NE (&window.getLookAndFeel(), gone);
    // Exactly one notice: none would leave the window drawing with what it had set up, two would
    // mean it was told twice.
    EXPECT_EQ (window.changes, before + 1);
}
