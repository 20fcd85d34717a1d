#pragma once

#include "GUI/Components/CommonComponents/EditTreeBase.h"

class AddressInstance;
class ControllerME;

/** The common base of the items of a controller strip's instance tree: the root and one
    item per shown address instance. Four cells wide. Message thread. */
class Controller_AI_TV_Item : public EditTreeBase
{
public:
    explicit Controller_AI_TV_Item (Controller* controller);
    ~Controller_AI_TV_Item() override;

    /** Adds a row for the instance, bound to its message values (1) or values (2); nothing
        here. */
    virtual void addInstanceItem (AddressInstance* instance, ControllerME* entity, int bindingMode);

    /** Every child item detaches too, then the item stops following its own view state. */
    void detachVCO() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Controller_AI_TV_Item)
};
