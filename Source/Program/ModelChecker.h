#pragma once

#include <juce_core/juce_core.h>

class Controller;
class Model;
class QelFactory;

namespace Comp { class Component; }

/** The engine's query service over the model tree: lookups for routing, finders by
    path and ID, collectors, unique names and type-tag classification. */
class ModelChecker
{
public:
    ModelChecker() = default;

    void setController (Controller* c) noexcept { controller = c; }
    void setModel (Model* m) noexcept           { model = m; }
    void setFactory (QelFactory* f) noexcept    { factory = f; }

    Model* getModel() const noexcept           { return model; }
    QelFactory* getFactory() const noexcept    { return factory; }

    /** A name unique among the component's siblings, made from the given one:
        "Node" next to "Node" gives "Node1"; "Node1" when taken among 5 children gives
        "Node5", then "Node6"... ("nullptr" is made from "new"). */
    juce::String makeUniqueName (const juce::String& name, const Comp::Component* component) const;

    /** A component name made from an address pattern: the leading and trailing "/"
        removed, every inner "/" replaced by "_" (/a/b/ gives a_b). */
    static juce::String addressToName (const juce::String& text);

    /** Rebuilds the address string of every address instance that is marked dirty, in
        every address of the model and their sub-addresses. */
    void recheckAllAddresses();

private:
    bool isNameTaken (const juce::String& name, const Comp::Component* component) const;

    Controller* controller = nullptr;
    Model* model = nullptr;
    QelFactory* factory = nullptr;

    JUCE_DECLARE_NON_COPYABLE (ModelChecker)
};
