/*
 * Fixes the order of the three columns, and with it the ids by which EventConsoleTableModel picks
 * each cell's text.
 */
#include "EventConsole.h"

EventConsole::EventConsole() : RecordTable ({ { "Type", 100 }, { "Message", 600 }, { "Time", 100 } }) {}
