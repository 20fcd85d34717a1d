/*
 * Carries received messages from the posting thread to the router and is then filled again. The
 * poster calls refill, setInputFacts and addFollower before it queues the leading message; execute
 * then routes the leader and its followers in order and lets the followers go. The leader's
 * numBytes is a running sum that takes in a follower's weight as it joins, so a follower has to be
 * weighed before addFollower.
 */
#include "OscMessage.h"
#include "OscMessageForwarder.h"
#include "../Model/Location.h"
#include "../Program/ArrivalTime.h"
#include "../Program/Clock.h"
#include "../Program/Controller.h"
#include "../Program/ModelChecker.h"
#include "../Model/AddressInstance.h"
#include "../Program/Selector.h"
#include "../SettingsModel.h"

OscMessage::OscMessage (juce::Array<juce::var> v, const juce::String& address, const juce::String& tags,
                        Location* from, juce::uint64 tag, Controller* c)
    : values (std::move (v)), addressPattern (address), typeTags (tags), source (from), timeTag (tag), controller (c)
{
}

OscMessage::~OscMessage() = default;

void OscMessage::refill (juce::Array<juce::var>& newValues, const juce::String& address, const juce::String& tags,
                         Location* from, juce::uint64 tag)
{
    // Goes first because it brings numBytes back to ownBytes. With 40 own bytes in a total of 100,
    // the total falls to 40, and setInputFacts (0, true) below then takes it to 0.
    dropFollowers();
    // A message that route() turned away still holds its values; clearQuick drops them but keeps
    // the storage the caller gets in the swap.
    values.clearQuick();
    values.swapWith (newValues);
    // The reader hands the same texts again for a steady stream: an assignment would
    // touch their reference counts, which the controller thread's reads share a cache
    // line with.
    if (addressPattern.getCharPointer() != address.getCharPointer())
        addressPattern = address;

    if (typeTags.getCharPointer() != tags.getCharPointer())
        typeTags = tags;

    if (source.get() != from)
        source = from;
    timeTag = tag;
    // -1 makes route() read the clock; a time left from the last use would stamp the new message
    // with an old arrival.
    arrivalTime = -1;
    setInputFacts (0, true);
}

void OscMessage::setInputFacts (int bytes, bool mayLearn) noexcept
{
    // Swaps only this message's own share: with 40 own bytes in a total of 100, setting 60 gives
    // 120.
    numBytes += bytes - ownBytes;
    ownBytes = bytes;
    learnable = mayLearn;
}

bool OscMessage::addFollower (OscMessage* next)
{
    // There are 15 places, one fewer than maxMessagesPerEntry, since the leader counts too. After
    // a false the caller still has to place the message in another entry.
    if (next == nullptr || numFollowers >= static_cast<int> (followers.size()))
        return false;

    followers[static_cast<size_t> (numFollowers++)] = next;
    numBytes += next->numBytes;
    return true;
}

void OscMessage::dropFollowers()
{
    for (int i = 0; i < numFollowers; ++i)
        followers[static_cast<size_t> (i)] = nullptr;

    numFollowers = 0;
    numBytes = ownBytes;
}

Location* OscMessage::getSource() const { return source.get(); }

bool OscMessage::execute()
{
    if (numFollowers == 0)
        return route();

    // While one is routed, its sender knows that more follow.
    bool deliveredAll = true;
    auto* checker = controller != nullptr ? controller->getModelChecker() : nullptr;
    const bool readAhead = checker != nullptr && checker->mayReadAhead();

    for (int i = 0; i <= numFollowers; ++i)
    {
        if (controller != nullptr)
            controller->setInputStillToRoute (numFollowers - i);

        auto& next = i == 0 ? *this : *followers[static_cast<size_t> (i - 1)];

        // followers[i] is the message routed after this one, so its lookup is fetched while the
        // current message is being routed, and its road once its own turn comes.
        if (readAhead && i < numFollowers)
            followers[static_cast<size_t> (i)]->prefetchLookup();

        if (readAhead && i > 0)
            next.prefetchRoad();

        // route() stands left of && so that a message that was not delivered does not keep the
        // later ones from being routed.
        deliveredAll = next.route() && deliveredAll;
    }

    if (controller != nullptr)
        controller->setInputStillToRoute (0);

    // Released here, so that the poster may fill them again.
    dropFollowers();
    return deliveredAll;
}

void OscMessage::prefetchLookup()
{
    if (auto* checker = controller != nullptr ? controller->getModelChecker() : nullptr)
        checker->prefetchLookup (addressPattern, typeTags, AddressInstance::sourceSide);
}

void OscMessage::prefetchRoad()
{
    if (auto* checker = controller != nullptr ? controller->getModelChecker() : nullptr)
        checker->prefetchRoad (addressPattern, typeTags, AddressInstance::sourceSide);
}

bool OscMessage::route()
{
    if (controller == nullptr || controller->isLoading() || controller->isShuttingDown())
        return false;

    auto& router = controller->getForwarderHandle();
    auto* from = source.get();
    const ArrivalTime::Scope arrived (arrivalTime >= 0 ? arrivalTime : controller->getClock().getMilliseconds());

    const bool delivered = router.forwardMessage (addressPattern, typeTags, values, from, timeTag,
                                                  OscMessageForwarder::received, OscMessageForwarder::input,
                                                  OscMessageForwarder::sendOut);

    auto* settings = controller->getSettingsModel();

    if (! delivered && learnable && router.canLearn() && settings != nullptr
        && static_cast<bool> (settings->getBuildNamespacesValue().getValue()))
    {
        auto& selector = controller->getSelector();
        // Held back across both learning and the second pass, and resumed only once the learned
        // address has its values.
        selector.suspendNotifications();
        router.learn (addressPattern, typeTags, values, from);
        router.forwardMessage (addressPattern, typeTags, values, from, timeTag,
                               OscMessageForwarder::learnedPass, OscMessageForwarder::input,
                               OscMessageForwarder::sendOut);
        selector.resumeNotifications();
    }

    values.clearQuick();
    return delivered;
}
