#pragma once

#include "GUI/Components/PropertyPanels/PropertyComponents/TitlePropertyComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class Controller;
class GuiFactory;
class SettingsModel;

/** The Global Settings panel: five titled sections of rows bound to the settings, four
    in the left column and the model events in the right. Flag rows are undo steps, the
    whole-number rows store only numbers in their range, the other text rows store what
    was typed. The rows are made on the first asynchronous update and show their
    settings live from then on. Message thread.

    Every row is bound to the settings model's locked Value of its key, never to the
    settings tree itself: the model copies those Values into the tree under its lock,
    and engine threads read them. */
class SettingsWindow : public juce::Component,
                       private juce::AsyncUpdater
{
public:
    enum Section { mouseTouchSection, feedbackSection, modelEventSection, namespaceSection, logSection,
                   numSections };

    SettingsWindow (Controller* controller, GuiFactory* guiFactory);
    ~SettingsWindow() override;

    /** Makes the rows the window still owes, now (they are made after it first shows). */
    using juce::AsyncUpdater::handleUpdateNowIfNeeded;

    void paint (juce::Graphics& g) override;
    void resized() override;

    void fillMouseTouchSection();
    void fillFeedbackSection();
    void fillNamespaceSection();
    void fillLogSection();
    void fillModelEventSection();

    TitlePropertyComponent& getTitle (Section section) noexcept { return *titles[static_cast<size_t> (section)]; }
    juce::PropertyPanel& getPanel (Section section) noexcept    { return panels[static_cast<size_t> (section)]; }

private:
    void handleAsyncUpdate() override;

    juce::PropertyComponent* flagRow (juce::Value value, const juce::String& name, const juce::String& buttonText);
    juce::PropertyComponent* numberRow (juce::Value& value, const juce::String& name, int maximum);
    juce::PropertyComponent* textRow (juce::Value value, const juce::String& name);
    juce::PropertyComponent* hostRow (juce::Value value, const juce::String& name);
    void fill (Section section, juce::Array<juce::PropertyComponent*> rows);
    int getCellSize() const;

    GuiFactory* guiFactory;
    Controller* controller;
    SettingsModel& settings;

    std::array<std::unique_ptr<TitlePropertyComponent>, numSections> titles;
    std::array<juce::PropertyPanel, numSections> panels;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingsWindow)
};
