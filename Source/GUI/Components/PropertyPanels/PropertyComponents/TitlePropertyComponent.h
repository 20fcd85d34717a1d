#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class Controller;
class GuiFactory;

/** A section title: the name in white over the corner decoration, whose "COCK" shape
    takes the row's colour; drawn at 0.6 opacity while the row or its parent is
    disabled. Half a cell high. */
class TitlePropertyComponent : public juce::PropertyComponent
{
public:
    TitlePropertyComponent (const juce::String& title, Controller* controller, GuiFactory* guiFactory,
                            juce::uint32 colour);
    ~TitlePropertyComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override {}
    void refresh() override {}

    /** The opacity the title is drawn with now. */
    float getTitleOpacity() const;
    /** The decoration as last painted (null before the first paint). */
    juce::Drawable* getDecoration() const noexcept { return decoration.get(); }

private:
    Controller* controller;
    GuiFactory* guiFactory;
    juce::Colour colour;
    std::unique_ptr<juce::Drawable> decoration;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TitlePropertyComponent)
};
