/*
 * Puts the tags of one type-tag string into a single envelope and keeps it in step with the model.
 * buildEnvelope creates the envelope over the common range and ends by calling bindEnvelope, which
 * ties it to the instances of the current address. Model listeners only set the two hop flags, and
 * the value watch asks for repaints. String, node and instance are held by weak references that
 * can turn null, so methods fetch and test them anew, mostly under the model lock.
 */
#include "EnvelopeController.h"

#include "Program/Controller.h"
#include "Program/Threading/ThreadChecks.h"
#include "SettingsModel.h"

bool EnvelopeController::isEnvelopeCapable (TypeTagString* tts)
{
    if (tts == nullptr || tts->getNumTypeTags() < 2)
        return false;

    for (int i = 0; i < tts->getNumTypeTags(); ++i)
    {
        auto* tag = tts->getTypeTag (i);
        const auto type = tag->getType();

        // One unsuitable tag rejects the whole string. The ends are compared as doubles: a
        // reversed range of 10 to 0 passes with a difference of -10, while 5 to 5 fails.
        if ((type != "f" && type != "i") || ! tag->isRanged()
            || static_cast<double> (tag->getRangeToValue().getValue()) - static_cast<double> (tag->getRangeFromValue().getValue()) == 0.0)
            return false;
    }

    return true;
}

juce::Range<double> EnvelopeController::valueRangeOf (TypeTagString* tts)
{
    if (tts == nullptr || tts->getNumTypeTags() == 0)
        return {};

    // Both ends of every tag: a reversed range still widens the common one.
    double lo = std::numeric_limits<double>::max(), hi = std::numeric_limits<double>::lowest();

    for (int i = 0; i < tts->getNumTypeTags(); ++i)
    {
        auto* tag = tts->getTypeTag (i);

        // Ranges 0 to 1 and 10 to -5 give lo = -5 and hi = 10, whichever end a tag names first.
        for (const auto& end : { tag->getRangeFromValue().getValue(), tag->getRangeToValue().getValue() })
        {
            lo = juce::jmin (lo, static_cast<double> (end));
            hi = juce::jmax (hi, static_cast<double> (end));
        }
    }

    return { lo, hi };
}

//==============================================================================
EnvelopeController::EnvelopeController (Controller* c, Node* n, TypeTagString* tts)
    : controller (c),
      node (n),
      typeTagString (tts),
      repaintHop (*c, [this] { repaint(); }),
      rebuildHop (*c, [this] { buildEnvelope(); })
{
    QEL_ASSERT_MESSAGE_THREAD();

    {
        // Listeners are in place before the first build, so a range change that comes between this
        // lock and buildEnvelope still sets rebuildHop.
        const juce::ScopedLock modelLock (controller->getModelLock());
        followTypeTags (true);
        rewatch();
    }

    buildEnvelope();
    setInterceptsMouseClicks (false, true);
}

EnvelopeController::~EnvelopeController()
{
    // The hops go first so that neither callback runs on a half-destroyed object, and the envelope
    // goes while this, its listener, still exists.
    rebuildHop.cancel();
    repaintHop.cancel();
    envelope.reset();
    const juce::ScopedLock modelLock (controller->getModelLock());
    followInstance (false);
    followTypeTags (false);
    watch.reset();
}

//==============================================================================
void EnvelopeController::setAddressInstance (AddressInstance* instance, int mode)
{
    QEL_ASSERT_MESSAGE_THREAD();
    const juce::ScopedLock modelLock (controller->getModelLock());
    // Leaves the lists of the old instance and therefore comes before the assignment; rewatch
    // comes last because it reads both the new instance and the new mode.
    followInstance (false);
    addressInstance = instance;
    bindingMode = mode;
    bindEnvelope();
    followInstance (true);
    rewatch();
}

void EnvelopeController::bindEnvelope()
{
    auto* instance = addressInstance.get();

    // Mode 3 binds nothing. An instance may also be set while there is no envelope; buildEnvelope
    // makes up for it by calling here again.
    if (instance == nullptr || envelope == nullptr || bindingMode == 3)
        return;

    std::vector<TypeTagInstance*> instances;

    for (int i = 0; i < instance->getNumTypeTagInstances(); ++i)
        instances.push_back (instance->getTypeTagInstance (i));

    envelope->setInstances (instances, bindingMode);
}

void EnvelopeController::buildEnvelope()
{
    QEL_ASSERT_MESSAGE_THREAD();
    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* tts = dynamic_cast<TypeTagString*> (typeTagString.get());

    if (tts == nullptr)
        return;   // no longer followed: the box removes this controller at its next rebuild

    // The old envelope goes even when the new range turns out empty, so getEnvelope then returns
    // null.
    envelope.reset();
    const auto range = valueRangeOf (tts);

    if (range.isEmpty())
        return;   // nothing to map onto a height

    std::vector<TypeTag*> tags;

    for (int i = 0; i < tts->getNumTypeTags(); ++i)
        tags.push_back (tts->getTypeTag (i));

    auto* settings = controller->getSettingsModel();
    const int treeWidth = settings != nullptr ? settings->getTreeWidth() : 200;
    envelope = std::make_unique<XandrelEnvelope> (controller, tags, range.getStart(), range.getEnd());
    envelope->setBounds (0, 0, treeWidth, treeWidth);
    addAndMakeVisible (*envelope);
    envelope->addListener (this);

    // A new range keeps the binding: the handles go on showing the live values.
    bindEnvelope();
}

void EnvelopeController::rewatch()
{
    // A fresh watch replaces the former one, so values of a previous instance no longer cause
    // repaints.
    watch = std::make_unique<ModelValueWatch> (*controller, [this] { repaint(); });

    if (auto* n = dynamic_cast<Node*> (node.get()))
        watch->watch (n->getControlTypeValue());

    if (auto* instance = addressInstance.get(); instance != nullptr && bindingMode != 3)
        for (int i = 0; i < instance->getNumTypeTagInstances(); ++i)
            if (auto* tti = instance->getTypeTagInstance (i))
                watch->watch (bindingMode == 1 ? tti->getMessageValueObject() : tti->getValueObject());
}

//==============================================================================
namespace
{
    template <typename Model, typename Listener>
    void follow (Model& model, Listener* listener, bool listen)
    {
        if (listen)
            model.addListener (listener);
        else
            model.removeListener (listener);
    }
}

void EnvelopeController::followInstance (bool listen)
{
    if (auto* instance = addressInstance.get())
    {
        follow (*instance, static_cast<Comp::Component::Listener*> (this), listen);

        for (int i = 0; i < instance->getNumTypeTagInstances(); ++i)
            if (auto* tti = instance->getTypeTagInstance (i))
                follow (*tti, static_cast<TypeTagInstance::Listener*> (this), listen);
    }
}

void EnvelopeController::followTypeTags (bool listen)
{
    if (auto* tts = dynamic_cast<TypeTagString*> (typeTagString.get()))
    {
        follow (*tts, static_cast<Comp::Component::Listener*> (this), listen);

        for (int i = 0; i < tts->getNumTypeTags(); ++i)
        {
            auto* tag = tts->getTypeTag (i);
            // Each tag is followed twice, for its range and for its deletion; the cast picks the
            // listener type.
            follow (*tag, static_cast<TypeTag::Listener*> (this), listen);
            follow (*tag, static_cast<Comp::Component::Listener*> (this), listen);
        }
    }

    // From here on buildEnvelope finds no string and returns, so a rebuild that is still queued
    // does nothing.
    if (! listen)
        typeTagString = nullptr;
}

//==============================================================================
void EnvelopeController::messageValueChanged (TypeTagInstance*) { repaintHop.set(); }
void EnvelopeController::sentValueChanged (TypeTagInstance*)    { repaintHop.set(); }

// On the thread that changed the range: the envelope is rebuilt in the hop.
void EnvelopeController::rangeFromChanged (TypeTag*) { rebuildHop.set(); }
void EnvelopeController::rangeToChanged (TypeTag*)   { rebuildHop.set(); }

// Whichever followed object goes, be it string, tag or instance, both the instance and the string
// are given up. addressInstance is cleared after followInstance, which needs it to find the lists
// to leave.
void EnvelopeController::willBeDeleted (Comp::Component*)
{
    // Under the model lock, on the deleting thread: leave the lists, touch no component.
    followInstance (false);
    addressInstance = nullptr;
    followTypeTags (false);
}
