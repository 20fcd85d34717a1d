#include "SettingsWindowFixture.h"

#include "GUI/Components/PropertyPanels/PropertyComponents/BoolUndoablePropertyComponent.h"
#include "GUI/Components/SettingsWindow/SettingTextPropertyComponent.h"
#include "Model/Locations/OscLocation.h"

#include <thread>

using namespace SettingsWindowRows;

// The settings window's rows beside engine threads (also run under ThreadSanitizer).

TEST_F (SettingsWindowTest, TextRowsStoreWhatWasTypedAtOnceAndFollowWritesFromOtherThreadsOnTheMessageThread)
{
    openFilled();
    auto& reset = row<SettingTextPropertyComponent> ("Reset Address Pattern: ");
    auto& ip = row<SettingTextPropertyComponent> ("Outgoing Model Events IP: ");

    type (reset.getLabel(), "Go Again");
    type (ip.getLabel(), "localhost");   // looked up on a thread of its own
    EXPECT_EQ (settings.getResetAddressPattern(), "Go Again");
    EXPECT_EQ (settings.getSetting ("modelEventsIP").toString(), "localhost");
    EXPECT_EQ (undoSteps(), 0);

    std::thread writer ([this] { settings.getResetAddressPatternValue().setValue ("From Elsewhere"); });
    writer.join();

    // Nothing is touched until the message thread runs the hop.
    EXPECT_EQ (reset.getText(), "Go Again");
    drain();
    EXPECT_EQ (reset.getText(), "From Elsewhere");
}

TEST_F (SettingsWindowTest, TheModelEventsFlagMakesAndDeletesTheModelOscObjectsAsOneUndoStep)
{
    settings.getIncomingModelPortValue().setValue (0);   // the system picks the port
    openFilled();
    auto& flag = row<BoolUndoablePropertyComponent> ("Enable Model Event sending and receiving: ");
    ASSERT_FALSE (flag.getState());
    ASSERT_EQ (container->getModelOscAddress(), nullptr);

    flag.setState (true);
    EXPECT_EQ (undoSteps(), 1);
    ASSERT_TRUE (waitForModelOscObjects (true));
    auto* location = container->getModelOscLocation();
    ASSERT_NE (location, nullptr);

    // The port the location bound is reported into the setting by its own thread, and the row follows.
    const int listening = location->waitUntilListening (2000);
    ASSERT_GT (listening, 0);
    drain();
    EXPECT_EQ (row<LabelPropertyComponent> ("Incoming Model Events Port: ").getText(), juce::String (listening));

    undo();
    EXPECT_TRUE (waitForModelOscObjects (false));
    EXPECT_FALSE (static_cast<bool> (settings.getSetting ("modelEventsSwitch")));
    EXPECT_FALSE (flag.getState());

    redo();
    EXPECT_TRUE (waitForModelOscObjects (true));
    EXPECT_TRUE (flag.getState());

    flag.setState (false);
    EXPECT_TRUE (waitForModelOscObjects (false));
}
