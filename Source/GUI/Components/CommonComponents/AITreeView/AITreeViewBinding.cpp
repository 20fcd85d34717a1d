/*
 * Turns a type tag into what a row shows: bind reads the tag's type and range once, sets the
 * widget's bounds and kind and the display's kind from them, and returns the text that
 * describeArgument builds. The kind comes from kindFor, which adapts it to the row's direction.
 * Separately, follow attaches or detaches a row's listeners on the argument and its tag.
 */
#include "AITreeViewBinding.h"

#include "GUI/Components/CommonComponents/ActivityLed.h"
#include "GUI/Components/CommonComponents/ValueComponent.h"
#include "Model/AddressInstance.h"
#include "Model/TypeTag.h"
#include "Program/ModelChecker.h"

namespace AITreeViewBinding
{
    juce::String describeArgument (const juce::String& type, bool useRanges, double from, double to,
                                   bool integersWithoutDecimals)
    {
        if (type != "f" && type != "i")
            return type;

        if (! useRanges)
            return type + ", Range: none";

        const auto number = [&] (double v)
        {
            // Only "i" with the flag set is rounded: 0 to 127 gives "i, Range: 0-127", and without
            // the flag "i, Range: 0.0-127.0".
            return type == "i" && integersWithoutDecimals ? juce::String (juce::roundToInt (v)) : juce::String (v, 1);
        };

        return type + ", Range: " + number (from) + "-" + number (to);
    }

    int kindFor (const juce::String& type, int direction)
    {
        const auto kind = ModelChecker::getValueKindForTypeTag (type);

        // Only source rows are remapped: kind 3 becomes 2 there but stays 3 in a destination row.
        if (direction != AddressInstance::sourceSide)
            return kind;

        switch (kind)
        {
            case 3:  return 2;
            case 4:
            case 8:  return 7;
            default: return kind;
        }
    }

    juce::String bind (TypeTag& tag, int direction, ValueComponent* widget, ActivityLed* display,
                       bool integersWithoutDecimals)
    {
        const auto type = tag.getType();
        const bool useRanges = static_cast<bool> (tag.getUseRangesValue().getValue());
        const auto from = static_cast<double> (tag.getRangeFromValue().getValue());
        const auto to = static_cast<double> (tag.getRangeToValue().getValue());
        const auto kind = kindFor (type, direction);

        if (widget != nullptr)
        {
            auto& changer = widget->getValueChanger();

            // Other types have no numeric range here, so the changer keeps the bounds it had.
            if (type == "f" || type == "i")
            {
                // Without ranges the changer keeps its own bounds, 0 to 1.
                changer.setMinimum (useRanges ? static_cast<float> (from) : 0.0f);
                changer.setMaximum (useRanges ? static_cast<float> (to) : 1.0f);
            }

            widget->setBarHidden (0);
            changer.setValueKind (kind);
        }

        if (display != nullptr)
            display->setValueKind (kind);

        return describeArgument (type, useRanges, from, to, integersWithoutDecimals);
    }

    void follow (TypeTagInstance* argument, TypeTag* tag, const ArgumentListener& row, bool listen)
    {
        // The casts select the Component listener list, which reports deletion, beside the
        // object's own list; a null pointer stays null through them.
        auto* argumentComponent = static_cast<Comp::Component*> (argument);
        auto* tagComponent = static_cast<Comp::Component*> (tag);

        if (listen)
        {
            if (argument != nullptr) { argument->addListener (&row.argument); argumentComponent->addListener (&row.deletion); }
            if (tag != nullptr)      { tag->addListener (&row.tag); tagComponent->addListener (&row.deletion); }
        }
        else
        {
            // Each removal mirrors an addition above, so the same argument, tag and row must be
            // passed to undo an attachment.
            if (argument != nullptr) { argument->removeListener (&row.argument); argumentComponent->removeListener (&row.deletion); }
            if (tag != nullptr)      { tag->removeListener (&row.tag); tagComponent->removeListener (&row.deletion); }
        }
    }
}
