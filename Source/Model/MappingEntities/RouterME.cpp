/*
 * Sends messages from listed source locations on to the destinations and keeps both location lists
 * in step with the model. The lists are edited under the model lock, which the message path relies
 * on while it walks them. The deletion of a location arrives through willBeDeleted and becomes one
 * undoable operation, whose two functions use the same insert and remove methods that serve as
 * Location::Listener callbacks. Those methods change the list first and then tell the router's
 * observers.
 */
#include "RouterME.h"
#include "../../Operations/Commands/CommandManager.h"
#include "../../Operations/Commands/RemoveAddressInstance.h"
#include "../../Patterns/Composite/Collection.h"
#include "../../Program/Controller.h"
#include "../../Program/ScopedModelLock.h"

namespace
{
    // The base constructor adds its two collections as children 0 and 1, so the two that the
    // RouterME constructor adds land at 2 and 3. A child added before them would shift these
    // positions.
    constexpr int sourceListIndex = 2;
    constexpr int destinationListIndex = 3;
}

RouterME::RouterME (const juce::String& name, Controller* c, bool createCollections)
    : MappingEntity (name, c, createCollections)
{
    // Creates the shared pointer behind juce::WeakReference now; otherwise the first weak
    // reference would create it, possibly on another thread.
    masterReference.getSharedPointer (this);

    if (createCollections)
    {
        addCollection ("SourceLocation_Collection")->setFlag (false);
        addCollection ("DestinationLocation_Collection")->setFlag (false);
    }
}

// juce::Value::Listener is a virtual base, so the most derived class has to construct it.
// Observers in routerListeners are not taken over; the copy starts with none.
RouterME::RouterME (const RouterME& other)
    : juce::Value::Listener(),
      MappingEntity (other),
      Location::Listener()
{
    masterReference.getSharedPointer (this);
}

RouterME::~RouterME()
{
    // The base destructor lets go of the address instances but knows nothing of locations, which
    // would otherwise keep a pointer to a dead router.
    for (auto* list : { getSourceLocations(), getDestinationLocations() })
        if (list != nullptr)
            for (int i = 0; i < list->getNumChildren(); ++i)
                if (auto* location = dynamic_cast<Location*> (list->getChild (i)))
                    stopListeningToLocation (location);

    masterReference.clear();
    routerListeners.clear();
}

juce::XmlElement* RouterME::accept (Visitor& visitor) { return visitor.visit (*this); }
Comp::Component* RouterME::clone() const              { return new RouterME (*this); }

//==============================================================================
void RouterME::removeSource (AddressInstance* instance)
{
    auto* c = getController();

    // The removal itself is left to the command. The call does nothing without a controller, for
    // an instance the source list does not hold, and during undo or redo, where a push would add a
    // new step while an old one is being run.
    if (c != nullptr && hasSourceInstance (instance) && ! c->getCommandManager().isUndoRedoInProgress())
        c->getCommandManager().push (std::make_unique<RemoveAddressInstance> (c, instance, this, AddressInstance::sourceSide));
}

void RouterME::removeDestination (AddressInstance* instance)
{
    auto* c = getController();

    if (c != nullptr && hasDestinationInstance (instance) && ! c->getCommandManager().isUndoRedoInProgress())
        c->getCommandManager().push (std::make_unique<RemoveAddressInstance> (c, instance, this, AddressInstance::destinationSide));
}

bool RouterME::handleMessage (const juce::String& addressPattern, const juce::String& typeTags,
                              const juce::Array<juce::var>& values, Location* source,
                              AddressInstance* instance, juce::uint64 timeTag)
{
    auto* sources = getSourceLocations();
    auto* destinations = getDestinationLocations();

    // A source outside the source list ends here with false, so the router can be offered a
    // message that does not concern it.
    if (source == nullptr || sources == nullptr || destinations == nullptr || sources->indexOfChild (source) < 0)
        return false;

    bool sent = false;

    for (int i = 0; i < destinations->getNumChildren(); ++i)
    {
        if (auto* destination = dynamic_cast<Location*> (destinations->getChild (i)))
        {
            destination->sendMessage (addressPattern, typeTags, values, destination, timeTag, instance);
            sent = true;
        }
    }

    return sent;
}

//==============================================================================
Comp::Component* RouterME::getSourceLocations() const
{
    // A router built without createCollections has no lists until its children are filled in, so
    // callers have to expect null.
    return getNumChildren() > sourceListIndex ? getChild (sourceListIndex) : nullptr;
}

Comp::Component* RouterME::getDestinationLocations() const
{
    return getNumChildren() > destinationListIndex ? getChild (destinationListIndex) : nullptr;
}

void RouterME::listenToLocation (Location* location)
{
    // Registers in two roles, the second of which brings willBeDeleted. The casts pick the
    // overload, and stopListeningToLocation has to undo both.
    location->addListener (static_cast<Location::Listener*> (this));
    location->addListener (static_cast<Comp::Component::Listener*> (this));
}

void RouterME::stopListeningToLocation (Location* location)
{
    location->removeListener (static_cast<Location::Listener*> (this));
    location->removeListener (static_cast<Comp::Component::Listener*> (this));
}

void RouterME::listenToLocations()
{
    for (auto* list : { getSourceLocations(), getDestinationLocations() })
        if (list != nullptr)
            for (int i = 0; i < list->getNumChildren(); ++i)
                if (auto* location = dynamic_cast<Location*> (list->getChild (i)))
                    listenToLocation (location);
}

void RouterME::insertLocation (Comp::Component* list, Location* location, int index)
{
    if (list == nullptr || location == nullptr)
        return;

    {
        // The router reads the lists on routing threads, under the model lock.
        const ScopedModelLock modelLock (getController());
        list->insertChild (location, index, false);
    }

    listenToLocation (location);
}

int RouterME::removeLocation (Comp::Component* list, Location* location)
{
    if (location == nullptr)
        return -1;

    // Still listed on the other side: keep hearing of its deletion.
    auto* other = list == getSourceLocations() ? getDestinationLocations() : getSourceLocations();

    // Example: a location in both lists is first removed as a source; it is still found among the
    // destinations and stays registered. Its removal as a destination then no longer finds it
    // among the sources and unregisters it.
    if (other == nullptr || other->indexOfChild (location) < 0)
        stopListeningToLocation (location);

    const int index = list != nullptr ? list->indexOfChild (location) : -1;

    if (index >= 0)
    {
        const ScopedModelLock modelLock (getController());
        list->removeChild (location, false, false);
    }

    return index;
}

void RouterME::insertSourceLocation (Location* location, bool, int index)
{
    insertLocation (getSourceLocations(), location, index);
    // Observers are called after insertLocation has released its own model lock, and they find the
    // location already in the list.
    callRouterListeners ([location] (Listener& l) { l.sourceLocationAdded (location); });
}

void RouterME::insertDestinationLocation (Location* location, bool, int index)
{
    insertLocation (getDestinationLocations(), location, index);
    callRouterListeners ([location] (Listener& l) { l.destinationLocationAdded (location); });
}

int RouterME::removeSourceLocation (Location* location)
{
    const int index = removeLocation (getSourceLocations(), location);
    callRouterListeners ([location] (Listener& l) { l.sourceLocationRemoved (location); });
    return index;
}

int RouterME::removeDestinationLocation (Location* location)
{
    const int index = removeLocation (getDestinationLocations(), location);
    callRouterListeners ([location] (Listener& l) { l.destinationLocationRemoved (location); });
    return index;
}

//==============================================================================
void RouterME::willBeDeleted (Comp::Component* component)
{
    // Address instances report here too, because the base class registers with them; they are no
    // concern of the location lists.
    if (dynamic_cast<AddressInstance*> (component) == nullptr)
        locationToBeDeleted (dynamic_cast<Location*> (component));
}

void RouterME::locationToBeDeleted (Location* location)
{
    auto* c = getController();

    if (location == nullptr || c == nullptr)
        return;

    auto& commands = c->getCommandManager();

    // The history holds the matching step already.
    if (commands.isUndoRedoInProgress())
        return;

    auto* sources = getSourceLocations();
    auto* destinations = getDestinationLocations();
    // Taken while the location is still listed, because the first function below removes it. A
    // location that is source 2 and no destination gives 2 and -1, so undo puts it back as source
    // 2 and leaves the destinations alone.
    const int sourceIndex = sources != nullptr ? sources->indexOfChild (location) : -1;
    const int destinationIndex = destinations != nullptr ? destinations->indexOfChild (location) : -1;

    // The history may keep the operation longer than the router or the location lives, so the
    // functions hold weak references and do nothing for an object that is gone.
    const juce::WeakReference<RouterME> self (this);
    const juce::WeakReference<Location> weakLocation (location);

    commands.push (std::make_unique<UndoableOperation> (c,
        [self, weakLocation]
        {
            if (auto* router = self.get())
            {
                router->removeSourceLocation (weakLocation.get());
                router->removeDestinationLocation (weakLocation.get());
            }

            return true;
        },
        [self, weakLocation, sourceIndex, destinationIndex]
        {
            auto* router = self.get();
            auto* l = weakLocation.get();

            if (router == nullptr || l == nullptr)
                return true;

            if (sourceIndex >= 0)
                router->insertSourceLocation (l, true, sourceIndex);

            if (destinationIndex >= 0)
                router->insertDestinationLocation (l, true, destinationIndex);

            return true;
        }));
}

//==============================================================================
void RouterME::addListener (Listener* listener)
{
    routerListeners.add (listener);
}

void RouterME::removeListener (Listener* listener)
{
    routerListeners.remove (listener);
}

void RouterME::callRouterListeners (const std::function<void (Listener&)>& callback)
{
    routerListeners.call (callback);
}
