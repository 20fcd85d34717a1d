#pragma once

#include "XandrelEnvelope.h"

#include "GUI/Binding/ModelValueWatch.h"
#include "Model/AddressInstance.h"
#include "Model/Node.h"
#include "Model/TypeTagInstance.h"
#include "Model/TypeTagString.h"

#include <memory>

class Controller;

/** Shows the tags of an envelope-capable type-tag string (2 or more ranged numeric tags)
    as one envelope over their common range, from the smallest to the largest end of any
    tag's range. Bound to an address instance, the handles edit its type-tag instances'
    "MessageValue"s (binding 1) or "Value"s (binding 2).

    Model notices arrive on any thread and only set a flag: a range change rebuilds the
    envelope in the hop, on the message thread; deletions are noted under the model lock.
    Message thread otherwise. */
class EnvelopeController : public juce::Component,
                           public TypeTagInstance::Listener,
                           public TypeTag::Listener,
                           public virtual Comp::Component::Listener,
                           private XandrelEnvelope::Listener
{
public:
    /** At least 2 tags, each "f" or "i", ranged, with a range start other than its end. */
    static bool isEnvelopeCapable (TypeTagString* typeTagString);

    /** The common range of the tags: the smallest and the largest of all their ends. */
    static juce::Range<double> valueRangeOf (TypeTagString* typeTagString);

    EnvelopeController (Controller* controller, Node* node, TypeTagString* typeTagString);
    ~EnvelopeController() override;

    void setAddressInstance (AddressInstance* instance, int bindingMode);

    /** The envelope shown, null when the tags' range is empty. */
    XandrelEnvelope* getEnvelope() const noexcept { return envelope.get(); }

    // Any thread.
    void messageValueChanged (TypeTagInstance*) override;
    void sentValueChanged (TypeTagInstance*) override;
    void rangeFromChanged (TypeTag*) override;
    void rangeToChanged (TypeTag*) override;
    void willBeDeleted (Comp::Component*) override;

private:
    void buildEnvelope();
    void bindEnvelope();
    void followInstance (bool listen);
    /** Stopping also forgets the string: its range changes are no longer followed. */
    void followTypeTags (bool listen);
    void rewatch();

    Controller* controller;
    std::unique_ptr<XandrelEnvelope> envelope;
    juce::WeakReference<AddressInstance> addressInstance;
    int bindingMode = 3;
    juce::WeakReference<Comp::Component> node;
    juce::WeakReference<Comp::Component> typeTagString;

    std::unique_ptr<ModelValueWatch> watch;
    ViewHop::Flag repaintHop;
    ViewHop::Flag rebuildHop;   // last: revoked before the rest goes

    JUCE_DECLARE_NON_COPYABLE (EnvelopeController)
};
