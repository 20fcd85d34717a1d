#pragma once

#include "GUI/Components/CommonComponents/EditTreeBaseComponent.h"

class EBT_Base;

/** The base of the bucket tree's rows; it knows its item. */
class EBT_BaseComponent : public EditTreeBaseComponent
{
public:
    EBT_BaseComponent (Controller* controller, const juce::String& name, EBT_Base* item);
    ~EBT_BaseComponent() override;

    EBT_Base* getBaseItem() const noexcept { return baseItem; }

private:
    EBT_Base* baseItem;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EBT_BaseComponent)
};
