#pragma once

#include "Model/TypeTag.h"
#include "Model/TypeTagString.h"

/** The ranges of a signature's tags as "from..to" each, " off" after an unranged one,
    joined with ", ". */
inline juce::String describeRanges (TypeTagString* tts)
{
    juce::StringArray texts;

    for (int k = 0; k < tts->getNumTypeTags(); ++k)
    {
        auto* tag = tts->getTypeTag (k);
        texts.add (tag->getRangeFromValue().toString() + ".." + tag->getRangeToValue().toString()
                   + (static_cast<bool> (tag->getUseRangesValue().getValue()) ? "" : " off"));
    }

    return texts.joinIntoString (", ");
}
