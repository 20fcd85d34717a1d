#include "TimelinesSelection.h"

#include <algorithm>

TimelinesSelection::~TimelinesSelection()
{
    // The base's destructor deselects nothing; forget the items without touching them.
    held.clear();
}

void TimelinesSelection::dropGone()
{
    std::vector<TimelinesDraggable*> gone;

    for (const auto& h : held)
        if (h.alive.get() == nullptr || (belongs != nullptr && ! belongs (h.item)))
            gone.push_back (h.item);

    // Deselecting compares pointers only: a freed item is never read.
    for (auto* item : gone)
        deselect (item);
}

void TimelinesSelection::itemSelected (TimelinesDraggable* item)
{
    held.push_back ({ item, item });

    if (onChange != nullptr)
        onChange();
}

void TimelinesSelection::itemDeselected (TimelinesDraggable* item)
{
    held.erase (std::remove_if (held.begin(), held.end(), [item] (const Held& h) { return h.item == item; }),
                held.end());

    if (onChange != nullptr)
        onChange();
}
