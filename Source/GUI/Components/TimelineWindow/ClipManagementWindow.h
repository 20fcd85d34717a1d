#pragma once

#include "ClipsPanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class Controller;
class GuiFactory;
class TitlePropertyComponent;

/** The content of "Clips...": the key-value clips and the interpolated-value clips of
    the model side by side, each in a management ClipsPanel under its title, and "Close",
    which hides the window (its owner then deletes it). Message thread. */
class ClipManagementWindow : public juce::Component,
                             private juce::Button::Listener
{
public:
    ClipManagementWindow (Controller* controller, GuiFactory* guiFactory);
    ~ClipManagementWindow() override;

    ClipsPanel& getPanel (LaneChoice clipKind) noexcept;
    TitlePropertyComponent& getTitle (LaneChoice clipKind) noexcept;
    juce::TextButton& getCloseButton() noexcept { return closeButton; }

    void resized() override;
    void paint (juce::Graphics& g) override;

private:
    void buttonClicked (juce::Button* button) override;

    Controller* controller;
    juce::TextButton closeButton { "Close" };
    std::unique_ptr<TitlePropertyComponent> keyTitle, interpolatedTitle;
    std::unique_ptr<ClipsPanel> keyPanel, interpolatedPanel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClipManagementWindow)
};
