/*
 * Fills and refreshes the bucket tree by closing and reopening its root around each change, so
 * rows are rebuilt rather than edited in place. The buttons only ask the controller to change the
 * tuple; a new bucket's row comes with the expanderBucketAdded notice, while a deletion reopens
 * the root itself. The selector's expanderBucketSelected notice updates the remembered bucket and
 * decides whether "Delete" can be clicked.
 */
#include "ExpanderBucketPanel.h"
#include "EBT_Item.h"

#include "GUI/CellSize.h"
#include "GUI/ViewHop.h"
#include "Model/MappingEntities/ExpanderTypaTagTuple.h"
#include "Program/Threading/ThreadChecks.h"
#include "SettingsModel.h"
#include "GUI/XandrelColours.h"

ExpanderBucketPanel::ExpanderBucketPanel (Controller* c)
    : controller (c), root (c)
{
    QEL_ASSERT_MESSAGE_THREAD();
    tree.setRootItemVisible (false);
    tree.setIndentSize (0);
    tree.setMultiSelectEnabled (false);
    tree.setOpenCloseButtonsVisible (false);
    tree.getViewport()->setScrollBarsShown (true, false);
    tree.setColour (juce::TreeView::dragAndDropIndicatorColourId, juce::Colour (XandrelColours::green));
    tree.setRootItem (&root);
    root.setOpen (true);

    createButton.addListener (this);
    deleteButton.addListener (this);
    deleteButton.setEnabled (false);
    addAndMakeVisible (tree);
    addAndMakeVisible (createButton);
    addAndMakeVisible (deleteButton);

    controller->addListener (this);
    controller->getSelector().addListener (this);
}

ExpanderBucketPanel::~ExpanderBucketPanel()
{
    controller->getSelector().removeListener (this);
    controller->removeListener (this);
    // The tree does not own its root item, so it lets go of it before either member is destroyed.
    tree.setRootItem (nullptr);
}

void ExpanderBucketPanel::setTuple (ExpanderTypaTagTuple* t)
{
    QEL_ASSERT_MESSAGE_THREAD();

    {
        const juce::ScopedLock modelLock (controller->getModelLock());
        tuple = t;
        // A null tuple or one without buckets leaves nothing remembered; otherwise the first
        // bucket counts as selected until a notice says otherwise.
        selectedBucket = t != nullptr && t->getNumBuckets() > 0 ? t->getBucket (0) : nullptr;
    }

    // Closed before the tuple is swapped, so that the reopening fills the rows from the new one.
    root.setOpen (false);
    root.setTuple (t);
    root.setOpen (true);
}

void ExpanderBucketPanel::resized()
{
    const int w = getWidth(), h = getHeight();
    const int d = cellSizeOf (controller);
    auto* settings = controller->getSettingsModel();
    const int t = settings != nullptr ? settings->getTreeWidth() : 200;
    // Each button takes half of tree width plus one cell. With w = 600, h = 500, d = 40 and t =
    // 200, a is 120: "Create" starts at x 360, "Delete" at 480, both at y 380 with two cells free
    // below them.
    const int a = (t + d) / 2;

    tree.setBounds (0, 0, w, h - 3 * d);
    createButton.setBounds (w - 2 * a, h - 3 * d, a, d);
    deleteButton.setBounds (w - a, h - 3 * d, a, d);
}

void ExpanderBucketPanel::buttonClicked (juce::Button* button)
{
    if (button == &createButton)
        createBucket();
    else if (button == &deleteButton)
        deleteSelectedBucket();
}

void ExpanderBucketPanel::createBucket()
{
    QEL_ASSERT_MESSAGE_THREAD();

    // The tuple is held weakly: once it is deleted, the click does nothing.
    if (auto* t = tuple.get())
        controller->addExpanderBucket (t);
}

void ExpanderBucketPanel::deleteSelectedBucket()
{
    QEL_ASSERT_MESSAGE_THREAD();
    auto* item = dynamic_cast<EBT_Item*> (tree.getSelectedItem (0));

    if (item == nullptr)
        return;

    // Taken while the rows still exist; true stores the scroll position as well.
    auto openness = tree.getOpennessState (true);
    controller->getSelector().selectExpanderBucket (nullptr);

    // Routing threads may be matching against the bucket: the controller takes it and
    // its node out under the model lock.
    controller->removeExpanderBucket (item->getTuple(), item->getBucket());

    root.setOpen (false);

    if (openness != nullptr)
        tree.restoreOpennessState (*openness, false);

    root.setOpen (true);

    // Refilling selects each row in turn; after a deletion none stays selected.
    tree.clearSelectedItems();
    controller->getSelector().selectExpanderBucket (nullptr);
}

void ExpanderBucketPanel::rebuild()
{
    auto openness = tree.getOpennessState (true);
    root.setOpen (false);

    // False leaves the stored selection out: the caller decides what is selected afterwards.
    if (openness != nullptr)
        tree.restoreOpennessState (*openness, false);

    root.setOpen (true);
}

void ExpanderBucketPanel::expanderBucketAdded (ExpanderBucket*)
{
    QEL_ASSERT_MESSAGE_THREAD();
    auto* selected = tree.getSelectedItem (0);
    // Remembered by identifier, because the rebuild may replace the item object behind the
    // pointer.
    const auto remembered = selected != nullptr ? selected->getItemIdentifierString() : juce::String();
    rebuild();

    if (remembered.isNotEmpty())
    {
        if (auto* again = tree.findItemFromIdentifierString (remembered))
        {
            again->setSelected (true, true);
            again->setOpen (true);
        }
    }
}

void ExpanderBucketPanel::expanderBucketSelected (ExpanderBucket* bucket)
{
    // Sent by the bucket rows and "Delete", on the message thread; a selection made
    // elsewhere hops.
    juce::WeakReference<ExpanderBucket> selected (bucket);
    const bool none = bucket == nullptr;

    ViewHop::runOrPost (controller, juce::Component::SafePointer<ExpanderBucketPanel> (this),
                        [selected, none] (ExpanderBucketPanel& panel)
                        {
                            panel.selectedBucket = selected;
                            // A bucket deleted while the call was waiting has turned the weak
                            // reference null, so "Delete" stays off for it too.
                            panel.deleteButton.setEnabled (! none && selected != nullptr);
                        });
}
