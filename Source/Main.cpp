/*
 * Generates the program's entry point, which creates and runs the application object.
 */
#include "XandrelApplication.h"

START_JUCE_APPLICATION (XandrelApplication)
