#include "ClipLanePropertyPanel.h"

#include "PropertyComponents/PickAddressPropertyComponent.h"
#include "PropertyComponents/TextUndoablePropertyComponent.h"

#include "Model/TimelineLanes/ClipLane.h"
#include "Program/Threading/ThreadChecks.h"

ClipLanePropertyPanel::ClipLanePropertyPanel (Controller* c, GuiFactory* g)
    : QelPropertyPanel (c, g)
{
}

ClipLanePropertyPanel::~ClipLanePropertyPanel()
{
    lane = nullptr;
    propertyPanel.clear();
}

void ClipLanePropertyPanel::setClipLane (ClipLane* l)
{
    lane = l;
    refreshProperties();
}

void ClipLanePropertyPanel::refreshProperties()
{
    QEL_ASSERT_MESSAGE_THREAD();
    propertyPanel.clear();

    const juce::ScopedLock sl (controller->getModelLock());
    auto* l = dynamic_cast<ClipLane*> (lane.get());

    if (l == nullptr)
        return;

    const auto c = getCellSize();
    Rows rows;
    addTitle (rows, "Clip Lane", c);
    addNameRow (rows, *l, "Name", c, true);
    rows.add (std::make_unique<PickAddressPropertyComponent> ("Address", l, controller).release());
    addPathRow (rows, *l, 2 * c, 2 * c);
    rows.add (createTextRow ("Description", 2 * c, l, l->getDescriptionValue(), true).release());
    propertyPanel.addProperties (rows);
}
