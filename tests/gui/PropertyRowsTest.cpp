/*
 * Edits single property rows as a user would and checks what is stored, what the row shows and how
 * many undo steps result. TextRowsTest supplies two sibling type tags and a helper that types into
 * a label; each row under edit is bound to a tag's name or to a value from modelValue. The table
 * tests clear the command history before each edit and the panel after it, so a count of 0 or 1
 * belongs to that case alone. The script row tests also read the console texts collected by owner,
 * which tell whether a test run failed.
 */
#include "PropertyRowsFixture.h"

#include "support/MessageLoop.h"

#include "GUI/Components/PropertyPanels/PropertyComponents/BoolUndoablePropertyComponent.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/FragmentPropertyComponent.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/IDPropertyComponent.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/IntegerTextPropertyComponent.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/NonEditablePropertyComponent.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/ScriptPropertyComponent.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/TitlePropertyComponent.h"
#include "Model/AddressInstance.h"
#include "Model/TypeTag.h"
#include "Model/TypeTagString.h"
#include "Program/Evaluator.h"

#include <chrono>

namespace
{
    // The two tags are siblings so that a name clash can be provoked; the first also serves as the
    // entity for rows that need one.
    class TextRowsTest : public PropertyRowsFixture
    {
    protected:
        TextRowsTest()
        {
            tags.addTypeTag (new TypeTag (0.0, "synth", &controller));
            tags.addTypeTag (new TypeTag (0.0, "drums", &controller));
        }

        /** Types the text into the row's label and commits it, as the user does. */
        static void type (juce::Label& label, const juce::String& text)
        {
            // The editor exists only after showEditor(), so the order matters. Passing false to
            // hideEditor() keeps the typed text, which is what commits it; true would discard it.
            label.showEditor();
            label.getCurrentTextEditor()->setText (text, false);
            label.hideEditor (false);
        }

        // Index 0 relies on the constructor adding "synth" before "drums".
        TypeTag& synth() { return *tags.getTypeTag (0); }

        TypeTagString tags { "tts", &controller, true };
    };
}

// Outer slashes are dropped, while inner slashes and spaces become underscores: "/my synth/" gives
// "my_synth" and "a/b" gives "a_b". Input with nothing left, such as "//", is refused without a
// step. Retyping the tag's own name is accepted and does count as a step.
TEST_F (TextRowsTest, ANameIsNormalisedAndRefusedWhenEmptyOrTaken)
{
    struct Case { const char* typed; const char* stored; bool step; };

    for (auto c : { Case { "/my synth/", "my_synth", true }, Case { "a/b", "a_b", true },
                    Case { "drums", "synth", false },     // a sibling's name
                    Case { "/synth/", "synth", true },    // its own name again
                    Case { "", "synth", false }, Case { "/", "synth", false }, Case { "//", "synth", false } })
    {
        // The cases share one tag, so an earlier rename is put back first. The history is cleared
        // after that, so that nothing the reset may record is counted.
        synth().setName ("synth");
        controller.getCommandManager().clear();
        auto& row = show (std::make_unique<IDPropertyComponent> (synth().getIDValue(), "Name", 0, &controller, &synth()));

        type (row.getLabel(), c.typed);
        drain();

        EXPECT_EQ (synth().getName(), c.stored) << c.typed;
        EXPECT_EQ (row.getLabel().getText(), c.stored) << c.typed;
        EXPECT_EQ (undoSteps(), c.step ? 1 : 0) << c.typed;
        // Deletes the row, so the reference taken above must not be used past this point.
        panel.clear();
    }
}

// What is shown differs from what is stored in one case only: "/old/" trims to the part already
// held, so nothing is committed and the label keeps the typed slashes. Input made of slashes alone
// is refused, and the label returns to "old".
TEST_F (TextRowsTest, AnAddressPartLosesItsSlashesAndIsNeverEmpty)
{
    struct Case { const char* typed; const char* stored; const char* shown; bool step; };

    for (auto c : { Case { "/part/", "part", "part", true },
                    Case { "/old/", "old", "/old/", false },   // the current part: nothing happens
                    Case { "/", "old", "old", false }, Case { "//", "old", "old", false } })
    {
        auto part = modelValue ("old");
        controller.getCommandManager().clear();
        auto& row = show (std::make_unique<FragmentPropertyComponent> (part, "Address Part", 0, &controller));

        type (row.getLabel(), c.typed);
        drain();

        EXPECT_EQ (part.toString(), c.stored) << c.typed;
        EXPECT_EQ (row.getLabel().getText(), c.shown) << c.typed;
        EXPECT_EQ (undoSteps(), c.step ? 1 : 0) << c.typed;
        panel.clear();
    }
}

TEST_F (TextRowsTest, AFlagClickAndItsUndoMoveTheFlagAndTheButtonTogether)
{
    auto flag = modelValue (false);
    auto& row = show (std::make_unique<BoolUndoablePropertyComponent> (flag, "Mute", "on", &controller));

    row.getButton().triggerClick();   // delivered through the message loop
    // The click is only posted by triggerClick(), so the loop has to run before the flag can
    // change. Without the flag set, the undo below would have nothing to show, hence the ASSERT.
    ASSERT_TRUE (MessageLoop::pumpUntil ([&] { return static_cast<bool> (flag.getValue()); }));
    // The flag is read again after the drain, to show that the queued work leaves it set and
    // brings the button along.
    drain();
    EXPECT_TRUE (static_cast<bool> (flag.getValue()));
    EXPECT_TRUE (row.getButton().getToggleState());
    EXPECT_EQ (undoSteps(), 1);

    undo();
    EXPECT_FALSE (static_cast<bool> (flag.getValue()));
    EXPECT_FALSE (row.getButton().getToggleState());
}

TEST_F (TextRowsTest, TextTypedIntoAReadOnlyRowGoesAway)
{
    auto text = modelValue ("/a/b");
    auto& row = show (std::make_unique<NonEditablePropertyComponent> (text, "Path", 200, 0, &controller, &synth()));

    type (row.getLabel(), "typed");
    drain();

    EXPECT_EQ (row.getLabel().getText(), "/a/b");
    EXPECT_EQ (text.toString(), "/a/b");
    EXPECT_EQ (undoSteps(), 0);
}

// A juce component counts as enabled only if its parents are too, so disabling the parent is
// enough to take the title's opacity from 1.0 to 0.6.
TEST_F (TextRowsTest, ATitleDimsWithItsParentAndColoursItsDecoration)
{
    const juce::uint32 colour = 0xff00a6ff;
    juce::Component parent;
    TitlePropertyComponent title ("Section", &controller, &gui, colour);
    parent.addAndMakeVisible (title);
    parent.setBounds (0, 0, 300, 25);
    title.setBounds (0, 0, 300, 25);
    title.setLookAndFeel (&lookAndFeel);
    // The image is dropped; the call is made to run the title's painting without a window on
    // screen.
    title.createComponentSnapshot (title.getLocalBounds());

    EXPECT_FLOAT_EQ (title.getTitleOpacity(), 1.0f);
    parent.setEnabled (false);
    EXPECT_FLOAT_EQ (title.getTitleOpacity(), 0.6f);

    auto* cock = gui.findShape (title.getDecoration(), "COCK");
    ASSERT_NE (cock, nullptr);
    EXPECT_EQ (cock->getFill().colour, juce::Colour (colour));
    title.setLookAndFeel (nullptr);
}

// Surrounding blanks are accepted, and so is the lower bound itself. "4.5" and "12abc" are refused
// whole, not cut to 4 and 12. The last case needs a check before narrowing: 99999999999 cut to 32
// bits is 1215752191, which lies inside the range and would pass.
TEST_F (TextRowsTest, AWholeNumberRowStoresOnlyNumbersInItsRange)
{
    struct Case { const char* typed; int minimum, maximum; juce::var stored; };
    const auto port = IntegerTextPropertyComponent::maximumPort;

    for (auto c : { Case { "8000", 0, port, 8000 }, Case { " 42 ", 0, port, 42 }, Case { "0", 0, port, 0 },
                    Case { "abc", 0, port, 1234 }, Case { "99999", 0, port, 1234 }, Case { "4.5", 0, port, 1234 },
                    Case { "", 0, port, 1234 }, Case { "-1", 0, 1000000, 1234 }, Case { "12abc", 0, port, 1234 },
                    Case { "99999999999", 0, std::numeric_limits<int>::max(), 1234 } })
    {
        // 1234 marks "nothing stored": the undo count expected below is derived from it, so no
        // accepted case may type that number.
        auto value = modelValue (1234);
        controller.getCommandManager().clear();
        auto& row = show (std::make_unique<IntegerTextPropertyComponent> (value, "Port", c.minimum, c.maximum,
                                                                          &controller));
        type (row.getLabel(), c.typed);
        drain();

        // A juce::var holding the text "8000" compares equal to the number 8000, so the type needs
        // its own check.
        EXPECT_TRUE (value.getValue().isInt()) << c.typed;
        EXPECT_EQ (value.getValue(), c.stored) << c.typed;
        // Covers both outcomes: " 42 " is shown as 42, and refused text gives way to 1234.
        EXPECT_EQ (row.getLabel().getText(), value.toString()) << c.typed;
        EXPECT_EQ (undoSteps(), value.getValue() == juce::var (1234) ? 0 : 1) << c.typed;
        panel.clear();
    }
}

//==============================================================================
TEST_F (TextRowsTest, AnExpressionIsTestRunAndStoredEvenWhenItFails)
{
    AddressInstance instance ("ai", &controller);
    auto expression = modelValue ("result = messages[0];");
    auto& row = show (std::make_unique<ScriptPropertyComponent> (expression, "Expression", 0, &controller, &instance,
                                                                 ScriptPropertyComponent::addressInstanceForm));
    // Empties the console list, so that the texts taken later come from the test runs alone.
    owner.takeConsoleTexts();

    // Uses messages, index and trigger in one script; an empty console afterwards means that the
    // run accepted them all. The stored text is read without a drain, so the commit has to finish
    // within this call.
    type (row.getLabel(), "result = messages[index] * 2; trigger = true;");
    EXPECT_TRUE (owner.takeConsoleTexts().isEmpty());
    EXPECT_EQ (expression.toString(), "result = messages[index] * 2; trigger = true;");

    type (row.getLabel(), "result = (;");
    const auto texts = owner.takeConsoleTexts();
    ASSERT_EQ (texts.size(), 1);
    EXPECT_TRUE (texts[0].startsWith ("2 Invalid Expression: ")) << texts[0];
    // The prefix alone is not enough: a description of the error has to follow it.
    EXPECT_GT (texts[0].length(), juce::String ("2 Invalid Expression: ").length());
    EXPECT_EQ (expression.toString(), "result = (;");

    // The router's own engine saw nothing of the test runs.
    EXPECT_TRUE (instance.getEvaluator()->getErrorText (true).isEmpty());

    // An expression edit is no undo step.
    undo();
    EXPECT_EQ (expression.toString(), "result = (;");
}

// The script itself checks its inputs, expected to be offset 10, message 1 and cell 1, and fails
// on purpose if one differs.
TEST_F (TextRowsTest, ACellExpressionRunsOnTheCellInputs)
{
    auto expression = modelValue ("");
    auto& row = show (std::make_unique<ScriptPropertyComponent> (expression, "Expression", 0, &controller, &synth(),
                                                                 ScriptPropertyComponent::cellForm));
    owner.takeConsoleTexts();

    // A call of an unknown function fails the run: it is reached only with other inputs.
    type (row.getLabel(), "if (offset != 10 || message != 1 || cell != 1) { wrongInputs(); } result = 1;");
    EXPECT_EQ (owner.takeConsoleTexts(), juce::StringArray());

    // The counterpart of the run above: offset is 10, so comparing it with 11 must fail and report
    // one text. This shows that the empty console before was a real result.
    type (row.getLabel(), "if (offset != 11) { wrongInputs(); } result = 1;");
    EXPECT_EQ (owner.takeConsoleTexts().size(), 1);
}

TEST_F (TextRowsTest, ALoopingExpressionIsStoppedByTheEngineLimit)
{
    auto expression = modelValue ("");
    auto& row = show (std::make_unique<ScriptPropertyComponent> (expression, "Expression", 0, &controller, &synth(),
                                                                 ScriptPropertyComponent::addressInstanceForm));
    owner.takeConsoleTexts();
    const auto started = std::chrono::steady_clock::now();

    type (row.getLabel(), "while(true){}");

    const auto took = std::chrono::steady_clock::now() - started;
    // The bound is loose on purpose of a slow machine: a limit of 50 ms would allow 1 s. It tells
    // a stopped loop from an endless one and does not measure the limit.
    EXPECT_LT (took, std::chrono::milliseconds (20 * Evaluator::maximumExecutionMs));
    EXPECT_EQ (expression.toString(), "while(true){}");
    EXPECT_EQ (owner.takeConsoleTexts().size(), 1);
}
