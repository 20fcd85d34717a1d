/*
 * Lists an expander's address instances as rows when the root opens and deletes them when it
 * closes. Each row is made with its view state attached and then joins the tree, all under one
 * hold of the model lock so that count and instances agree.
 */
#include "ExpAITreeViewRoot.h"
#include "ExpAITreeViewAI.h"

#include "Model/MappingEntities/ExpanderME.h"
#include "ExpanderTreeRows.h"
#include "Program/Threading/ThreadChecks.h"

ExpAITreeViewRoot::ExpAITreeViewRoot (ExpanderME* expander, int d, Controller* c, int o)
    : AITreeViewRoot (expander, d, c, o)
{
}

ExpAITreeViewRoot::~ExpAITreeViewRoot() = default;

void ExpAITreeViewRoot::itemOpennessChanged (bool isNowOpen)
{
    QEL_ASSERT_MESSAGE_THREAD();

    if (! isNowOpen)
    {
        clearRows (*this);
        return;
    }

    // Existing rows are kept, so a second open notice lists nothing twice.
    if (getNumSubItems() > 0)
        return;

    const juce::ScopedLock modelLock (getModelLock());
    auto* entity = getOwner();

    if (entity == nullptr)
        return;

    const bool sources = getDirection() == AddressInstance::sourceSide;
    const int count = sources ? entity->getNumSourceInstances() : entity->getNumDestinationInstances();

    for (int i = 0; i < count; ++i)
    {
        auto* instance = sources ? entity->getSourceInstance (i) : entity->getDestinationInstance (i);
        auto item = ExpAITreeViewAI::create (entity, instance, controller, factory, getOrientation());
        // The tree takes ownership in addSubItem; the raw pointer is only for the check below.
        auto* added = item.release();
        addSubItem (added);

        // An item opened by its stored state gets its argument rows now.
        if (added->isOpen())
            added->itemOpennessChanged (true);
    }
}
