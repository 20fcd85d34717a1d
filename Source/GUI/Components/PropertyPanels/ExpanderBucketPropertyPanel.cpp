#include "ExpanderBucketPropertyPanel.h"

#include "PropertyComponents/TextUndoablePropertyComponent.h"

#include "Model/MappingEntities/ExpanderBucket.h"
#include "Model/Node.h"
#include "Program/Threading/ThreadChecks.h"

ExpanderBucketPropertyPanel::ExpanderBucketPropertyPanel (Controller* c, GuiFactory* g)
    : QelPropertyPanel (c, g)
{
}

ExpanderBucketPropertyPanel::~ExpanderBucketPropertyPanel()
{
    propertyPanel.clear();
}

void ExpanderBucketPropertyPanel::setExpanderBucket (ExpanderBucket* b)
{
    bucket = b;
    refreshProperties();
}

void ExpanderBucketPropertyPanel::refreshProperties()
{
    QEL_ASSERT_MESSAGE_THREAD();
    propertyPanel.clear();

    const juce::ScopedLock sl (controller->getModelLock());
    auto* b = dynamic_cast<ExpanderBucket*> (bucket.get());

    if (b == nullptr)
        return;

    const auto c = getCellSize();
    Rows rows;
    addTitle (rows, "Expander Bucket", c);
    addNameRow (rows, *b, "Name", c, true);

    // A bucket read from a damaged file may lack its node: then there is no part to edit.
    if (auto* node = b->getNode())
        rows.add (createTextRow ("A.P.", c, b, node->getIDValue(), false).release());

    rows.add (createTextRow ("Description", 2 * c, b, b->getDescriptionValue(), true).release());
    propertyPanel.addProperties (rows);
}
