#pragma once

#include "ClickSeries.h"

#include <cstdint>
#include <string>
#include <vector>

class ScreenClicker;

/** The program's window under traffic: the built program started under an Xvfb of the
    bench's own (in a private network namespace and a HOME of its own when the bench runs
    as root) with a project that routes "/fader/1 ,f" from one port to another, flooded
    at each load while the bench clicks through XTest, for each view: an idle page that
    shows no traffic ("Global Settings"), the main page ("Live") and the messages window
    (its tab, "Messages"). A click is a press on the window's minimise button, timed from
    the press until the button's colour changes on screen, then slid onto the maximise
    button and let go there (so the window stays); one click at a time, each given up
    after a time and counted as at least that long, the hand still until then. The
    window's return is the answer to the click pressed as the flood ends. Each run
    starts the program afresh; a load's views take turns over several rounds. */
class WindowBench
{
public:
    struct Load
    {
        std::string name;           ///< "1 000/s", "learning"
        double rate = 1000;         ///< "/fader/1" a second
        double newAddressRate = 0;  ///< "/new/K" a second beside it
    };

    enum class View { idle, main, messages };

    struct Settings
    {
        std::string program;                ///< the qel executable
        std::vector<Load> loads;
        std::vector<View> views { View::idle, View::main, View::messages };
        double floodSeconds = 10;
        double clickEveryMs = 250;
        double giveUpMs = 5000;
        double backCapSeconds = 45;         ///< longest wait for the window after a flood
        /** Each load's views in turn, this many times (each run with the program afresh):
            one window's p50 moves by about 15 % from run to run, so the table compares
            the views' medians. */
        int rounds = 3;
        /** The mouse moves by a pixel every 20 ms while a click waits, from the press:
            what is left is the message thread's delay, without input left unread. */
        bool movingMouse = false;
        bool verbose = true;
    };

    struct Figures
    {
        Load load;
        View view = View::idle;
        int round = 0;                      ///< of Settings::rounds, from 0
        std::string problem;                ///< why the run failed; empty when it ran
        ClickSeries clicks;
        double backMs = 0;
        bool backCapped = false;            ///< not back within the cap: backMs is the cap
        std::int64_t sent = 0, delivered = 0, wrong = 0, newAddresses = 0;
        double floodSeconds = 0;            ///< from the first send to the last arrival
        double p50us = 0, p99us = 0, maxUs = 0;
        std::string remarks;

        double deliveredRate() const { return floodSeconds > 0 ? double (delivered) / floodSeconds : 0; }
    };

    struct Result
    {
        std::string skipped;                ///< why nothing ran; empty when it ran
        std::string environment;            ///< the namespace, the display
        std::vector<Figures> runs;
    };

    explicit WindowBench (Settings);

    /** The three rates and the learning load. */
    static std::vector<Load> standardLoads();
    static std::string viewName (View v)
    {
        switch (v)
        {
            case View::idle:     return "idle page (Global Settings)";
            case View::main:     return "main page (Live)";
            case View::messages: return "messages window";
        }

        return {};
    }

    /** Every load in every view, the views in turn for each round; on a thread of its
        own (its network namespace). */
    Result measure();

private:
    void measureAll (Result&);
    Figures measureOne (const Load&, View, const std::string& display);
    struct Run;
    bool startProgram (Run&, std::string& problem);
    bool openView (Run&, View, std::string& problem);
    bool calibrate (Run&, std::string& problem);
    /** One click: whether the press showed before the deadline and after how long, and
        whether the button took its colour under the pointer back after the let-go. */
    struct Click { bool answered = false, settled = false; double ms = 0, letGoMs = 0; };
    Click click (Run&, std::int64_t deadlineNs);
    bool waitForPixel (Run&, int x, int y, std::uint32_t colour, bool equal, std::int64_t deadlineNs);
    void log (const std::string&) const;

    Settings settings;
};
