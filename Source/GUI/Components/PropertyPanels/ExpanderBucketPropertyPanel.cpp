#include "ExpanderBucketPropertyPanel.h"

#include "PropertyComponents/TextUndoablePropertyComponent.h"

#include "Model/MappingEntities/ExpanderBucket.h"
#include "Model/Node.h"
#include "Program/Threading/ThreadChecks.h"

void ExpanderBucketPropertyPanel::setExpanderBucket (ExpanderBucket* b)
{
    bindTo (b);
}

void ExpanderBucketPropertyPanel::addRows (Rows& rows, Comp::Component& object, int c)
{
    auto* b = static_cast<ExpanderBucket*> (&object);   // shown only through the setter
    addTitle (rows, "Expander Bucket", c);
    addNameRow (rows, *b, "Name", c, true);

    // A bucket read from a damaged file may lack its node: then there is no part to edit.
    if (auto* node = b->getNode())
        rows.add (createTextRow ("A.P.", c, b, node->getIDValue(), false).release());

    rows.add (createTextRow ("Description", 2 * c, b, b->getDescriptionValue(), true).release());
}
