#include "Model.h"
#include "Location.h"

namespace
{
    const char* const listNames[] = { "Locations", "Nodes", "Addresses", "Controllers", "States", "Global",
                                      "GlobalTransport", "TimelineLanes", "Recordings", "RecordingLanes",
                                      "TimelineInterpolator" };
}

Model::Model (const juce::String& name, Controller* c, bool createChildren)
    : Comp::Composite (name, c),
      interpolationSpeed (ScopedLockingValueSource::makeValue()),
      multiplier (ScopedLockingValueSource::makeValue())
{
    masterReference.getSharedPointer (this);

    if (createChildren)
    {
        for (int i = 0; i < numLists; ++i)
        {
            Comp::Component* list = i == globalList ? static_cast<Comp::Component*> (addCollection (listNames[i]))
                                                    : static_cast<Comp::Component*> (addComposite (listNames[i]));
            list->setFlag (false);
        }
    }

    setFlag (false);
    interpolationSpeed.setValue (5.0);
    multiplier.setValue (1.0);
}

Model::~Model()
{
    notifyWillBeDeleted();
    beingDestroyed = true;
    masterReference.clear();
}

juce::XmlElement* Model::accept (Visitor& visitor) { return visitor.visit (*this); }

Comp::Component* Model::getList (ListIndex list) const
{
    return getChild (static_cast<int> (list));
}

int Model::countOf (ListIndex list) const
{
    if (beingDestroyed)
        return -1;

    auto* l = getList (list);
    return l != nullptr ? l->getNumChildren() : 0;
}

int Model::insertInto (ListIndex list, Comp::Component* item, int position)
{
    if (auto* l = getList (list))
    {
        l->insertChild (item, position, true);
        return l->indexOfChild (item);
    }

    return -1;
}

int Model::removeFrom (ListIndex list, Comp::Component* item, bool deleteIt, bool markDeleted)
{
    auto* l = getList (list);

    if (l == nullptr)
        return -1;

    const int former = l->indexOfChild (item);
    l->removeChild (item, deleteIt, markDeleted);
    return former;
}

void Model::insertLocation (Location* location, int position)        { insertInto (locationsList, location, position); }
int Model::removeLocation (Location* location, bool d, bool m)     { return removeFrom (locationsList, location, d, m); }
int Model::getNumLocations() const                                 { return countOf (locationsList); }

Location* Model::getLocation (int position) const
{
    auto* l = getList (locationsList);
    return l != nullptr ? dynamic_cast<Location*> (l->getChild (position)) : nullptr;
}

void Model::setInterpolationSpeed (double speed)
{
    interpolationSpeed.setValue (speed);
}
