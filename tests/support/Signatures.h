#pragma once

#include "Model/Node.h"
#include "Model/TypeTag.h"
#include "Model/TypeTagString.h"

/** Adds to the node a type-tag string with one tag per character of the types, each
    named after its character, default 0. */
inline TypeTagString* addSignature (Node& node, Controller* controller, const juce::String& types,
                                    const juce::String& name = "Sig")
{
    auto* tts = new TypeTagString (name, controller, true);
    node.addTypeTagString (tts);

    for (auto c : types)
    {
        const auto type = juce::String::charToString (c);
        auto* tag = new TypeTag (0, type, controller);
        tag->setType (type);
        tts->addTypeTag (tag);
    }

    return tts;
}
