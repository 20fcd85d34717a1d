/*
 * Finds or makes an address instance through the controller and ties it to a mapping entity. The
 * first connect records in two flags what the command itself changed: whether the instance was
 * created and whether the entity gained it. Disconnect reverses only those changes, and a later
 * connect reuses the instance while it is alive.
 */
#include "AssignAI.h"
#include "../../Model/Address.h"
#include "../../Model/MappingEntity.h"
#include "../../Model/Node.h"
#include "../../Program/Controller.h"
#include "../../Program/ModelChecker.h"

AssignAI::AssignAI (Controller* c, AiDirection d, MappingEntity* me, Address* a, TypeTagString* tts, Node* n)
    : AssignAIBase (c, a, tts, n),
      direction (d),
      entity (me)
{
    setFunctions ([this] { return connect(); }, [this] { return disconnect(); });
}

AssignAI::~AssignAI() = default;

bool AssignAI::entityHolds (AddressInstance* ai) const
{
    auto* me = entity.get();

    // A missing instance counts as not held, so connect treats one that is still to be made as
    // newly connected.
    if (me == nullptr || ai == nullptr)
        return false;

    return direction == AddressInstance::sourceSide ? me->hasSourceInstance (ai) : me->hasDestinationInstance (ai);
}

bool AssignAI::connect()
{
    auto* c = getController();
    auto* a = address.get();
    auto* tts = typeTagString.get();
    auto* n = node.get();

    if (c == nullptr || a == nullptr || tts == nullptr || n == nullptr)
        return true;

    // If the instance was deleted meanwhile, the weak reference is null and connect starts over as
    // on a first perform.
    if (instance != nullptr)
    {
        // A redo: the instance this command made goes back to its address.
        if (held != nullptr)
            a->addAddressInstance (held.release());

        // Worked out again on each redo, since the entity may have gained the instance in another
        // way. The created flag keeps its first value.
        connectedToEntity = entity.get() != nullptr && ! entityHolds (instance.get());
        instance = c->findOrCreateAddressInstance (a, n, tts, entity.get(), direction).instance;
        return true;
    }

    // An entity that holds the instance already keeps it when this command is undone.
    auto* checker = c->getModelChecker();
    // Looked up before the controller call below, because afterwards the entity would hold the
    // instance either way and the flag could not tell who connected it.
    auto* existing = checker != nullptr ? checker->findAddressInstanceOf (direction, a, tts, n) : nullptr;
    connectedToEntity = entity.get() != nullptr && ! entityHolds (existing);

    const auto found = c->findOrCreateAddressInstance (a, n, tts, entity.get(), direction);
    instance = found.instance;
    created = found.created;
    return true;
}

bool AssignAI::disconnect()
{
    auto* c = getController();
    auto* ai = instance.get();

    if (ai == nullptr)
        return true;

    // Runs before the instance leaves its address, so the entity lets go of it first.
    if (auto* me = entity.get(); me != nullptr && connectedToEntity)
    {
        if (c != nullptr)
            c->markDocumentChanged();

        if (ai->getDirection() == AddressInstance::sourceSide)
            me->removeSource (ai);
        else
            me->removeDestination (ai);

        me->detachInstance (ai, direction);
    }

    // Only an instance this command made leaves its address; one that existed stays.
    auto* a = address.get();
    auto* list = a != nullptr ? a->getAddressInstanceList() : nullptr;

    // The list test makes sure the address still has the instance; otherwise held would claim an
    // object that it was never given back.
    if (created && held == nullptr && list != nullptr && list->indexOfChild (ai) >= 0)
    {
        a->removeAddressInstance (ai);
        held.reset (ai);
    }

    return true;
}
