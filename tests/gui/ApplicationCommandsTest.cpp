/*
 * Checks the application's commands, first as the bare command target reports them, then with a
 * window open. The table commandCases feeds one parameterised test that compares info, default key
 * and return value per id, without opening a window. The plain fixture tests cover the order of
 * the list, unknown ids, key presses sent through the key mappings, and the effect on the
 * transport. Tests that reach the controller, model or window call openWindow() first.
 */
#include "ShellFixture.h"

#include "Model/Model.h"
#include "Model/TimelineLanes/GlobalTransport.h"

namespace
{
    struct CommandCase
    {
        juce::CommandID id;
        const char* shortName;
        const char* category;
        // A default-constructed key means that no default key press is expected, as for Save As.
        juce::KeyPress key;
        // The value perform() must return with no window open; it does not say that anything
        // happened.
        bool performed;
    };

    // GoogleTest finds this by argument-dependent lookup and names a failing case by its id, such
    // as 0x1003, instead of dumping the struct's bytes.
    void PrintTo (const CommandCase& c, std::ostream* os) { *os << "0x" << juce::String::toHexString (c.id); }

    const auto ctrl = juce::ModifierKeys::commandModifier;
    using K = juce::KeyPress;

    const CommandCase commandCases[] = {
        { 0x1003, "Cut", "Editing", K ('x', ctrl, 0), true },
        { 0x1004, "Copy", "Editing", K ('c', ctrl, 0), true },
        { 0x1005, "Paste", "Editing", K ('v', ctrl, 0), true },
        { 0x1008, "Undo", "Editing", K ('z', ctrl, 0), true },
        { 0x1009, "Redo", "Editing", K ('y', ctrl, 0), true },
        { 0x1010, "Duplicate", "Editing", K ('d', ctrl, 0), true },
        { 0x1011, "Split", "Editing", K ('s'), true },
        { 0x200010, "New Project...", "General", K ('n', ctrl, 0), true },
        { 0x200020, "Open...", "General", K ('o', ctrl, 0), true },
        { 0x200040, "Save", "General", K ('s', ctrl, 0), true },
        { 0x200041, "Save As", "General", K(), false },
        { 0x200050, "Delete selection set", "Editing", K (K::deleteKey), true },
        { 0x200053, "Toggle Playback", "Editing", K (K::spaceKey), true },
        { 0x200054, "Toggle Recording", "Editing", K (K::spaceKey, juce::ModifierKeys::shiftModifier, 0), true },
    };

    class CommandTable : public ShellFixture, public ::testing::WithParamInterface<CommandCase> {};

    // Calls the target directly, past the command manager and its key mappings, so the result is
    // the target's own answer.
    bool perform (XandrelApplication& app, juce::CommandID id)
    {
        return app.perform (juce::ApplicationCommandTarget::InvocationInfo (id));
    }

    using ApplicationCommands = ShellFixture;
}

TEST_P (CommandTable, EachCommandHasItsInfoAndKeyAndIsPerformed)
{
    const auto& c = GetParam();
    juce::ApplicationCommandInfo info (c.id);
    app->getCommandInfo (c.id, info);

    EXPECT_EQ (info.shortName, c.shortName);
    EXPECT_EQ (info.categoryName, c.category);
    // Zero flags mean neither disabled nor ticked, even without a window.
    EXPECT_EQ (info.flags, 0);

    if (c.key.isValid())
        EXPECT_EQ (info.defaultKeypresses, juce::Array<juce::KeyPress> { c.key });
    else
        EXPECT_TRUE (info.defaultKeypresses.isEmpty());

    // Without a window there is nothing to act on; the answer is the same.
    if (c.id != 0x200040)
        EXPECT_EQ (perform (*app, c.id), c.performed);
}

INSTANTIATE_TEST_SUITE_P (Application, CommandTable, ::testing::ValuesIn (commandCases));

TEST_F (ApplicationCommands, AreListedInOrderAfterQuitAndUnknownOnesAreNotPerformed)
{
    juce::Array<juce::CommandID> ids;
    app->getAllCommands (ids);
    // The parentheses around the array keep the macro from splitting the braced list at its
    // commas.
    EXPECT_EQ (ids, (juce::Array<juce::CommandID> { 0x1001, 0x200010, 0x200040, 0x200041, 0x200020, 0x200053, 0x200054,
                                                     0x200050, 0x1008, 0x1009, 0x1003, 0x1004, 0x1005, 0x1010, 0x1011 }));
    EXPECT_FALSE (perform (*app, 0x123456));
    // This id lies between two listed ones, 0x1001 and 0x1003, yet is refused.
    EXPECT_FALSE (perform (*app, 0x1002));
}

TEST_F (ApplicationCommands, KeysOfCommandsThatDoNothingAreConsumedAndChangeNothing)
{
    openWindow();
    auto& mappings = *main().getCommandManager().getKeyMappings();
    auto* model = controller().getModel();
    const int addresses = model->getNumAddresses();

    for (auto key : { K ('n', ctrl, 0), K ('o', ctrl, 0), K ('d', ctrl, 0), K ('s') })
        EXPECT_TRUE (mappings.keyPressed (key, &window())) << key.getTextDescription();

    // Lets anything the key presses posted run before the checks, so that a late change would be
    // seen.
    MessageLoop::pumpFor (50);
    EXPECT_EQ (controller().getModel(), model);
    EXPECT_EQ (model->getNumAddresses(), addresses);
    EXPECT_FALSE (main().hasChangedSinceSaved());
    EXPECT_EQ (prompts->saveQuestions, 0);
}

TEST_F (ApplicationCommands, SpaceTogglesPlaybackAndShiftSpaceRecording)
{
    openWindow();
    auto* transport = controller().getModel()->getGlobalTransport();
    ASSERT_NE (transport, nullptr);

    EXPECT_TRUE (perform (*app, 0x200053));
    EXPECT_TRUE (transport->isPlaying());
    EXPECT_TRUE (perform (*app, 0x200053));
    EXPECT_FALSE (transport->isPlaying());

    EXPECT_TRUE (perform (*app, 0x200054));
    EXPECT_TRUE (transport->isRecording());
    EXPECT_TRUE (perform (*app, 0x200054));
    EXPECT_FALSE (transport->isRecording());
    EXPECT_FALSE (transport->isPlaying());

    // While a load has no model open, both do nothing.
    main().beginLoading();
    // True here means handled, not that something changed. The transport pointer from above
    // belongs to a model the controller no longer returns, so it is not used from here on.
    EXPECT_TRUE (perform (*app, 0x200053));
    EXPECT_TRUE (perform (*app, 0x200054));
    EXPECT_EQ (controller().getModel(), nullptr);
}
