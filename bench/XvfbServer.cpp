/*
 * Starts an Xvfb as a child process on a display number from 90 to 189 and keeps it until
 * destruction. The numbers are tried in turn, and the display name is set only once a test
 * connection has opened, so clients can connect as soon as start returns true.
 */
#include "XvfbServer.h"

#include <X11/Xlib.h>
#include <chrono>
#include <thread>
#include <unistd.h>

XvfbServer::~XvfbServer()
{
    server.reset();
}

std::string XvfbServer::findExecutable()
{
    for (auto* path : { "/usr/bin/Xvfb", "/usr/local/bin/Xvfb" })
        if (::access (path, X_OK) == 0)
            return path;

    return {};
}

bool XvfbServer::start (std::string& problem)
{
    const auto executable = findExecutable();

    if (executable.empty())
    {
        problem = "Xvfb not installed (xvfb)";
        return false;
    }

    // A number whose lock another server holds is passed over; one taken meanwhile
    // makes the server end at once, and the next is tried.
    for (int number = 90; number < 190; ++number)
    {
        if (::access (("/tmp/.X" + std::to_string (number) + "-lock").c_str(), F_OK) == 0)
            continue;

        const auto name = ":" + std::to_string (number);
        // -noreset keeps the server from resetting when its last client leaves, as the test
        // connection below does at once.
        server = std::make_unique<PeerProcess> ("Xvfb", std::vector<std::string> {
            executable, name, "-screen", "0", "1600x1000x24", "-nolisten", "tcp", "-noreset" });

        // A failed launch ends the search; a server that exits later only moves it to the next
        // number.
        if (! server->start (0, 0, problem))
            return false;

        // Up to 100 tries 50 ms apart, about 5 s, cut short when the process has ended.
        for (int wait = 0; wait < 100 && server->isRunning(); ++wait)
        {
            if (auto* display = XOpenDisplay (name.c_str()))
            {
                XCloseDisplay (display);
                displayName = name;
                return true;
            }

            std::this_thread::sleep_for (std::chrono::milliseconds (50));
        }

        server.reset();
    }

    problem = "Xvfb did not start";
    return false;
}
