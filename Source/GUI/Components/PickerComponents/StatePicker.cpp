#include "StatePicker.h"

StatePicker::StatePicker (Controller* c, GuiFactory* g, OnPicked picked)
    : PickerPlaceholder ("Pick State", c, 10, 14), guiFactory (g), onPicked (std::move (picked))
{
}
