#include "EditingRowsFixture.h"

#include "GUI/Components/TimelineWindow/TimelineLaneTree/TimelineLaneTreeLabels/TimelineLaneTVA_Label.h"

#include "GUI/Components/PickerComponents/PickerDialog.h"

namespace
{
    using EditingRowsTest = EditingRowsFixture;
}

// Open, a clip lane with editing lanes "fif" and one without tags gives six lane rows: the clip lane,
// the first editing lane, its three type tags, the second editing lane; each a cell high.
// Opening them files nothing.
TEST_F (EditingRowsTest, OpenRowsFollowTheEditingLanesAndFileNothing)
{
    ASSERT_EQ (clipLane->getNumEditingLanes(), 2);
    const auto steps = undoSteps();
    const auto rows = openAllRows();
    MessageLoop::pumpFor (30);
    settle();
    ASSERT_EQ (rows.size(), 6);
    EXPECT_NE (dynamic_cast<ClipLaneTV*> (rows[0]), nullptr);
    EXPECT_NE (dynamic_cast<TTS_EditingLaneTV*> (rows[1]), nullptr);

    for (int i = 2; i < 5; ++i)
        EXPECT_NE (dynamic_cast<TT_EditingLaneTV*> (rows[i]), nullptr) << i;

    EXPECT_NE (dynamic_cast<TTS_EditingLaneTV*> (rows[5]), nullptr);

    // The label tree has a row for each of them, in the same order.
    juce::Array<juce::TreeViewItem*> labels;
    std::function<void (juce::TreeViewItem&)> walk = [&] (juce::TreeViewItem& item)
    {
        for (int i = 0; i < item.getNumSubItems(); ++i)
        {
            item.getSubItem (i)->setOpen (true);
            labels.add (item.getSubItem (i));
            walk (*item.getSubItem (i));
        }
    };
    walk (window->getLabelRoot());
    ASSERT_EQ (labels.size(), 6);

    for (int i = 0; i < 6; ++i)
    {
        auto* label = dynamic_cast<TimelineLaneTVA_Label*> (labels[i]);
        ASSERT_NE (label, nullptr) << i;
        EXPECT_EQ (label->getLane(), dynamic_cast<TimelineLaneTVItemLaneBase*> (rows[i])->getLane()) << i;
    }

    for (auto* row : rows)
        EXPECT_EQ (row->getItemHeight(), 50);

    EXPECT_EQ (undoSteps(), steps) << "no tuple made by a view";
    EXPECT_EQ (commands().getNumPending(), 0);
    EXPECT_EQ (take->getNodePreset()->getNumTuples(), 0);
    writeScreenshot (paint (*window), "timeline-editing-rows");
}

// Every editing row shows the clip at the clip lane's place and width; a start-edge drag in
// the clip row hides the editing rows' lanes; an editing row opens no picker.
TEST_F (EditingRowsTest, EditingRowsRepeatTheClipsAndHideDuringAStartTrim)
{
    const auto rows = openAllRows();
    MessageLoop::pumpFor (30);
    settle();
    auto* clipStrip = stripOf<ClipBG> (rows[0]);
    auto* ttsStrip = stripOf<TTS_BG> (rows[1]);
    auto* ttStrip = stripOf<TT_BG> (rows[2]);
    ASSERT_NE (clipStrip, nullptr);
    ASSERT_NE (ttsStrip, nullptr);
    ASSERT_NE (ttStrip, nullptr);

    auto* clipHandle = clipStrip->getClipContent()->getKeyLaneComponent()->getHandle (0);
    auto* ttsLane = ttsStrip->getClipContent()->getKeyLaneComponent();
    auto* ttLane = ttStrip->getClipContent()->getKeyLaneComponent();
    ASSERT_NE (clipHandle, nullptr);
    ASSERT_EQ (ttsLane->getNumHandles(), 1);
    ASSERT_EQ (ttLane->getNumHandles(), 1);
    EXPECT_NE (dynamic_cast<TTS_HandleComponent*> (ttsLane->getHandle (0)), nullptr);
    EXPECT_NE (dynamic_cast<TT_HandleComponent*> (ttLane->getHandle (0)), nullptr);

    for (auto* h : { ttsLane->getHandle (0), ttLane->getHandle (0) })
    {
        EXPECT_EQ (h->getX(), clipHandle->getX());
        EXPECT_EQ (h->getWidth(), clipHandle->getWidth());
    }

    window->getWindowController().setClipTrimMode (ClipHandleComponent::startEdge);
    EXPECT_FALSE (ttsLane->isVisible());
    EXPECT_FALSE (ttLane->isVisible());
    window->getWindowController().setClipTrimMode (ClipHandleComponent::body);
    EXPECT_TRUE (ttsLane->isVisible());

    struct NoDialogs : PickerDialog::Launcher
    {
        void launch (juce::DialogWindow::LaunchOptions&, PickerDialog::Style, PickerDialog::Completion) override { ++count; }
        int count = 0;
        PickerDialog::ScopedLauncher scope { *this };
    } dialogs;

    for (auto* content : { (ClipBGComponent*) ttsStrip->getClipContent(), (ClipBGComponent*) ttStrip->getClipContent() })
    {
        content->mouseDoubleClick (eventOn (*content, { 300, 5 }, { 300, 5 }));
        content->mouseUp (eventOn (*content, { 300, 5 }, { 300, 5 }));
    }

    EXPECT_EQ (dialogs.count, 0);
}
