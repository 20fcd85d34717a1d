#pragma once

#include "TimelineLane.h"
#include "../Address.h"

/** A timeline lane bound to one address. It listens to the address while it is bound and
    not marked deleted; a deleted address is let go of, the lane stays. */
class EditingLane : public TimelineLane,
                    public Address::Listener
{
public:
    EditingLane (const juce::String& name, Controller* controller, GlobalTransport* transport, bool createChildren);
    ~EditingLane() override;

    juce::XmlElement* accept (Visitor& visitor) override;

    /** "TypeTagString" or "TypeTag". */
    virtual juce::String getEditedKindName() const = 0;

    Address* getAddress() const;
    Address* getTargetAddress() const override { return getAddress(); }
    /** Leaves the former address's lists and joins the new one's. */
    void setAddress (Address* address) override;

    void markDeleted() override;
    void unmarkDeleted() override;
    void willBeDeleted (Comp::Component* component) override;

    void listenToAddress();
    void stopListeningToAddress();

protected:
    bool isUndoRedoInProgress() const;
    /** What a component's deletion may be reacted to with undoable steps: a removal (not
        a destruction), outside undo and redo, by a lane that is in use. */
    bool mayReactToRemovalOf (const Comp::Component* component) const;
    void pushStep (std::function<void()> doIt, std::function<void()> undoIt);

private:
    juce::WeakReference<Address> address;

    JUCE_DECLARE_WEAK_REFERENCEABLE (EditingLane)
};
