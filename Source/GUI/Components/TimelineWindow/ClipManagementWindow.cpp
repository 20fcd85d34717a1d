/*
 * Builds two columns, one per clip kind, each a title above a ClipsPanel in management mode, with
 * a Close button that only hides the window. The panels do the listing and deleting themselves;
 * this class creates them, lays them out and hands them out by clip kind. Both are created with a
 * null filter.
 */
#include "GUI/XandrelColours.h"
#include "ClipManagementWindow.h"

#include "GUI/CellSize.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/TitlePropertyComponent.h"
#include "Model/TimelineLanes/MessageClip.h"

namespace
{
    constexpr juce::uint32 titleColour = XandrelColours::red;

    std::unique_ptr<TitlePropertyComponent> makeTitle (const juce::String& text, Controller* c, GuiFactory* g)
    {
        // The title asks for half a cell, the same height that resized gives it.
        auto title = std::make_unique<TitlePropertyComponent> (text, c, g, titleColour);
        title->setPreferredHeight (cellSizeOf (c) / 2);
        return title;
    }
}

ClipManagementWindow::ClipManagementWindow (Controller* c, GuiFactory* g)
    : controller (c),
      keyTitle (makeTitle ("Manage Key Value Clips:", c, g)),
      interpolatedTitle (makeTitle ("Manage Interpolated Value Clips:", c, g)),
      keyPanel (std::make_unique<ClipsPanel> (c, ClipsPanel::managementMode, MessageClip::keyLane, nullptr)),
      interpolatedPanel (std::make_unique<ClipsPanel> (c, ClipsPanel::managementMode, MessageClip::interpolatedLane,
                                                       nullptr))
{
    closeButton.addListener (this);

    for (juce::Component* child : { (juce::Component*) keyTitle.get(), (juce::Component*) keyPanel.get(),
                                    (juce::Component*) interpolatedTitle.get(),
                                    (juce::Component*) interpolatedPanel.get(), (juce::Component*) &closeButton })
        addAndMakeVisible (child);
}

ClipManagementWindow::~ClipManagementWindow()
{
    closeButton.removeListener (this);
    // The panels go first, while the controller they unregister from is still at hand and the rest
    // of the window still stands.
    keyPanel.reset();
    interpolatedPanel.reset();
}

ClipsPanel& ClipManagementWindow::getPanel (LaneChoice clipKind) noexcept
{
    // A kind other than interpolatedLane falls back to the key panel, so the reference is never
    // null while the window lives.
    return clipKind == MessageClip::interpolatedLane ? *interpolatedPanel : *keyPanel;
}

TitlePropertyComponent& ClipManagementWindow::getTitle (LaneChoice clipKind) noexcept
{
    return clipKind == MessageClip::interpolatedLane ? *interpolatedTitle : *keyTitle;
}

void ClipManagementWindow::buttonClicked (juce::Button* button)
{
    if (button == &closeButton)
        setVisible (false);
}

void ClipManagementWindow::resized()
{
    const int w = getWidth(), h = getHeight();
    const int cs = cellSizeOf (controller);
    // Each column is half the width less half a cell, which leaves a strip one cell wide on the
    // right for Close. With w = 800 and cs = 40, d is 380: the columns start at 0 and 380, and the
    // button at 760.
    const int d = w / 2 - cs / 2;
    const int t = (int) (cs * 0.5);

    keyTitle->setBounds (0, 0, d - 2, t);
    keyPanel->setBounds (1, t + 1, d - 4, h - t - 4);
    interpolatedTitle->setBounds (d, 0, d - 2, t);
    interpolatedPanel->setBounds (d, t + 1, d - 2, h - t - 4);
    closeButton.setBounds (w - cs, h - cs - 2, cs, cs);
}

void ClipManagementWindow::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (XandrelColours::black));
    g.setColour (juce::Colour (XandrelColours::black));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 2.0f);
}
