#include "GuiFixture.h"
#include "ShellFixture.h"

#include <optional>

namespace
{
class LookAndFeelNumbers : public GuiFixture
{
protected:
    juce::Image blank (int w, int h) { return juce::Image (juce::Image::ARGB, w, h, true, juce::SoftwareImageType()); }

    static bool isClear (juce::Colour c) { return c.getAlpha() == 0; }

    // First and last row and column with a visible pixel; -1 when none.
    struct Extent { int left = -1, right = -1, top = -1, bottom = -1; };

    static Extent extentOf (const juce::Image& image, juce::Rectangle<int> within,
                            const std::function<bool (juce::Colour)>& counts = [] (juce::Colour c) { return ! isClear (c); })
    {
        Extent e;
        for (int y = within.getY(); y < within.getBottom(); ++y)
            for (int x = within.getX(); x < within.getRight(); ++x)
                if (counts (image.getPixelAt (x, y)))
                {
                    e.left = e.left < 0 ? x : juce::jmin (e.left, x);
                    e.right = juce::jmax (e.right, x);
                    e.top = e.top < 0 ? y : juce::jmin (e.top, y);
                    e.bottom = juce::jmax (e.bottom, y);
                }
        return e;
    }

    static bool near (juce::Colour a, juce::Colour b, int tolerance = 2)
    {
        return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
            && std::abs (a.getBlue() - b.getBlue()) <= tolerance && std::abs (a.getAlpha() - b.getAlpha()) <= tolerance;
    }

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
        const auto box = extentOf (image, { 0, 0, 25, 20 });
        table.push_back ({ "tick box left (x 4 less half the stroke)", box.left, 3 });
        table.push_back ({ "tick box right (4 + 11.2 + half the stroke)", box.right, 15 });
        table.push_back ({ "tick box top ((20 - 16) / 2 + (16 - 11.2) / 2 less half the stroke)", box.top, 3 });
        table.push_back ({ "tick box bottom", box.bottom, 16 });
        table.push_back ({ "nothing between box and text", extentOf (image, { 17, 0, 13, 20 }).left, -1 });
        const auto textLeft = extentOf (image, { 25, 0, 95, 20 }).left;
        table.push_back ({ "text starts at x 31 (antialiased from 30)", textLeft >= 30 && textLeft <= 32, true });
    }

    // A separator in an area 21 high: its dark line 9 pixels down, the light one below.
    {
        auto image = blank (100, 21);
        juce::Graphics g (image);
        lookAndFeel.drawPopupMenuItem (g, { 0, 0, 100, 21 }, true, true, false, false, false, {}, {}, nullptr, nullptr);
        const auto all = extentOf (image, image.getBounds());
        table.push_back ({ "separator top row", all.top, 9 });
        table.push_back ({ "separator bottom row", all.bottom, 10 });
        table.push_back ({ "separator left (5 in)", all.left, 5 });
        table.push_back ({ "separator right (5 in)", all.right, 94 });
        table.push_back ({ "dark line", near (image.getPixelAt (50, 9), juce::Colour (0x33000000), 1), true });
        table.push_back ({ "light line", near (image.getPixelAt (50, 10), juce::Colour (0x66ffffff), 1), true });
    }

    // A property row 60 high with the settings' 12-pixel plain font: editor below the name,
    // background fill from y 21 to 59. Drawn without the row picture (an archive without it).
    {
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
        const auto fill = extentOf (image, image.getBounds(), [] (juce::Colour c) { return c.getAlpha() > 127; });
        table.push_back ({ "background top (12 + 9)", fill.top, 21 });
        table.push_back ({ "background bottom (21 + 38 - 1)", fill.bottom, 58 });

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
        const auto farFromThumb = [&]
        {
            auto image = blank (200, 30);
            juce::Graphics g (image);
            lookAndFeel.drawLinearSlider (g, 0, 0, 200, 30, 10.0f, 0.0f, 200.0f, juce::Slider::LinearHorizontal, slider);
            return extentOf (image, { 60, 0, 140, 30 }).left;
        };
        table.push_back ({ "default track drawn", farFromThumb() >= 0, true });
        slider.setColour (juce::Slider::trackColourId, juce::Colour (0x00ffffff));
        table.push_back ({ "transparent-white track not drawn", farFromThumb(), -1 });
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
        Window() : juce::DocumentWindow ("Look", juce::Colours::black, 0, true) {}
        void lookAndFeelChanged() override { juce::DocumentWindow::lookAndFeelChanged(); ++changes; }
        int changes = 0;
    } window;
    window.setBounds (0, 0, 50, 50);

    GuiFactory gui;
    auto laf = std::make_unique<XandrelLookAndFeel> (nullptr, &gui);
    juce::LookAndFeel::setDefaultLookAndFeel (laf.get());
    EXPECT_EQ (&window.getLookAndFeel(), laf.get());
    const auto before = window.changes;

    auto* gone = laf.get();
    laf.reset();

    EXPECT_NE (&juce::LookAndFeel::getDefaultLookAndFeel(), gone);
    EXPECT_NE (&window.getLookAndFeel(), gone);
    EXPECT_EQ (window.changes, before + 1);
}
