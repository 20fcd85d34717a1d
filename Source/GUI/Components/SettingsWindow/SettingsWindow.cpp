/*
 * Builds the settings page: five titled sections, each a property panel whose rows edit the
 * settings model's values directly. The constructor adds titles and empty panels, and an
 * asynchronous update then fills them on the message thread. The fill methods choose the rows
 * through flagRow, numberRow, textRow and hostRow, and fill hands them to the section's panel,
 * which owns them. Sizes come from the settings' cell size and tree width, and resized places the
 * sections by fixed row counts.
 */
#include "SettingsWindow.h"

#include "SettingHostPropertyComponent.h"
#include "SettingTextPropertyComponent.h"

#include "GUI/Components/PropertyPanels/PropertyComponents/BoolUndoablePropertyComponent.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/IntegerTextPropertyComponent.h"
#include "GUI/XandrelColours.h"
#include "Program/Controller.h"
#include "Program/Threading/ThreadChecks.h"
#include "SettingsModel.h"

#include <limits>

namespace
{
    constexpr juce::uint32 titleColour = XandrelColours::sky;

    // Read by index in the constructor, so there must be one text for each number below
    // numSections, in the order of the section numbers.
    const char* const titleTexts[] = {
        "Optimize GUI for Mouse or Touch Interaction",
        "Feedback Detection",
        "Model Event Communication",
        "Namespace Building - Global Switches",
        "Log incoming and outgoing messages, in Messages tab",
    };

    // The order in which the sections are added and filled.
    constexpr SettingsWindow::Section sectionOrder[] = {
        SettingsWindow::mouseTouchSection, SettingsWindow::feedbackSection, SettingsWindow::namespaceSection,
        SettingsWindow::logSection, SettingsWindow::modelEventSection,
    };

    // Leaves numberRow's lower bound of 0 as the only limit that matters for an int.
    constexpr int noMaximum = std::numeric_limits<int>::max();
}

// The settings model must exist: it is dereferenced here and kept as a reference for the window's
// whole life.
SettingsWindow::SettingsWindow (Controller* c, GuiFactory* f)
    : guiFactory (f),
      controller (c),
      settings (*c->getSettingsModel())
{
    const int titleHeight = getCellSize() / 2;

    for (int i = 0; i < numSections; ++i)
    {
        titles[static_cast<size_t> (i)] = std::make_unique<TitlePropertyComponent> (titleTexts[i], controller,
                                                                                     guiFactory, titleColour);
        titles[static_cast<size_t> (i)]->setPreferredHeight (titleHeight);
    }

    for (auto section : sectionOrder)
    {
        addAndMakeVisible (getTitle (section));
        addAndMakeVisible (getPanel (section));
    }

    // The rows are made in a later message, not here, so the panels are still empty when the
    // constructor returns.
    triggerAsyncUpdate();
}

// The pending update is cancelled first so that no fill can run on a window being destroyed.
// Clearing the panels deletes their rows while the window's other members still exist.
SettingsWindow::~SettingsWindow()
{
    cancelPendingUpdate();

    for (auto& panel : panels)
        panel.clear();
}

int SettingsWindow::getCellSize() const
{
    return settings.getCellSize();
}

//==============================================================================
void SettingsWindow::handleAsyncUpdate()
{
    // Can run more than once: fill clears each panel first, so the rows are replaced and not
    // doubled.
    QEL_ASSERT_MESSAGE_THREAD();
    fillMouseTouchSection();
    fillFeedbackSection();
    fillNamespaceSection();
    fillLogSection();
    fillModelEventSection();
}

void SettingsWindow::fillMouseTouchSection()
{
    fill (mouseTouchSection, {
        flagRow (settings.getMouseTouchSwitchValue(),
                 "Mouse (off) or Touch (on) - Warning, changing this will stop playback/recording: ",
                 "Mouse (off) or Touch (on)"),
    });
}

// These three rows are the 3 * cell that resized gives this panel; a fourth would need more height
// there and would shift the sections below.
void SettingsWindow::fillFeedbackSection()
{
    fill (feedbackSection, {
        flagRow (settings.getEnableFeedbackDetectionValue(), "Enable Feedback Detection: ", "Feedback Detection"),
        numberRow (settings.getFeedbackThresholdValue(), "Feedback Detect Threshold: ", noMaximum),
        numberRow (settings.getFeedbackCountValue(), "Feedback Detect Count: ", noMaximum),
    });
}

void SettingsWindow::fillNamespaceSection()
{
    fill (namespaceSection, {
        flagRow (settings.getBuildNamespacesValue(), "Build Namespaces: ", "Build Namespaces"),
        flagRow (settings.getBuildAddressHierarchyValue(), "Build Address Hierarchy: ", "Build Address Hierarchy"),
    });
}

void SettingsWindow::fillLogSection()
{
    fill (logSection, {
        flagRow (settings.getIncomingLogSwitchValue(), "Log Incoming Messages: ", "Log Incoming Messages"),
        flagRow (settings.getOutgoingLogSwitchValue(), "Log outgoing messages: ", "Log outgoing messages"),
    });
}

// Twelve rows of one cell each. With a cell of 60 they need at least 720 pixels, while a window
// 800 high gives the panel 800 - 60 - 30 - 8 = 702, so the panel scrolls.
void SettingsWindow::fillModelEventSection()
{
    // Both port rows share this upper limit; numberRow sets the lower one to 0.
    const auto port = IntegerTextPropertyComponent::maximumPort;

    fill (modelEventSection, {
        flagRow (settings.getModelEventsSwitchValue(), "Enable Model Event sending and receiving: ",
                 "Enable Model Event sending and receiving"),
        hostRow (settings.getModelEventsIPValue(), "Outgoing Model Events IP: "),
        numberRow (settings.getModelEventsPortValue(), "Outgoing Model Events Port: ", port),
        numberRow (settings.getIncomingModelPortValue(), "Incoming Model Events Port: ", port),
        flagRow (settings.getQueryModelOnLoadValue(), "Query On Load: ", "Query On Load"),
        flagRow (settings.getEchoModelOnLoadValue(), "Echo State On Load: ", "Echo State On Load"),
        flagRow (settings.getQueryModelWhenRecordingValue(), "Global - Query on Record: ", "Global - Query on Record "),
        textRow (settings.getResetAddressPatternValue(), "Reset Address Pattern: "),
        textRow (settings.getAddressAddedAddressPatternValue(), "Address Added Address Pattern: "),
        textRow (settings.getAddressRemovedAddressPatternValue(), "Address Removed Address Pattern: "),
        textRow (settings.getAddressMovedAddressPatternValue(), "Address Moved Address Pattern: "),
        textRow (settings.getAddressRenamedAddressPatternValue(), "Address Renamed Address Pattern: "),
    });
}

//==============================================================================
juce::PropertyComponent* SettingsWindow::flagRow (juce::Value value, const juce::String& name,
                                                  const juce::String& buttonText)
{
    // As with the other row makers, the new row has no owner until fill passes it to a panel, so a
    // row that is made must also be filled in, or it leaks.
    return new BoolUndoablePropertyComponent (value, name, buttonText, controller);
}

juce::PropertyComponent* SettingsWindow::numberRow (juce::Value& value, const juce::String& name, int maximum)
{
    return new IntegerTextPropertyComponent (value, name, 0, maximum, controller);
}

juce::PropertyComponent* SettingsWindow::textRow (juce::Value value, const juce::String& name)
{
    return new SettingTextPropertyComponent (value, name, controller);
}

juce::PropertyComponent* SettingsWindow::hostRow (juce::Value value, const juce::String& name)
{
    // Unlike a textRow, this row looks the host up before it writes, so a commit can wait for up
    // to the lookup's timeout.
    return new SettingHostPropertyComponent (value, name, controller);
}

void SettingsWindow::fill (Section section, juce::Array<juce::PropertyComponent*> rows)
{
    // Clearing deletes the section's old rows, so no pointer to a row may be kept across a fill.
    // The heights are set before the rows are added because the panel lays them out by preferred
    // height as it takes them.
    auto& panel = getPanel (section);
    panel.clear();

    for (auto* row : rows)
        row->setPreferredHeight (getCellSize());

    // The panel owns the rows from here.
    panel.addProperties (rows);
}

//==============================================================================
void SettingsWindow::paint (juce::Graphics& g)
{
    // Leaves the tree's width and one cell free on the right: a width of 1400 with a tree of 200
    // and a cell of 60 paints 1142 pixels.
    const auto width = getWidth() - settings.getTreeWidth() - getCellSize() + 2;
    g.setColour (juce::Colour (XandrelColours::background));
    g.fillRoundedRectangle (0.0f, 0.0f, static_cast<float> (width), static_cast<float> (getHeight()), 2.0f);
}

void SettingsWindow::resized()
{
    // With a cell of 60, a tree of 200 and a width of 1400, c is 30, a is 570 and l is 568: the
    // left column starts at x = 1, the right one at 571. On the left, the titles start at y = 1,
    // 92, 302 and 452. These offsets count one, three and two rows for the sections above, so
    // adding a row to a section means moving those below it.
    const int cell = getCellSize(), tree = settings.getTreeWidth();
    const int h = getHeight();
    const int c = static_cast<int> (cell * 0.5);
    const int a = (getWidth() - cell - tree) / 2;
    const int l = a - 2;

    getTitle (mouseTouchSection).setBounds (1, 1, l, c);
    getPanel (mouseTouchSection).setBounds (1, c + 2, l, cell);
    getTitle (feedbackSection).setBounds (1, cell + c + 2, l, c);
    getPanel (feedbackSection).setBounds (1, cell + 2 * c + 2, l, 3 * cell);
    getTitle (namespaceSection).setBounds (1, 4 * cell + 2 * c + 2, l, c);
    getPanel (namespaceSection).setBounds (1, 4 * cell + 3 * c + 2, l, h / 2 - 2 * cell - c - 8);
    getTitle (logSection).setBounds (1, 6 * cell + 3 * c + 2, l, c);
    getPanel (logSection).setBounds (1, 6 * cell + 4 * c + 2, l, h / 2 - cell - c - 8);
    // The model event section has the right column to itself and takes its height from the window,
    // not from its row count.
    getTitle (modelEventSection).setBounds (a + 1, 1, l, c);
    getPanel (modelEventSection).setBounds (a + 1, c + 2, l, h - cell - c - 8);
}
