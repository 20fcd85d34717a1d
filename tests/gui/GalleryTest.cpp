/*
 * Lays out the widgets at fixed positions in one component, renders it offscreen and writes the
 * picture out, then does the same for a zoomer. The Gallery constructor builds each widget, puts
 * it into the state worth seeing and hands it to add, which shows it and keeps it alive. The test
 * sets the program's look as the default before anything is built and clears it after both
 * components are gone. One pixel is checked in each picture; the rest is left to the eye.
 */
#include "GuiFixture.h"

#include "GUI/Components/CommonComponents/ActivityLed.h"
#include "GUI/Components/CommonComponents/AddressPartLabel.h"
#include "GUI/Components/CommonComponents/IconButton.h"
#include "GUI/Components/CommonComponents/OpenCloseButton.h"
#include "GUI/Components/CommonComponents/XandrelButton.h"
#include "GUI/Components/CommonComponents/XandrelIconButton.h"
#include "GUI/Components/CommonComponents/Zoomer.h"

// Every shared button and widget in the program's look, for a person to look at:
// screenshots/gallery.png and screenshots/zoomer.png.
namespace
{
/** A pop-up menu's items drawn as the menu window draws them. */
struct MenuPicture : juce::Component
{
    // Walks down the items with a running y. The look and feel gives each item's height and then
    // draws the item in a strip of that height, so a separator may take less room than a text item
    // without any positions being written here.
    void paint (juce::Graphics& g) override
    {
        auto& lf = getLookAndFeel();
        lf.drawPopupMenuBackground (g, getWidth(), getHeight());
        struct Item { const char* text; const char* shortcut; bool separator, active, highlighted, ticked, sub; };
        const Item items[] {
            { "Cut", "Ctrl+X", false, true, false, false, false },
            { "Copy", "Ctrl+C", false, true, true, false, false },
            { "Paste", "Ctrl+V", false, false, false, false, false },
            { "", "", true, true, false, false, false },
            { "Show all", "", false, true, false, true, false },
            { "Move to", "", false, true, false, false, true },
        };
        int y = 0;
        for (const auto& item : items)
        {
            int w = 0, h = 0;
            // The ideal width that comes back in w is not used: each item is drawn across the full
            // width of the component.
            lf.getIdealPopupMenuItemSize (item.text, item.separator, 0, w, h);
            lf.drawPopupMenuItem (g, { 0, y, getWidth(), h }, item.separator, item.active, item.highlighted, item.ticked,
                                  item.sub, item.text, item.shortcut, nullptr, nullptr);
            y += h;
        }
    }
};

struct Gallery : juce::Component
{
    Gallery (Controller& controller, GuiFactory& gui, const juce::Font& font)
    {
        const struct { const char* name; const char* icon; juce::uint32 colour; int width; } top[] {
            { "File", "ButtonWedgeExportText.svg", 0xffe5e5e5, 150 }, { "Live", "LiveButtonWedgeNormal.svg", 0xffdc401a, 150 },
            { "Scene", "SceneButtonNormal.svg", 0xffff7500, 100 },    { "Nodes", "NodeButtonNormal.svg", 0xfff7ea00, 100 },
            { "Settings", "SettingsButtonNormal.svg", 0xff5cf700, 100 }, { "Monitor", "MonitorButtonNormal.svg", 0xff00a6ff, 100 },
            { "Messages", "MessagesButtonNormal.svg", 0xff394fa8, 150 }, { "Lock", "LockGuiButtonNormal.svg", 0xffe5e5e5, 150 },
        };
        int x = 0;
        for (const auto& t : top)
        {
            auto b = std::make_unique<XandrelButton> (t.name, juce::DrawableButton::ImageStretched, font);
            // The name is wrapped in a juce::String because comparing two const char pointers
            // would compare addresses, not text. File is the one button here that does not toggle
            // when clicked.
            b->getButton().setClickingTogglesState (juce::String (t.name) != "File");
            gui.createIconButton (*b, t.icon, 0, juce::Colour (t.colour), 0);
            b->setBounds (x, 0, t.width, 50);
            // Leaves a one pixel gap. File covers 0 to 149, so Live starts at 151, and the test
            // samples x = 156, five pixels into Live. Changing the order or the widths of the
            // first two entries moves that sample off its target.
            x += t.width + 1;
            if (juce::String (t.name) == "Live")
                b->getButton().setToggleState (true, juce::dontSendNotification);
            add (std::move (b));
        }

        std::vector<std::unique_ptr<juce::DrawableButton>> row;
        row.push_back (gui.createStopButton());
        row.push_back (gui.createPlayButton());
        row.push_back (gui.createRecordButton());
        row.push_back (gui.createLeftArrowButton());
        row.push_back (gui.createRightArrowButton());
        // Index 2 is the record button, the third one pushed. A button added ahead of it would
        // shift the index and light up another one.
        row[2]->setToggleState (true, juce::dontSendNotification);
        row.push_back (gui.createLoopButton());
        row.push_back (gui.createPlusButton());
        row.push_back (gui.createMinusButton());
        row.push_back (gui.createZoomInButton());
        row.push_back (gui.createZoomOutButton());
        x = 0;
        for (auto& button : row)
        {
            button->setBounds (x, 60, 50, 50);
            x += 55;
            add (std::move (button));
        }

        x = 0;
        // Shapes 0 to 3, each off and then on, give eight buttons at x = 0 to 385. Shape 3 alone
        // gets the proportion 1.0. The loop leaves x at 440, which is where the next button goes.
        for (int shape = 0; shape <= 3; ++shape)
            for (const bool on : { false, true })
            {
                auto b = std::make_unique<XandrelIconButton> (&controller, &gui, "Icon", "Icon", shape == 3 ? 1.0f : 0.5f,
                                                              shape, 0, juce::DrawableButton::ImageOnButtonBackground);
                // Only the position is set here; the size is whatever the button has given itself.
                b->setTopLeftPosition (x, 120);
                b->setToggleState (on, juce::dontSendNotification);
                x += 55;
                add (std::move (b));
            }
        auto momentary = std::make_unique<XandrelIconButton> (&controller, &gui, "Up", "Up", 0.5f, 1, 1,
                                                              juce::DrawableButton::ImageOnButtonBackground);
        momentary->setTopLeftPosition (x, 120);
        add (std::move (momentary));

        x = 0;
        for (const bool on : { false, true })
        {
            auto triangle = std::make_unique<OpenCloseButton> (&controller);
            triangle->setTopLeftPosition (x, 180);
            triangle->setToggleState (on, juce::dontSendNotification);
            add (std::move (triangle));
            auto texts = std::make_unique<OpenCloseButton> (&controller, "Open", "Closed");
            texts->setTopLeftPosition (x + 55, 180);
            texts->setToggleState (on, juce::dontSendNotification);
            add (std::move (texts));
            // Two groups of 110 pixels: off at 0 and 55, on at 110 and 165, which leaves x = 230
            // free for the LED.
            x += 110;
        }

        auto led = std::make_unique<ActivityLed> (&controller, juce::var(), 0);
        led->setValueKind (2);
        led->setValue (0.25);
        led->setBounds (230, 180, 100, 25);
        add (std::move (led));
        // Runs the controller's gui queue by hand, because nothing later in the test does so
        // before the picture is taken.
        controller.processGuiQueue (1.0e9);

        auto address = std::make_unique<AddressPartLabel> (&controller);
        address->setAddress ("/synth/osc/1/frequency");
        address->setBounds (340, 180, 250, 25);
        add (std::move (address));

        auto text = std::make_unique<juce::TextButton> ("Text button");
        text->setBounds (0, 240, 120, 25);
        add (std::move (text));
        auto toggle = std::make_unique<juce::ToggleButton> ("Toggle");
        toggle->setToggleState (true, juce::dontSendNotification);
        toggle->setBounds (130, 240, 120, 20);
        add (std::move (toggle));
        auto combo = std::make_unique<juce::ComboBox>();
        combo->addItem ("Choice", 1);
        combo->setSelectedId (1);
        combo->setBounds (260, 240, 150, 25);
        add (std::move (combo));
        auto slider = std::make_unique<juce::Slider> (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
        slider->setValue (0.3);
        slider->setBounds (420, 240, 200, 25);
        add (std::move (slider));
        auto label = std::make_unique<juce::Label> ("label", "A label");
        label->setBounds (630, 240, 120, 25);
        add (std::move (label));

        auto header = std::make_unique<juce::TableHeaderComponent>();
        header->addColumn ("Time", 1, 100);
        header->addColumn ("Address", 2, 200);
        header->addColumn ("Values", 3, 150);
        header->setBounds (0, 280, 450, 25);
        add (std::move (header));

        auto panel = std::make_unique<juce::PropertyPanel>();
        juce::Array<juce::PropertyComponent*> rows;
        // The panel takes ownership of the property components passed to it, which is why they are
        // made with plain new and not kept in owned.
        rows.add (new juce::TextPropertyComponent (rowValue, "Name", 100, false));
        rows.getLast()->setPreferredHeight (60);
        panel->addProperties (rows);
        panel->setBounds (470, 280, 200, 62);
        // The property component refers to this same value, so text assigned after it was built
        // still shows in the row.
        rowValue = "Synth";
        add (std::move (panel));

        auto group = std::make_unique<juce::GroupComponent> ("group", "Group");
        group->setBounds (680, 280, 150, 62);
        add (std::move (group));

        auto scrollbar = std::make_unique<juce::ScrollBar> (true);
        scrollbar->setRangeLimits (0.0, 100.0);
        // The arguments are start and size, not start and end: the thumb spans 20 to 60 of 100
        // here, and 50 to 80 in the horizontal bar below.
        scrollbar->setCurrentRange (20.0, 40.0);
        scrollbar->setBounds (1170, 60, 25, 290);
        add (std::move (scrollbar));
        auto horizontal = std::make_unique<juce::ScrollBar> (false);
        horizontal->setRangeLimits (0.0, 100.0);
        horizontal->setCurrentRange (50.0, 30.0);
        horizontal->setBounds (840, 320, 320, 25);
        add (std::move (horizontal));

        auto menu = std::make_unique<MenuPicture>();
        menu->setBounds (840, 120, 200, 160);
        add (std::move (menu));
    }

    // A JUCE parent does not own its children, so the component is shown first and its pointer
    // then released into owned. The array is a member, so it deletes the widgets before the
    // Component base of the gallery is destroyed, and each one detaches itself from a parent that
    // is still there.
    void add (std::unique_ptr<juce::Component> c)
    {
        addAndMakeVisible (c.get());
        owned.add (c.release());
    }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff191919)); }

    juce::Value rowValue;
    juce::OwnedArray<juce::Component> owned;
};

using GalleryScreenshot = GuiFixture;
} // namespace

TEST_F (GalleryScreenshot, EveryWidgetInTheLook)
{
    // The default look and feel is shared by the whole process. The inner blocks end the life of
    // the gallery and the zoomer before it is reset at the end, so neither outlives the look it
    // was drawn with, and later tests do not inherit it.
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
    {
        Gallery gallery (controller, gui, settings.getPlainFont());
        gallery.setBounds (0, 0, 1200, 360);
        const auto image = gallery.createComponentSnapshot (gallery.getLocalBounds(), true, 1.0f);
        writeScreenshot (image, "gallery");

        // The Live button is on: its dot shows.
        EXPECT_EQ (image.getPixelAt (151 + 5, 5), juce::Colour (0xff000000));
    }
    {
        // Inherits the listener's constructors, so that a new zoomer can be passed straight in and
        // then reached through getZoomer.
        struct Owner : Zoomer::Listener { using Zoomer::Listener::Listener; } owner (new Zoomer (&controller, &gui));
        auto& zoomer = *owner.getZoomer();
        zoomer.setBounds (0, 0, 100, 50);
        const auto image = zoomer.createComponentSnapshot (zoomer.getLocalBounds(), true, 1.0f);
        // The file gets a copy enlarged three times, from 100 by 50 to 300 by 150. The pixel check
        // below uses the unscaled image, so its coordinates are those of the component.
        writeScreenshot (image.rescaled (300, 150), "zoomer");
        EXPECT_EQ (image.getPixelAt (3, 25), juce::Colour (0xff3f3f3f));
    }
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}
