#pragma once

#include "QelMessage.h"
#include "../Patterns/Composite/Component.h"

#include <atomic>

class AddressInstance;
class Controller;

/** Makes an address instance send on the controller thread. The message follows its
    instance as a component listener and forgets it when the instance is deleted, which
    may happen on another thread than the one that runs the message. */
class TriggerMessage final : public QelMessage,
                             public Comp::Component::Listener
{
public:
    TriggerMessage (AddressInstance* instance, juce::uint64 timeTag);
    ~TriggerMessage() override;

    /** Sends when the instance is still set; answers whether it did. */
    bool execute() override;
    void invalidate() override {}

    void willBeDeleted (Comp::Component* component) override;

    AddressInstance* getInstance() const noexcept { return instance.load(); }
    juce::uint64 getTimeTag() const noexcept      { return timeTag; }

private:
    std::atomic<AddressInstance*> instance;
    Controller* controller;
    const juce::uint64 timeTag;
};
