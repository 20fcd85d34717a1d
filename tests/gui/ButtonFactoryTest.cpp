/*
 * Checks the buttons a GuiFactory builds, both by reading the fill colours of their state images
 * and by painting them and counting pixels. coloursOf() steps a button through its toggle states
 * and collects six colours with shapeColour(), which shows how the images are tinted.
 * countLeftAndRight() works on the painted result, where colour and rough shape matter.
 */
#include "GuiFixture.h"

#include "GUI/Components/CommonComponents/IconButton.h"
#include "GUI/Components/CommonComponents/XandrelButton.h"

namespace
{
using ButtonFactory = GuiFixture;

// Gives transparent black, ARGB 0, for a null image, so a missing state image shows up as 0 in the
// comparisons.
juce::Colour shapeColour (GuiFactory& gui, juce::Drawable* image)
{
    if (image == nullptr)
        return {};
    if (auto* shape = gui.findShape (image, "Shape"))
        return shape->getFill().colour;
    // No "Shape": the icon's first filled shape.
    juce::Colour first;
    // Returning false ends the walk at the first shape; otherwise later ones would overwrite the
    // colour.
    GuiFactory::visitDrawableTree ([&] (juce::DrawableShape& s) { first = s.getFill().colour; return false; }, image);
    return first;
}

struct StateColours { juce::uint32 normal, over, down, normalOn, overOn, downOn; };

StateColours coloursOf (GuiFactory& gui, juce::DrawableButton& button)
{
    StateColours c {};
    for (bool on : { false, true })
    {
        // The image getters choose by toggle state, so it has to be set before they are read. No
        // notification is sent, so listeners are not triggered.
        button.setToggleState (on, juce::dontSendNotification);
        (on ? c.normalOn : c.normal) = shapeColour (gui, button.getNormalImage()).getARGB();
        (on ? c.overOn : c.over) = shapeColour (gui, button.getOverImage()).getARGB();
        (on ? c.downOn : c.down) = shapeColour (gui, button.getDownImage()).getARGB();
    }
    button.setToggleState (false, juce::dontSendNotification);
    return c;
}

// Pixels of the image close to the colour, by half of the square.
std::pair<int, int> countLeftAndRight (const juce::Image& image, juce::Colour colour)
{
    // A pixel counts when each channel is less than 8 away: for red 0xdc, 220, that is 213 to 227.
    // Alpha is not compared. With an odd width the middle column goes right: 51 / 2 is 25, so x =
    // 25 counts as right.
    int left = 0, right = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (const auto p = image.getPixelAt (x, y);
                std::abs (p.getRed() - colour.getRed()) < 8 && std::abs (p.getGreen() - colour.getGreen()) < 8
                    && std::abs (p.getBlue() - colour.getBlue()) < 8)
                (x < image.getWidth() / 2 ? left : right)++;
    return { left, right };
}
} // namespace

TEST_F (ButtonFactory, TopButtonsShowTheColourDarkerWhenDownBrighterWhenOver)
{
    XandrelButton live ("Live", juce::DrawableButton::ImageStretched, settings.getPlainFont());
    gui.createIconButton (live, "LiveButtonWedgeNormal.svg", 12, juce::Colour (0xffdc401a), 1);

    const auto c = coloursOf (gui, live.getButton());
    EXPECT_EQ (c.normal, 0xffdc401au);
    // The shades fit a factor of 1.4: red 0xdc is 220, the brighter one is 255 - 35 / 1.4 = 230
    // (0xe6), the darker one 220 / 1.4 = 157 (0x9d).
    EXPECT_EQ (c.over, 0xffe6765bu);
    EXPECT_EQ (c.down, 0xff9d2d12u);
    // Not toggling on click: the on-states run the other way round.
    EXPECT_EQ (c.normalOn, 0xff9d2d12u);
    EXPECT_EQ (c.overOn, 0xffdc401au);
    EXPECT_EQ (c.downOn, 0xffe6765bu);

    EXPECT_EQ (live.getLabel().findColour (juce::Label::textColourId), juce::Colour (0xffffffff));
    EXPECT_EQ (live.getLabel().getJustificationType(), juce::Justification::centred);

    // The inset and side place the label.
    live.setBounds (0, 0, 150, 50);
    // The inset of 12 moves the label to x = 12 and leaves it 150 - 12 = 138 wide.
    EXPECT_EQ (live.getLabel().getBounds(), juce::Rectangle<int> (12, 0, 138, 50));
    EXPECT_EQ (live.getButton().getBounds(), juce::Rectangle<int> (1, 0, 150, 50));

    // A button that toggles on click gets no on-state images of its own.
    XandrelButton scene ("Scene", juce::DrawableButton::ImageStretched, settings.getPlainFont());
    // Has to come before createIconButton(), which goes by this flag when it decides on the
    // on-state images.
    scene.getButton().setClickingTogglesState (true);
    gui.createIconButton (scene, "SceneButtonNormal.svg", 0, juce::Colour (0xffff7500), 0);
    const auto s = coloursOf (gui, scene.getButton());
    // Without on-state images the button falls back to its off ones. downOn is not compared, since
    // JUCE then answers getDownImage() with the over image.
    EXPECT_EQ (s.normalOn, s.normal);
    EXPECT_EQ (s.overOn, s.over);
}

TEST_F (ButtonFactory, AnIconWithoutShapeKeepsItsGreyInEveryState)
{
    XandrelButton file ("File", juce::DrawableButton::ImageStretched, settings.getPlainFont());
    gui.createIconButton (file, "ButtonWedgeExportText.svg", 0, juce::Colour (0xffdc401a), 0);

    const auto c = coloursOf (gui, file.getButton());
    // The requested colour is not applied: the tint goes to a shape named "Shape" and this icon
    // has none, so shapeColour() reads the icon's own grey.
    for (auto colour : { c.normal, c.over, c.down, c.normalOn, c.overOn, c.downOn })
        EXPECT_EQ (colour, 0xffe5e5e5u);
}

TEST_F (ButtonFactory, DrawnButtonsCarryTheirNamesColoursAndShapes)
{
    struct Case { std::unique_ptr<IconButton> button; const char* name; juce::uint32 normal, over; };
    Case cases[] {
        { gui.createStopButton(), "Stop", 0xff757575, 0xffffffff },
        { gui.createPlayButton(), "Play", 0xff41b000, 0xff5cf700 },
        { gui.createRecordButton(), "Record", 0xff9d2d12, 0xffdc401a },
        { gui.createRightArrowButton(), "Left", 0xff757575, 0xffffffff },
        { gui.createLeftArrowButton(), "Left", 0xff757575, 0xffffffff },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto& button = *c.button;
        EXPECT_EQ (button.getName(), c.name);
        button.setBounds (0, 0, 50, 50);

        const auto normal = countLeftAndRight (paint (button), juce::Colour (c.normal));
        EXPECT_GT (normal.first + normal.second, 100);

        // Pressed, it shows its over image: it has no down image.
        button.setState (juce::Button::buttonDown);
        EXPECT_EQ (button.getCurrentImage(), button.getOverImage());
        const auto pressed = countLeftAndRight (paint (button), juce::Colour (c.over));
        EXPECT_GT (pressed.first + pressed.second, 100);
        // The arrows are painted again after the loop and counted in their normal grey, so the
        // pressed state has to be undone here.
        button.setState (juce::Button::buttonNormal);
    }

    // Both arrows are "Left"; the right one has its broad side on the left.
    const auto right = countLeftAndRight (paint (*cases[3].button), juce::Colour (0xff757575));
    const auto left = countLeftAndRight (paint (*cases[4].button), juce::Colour (0xff757575));
    // A plain triangle has three quarters of its area in its broad half, a ratio of 3, so asking
    // for more than 2 leaves room for soft edges.
    EXPECT_GT (right.first, 2 * right.second);
    EXPECT_GT (left.second, 2 * left.first);
}

TEST_F (ButtonFactory, IconButtonsShowTheirArchiveIconAndDoNotToggle)
{
    struct Case { std::unique_ptr<juce::DrawableButton> button; const char* name; };
    Case cases[] {
        { gui.createLoopButton(), "Loop" },   { gui.createPlusButton(), "Plus" },         { gui.createMinusButton(), "Minus" },
        { gui.createZoomInButton(), "Zoom In" }, { gui.createZoomOutButton(), "Zoom Out" },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (c.button->getName(), c.name);
        EXPECT_FALSE (c.button->getClickingTogglesState());
        EXPECT_EQ (c.button->getStyle(), juce::DrawableButton::ImageOnButtonBackground);
        ASSERT_NE (c.button->getNormalImage(), nullptr);
        EXPECT_FALSE (c.button->getNormalImage()->getDrawableBounds().isEmpty());

        c.button->setBounds (0, 0, 50, 50);
        const auto image = paint (*c.button);
        const auto white = countLeftAndRight (image, juce::Colours::white);
        // Bounds prove that the icon has geometry; white pixels prove that it is drawn. More than
        // 10 of 50 x 50 = 2500 asks for a trace of it, not for its outline.
        EXPECT_GT (white.first + white.second, 10);
    }
}
