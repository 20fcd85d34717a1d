#include "NodePicker.h"

NodePicker::NodePicker (Controller* c, Address* a)
    : PickerPlaceholder ("Pick Namespace", c, 10, 11), address (a)
{
}
