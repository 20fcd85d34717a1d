#pragma once

#include <string>

/** What the program opens in the window rows, written into a HOME of its own with the
    engine's own writer: a project with one OSC location that listens on the in port
    and sends to the out port, and the address "/fader/1" of one float with a source and
    a destination instance (what arrives goes out again through its twin); and the
    user's settings file with its defaults but the feedback guard, which would mute a
    fader that sends faster than once every 2 ms. */
class WindowProject
{
public:
    /** Writes "project.qel" and "QEL_Settings/Settings.xml" under home; false with the
        reason when either cannot be written. */
    static bool write (const std::string& home, int inPort, int outPort, std::string& problem);

    static std::string projectPath (const std::string& home) { return home + "/project.qel"; }
};
