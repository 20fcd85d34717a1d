#pragma once

class Controller;

/** The settings' cell size, the unit of every view's layout: 50 while there is no
    controller or it has no settings. Read when a view is built or laid out. */
int cellSizeOf (const Controller* controller);

/** The settings' "mouseTouchSwitch": bars and button rows are one cell thick instead of
    half a cell. False while there is no controller or it has no settings. */
bool touchSwitchOn (const Controller* controller);
