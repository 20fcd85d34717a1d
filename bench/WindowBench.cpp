/*
 * Measures how quickly the program's window answers a mouse click while fader messages flood
 * through it. For each load, round and view, a fresh program is started on a virtual display with
 * a HOME of its own, the wanted tab is opened and the minimise button's colours are learnt. Clicks
 * then run at a steady pace on this thread while the flood sends to the program and the sink
 * receives what it forwards. An answer is seen purely as a change of pixel colour, so the click
 * positions must fit the window. One last click after the flood tells how long the window takes to
 * come back.
 */
#include "WindowBench.h"

#include "BenchClock.h"
#include "FaderFlood.h"
#include "FaderSink.h"
#include "PeerProcess.h"
#include "ScreenClicker.h"
#include "UdpSocket.h"
#include "WindowProject.h"
#include "XvfbServer.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <thread>
#include <unistd.h>

namespace
{
    constexpr std::int64_t msNs = 1000000;

    /** Gives the calling thread (and what it starts) a network namespace of its own with
        the loopback up; the program's fixed ports then clash with nobody's. */
    bool enterPrivateNetwork (std::string& problem)
    {
        // Creating a network namespace needs privileges, so other users get a reason here and the
        // caller carries on in the network it has.
        if (::geteuid() != 0)
        {
            problem = "not root";
            return false;
        }

        // This moves only the calling thread; processes it starts afterwards inherit the
        // namespace, while threads that already exist stay where they were.
        if (::unshare (CLONE_NEWNET) != 0)
        {
            problem = std::string ("unshare: ") + std::strerror (errno);
            return false;
        }

        const int fd = ::socket (AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        ifreq request {};
        std::strncpy (request.ifr_name, "lo", IFNAMSIZ - 1);
        // A new namespace starts with its loopback down. The flags are read first so that setting
        // IFF_UP keeps the others as they are.
        bool up = fd >= 0 && ::ioctl (fd, SIOCGIFFLAGS, &request) == 0;
        request.ifr_flags = static_cast<short> (request.ifr_flags | IFF_UP);
        up = up && ::ioctl (fd, SIOCSIFFLAGS, &request) == 0;

        if (fd >= 0)
            ::close (fd);

        if (! up)
            problem = "the loopback did not come up";

        return up;
    }

    void sleepMs (int ms) { std::this_thread::sleep_for (std::chrono::milliseconds (ms)); }

    // Where the default window (1220×724, the program's first start) shows what is
    // clicked and read, from its top-left corner; the title bar's buttons from its right.
    struct Tab { int clickX, clickY, dotX, dotY; };
    constexpr Tab liveTab { 343, 55, 298, 36 }, settingsTab { 646, 55, 601, 36 }, messagesTab { 736, 55, 702, 36 };
    // The two buttons lie 24 pixels apart. One is pressed and the other is where the button is let
    // go, so their distances must both match the title bar.
    constexpr int minimiseFromRight = 73, maximiseFromRight = 49, titleBarY = 16;
}

// The state of one measured run: the program, its window and the positions and colours that
// startProgram() and calibrate() fill in for click() to use.
struct WindowBench::Run
{
    ScreenClicker clicker;
    ScreenClicker::Area window;
    std::unique_ptr<PeerProcess> program;
    std::string home, display;
    // Screen coordinates: target is the minimise button that gets pressed, off the maximise button
    // over which the press is let go.
    int targetX = 0, targetY = 0, offX = 0, offY = 0;
    // rest is the minimise button's colour with the pointer on it and nothing pressed; offNormal
    // is the maximise button's colour without the pointer.
    std::uint32_t rest = 0, offNormal = 0;
    int pointerX = 0, pointerY = 0;
    int trembles = 0;

    // Remembers the intended position, around which waitForPixel() trembles. The trembling itself
    // goes straight to the clicker, so it never shifts this position.
    void movePointer (int x, int y)
    {
        pointerX = x;
        pointerY = y;
        clicker.movePointer (x, y);
    }
};

WindowBench::WindowBench (Settings s) : settings (std::move (s)) {}

std::vector<WindowBench::Load> WindowBench::standardLoads()
{
    return { { "1 000/s", 1000, 0 }, { "10 000/s", 10000, 0 }, { "100 000/s", 100000, 0 },
             { "learning 1 000 new addresses/s beside 1 000/s", 1000, 1000 } };
}

void WindowBench::log (const std::string& text) const
{
    if (settings.verbose)
        std::cerr << "  window: " << text << std::endl;
}

// The work runs in a thread of its own because entering a network namespace changes the thread
// that does it; the caller's thread keeps its network. Joining at once keeps the reference to
// result valid. A missing program or Xvfb is reported as skipped, not as a failure.
WindowBench::Result WindowBench::measure()
{
    Result result;

    if (::access (settings.program.c_str(), X_OK) != 0)
        result.skipped = "the program is not built (" + settings.program + ")";
    else if (XvfbServer::findExecutable().empty())
        result.skipped = "Xvfb not installed (xvfb)";
    else
        std::thread ([this, &result] { measureAll (result); }).join();

    return result;
}

void WindowBench::measureAll (Result& result)
{
    std::string problem;

    if (enterPrivateNetwork (problem))
        result.environment = "a private network namespace and HOME per run";
    else
        result.environment = "the machine's network (" + problem + ": the program's fixed ports may clash), a HOME per run";

    // Started after the namespace change, as the programs are, so that they share one network. The
    // one server serves all runs.
    XvfbServer xvfb;

    if (! xvfb.start (problem))
    {
        result.skipped = problem;
        return;
    }

    result.environment += ", Xvfb 1600×1000";
    log (result.environment);

    const int rounds = std::max (1, settings.rounds);

    // In turn, so that what drifts over the minutes of a load drifts for every view.
    for (auto& load : settings.loads)
        for (int round = 0; round < rounds; ++round)
            for (auto view : settings.views)
            {
                log (load.name + ", " + viewName (view) + (rounds > 1 ? ", round " + std::to_string (round + 1) : std::string()));
                auto figures = measureOne (load, view, xvfb.getDisplayName());
                figures.round = round;
                result.runs.push_back (std::move (figures));
            }
}

// Polls one pixel about every 2 ms until it equals the colour, or differs from it when equal is
// false. Returns false once the deadline has passed, and without a single read if it had passed
// already; this lets the later waits of a click end at once after an earlier one used up the time.
bool WindowBench::waitForPixel (Run& run, int x, int y, std::uint32_t colour, bool equal, std::int64_t deadlineNs)
{
    // The hand holds still until the click is given up (or not at all, when asked); then
    // it moves the mouse by a pixel and back every 20 ms, on the same button, as a user
    // who waits does. Without new input the program may leave events that reached it
    // unread for minutes.
    const auto trembleFrom = BenchClock::nowNs() + static_cast<std::int64_t> (settings.movingMouse ? 0.0 : settings.giveUpMs * 1.0e6);

    for (int polls = 1; BenchClock::nowNs() < deadlineNs; ++polls)
    {
        if ((run.clicker.readPixel (x, y) == colour) == equal)
            return true;

        if (polls % 10 == 0 && BenchClock::nowNs() > trembleFrom)
        {
            // Ten polls of 2 ms give the 20 ms step. Poll 10 moves one pixel to the right, poll 20
            // back to the remembered position, poll 30 to the right again.
            run.clicker.movePointer (run.pointerX + (polls / 10) % 2, run.pointerY);
            ++run.trembles;
        }

        sleepMs (2);
    }

    return false;
}

// Starts the program and waits up to 30 s for two separate signs: its window on the display and
// the loaded message in its log. Either may come first. An early exit ends the wait with the log's
// tail as the reason.
bool WindowBench::startProgram (Run& run, std::string& problem)
{
    run.program = std::make_unique<PeerProcess> ("QEL", std::vector<std::string> { settings.program, WindowProject::projectPath (run.home) },
                                                 std::vector<std::string> { "HOME=" + run.home, "DISPLAY=" + run.display });

    if (! run.program->start (0, 0, problem))
        return false;

    const auto until = BenchClock::nowNs() + 30000 * msNs;
    bool shown = false, loaded = false;

    while (BenchClock::nowNs() < until && ! (shown && loaded))
    {
        if (! run.program->isRunning())
        {
            problem = "the program ended at start: " + run.program->getLogTail();
            return false;
        }

        shown = shown || run.clicker.findWindow ("QEL - QEL", run.window);
        // Once seen, each sign stays set, since only the log's tail is searched and later output
        // may push the message out of it.
        loaded = loaded || run.program->getLogTail().find ("Loaded: All systems nominal") != std::string::npos;
        sleepMs (50);
    }

    if (! (shown && loaded))
    {
        problem = shown ? "the program did not report the project loaded: " + run.program->getLogTail()
                        : "the program's window did not show";
        return false;
    }

    if (run.window.width != 1220 || run.window.height != 724)
        log ("the window is " + std::to_string (run.window.width) + "×" + std::to_string (run.window.height)
             + ", not the 1220×724 the click positions were taken from");

    // The first paint and the start-up's work settle.
    sleepMs (1000);
    // Counted from the right edge, as the buttons keep their distance from it. For a window at x 0
    // and 1220 wide, the target is at 1147 and the let-go point at 1171.
    run.targetX = run.window.x + run.window.width - minimiseFromRight;
    run.targetY = run.window.y + titleBarY;
    run.offX = run.window.x + run.window.width - maximiseFromRight;
    run.offY = run.targetY;
    return true;
}

bool WindowBench::openView (Run& run, View view, std::string& problem)
{
    const auto& tab = view == View::idle ? settingsTab : view == View::main ? liveTab : messagesTab;
    // A tab acts on the press.
    run.movePointer (run.window.x + tab.clickX, run.window.y + tab.clickY);
    sleepMs (50);
    run.clicker.pressButton();
    sleepMs (20);
    run.clicker.releaseButton();

    // The dot's pixel turning black is the proof that the tab was taken; without it the run would
    // measure a different view from the one it reports.
    if (! waitForPixel (run, run.window.x + tab.dotX, run.window.y + tab.dotY, 0x000000, true, BenchClock::nowNs() + 5000 * msNs))
    {
        problem = "the tab of the " + viewName (view) + " shows no selection dot after its click";
        return false;
    }

    sleepMs (500);
    return true;
}

// Learns the button colours from the window before the flood starts, then makes one trial click.
// The order matters: both plain colours are read while the pointer is still on the tab, because
// hovering changes them.
bool WindowBench::calibrate (Run& run, std::string& problem)
{
    const auto normal = run.clicker.readPixel (run.targetX, run.targetY);
    run.offNormal = run.clicker.readPixel (run.offX, run.offY);
    run.movePointer (run.targetX, run.targetY);

    if (! waitForPixel (run, run.targetX, run.targetY, normal, false, BenchClock::nowNs() + 5000 * msNs))
    {
        problem = "the minimise button does not light up under the pointer";
        return false;
    }

    // The first change may be only part of the way to the final colour, so the resting colour is
    // read a little later.
    sleepMs (100);
    run.rest = run.clicker.readPixel (run.targetX, run.targetY);
    const auto c = click (run, BenchClock::nowNs() + 5000 * msNs);

    if (! c.settled || c.ms > settings.giveUpMs)
    {
        problem = "a press on the minimise button does not change its colour on the idle window";
        return false;
    }

    return true;
}

// Presses the minimise button and times how long its colour takes to change, then lets go
// elsewhere and waits until both buttons look untouched. It needs calibrate() to have run and the
// pointer to be on the button, and leaves the pointer there for the next click. ms covers only the
// press, letGoMs the whole release.
WindowBench::Click WindowBench::click (Run& run, std::int64_t deadlineNs)
{
    // The pointer rests on the button, which shows its colour under the pointer.
    Click c;
    const auto pressed = BenchClock::nowNs();
    run.clicker.pressButton();
    c.answered = waitForPixel (run, run.targetX, run.targetY, run.rest, false, deadlineNs);
    c.ms = double (BenchClock::nowNs() - pressed) / 1.0e6;

    // Let go over the maximise button, so that the window stays. The framework asks where
    // the pointer is when it takes the let-go, so the pointer goes back onto the button
    // only once the maximise button lights up: the let-go has been taken.
    const auto letGo = BenchClock::nowNs();
    run.movePointer (run.offX, run.offY);
    run.clicker.releaseButton();
    // Without an answer to the press there is no point in waiting here; the click then counts as
    // not settled.
    const bool takenBack = c.answered && waitForPixel (run, run.offX, run.offY, run.offNormal, false, deadlineNs);
    run.movePointer (run.targetX, run.targetY);
    // Both buttons must be back to their learnt colours, or the next click would take a leftover
    // colour for its answer.
    c.settled = takenBack && waitForPixel (run, run.targetX, run.targetY, run.rest, true, deadlineNs)
             && waitForPixel (run, run.offX, run.offY, run.offNormal, true, deadlineNs);
    c.letGoMs = double (BenchClock::nowNs() - letGo) / 1.0e6;
    return c;
}

// Does one complete run: sets up the HOME, socket and program, clicks through the flood, times the
// recovery, then gathers the figures. A set-up that fails returns early with the problem filled in
// and its directory removed.
WindowBench::Figures WindowBench::measureOne (const Load& load, View view, const std::string& display)
{
    Figures f;
    f.load = load;
    f.view = view;
    f.clicks = ClickSeries (settings.giveUpMs);

    char pattern[] = "/tmp/qel-bench-home-XXXXXX";

    if (::mkdtemp (pattern) == nullptr)
    {
        f.problem = "cannot make a HOME";
        return f;
    }

    Run run;
    run.home = pattern;
    run.display = display;
    FaderSink sink;
    const int inPort = UdpSocket::findFreePort();

    // The steps depend on each other from top to bottom: the project needs the sink's port, the
    // program needs the project, and the clicks need the window. The first failure stops the
    // chain.
    const auto ready = [&]
    {
        return sink.isValid()
            && WindowProject::write (run.home, inPort, sink.getPort(), f.problem)
            && run.clicker.open (display, f.problem)
            && startProgram (run, f.problem)
            && openView (run, view, f.problem)
            && calibrate (run, f.problem);
    };

    if (! ready())
    {
        // The sink's validity check has no way to pass on a reason, so an empty problem is put
        // down to it.
        if (f.problem.empty())
            f.problem = "the receiving socket did not open";

        // The program is let go before the directory it uses as HOME is deleted.
        run.program.reset();
        std::filesystem::remove_all (run.home);
        return f;
    }

    FaderFlood flood (inPort, { load.rate, load.newAddressRate, settings.floodSeconds });
    // The sink starts first, so that it is ready when the first messages come through.
    sink.start (flood);
    flood.start();
    const auto start = BenchClock::nowNs();
    const auto every = static_cast<std::int64_t> (settings.clickEveryMs * 1.0e6);
    const auto plannedEnd = start + static_cast<std::int64_t> (settings.floodSeconds * 1.0e9);
    // One deadline serves every click of the run. A click past giveUpMs counts as given up but is
    // still watched until here, which is how its real waiting time becomes known.
    const auto deadline = plannedEnd + static_cast<std::int64_t> (settings.backCapSeconds * 1.0e9);
    bool stuck = false;
    double slowest = 0;

    // No click begins in the flood's last interval, so that the one pressed as it ends
    // finds the window as the flood left it.
    for (auto next = start + every; ! stuck && next < plannedEnd - every;)
    {
        // With a click every 1000 ms and a flood of 60 s, the first starts at 1 s and the last can
        // start at 58 s, as 59 s is no longer below the limit.
        BenchClock::waitUntilNs (next);
        const auto c = click (run, deadline);
        slowest = std::max (slowest, c.ms);

        if (c.answered && c.ms <= settings.giveUpMs)
            f.clicks.addAnswered (c.ms);
        else
            f.clicks.addGivenUp();

        // The let-go is the user's too: one the window did not take within the time counts.
        if (c.answered && (! c.settled || c.letGoMs > settings.giveUpMs))
        {
            f.clicks.addGivenUp();
            slowest = std::max (slowest, c.letGoMs);
        }

        // A window that never took the button back leaves no clean click to follow.
        stuck = ! c.settled;
        // A slow click delays the next one instead of causing a burst. If the click planned for 5
        // s ends at 7.3 s, the next starts at 7.3 s, not at 6 s.
        next = std::max (next + every, BenchClock::nowNs());
    }

    while (flood.isRunning())
        sleepMs (1);

    const auto floodEnd = flood.getEndNs();

    if (! stuck)
    {
        // The previous click may have outlasted the flood, in which case this returns at once and
        // the press comes late.
        BenchClock::waitUntilNs (floodEnd);
        const auto pressed = BenchClock::nowNs();
        const auto c = click (run, deadline);
        // Only the answer matters here, since no click follows that would need the button settled.
        stuck = ! c.answered;
        // Counts from the end of the flood, not from the press: pressed 4 ms after the end and
        // answered in 36 ms gives 40 ms.
        f.backMs = double (pressed - floodEnd) / 1.0e6 + c.ms;
    }

    if (stuck)
    {
        f.backCapped = true;
        // The window was still not back at the deadline, so this is a lower bound; the log line
        // marks it with "≥".
        f.backMs = double (deadline - floodEnd) / 1.0e6;
    }

    // The sink finishes while the program still runs, because messages the program has yet to
    // forward can only arrive as long as it lives.
    sink.finish (300, 5000);
    run.program->stop();
    std::filesystem::remove_all (run.home);

    f.sent = flood.getSent();
    f.newAddresses = flood.getNewAddressesSent();
    f.delivered = sink.getDelivered();
    f.wrong = sink.getWrong();
    // The time runs to the last arrival if that came after the sending ended: 60 s of sending with
    // a last arrival at 62.5 s gives 62.5.
    f.floodSeconds = double (std::max (sink.getLastArrivalNs(), floodEnd) - flood.getStartNs()) / 1.0e9;
    const auto& latencies = sink.getLatencies();
    f.p50us = double (latencies.getPercentileNs (0.5)) / 1000.0;
    f.p99us = double (latencies.getPercentileNs (0.99)) / 1000.0;
    f.maxUs = double (latencies.getMaxNs()) / 1000.0;

    // slowest is in milliseconds and is rounded to whole seconds, so 2400 reads as 2 s. It covers
    // late let-goes as well as presses.
    if (f.clicks.getGivenUp() > 0)
        f.remarks += "the slowest click waited " + std::to_string (std::lround (slowest / 1000.0)) + " s"
                   + (run.trembles > 0 ? " (the mouse moved after the give-up)" : "") + "; ";

    // Lag up to 5 ms passes without a remark; beyond that the load was not sent as evenly as
    // planned, which the reader of the figures should know.
    if (flood.getMaxLagNs() > 5 * msNs)
        f.remarks += "the sender fell behind its slots by up to " + std::to_string (flood.getMaxLagNs() / msNs) + " ms; ";

    if (f.wrong > 0)
        f.remarks += std::to_string (f.wrong) + " datagrams not a numbered fader message (the first: " + sink.getFirstWrong() + "); ";

    if (sink.getDuplicates() > 0)
        f.remarks += std::to_string (sink.getDuplicates()) + " duplicates; ";

    if (f.newAddresses > 0)
        f.remarks += std::to_string (f.newAddresses) + " new addresses sent; ";

    log ("  clicks " + std::to_string (f.clicks.getCount()) + " (" + std::to_string (f.clicks.getGivenUp()) + " given up), p50 "
         + f.clicks.format (0.5) + " p99 " + f.clicks.format (0.99) + " max " + f.clicks.format (1.0) + " ms; back "
         + (f.backCapped ? "≥ " : "") + std::to_string (f.backMs) + " ms; delivered " + std::to_string (f.delivered) + " of "
         + std::to_string (f.sent));
    return f;
}
