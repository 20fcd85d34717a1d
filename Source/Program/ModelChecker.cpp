#include "ModelChecker.h"
#include "../Patterns/Composite/Composite.h"
#include "../Model/Address.h"
#include "../Model/Model.h"

bool ModelChecker::isNameTaken (const juce::String& name, const Comp::Component* component) const
{
    auto* parent = component->getParent();

    for (int i = parent->getNumChildren(); --i >= 0;)
    {
        auto* sibling = parent->getChild (i);

        if (sibling != component && sibling != nullptr && sibling->getName() == name)
            return true;
    }

    return false;
}

juce::String ModelChecker::makeUniqueName (const juce::String& name, const Comp::Component* component) const
{
    if (name == "nullptr")
        return makeUniqueName ("new", component);

    if (component == nullptr || component->getParent() == nullptr || ! isNameTaken (name, component))
        return name;

    const auto digits = name.length() - name.trimCharactersAtEnd ("0123456789").length();
    auto stem = name.dropLastCharacters (digits);

    if (digits == 0)
    {
        const auto candidate = name + "1";

        if (! isNameTaken (candidate, component))
            return candidate;
    }

    // Counting up from the number of siblings keeps names reproducible.
    for (int n = component->getParent()->getNumChildren();; ++n)
    {
        const auto candidate = stem + juce::String (n);

        if (candidate != name && ! isNameTaken (candidate, component))
            return candidate;
    }
}

juce::String ModelChecker::addressToName (const juce::String& text)
{
    auto name = text;

    while (name.endsWithChar ('/'))
        name = name.dropLastCharacters (1);

    if (name.isEmpty())
        return {};

    while (name.startsWithChar ('/'))
        name = name.substring (1);

    return name.replaceCharacter ('/', '_');
}

namespace
{
    void recheckAddressTree (Address* address)
    {
        if (address == nullptr)
            return;

        for (int i = 0; i < address->getNumAddressInstances(); ++i)
            if (auto* instance = address->getAddressInstance (i); instance != nullptr && instance->isAddressDirty())
                instance->updateAddressString();

        for (int i = 0; i < address->getNumSubAddresses(); ++i)
            recheckAddressTree (address->getSubAddress (i));
    }
}

void ModelChecker::recheckAllAddresses()
{
    if (model == nullptr)
        return;

    for (int i = 0; i < model->getNumAddresses(); ++i)
        recheckAddressTree (model->getAddress (i));
}
