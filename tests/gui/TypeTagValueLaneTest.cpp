#include "TypeTagValueLaneFixture.h"

#include "DocumentOwner.h"
#include "support/MessageLoop.h"

#include "GUI/Components/TimelineWindow/TimelineWindow.h"
#include "Model/TimelineLanes/ClipLane.h"
#include "Operations/Commands/AddClipLane.h"
#include "Operations/Commands/CreateClipKeyframe.h"
#include "Operations/Commands/CreateTtsEditingLane.h"

namespace
{
    using TypeTagValueLaneTest = TypeTagValueLaneFixture;

    struct CurveTest : TypeTagValueLaneFixture
    {
        CurveTest() : TypeTagValueLaneFixture (MessageClip::interpolatedLane) {}
    };
}

// The value kind from the tag's type decides the editors, the impulse flag and whether a
// value is bound at all; a type change reaches the handle through the hop.
TEST_F (TypeTagValueLaneTest, TheTypeTagDecidesKindEditorsAndBinding)
{
    addValueKeyframes ({ 1000 });
    show();
    ASSERT_EQ (lane->getNumHandles(), 1);

    struct Case { const char* type; int kind; int fixedFlag; bool bound; };

    for (auto c : { Case { "f", 2, 0, true }, Case { "i", 3, 0, true }, Case { "s", 4, 0, true },
                    Case { "B", 8, 0, true }, Case { "N", 7, 1, true }, Case { "x", 1, 1, false } })
    {
        SCOPED_TRACE (c.type);
        tag().setType (c.type);
        settle();
        auto* h = handle (0);
        EXPECT_EQ (h->getValueKind(), c.kind);
        EXPECT_EQ (h->getFixedValueFlag(), c.fixedFlag);
        EXPECT_EQ (h->getBoundValue() != nullptr, c.bound);
        EXPECT_EQ (h->getValueEditor().getValueChanger().getValueKind(), c.kind);
    }

    EXPECT_EQ (handle (0)->getName(), "TypeTagValue_HandleComponent");
    EXPECT_EQ (handle (0)->getWidth(), 12) << "a quarter cell";
}

TEST_F (TypeTagValueLaneTest, MarkerTexts)
{
    struct Case { int kind; juce::var value; const char* text; };

    for (const auto& c : { Case { 2, 0.25, "0.250" }, Case { 3, 7.8, "7" }, Case { 4, "go", "go" },
                           Case { 5, 1, "Multiple" }, Case { 7, 1, "Bang" }, Case { 7, 0, "-" },
                           Case { 8, true, "true" }, Case { 8, false, "false" }, Case { 1, 3, "" } })
    {
        SCOPED_TRACE (c.kind);
        EXPECT_EQ (TypeTagValue_LaneComponent::markerText (c.kind, c.value), c.text);
    }
}

// Ranges 0 to 1 put their lines at the bottom and top and the values between them; without
// ranges the values span the height; one level maps to the middle.
TEST_F (TypeTagValueLaneTest, TheGraphMapsValuesWithAndWithoutRanges)
{
    struct Case { double v, lo, hi; float y; };

    for (auto c : { Case { 0.8, 0.0, 1.0, 10.0f }, Case { 0.2, 0.0, 1.0, 40.0f }, Case { 0.0, 0.0, 1.0, 50.0f },
                    Case { 0.8, 0.2, 0.8, 0.0f }, Case { 0.2, 0.2, 0.8, 50.0f }, Case { 0.5, 0.5, 0.5, 25.0f } })
        EXPECT_FLOAT_EQ (TypeTagValue_LaneComponent::yForValue (c.v, c.lo, c.hi, 50), c.y);

    addValueKeyframes ({ 1000 }, { 0.2f, 1 });
    addValueKeyframes ({ 3000 }, { 0.8f, 1 });
    show();
    tag().setUseRanges (false);
    settle();
    EXPECT_FLOAT_EQ (lane->getGraphPath().getBounds().getY(), 0.0f);
    EXPECT_FLOAT_EQ (lane->getGraphPath().getBounds().getBottom(), 50.0f);

    tag().setRangeFrom (0.0);
    tag().setRangeTo (1.0);
    tag().setUseRanges (true);
    settle();
    EXPECT_FLOAT_EQ (lane->getGraphPath().getBounds().getY(), 10.0f);
    EXPECT_FLOAT_EQ (lane->getGraphPath().getBounds().getBottom(), 40.0f);
    writeOuterScreenshot ("timeline-type-tag-value-lane");
}

// The key lane holds each value to the next keyframe; the interpolated lane eases between
// them through 63 inner points.
TEST_F (CurveTest, AnInterpolatedPairDrawsAnEasedCurve)
{
    juce::Array<juce::Point<float>> pair;
    pair.add (juce::Point<float> (100.0f, 40.0f), juce::Point<float> (300.0f, 10.0f));
    MultipointSplineInterpolator ease (64.0f);
    EXPECT_EQ (countPoints (TypeTagValue_LaneComponent::buildStepPath (pair, 1000.0f)), 4);
    EXPECT_EQ (countPoints (TypeTagValue_LaneComponent::buildCurvePath (pair, ease)), 65);
    juce::Array<juce::Point<float>> single;
    single.add ({ 1.0f, 1.0f });
    EXPECT_TRUE (TypeTagValue_LaneComponent::buildCurvePath (single, ease).isEmpty());

    addValueKeyframes ({ 1000 }, { 0.2f, 1 });
    addValueKeyframes ({ 3000 }, { 0.8f, 1 });
    show();
    EXPECT_EQ (lane->getGraphStyle(), MessageClip::interpolatedLane);
    EXPECT_EQ (countPoints (lane->getGraphPath()), 65);
}

// A double-click flips a bool as one step, does nothing for an impulse, and opens the text
// editor of a string four cells wide; committing the text hides it.
TEST_F (TypeTagValueLaneTest, DoubleClicksEditByKind)
{
    addValueKeyframes ({ 1000 }, { 0.0f, 1 });
    show();
    auto click = [this] { handle (0)->mouseDoubleClick (dragEventOn (*handle (0), { 2, 5 }, { 2, 5 })); };

    tag().setType ("B");
    settle();
    const auto steps = undoSteps();
    click();
    settle();
    EXPECT_TRUE ((bool) handle (0)->getBoundValue()->getValue());
    EXPECT_EQ (undoSteps(), steps + 1);

    tag().setType ("N");
    settle();
    click();
    settle();
    EXPECT_EQ (undoSteps(), steps + 1);
    EXPECT_EQ (handle (0)->getWidth(), 12);

    tag().setType ("s");
    settle();
    click();
    EXPECT_EQ (handle (0)->getWidth(), 200);
    EXPECT_TRUE (handle (0)->getTextEditor().isVisible());
    EXPECT_EQ (handle (0)->getTextEditor().getWidth(), 150);
    EXPECT_FALSE (handle (0)->getValueEditor().isVisible());

    // A committed text is one step on the keyframe's value, and the editor goes.
    auto& label = handle (0)->getTextEditor().getLabel();
    const auto before = undoSteps();

    if (auto* editor = label.getCurrentTextEditor())
    {
        editor->setText ("go", false);
        label.hideEditor (false);
    }
    else
    {
        label.setText ("go", juce::sendNotificationSync);
        label.showEditor();
        label.hideEditor (true);
    }

    settle();
    EXPECT_EQ (handle (0)->getBoundValue()->getValue().toString(), "go");
    EXPECT_EQ (undoSteps(), before + 1);
    EXPECT_FALSE (handle (0)->getTextEditor().isVisible());
}

// Handles of values the clip already holds come with the first layout; one added later
// while stopped gets a handle at once; nothing is pasted here.
TEST_F (TypeTagValueLaneTest, HandlesComeFromTheRebuildAndFromLaterKeyframes)
{
    addValueKeyframes ({ 1000, 2000 });
    show();
    EXPECT_EQ (lane->getNumHandles(), 2);
    addValueKeyframes ({ 5000 });
    settle();
    ASSERT_EQ (lane->getNumHandles(), 3);
    EXPECT_EQ (lane->getHandle (2)->getX(), 500);

    lane->liveSelection().addToSelection (lane->getHandle (0)->getKeyframe());
    lane->perform ({ juce::StandardApplicationCommandIDs::copy });
    EXPECT_FALSE (lane->pasteKeyframe (windowController.getStoredSelection()[0].get(), 4000));
    EXPECT_EQ (keyTimes().size(), 3u);

    const auto colour = lane->getLaneColour();
    EXPECT_EQ (colour, juce::Colour (XandrelColours::unplacedLane)) << "a clip keyframe on no clip lane";
}

// The Timelines page with a clip lane opened on its editing rows: the clip's values as
// markers and steps in the type-tag rows, as diamonds in the string's row.
TEST_F (TypeTagValueLaneTest, TheEditingRowsShowTheClipsValues)
{
    settings.loadPaletteFromImage (*DocumentOwner::parsePaletteDocument());
    addValueKeyframes ({ 0 }, { 0.2f, 3 });
    addValueKeyframes ({ 1500 }, { 0.7f, 9 });
    addValueKeyframes ({ 3000 }, { 0.4f, 5 });
    model->getGlobalTransport()->getTotalDurationValue() = (juce::int64) 60000;
    model->getGlobalTransport()->setLaneChoice (MessageClip::keyLane);
    address->setColour (3);

    TimelineWindow window (&controller, &gui);
    window.setBounds (0, 0, 1400, 600);
    auto add = std::make_unique<AddClipLane> (&controller, address);
    auto* clipLane = add->getLane();
    commands().commit();
    commands().perform (std::move (add));
    auto editing = std::make_unique<CreateTtsEditingLane> (&controller, clipLane);
    editing->setTarget (address, tts, y);
    commands().perform (std::move (editing));
    commands().perform (std::make_unique<CreateClipKeyframe> (&controller, 2000, 8000, 0, clip, clipLane->getKeyLane()));
    commands().commit();
    settle();

    for (auto* root : { (juce::TreeViewItem*) &window.getLabelRoot(), (juce::TreeViewItem*) &window.getLaneRoot() })
    {
        root->setOpen (false);
        root->setOpen (true);
        std::function<void (juce::TreeViewItem&)> openAll = [&] (juce::TreeViewItem& item)
        {
            for (int i = 0; i < item.getNumSubItems(); ++i)
            {
                item.getSubItem (i)->setOpen (true);
                openAll (*item.getSubItem (i));
            }
        };
        openAll (*root);
    }

    settle();
    MessageLoop::pumpFor (40);
    settle();
    ASSERT_EQ (window.getLaneRoot().getSubItem (0)->getNumSubItems(), 1);
    EXPECT_EQ (window.getLaneRoot().getSubItem (0)->getSubItem (0)->getNumSubItems(), 2);
    window.setLookAndFeel (&lookAndFeel);
    writeScreenshotImage (window.createComponentSnapshot (window.getLocalBounds()), "timeline-editing-rows-values");
    window.setLookAndFeel (nullptr);
}
