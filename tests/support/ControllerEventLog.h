/*
 * Turns a controller's callbacks into an ordered list of strings that a test can compare as a
 * whole. Each override builds its line with nameOf and namesOf and passes it to note(), the one
 * place that stores the line and then calls the hook. Names are read during the notice, so a line
 * stays valid after its object has been deleted. The log listens from construction to destruction,
 * and its controller must outlive it.
 */
#pragma once

#include "Model/Address.h"
#include "Model/MappingEntity.h"
#include "Model/Node.h"
#include "Program/Controller.h"

#include <functional>

/** Records every controller notice as a line of text ("addressRemoved Dev",
    "nodeAdded y [Dev]") into a log that a broadcaster double may share, so that a test
    can read the order of everything an operation told. onNotice runs at each notice,
    for looking at the model at that moment. */
class ControllerEventLog final : public Controller::Listener
{
public:
    explicit ControllerEventLog (Controller& c) : controller (c) { controller.addListener (this); }
    ~ControllerEventLog() override { controller.removeListener (this); }

    /* A null pointer gives "null", so a move without a parent can still be logged. */
    static juce::String nameOf (const Comp::Component* c) { return c != nullptr ? c->getName() : juce::String ("null"); }

    /* Gives "[A,B]" for two items and "[]" for none, keeping the order of the array. */
    template <typename Type>
    static juce::String namesOf (const juce::Array<Type*>& items)
    {
        juce::StringArray names;

        for (auto* item : items)
            names.add (nameOf (item));

        return "[" + names.joinIntoString (",") + "]";
    }

    void mappingEntityAdded (MappingEntity* e) override          { note ("mappingEntityAdded " + nameOf (e)); }
    void mappingEntityWillBeRemoved (MappingEntity* e) override  { note ("mappingEntityWillBeRemoved " + nameOf (e)); }
    void mappingEntityMoved (MappingEntity* e, int i) override   { note ("mappingEntityMoved " + nameOf (e) + " " + juce::String (i)); }
    /* This notice carries no argument, so the line cannot tell which entity went; the notice
       before the removal names it. */
    void mappingEntityRemoved() override                         { note ("mappingEntityRemoved"); }
    void nodeAdded (Node* n, const juce::Array<Address*>& a) override { note ("nodeAdded " + nameOf (n) + " " + namesOf (a)); }
    void nodeWillBeRemoved (Node* n) override                    { note ("nodeWillBeRemoved " + nameOf (n)); }
    void nodeMoved (Node* n, Node* p) override                   { note ("nodeMoved " + nameOf (n) + " " + nameOf (p)); }
    void nodeRemoved (const juce::String& name) override         { note ("nodeRemoved " + name); }
    void typeTagStringAdded (Node* n, TypeTagString* t, const juce::Array<Address*>& a) override
    {
        note ("typeTagStringAdded " + nameOf (n) + " " + nameOf (t) + " " + namesOf (a));
    }
    void typeTagStringMoved (TypeTagString* t, int i) override   { note ("typeTagStringMoved " + nameOf (t) + " " + juce::String (i)); }
    void typeTagStringWillBeRemoved (TypeTagString* t, const juce::Array<AddressInstance*>& i) override
    {
        note ("typeTagStringWillBeRemoved " + nameOf (t) + " " + namesOf (i));
    }
    /* Logs how many instances there are, where the notice before the removal lists their names:
       "typeTagStringRemoved f 2" against "typeTagStringWillBeRemoved f [a,b]". */
    void typeTagStringRemoved (const juce::String& name, const juce::Array<AddressInstance*>& i) override
    {
        note ("typeTagStringRemoved " + name + " " + juce::String (i.size()));
    }
    void typeTagAdded (TypeTag* t, const juce::Array<AddressInstance*>& i) override { note ("typeTagAdded " + nameOf (t) + " " + namesOf (i)); }
    void typeTagMoved (TypeTag* t, int i) override               { note ("typeTagMoved " + nameOf (t) + " " + juce::String (i)); }
    void typeTagWillBeRemoved (TypeTag* t, const juce::Array<AddressInstance*>& i) override
    {
        note ("typeTagWillBeRemoved " + nameOf (t) + " " + namesOf (i));
    }
    void typeTagRemoved (const juce::String& name, const juce::Array<AddressInstance*>& i) override
    {
        note ("typeTagRemoved " + name + " " + juce::String (i.size()));
    }
    void locationAdded (Location* l) override                    { note ("locationAdded " + nameOf (l)); }
    void locationWillBeRemoved() override                        { note ("locationWillBeRemoved"); }
    void locationMoved (Location* l, int i) override             { note ("locationMoved " + nameOf (l) + " " + juce::String (i)); }
    void addressAdded (Address* a) override                      { note ("addressAdded " + nameOf (a)); }
    void addressWillBeRemoved (Address* a) override              { note ("addressWillBeRemoved " + nameOf (a)); }
    void addressRemoved (const juce::String& name) override      { note ("addressRemoved " + name); }
    /* The order is address, parent, index: "addressMoved b a 2". */
    void addressMoved (Address* a, Address* p, int i) override   { note ("addressMoved " + nameOf (a) + " " + nameOf (p) + " " + juce::String (i)); }

    /* Public and not const, so a test can clear it between operations or let another recorder add
       lines in the same order. */
    juce::StringArray lines;
    std::function<void (const juce::String&)> onNotice;

private:
    /* The line is stored first, so onNotice finds it as the last entry of lines. An unset hook is
       skipped, since calling an empty std::function throws. */
    void note (const juce::String& line)
    {
        lines.add (line);

        if (onNotice != nullptr)
            onNotice (line);
    }

    /* Kept so that the destructor can unregister from the same controller. */
    Controller& controller;
};
