#include "MainComponent.h"

#include "GUI/Components/MappingEntitiesWindow/MappingEntitiesWindow.h"
#include "GUI/Components/NodeDefinitionWindow/NamespaceWindow.h"
#include "GUI/Components/SceneDefinitionWindow/SceneDefinitionWindow.h"
#include "GUI/Components/TimelineWindow/TimelineWindow.h"
#include "GUI/GuiFactory.h"

#include <iostream>

namespace
{
    constexpr int consoleLinesShown = 12;
}

MainComponent::MainComponent (juce::DocumentWindow* window, GuiFactory* gui, Services services,
                              const juce::File& folder)
    : DocumentOwner (std::move (services), gui, false, folder),
      guiFactory (gui),
      documentChanged (getController(), [this] { documentMarked(); })
{
    auto* c = &getController();
    mappingEntitiesWindow = std::make_unique<MappingEntitiesWindow> (c, guiFactory);
    namespaceWindow = std::make_unique<NamespaceWindow> (c, guiFactory);
    sceneDefinitionWindow = std::make_unique<SceneDefinitionWindow> (c, guiFactory);
    timelineWindow = std::make_unique<TimelineWindow> (c, guiFactory);

    for (auto* panel : std::initializer_list<juce::Component*> { mappingEntitiesWindow.get(), namespaceWindow.get(),
                                                                sceneDefinitionWindow.get(), timelineWindow.get() })
        addChildComponent (panel);

    setSize (1120, 690);

    if (window != nullptr)
        restoreWindowState (*window);
}

MainComponent::~MainComponent()
{
    stopEngine();
    documentChanged.cancel();
}

void MainComponent::restoreWindowState (juce::DocumentWindow& window)
{
    window.setContentNonOwned (this, false);
    const auto state = getPropertiesFile() != nullptr ? getPropertiesFile()->getValue ("WindowState") : juce::String();

    if (state.isEmpty() || ! window.restoreWindowStateFromString (state))
        window.centreWithSize (1280, 800);

    window.setVisible (true);
}

//==============================================================================
void MainComponent::processMessageThreadQueue()
{
    getController().processGuiQueue();
}

bool MainComponent::isShuttingDown() const
{
    return getController().isShuttingDown();
}

void MainComponent::postConsoleMessage (std::unique_ptr<OSCMessageStrings>, ConsoleMessageType)
{
    ++monitorRecords;
    repaint();
}

void MainComponent::addConsoleEntry (std::unique_ptr<ConsoleEntry> entry)
{
    if (entry == nullptr)
        return;

    const auto line = entry->time + " " + ConsoleEntry::getKindText (entry->kind) + " " + entry->message;
    std::cout << line << std::endl;

    consoleLines.add (line);
    consoleLines.removeRange (0, consoleLines.size() - consoleLinesShown);
    repaint();
}

//==============================================================================
void MainComponent::changed()
{
    ++changeMarks;
    documentChanged.set();
}

void MainComponent::documentMarked()
{
    if (changeMarks.load() != changeMarksAtLoadEnd.load())
        juce::FileBasedDocument::changed();
}

void MainComponent::readModelCompleted (const juce::Result& result)
{
    DocumentOwner::readModelCompleted (result);

    // What the load marked does not count; a mark after its end does.
    changeMarksAtLoadEnd = changeMarks.load();
    ViewHop::post (getController(), juce::Component::SafePointer<MainComponent> (this), [] (MainComponent& m)
    {
        m.setChangedFlag (m.changeMarks.load() != m.changeMarksAtLoadEnd.load());
        m.repaint();
    });
}

juce::Result MainComponent::loadDocument (const juce::File& file)
{
    setFile (file);
    setLastDocumentOpened (file);
    loadModelFile (file);
    repaint();
    return juce::Result::ok();
}

//==============================================================================
void MainComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));
    auto area = getLocalBounds().reduced (8);
    g.setColour (juce::Colour (0xff191919));
    g.fillRoundedRectangle (area.toFloat(), 2.0f);
    area.reduce (24, 24);

    g.setColour (juce::Colour (0xffff7500));
    g.setFont (juce::Font (48.0f, juce::Font::bold));
    g.drawText ("QEL", area.removeFromTop (60), juce::Justification::centredLeft);

    g.setColour (juce::Colours::white);
    g.setFont (juce::Font (15.0f, juce::Font::plain));
    g.drawText ("Project: " + getDocumentTitle() + (hasChangedSinceSaved() ? " (changed)" : ""),
                area.removeFromTop (24), juce::Justification::centredLeft);
    g.drawText ("Monitored messages: " + juce::String (monitorRecords), area.removeFromTop (24),
                juce::Justification::centredLeft);
    g.setColour (juce::Colours::grey);
    g.drawText ("The panels of the main window are not built yet.", area.removeFromTop (24),
                juce::Justification::centredLeft);

    area.removeFromTop (16);
    g.setColour (juce::Colours::lightgrey);
    g.setFont (juce::Font (14.0f, juce::Font::plain));

    for (auto& line : consoleLines)
        g.drawText (line, area.removeFromTop (20), juce::Justification::centredLeft);
}

void MainComponent::resized()
{
    for (auto* panel : std::initializer_list<juce::Component*> { mappingEntitiesWindow.get(), namespaceWindow.get(),
                                                                sceneDefinitionWindow.get(), timelineWindow.get() })
        panel->setBounds (getLocalBounds());
}
