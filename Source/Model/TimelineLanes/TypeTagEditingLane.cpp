/*
 * Binds a sub-lane to one type tag through a weak reference and a listener registration, which
 * markDeleted drops and unmarkDeleted restores. When the tag announces its removal, the lane
 * pushes an undoable step that lets go of the tag and then requests its own deletion.
 */
#include "TypeTagEditingLane.h"
#include "../TypeTagString.h"
#include "../../Patterns/Visitor/Visitor.h"

TypeTagEditingLane::TypeTagEditingLane (const juce::String& name, Controller* c, GlobalTransport* t, bool createChildren)
    : EditingLane (name, c, t, createChildren)
{
}

TypeTagEditingLane::~TypeTagEditingLane()
{
    notifyWillBeDeleted();
    stopListeningToTypeTag();
    masterReference.clear();
}

juce::XmlElement* TypeTagEditingLane::accept (Visitor& visitor) { return visitor.visit (*this); }

TypeTag* TypeTagEditingLane::getTypeTag() const                { return dynamic_cast<TypeTag*> (typeTag.get()); }
TypeTagString* TypeTagEditingLane::getTypeTagString() const    { return dynamic_cast<TypeTagString*> (typeTagString.get()); }

void TypeTagEditingLane::setTypeTag (TypeTagString* tts, TypeTag* tag)
{
    // Must run while typeTag still holds the old tag, which is out of reach after the assignment.
    stopListeningToTypeTag();
    typeTagString = tts;
    typeTag = tag;

    if (! isDeleted())
        startListeningToTypeTag();
}

void TypeTagEditingLane::startListeningToTypeTag()
{
    if (auto* tag = typeTag.get())
        tag->addListener (static_cast<Comp::Component::Listener*> (this));
}

void TypeTagEditingLane::stopListeningToTypeTag()
{
    if (auto* tag = typeTag.get())
        tag->removeListener (static_cast<Comp::Component::Listener*> (this));
}

void TypeTagEditingLane::willBeDeleted (Comp::Component* component)
{
    EditingLane::willBeDeleted (component);

    // A null component would otherwise match a lane whose tag is already unbound.
    if (component == nullptr || component != typeTag.get() || ! mayReactToRemovalOf (component))
        return;

    juce::WeakReference<TypeTagEditingLane> lane (this);
    juce::WeakReference<Comp::Component> removed (component);

    // Just typeTag is cleared; typeTagString keeps its reference, so undo has only the tag to put
    // back.
    pushStep (
        [lane]
        {
            if (auto* l = lane.get())
            {
                l->stopListeningToTypeTag();
                l->typeTag = nullptr;
            }
        },
        [lane, removed]
        {
            if (auto* l = lane.get(); l != nullptr && removed.get() != nullptr)
            {
                l->typeTag = removed.get();

                // A lane still marked deleted takes the reference alone and registers in
                // unmarkDeleted.
                if (! l->isDeleted())
                    l->startListeningToTypeTag();
            }
        });

    requestDeletion();
}

void TypeTagEditingLane::markDeleted()
{
    EditingLane::markDeleted();
    stopListeningToTypeTag();
}

void TypeTagEditingLane::unmarkDeleted()
{
    EditingLane::unmarkDeleted();
    // Does nothing while typeTag is null, as when the unbinding has not been undone yet.
    startListeningToTypeTag();
}
