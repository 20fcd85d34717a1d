// qel_bench: the message road of QEL against UDP forwarders of its own and the relays a user
// would pick instead, side by side in one run. scripts/bench builds and runs it.
#include "BenchRunner.h"
#include "LoadBench.h"
#include "PeerProcess.h"
#include "PressureBench.h"
#include "QelEngineSystem.h"
#include "RawForwarder.h"
#include "ReferenceForwarder.h"
#include "ResultTable.h"
#include "ResultsFile.h"
#include "SacnBench.h"
#include "WindowBench.h"
#include "WindowTable.h"

#include <juce_events/juce_events.h>

#include <chrono>
#include <csignal>
#include <ctime>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace
{
    // Filled by parse and then completed by main, which copies the verbose flag to the window
    // bench, puts in the default program path and has chooseWindowRows turn the names in
    // windowLoads and windowViews into the lists that WindowBench is given. The sets hold the
    // names as typed, and a name that matches nothing selects nothing.
    struct Options
    {
        BenchRunner::Settings runner;
        std::set<std::string> scenarios;      // empty: all
        std::set<std::string> systems { "ref", "raw", "qel", "pd", "node" };
        std::string pd, node, nodeModules;
        std::string peersDir = QEL_BENCH_PEERS_DIR;
        std::string markdownFile;
        bool smoke = false;
        WindowBench::Settings window;
        std::set<std::string> windowLoads { "1000", "10000", "100000", "learning" };
        std::set<std::string> windowViews { "idle", "main", "messages" };

        // Names are compared whole, so "3" does not choose "3/1000". "window" is asked for through
        // the same set but has no entry in allScenarios; main runs it apart, after the rows of the
        // road.
        bool runs (const std::string& scenario) const { return scenarios.empty() || scenarios.count (scenario) > 0; }
        /** Whether any row of the message road is asked for. */
        bool runsRoad() const { return scenarios.empty() || scenarios.size() > scenarios.count ("window"); }
    };

    // The defaults in brackets are plain text, apart from the paths that come from the build's
    // macros, so a default changed in a Settings struct or in parse has to be changed here as
    // well. Those macros must expand to string literals, since they are joined to their neighbours
    // by the compiler.
    void printUsage()
    {
        std::cout <<
            "qel_bench [options]\n"
            "  --window S          seconds of each full trial and of the latency run (10)\n"
            "  --quick             2 s windows, coarser search\n"
            "  --smoke             0.2 s windows, one probe per system: checks that everything runs\n"
            "  --scenarios LIST    e.g. 1,3/1000,4,window (all)\n"
            "  --systems LIST      of ref,raw,qel,pd,node (all)\n"
            "  --pd PATH           Pure Data executable; without it Pure Data is skipped\n"
            "  --node PATH         Node.js executable; without it the Node.js relay is skipped\n"
            "  --node-modules DIR  where npm \"osc\" is installed\n"
            "  --peers DIR         the relay patch and script (" QEL_BENCH_PEERS_DIR ")\n"
            "  --rate R            no search: R msg/s offered over the window (its loss told)\n"
            "  --senders N         sending threads (4)\n"
            "  --budget S          time limit of one rate search (150)\n"
            "  --repeats N         windows of each full search step, most deciding; saturated runs (3)\n"
            "  --late MS           a message later than this counts as lost (100)\n"
            "  --markdown FILE     also write the table, the targets and the machine to FILE (its window\n"
            "                      section, or the rest, kept when only the other part runs)\n"
            "window rows (scenario \"window\"):\n"
            "  --program PATH      the qel executable (" QEL_BENCH_PROGRAM ")\n"
            "  --loads LIST        of 1000,10000,100000,learning (all)\n"
            "  --views LIST        of idle,main,messages (all)\n"
            "  --flood S           seconds of each flood (10; --quick 6, --smoke 1)\n"
            "  --click-every MS    a click begun every MS while the window answers (250)\n"
            "  --give-up MS        a click not answered within MS counts as at least that (5000)\n"
            "  --back-cap S        the longest wait for the window after a flood (45; --quick 20)\n"
            "  --rounds N          each load's views in turn N times, compared by their medians (3;\n"
            "                      --quick 2, --smoke 1)\n"
            "  --moving-mouse      the mouse moves a pixel every 20 ms while a click waits (still until\n"
            "                      the give-up otherwise): the message thread's delay alone\n";
    }

    // The result is a set: duplicates fall together and the order typed is lost. Empty items are
    // dropped, so "1,,4" gives 1 and 4, and an empty text gives an empty set, which means all for
    // the scenarios but none for systems, loads and views. Blanks are not trimmed.
    std::set<std::string> splitList (const std::string& text)
    {
        std::set<std::string> items;
        std::stringstream in (text);

        for (std::string item; std::getline (in, item, ',');)
            if (! item.empty())
                items.insert (item);

        return items;
    }

    // Options take effect from left to right, and a later one overwrites an earlier one. "--quick
    // --window 5" therefore measures 5 s windows with the coarser search, while "--window 5
    // --quick" ends at 2 s. The answer is false for a request for help too, so main ends with the
    // same code as for an unknown option.
    bool parse (int argc, char** argv, Options& o)
    {
        for (int i = 1; i < argc; ++i)
        {
            const std::string a = argv[i];
            // Moves the loop's own index on, so that a value is not read again as an option.
            // Whatever follows is taken as the value, even if it begins with dashes; after the
            // last argument the answer is an empty string.
            auto next = [&] () -> std::string { return i + 1 < argc ? argv[++i] : ""; };

            if (a == "--window")            o.runner.windowSeconds = std::stod (next());
            else if (a == "--quick")        { o.runner.windowSeconds = 2; o.runner.probeSeconds = 0.5; o.runner.precision = 0.1; o.runner.maxFullTrials = 4;
                                              o.window.floodSeconds = 6; o.window.backCapSeconds = 20; o.window.rounds = 2; }
            else if (a == "--smoke")        { o.smoke = true; o.runner.windowSeconds = 0.2; o.runner.probeSeconds = 0.2; o.runner.maxFullTrials = 1; o.runner.repeats = 1; o.runner.budgetSeconds = 3;
                                              o.window.floodSeconds = 1; o.window.clickEveryMs = 100; o.window.giveUpMs = 2000; o.window.backCapSeconds = 5; o.window.rounds = 1;
                                              // The smoke run keeps one load and one view. These
                                              // are plain assignments, so a --loads or --views
                                              // given after --smoke still widens the choice again.
                                              o.windowLoads = { "1000" }; o.windowViews = { "main" }; }
            else if (a == "--scenarios")    o.scenarios = splitList (next());
            else if (a == "--systems")      o.systems = splitList (next());
            else if (a == "--pd")           o.pd = next();
            else if (a == "--node")         o.node = next();
            else if (a == "--node-modules") o.nodeModules = next();
            else if (a == "--peers")        o.peersDir = next();
            else if (a == "--rate")         o.runner.fixedRate = std::stod (next());
            else if (a == "--senders")      o.runner.senders = std::stoi (next());
            else if (a == "--budget")       o.runner.budgetSeconds = std::stod (next());
            else if (a == "--repeats")      o.runner.repeats = std::stoi (next());
            else if (a == "--late")         o.runner.lateMs = std::stod (next());
            else if (a == "--markdown")     o.markdownFile = next();
            else if (a == "--program")      o.window.program = next();
            else if (a == "--loads")        o.windowLoads = splitList (next());
            else if (a == "--views")        o.windowViews = splitList (next());
            else if (a == "--flood")        o.window.floodSeconds = std::stod (next());
            else if (a == "--click-every")  o.window.clickEveryMs = std::stod (next());
            else if (a == "--give-up")      o.window.giveUpMs = std::stod (next());
            else if (a == "--back-cap")     o.window.backCapSeconds = std::stod (next());
            else if (a == "--rounds")       o.window.rounds = std::stoi (next());
            else if (a == "--moving-mouse") o.window.movingMouse = true;
            else if (a == "--quiet")        o.runner.verbose = false;
            else if (a == "--help" || a == "-h") { printUsage(); return false; }
            else { std::cerr << "unknown option " << a << "\n"; printUsage(); return false; }
        }

        // Zero or negative lengths and rounds are refused before anything is started, as the
        // measurements divide by times and take the middle of their runs. Written as "greater
        // than", the comparisons turn a NaN away too.
        return o.runner.windowSeconds > 0 && o.window.floodSeconds > 0 && o.window.rounds > 0;
    }

    /** The window rows' loads and views as asked, in the table's order. */
    void chooseWindowRows (Options& o)
    {
        // The numbers are positions in WindowBench::standardLoads(), which has to keep at least
        // four entries in this order. The rows follow this list and not the order typed:
        // "learning,1000" still runs 1000 first.
        const std::vector<std::pair<std::string, int>> loads { { "1000", 0 }, { "10000", 1 }, { "100000", 2 }, { "learning", 3 } };
        const auto standard = WindowBench::standardLoads();
        o.window.loads.clear();

        for (auto& [name, index] : loads)
            if (o.windowLoads.count (name))
                o.window.loads.push_back (standard[static_cast<size_t> (index)]);

        o.window.views.clear();

        // Naming std::pair lets each name decay to a const char*, so that all three elements have
        // one type. Names of different lengths would otherwise be arrays of different types, and
        // the loop could not deduce its list.
        for (auto [name, view] : { std::pair { "idle", WindowBench::View::idle }, std::pair { "main", WindowBench::View::main },
                                   std::pair { "messages", WindowBench::View::messages } })
            if (o.windowViews.count (name))
                o.window.views.push_back (view);
    }

    // The ids are what --scenarios is matched against, and the order here is the order in which
    // rows are measured and added to the table. The road of an entry decides in main which bench
    // class measures it.
    std::vector<BenchScenario> allScenarios()
    {
        std::vector<BenchScenario> list;
        auto add = [&list] (std::string id, std::string title, int addresses, int perDatagram, bool guard,
                            BenchRoad road = BenchRoad::twin)
        {
            BenchScenario s;
            s.road = road;
            s.id = std::move (id);
            s.title = std::move (title);
            s.numAddresses = addresses;
            s.messagesPerDatagram = perDatagram;
            s.feedbackDetection = guard;

            // The guard mutes an address that sends 31 times in a row within 2 ms:
            // its rows keep every address at or below 400 messages/s.
            if (guard)
                s.rateCap = 400.0 * addresses;

            // An entry without the guard keeps the default cap of BenchScenario. BenchRunner
            // compares with that default to tell a capped row from a free one, so a cap should be
            // set just where the rate is truly held down.
            list.push_back (s);
        };

        add ("1", "pass-through, one address", 1, 1, false);
        // A matrix of one source and one destination (cells of weight 1: the value, and
        // the stamp as "i"), and a router from location to location.
        add ("2/matrix", "matrix 1→1 (cells of weight 1)", 1, 1, false, BenchRoad::matrix);
        add ("2/router", "router location→location", 1, 1, false, BenchRoad::router);
        add ("3/10", "scale, 10 addresses", 10, 1, false);
        add ("3/1000", "scale, 1 000 addresses", 1000, 1, false);
        add ("3/10000", "scale, 10 000 addresses", 10000, 1, false);
        // The guard's cap is 400 msg/s for each address: 4 000 msg/s for this row, 400 000 for 1
        // 000 addresses and 4 000 000 for 10 000. At 4 000 both common latency loads (10 k and 50
        // k) shrink to the same rate, and BenchRunner then measures just one of them.
        add ("3/10g", "scale, 10 addresses, feedback guard on", 10, 1, true);
        add ("3/1000g", "scale, 1 000 addresses, feedback guard on", 1000, 1, true);
        add ("3/10000g", "scale, 10 000 addresses, feedback guard on", 10000, 1, true);
        add ("4", "bundles of 16 messages", 16, 16, false);
        // The roads sacn, load, learning and overload go to bench classes of their own and do not
        // pass through makeSystems. The choice made with --systems therefore does not narrow what
        // those classes measure; for sACN it decides which relays are listed as skipped.
        add ("5", "sACN: 64 universes out at 44 Hz, jitter", 64, 1, false, BenchRoad::sacn);
        add ("6", "project load: 200 nodes flat and as a 200-level chain", 200, 1, false, BenchRoad::load);
        add ("7", "learning: 1 000 new addresses/s beside a known stream of 1 000 msg/s", 10, 1, false, BenchRoad::learning);
        add ("8", "overload: twice the throughput for the window, then a probe", 10, 1, false, BenchRoad::overload);
        return list;
    }

    // Called anew for each scenario, because the engine under test is built for a number of
    // addresses, a guard setting and a road. Nothing is started here; BenchRunner::measure does
    // that. A relay that was asked for but cannot run goes to the skipped list with its reason,
    // and one not asked for appears in neither list.
    std::vector<std::unique_ptr<ForwardingSystem>> makeSystems (const Options& o, const BenchScenario& s,
                                                                std::vector<SystemFigures>& skipped)
    {
        std::vector<std::unique_ptr<ForwardingSystem>> systems;

        if (o.systems.count ("ref"))
            systems.push_back (std::make_unique<ReferenceForwarder>());

        if (o.systems.count ("raw"))
            systems.push_back (std::make_unique<RawForwarder>());

        if (o.systems.count ("qel"))
            systems.push_back (std::make_unique<QelEngineSystem> (s.numAddresses, s.feedbackDetection, s.road));

        // Builds figures that hold nothing but a name and a reason. main appends them behind the
        // measured systems without counting them as measurements, so an absent relay cannot make a
        // smoke run pass.
        auto skip = [&skipped] (const std::string& name, const std::string& why)
        {
            SystemFigures f;
            f.system = name;
            f.skipped = why;
            skipped.push_back (f);
        };

        if (o.systems.count ("pd"))
        {
            // access() takes a path and does not search PATH: a bare "pd" is looked for in the
            // current directory. The ports are chosen later, in BenchRunner::measure, so the
            // arguments carry {in} and {out} in place of numbers.
            if (o.pd.empty() || ::access (o.pd.c_str(), X_OK) != 0)
                skip ("Pure Data", "not installed (puredata-core)");
            else
                systems.push_back (std::make_unique<PeerProcess> (
                    "Pure Data", std::vector<std::string> { o.pd, "-nogui", "-nosound", "-nomidi", "-noprefs", "-send",
                                                             "relay-in listen {in}; relay-out connect 127.0.0.1 {out}",
                                                             o.peersDir + "/relay.pd" }));
        }

        if (o.systems.count ("node"))
        {
            // The first reason found is the one told: without a usable Node.js the module
            // directory is not looked at. The package.json is tested rather than the directory,
            // since an empty osc directory would be of no use to the relay.
            if (o.node.empty() || ::access (o.node.c_str(), X_OK) != 0)
                skip ("Node.js osc", "Node.js not installed");
            else if (o.nodeModules.empty() || ::access ((o.nodeModules + "/osc/package.json").c_str(), R_OK) != 0)
                skip ("Node.js osc", "npm osc not installed");
            else
                systems.push_back (std::make_unique<PeerProcess> (
                    "Node.js osc", std::vector<std::string> { o.node, o.peersDir + "/osc-relay.js", "{in}", "{out}" },
                    std::vector<std::string> { "NODE_PATH=" + o.nodeModules }));
        }

        return systems;
    }

    // Called separately for each part of the results file, so that each carries the time at which
    // its own measurements were written down. The two parts may come from different runs, and even
    // from different machines.
    std::string describeMachine()
    {
        std::ostringstream out;
        const auto now = std::time (nullptr);
        char date[64];
        std::strftime (date, sizeof (date), "%Y-%m-%d %H:%M %Z", std::localtime (&now));

        // Stays empty where /proc/cpuinfo cannot be read or has no "model name" line, as on many
        // ARM machines; the core count is then written without brackets.
        std::string cpu;
        std::ifstream info ("/proc/cpuinfo");

        for (std::string line; std::getline (info, line);)
            if (line.rfind ("model name", 0) == 0)
            {
                // Skips the colon and the blank after it: "model name : Fast CPU" gives "Fast
                // CPU". The first processor's line is enough, hence the break.
                cpu = line.substr (line.find (':') + 2);
                break;
            }

        out << "- date: " << date << "\n"
            << "- cores: " << std::thread::hardware_concurrency() << (cpu.empty() ? "" : " (" + cpu + ")") << "\n";
        return out.str();
    }
}

// Ends with 2 when parse answers false, and with 0 after a full run, whatever was skipped. A smoke
// run ends with 1 if nothing was measured, except when the window rows alone were asked for and
// skipped: "--smoke --scenarios window" without Xvfb ends with 0.
int main (int argc, char** argv)
{
    Options options;

    if (! parse (argc, argv, options))
        return 2;

    // The bench talks to other processes. Writing to a pipe or stream socket whose reader has gone
    // would end the whole bench by signal; ignored, the write fails with EPIPE instead and the
    // remaining rows can still run.
    std::signal (SIGPIPE, SIG_IGN);
    options.window.verbose = options.runner.verbose;

    // Filled in after parsing, so an empty --program also leads to the built-in path.
    if (options.window.program.empty())
        options.window.program = QEL_BENCH_PROGRAM;

    // Has to follow parse and come before WindowBench is built, since until then the choice exists
    // as names alone.
    chooseWindowRows (options);

    // This thread is the message thread of the engine.
    juce::ScopedJuceInitialiser_GUI framework;

    BenchRunner runner (options.runner);
    ResultTable table;
    // Taken before the send ceiling is measured, so the run time reported for the road includes
    // that step.
    const auto started = std::chrono::steady_clock::now();

    // Bounded by this: systems that send every message as a datagram from one thread.
    const double sendCeiling = options.runsRoad() ? runner.measureSendCeiling() : 0;

    if (options.runsRoad())
        std::cerr << "one thread writes at most " << std::llround (sendCeiling) << " datagrams/s here" << std::endl;

    // Counts the figures that were really obtained. It is printed after the road's rows, before
    // the window runs are added to it, and at the end it decides the result of a smoke run.
    int measured = 0;

    // The loop keeps the list returned by allScenarios alive until its last pass, so the reference
    // stays valid throughout the body.
    for (auto& scenario : allScenarios())
    {
        if (! options.scenarios.empty() && options.scenarios.count (scenario.id) == 0)
            continue;

        ResultTable::Row row { scenario, {} };

        if (scenario.road == BenchRoad::sacn)
        {
            std::cerr << "scenario " << scenario.id << ": " << scenario.title << std::endl;
            SacnBench::Settings sacnSettings;
            // Not shorter than one second: at 44 Hz the smoke run's 0.2 s would hold fewer than
            // nine frames of a universe, too few to judge jitter.
            sacnSettings.seconds = std::max (1.0, options.runner.windowSeconds);
            sacnSettings.verbose = options.runner.verbose;
            row.systems = SacnBench (sacnSettings).measure (scenario);
            measured += static_cast<int> (row.systems.size());

            // The relays do not speak sACN.
            for (auto* peer : { "pd", "node" })
                if (options.systems.count (peer))
                {
                    SystemFigures skipped;
                    // The comparison goes through std::string because peer is a const char*;
                    // comparing it with the literal directly would compare addresses.
                    skipped.system = std::string (peer) == "pd" ? "Pure Data" : "Node.js osc";
                    skipped.skipped = "sends no sACN";
                    row.systems.push_back (skipped);
                }
        }
        else if (scenario.road == BenchRoad::load)
        {
            std::cerr << "scenario " << scenario.id << ": " << scenario.title << std::endl;
            LoadBench::Settings loadSettings;
            // 3 reads in a smoke run, 11 for windows below 5 s (--quick has 2 s) and 31 for the
            // default 10 s. The smoke flag is tested first, as its 0.2 s windows would otherwise
            // fall under the second case.
            loadSettings.reads = options.smoke ? 3 : (options.runner.windowSeconds < 5 ? 11 : 31);
            loadSettings.verbose = options.runner.verbose;
            row.systems = LoadBench (loadSettings).measure (scenario);

            for (auto& f : row.systems)
                measured += f.skipped.empty() ? 1 : 0;
        }
        else if (scenario.road == BenchRoad::learning || scenario.road == BenchRoad::overload)
        {
            std::cerr << "scenario " << scenario.id << ": " << scenario.title << std::endl;
            PressureBench::Settings pressureSettings;
            pressureSettings.seconds = std::max (1.0, options.runner.windowSeconds);
            pressureSettings.verbose = options.runner.verbose;
            row.systems = PressureBench (pressureSettings).measure (scenario);

            for (auto& f : row.systems)
                measured += f.skipped.empty() ? 1 : 0;
        }
        else if (scenario.notYet.empty())
        {
            std::cerr << "scenario " << scenario.id << ": " << scenario.title << std::endl;
            std::vector<SystemFigures> skipped;

            // makeSystems has filled the skipped list by the time the first system is measured.
            // The objects all live until the loop ends, but measure starts and stops its system
            // itself, so one at a time is running and they do not compete for the processor.
            for (auto& system : makeSystems (options, scenario, skipped))
            {
                row.systems.push_back (runner.measure (*system, scenario));

                if (row.systems.back().skipped.empty())
                    ++measured;
            }

            for (auto& s : skipped)
                row.systems.push_back (s);
        }

        // Reached by a scenario with a notYet text as well: its row is added without any systems.
        table.add (std::move (row));
    }

    const auto roadMinutes = std::chrono::duration<double> (std::chrono::steady_clock::now() - started).count() / 60.0;
    // A part without a value tells ResultsFile::write that this run did not measure it. As the
    // usage text promises, the file then keeps what it held for that part, so the road and the
    // window can be measured on different days.
    std::optional<std::string> roadPart, windowPart;
    bool windowSkipped = false;

    if (options.runsRoad())
    {
        std::ostringstream report;
        report << table.formatTable() << "\n" << table.formatTargets();

        // std::fixed and the precision stay set on std::cout from here on. The window length
        // follows them and is printed as "10.0 s".
        std::cout << report.str() << "\nOne thread writes at most " << std::llround (sendCeiling)
                  << " datagrams/s over this machine's loopback.\n(" << measured << " measurements in " << std::fixed << std::setprecision (1) << roadMinutes
                  << " min; windows of " << options.runner.windowSeconds << " s)" << std::endl;

        // The lengths in the prose are written before std::fixed is set and so read "10 s" or "0.2
        // s"; the run time after it gets one decimal. The 10 k and 50 k of the text are typed
        // words, to be kept in step with BenchRunner's commonLoads.
        std::ostringstream part;
        part << "# Benchmark of the message road\n\n"
             << "Written by `scripts/bench --save`. Rates are the highest offered rate that lost no message over "
             << options.runner.windowSeconds << " s, a message later than " << options.runner.lateMs
             << " ms counting as lost; the saturated rate is what a system delivers, late messages too, offered far "
             << "more (median of three, and the spread); latencies are measured at the same offered rates for every "
             << "system (10 k and 50 k msg/s, or the row's cap), the worst of three windows, from the send "
             << "time carried in each message to its receipt. QEL's figures carry their ratio to the reference "
             << "forwarder's (two threads, recvmmsg and sendmmsg with segmentation offload, bundles split into "
             << "one datagram a message; the raw one where it is not run) and, for latencies, the time added to it.\n\n"
             << describeMachine() << "- one thread writes at most " << std::llround (sendCeiling)
             << " datagrams/s over this machine's loopback (batched)\n"
             << "- windows: " << options.runner.windowSeconds << " s; run time " << std::fixed
             << std::setprecision (1) << roadMinutes << " min\n\n"
             << report.str();
        roadPart = part.str();
    }

    if (options.runs ("window"))
    {
        std::cerr << "scenario window: the program's window under traffic" << std::endl;
        const auto windowStarted = std::chrono::steady_clock::now();
        const auto result = WindowBench (options.window).measure();
        const auto windowMinutes = std::chrono::duration<double> (std::chrono::steady_clock::now() - windowStarted).count() / 60.0;
        const WindowTable windowTable (result);
        std::ostringstream report;
        report << windowTable.formatTable() << "\n" << windowTable.formatGoals();
        std::cout << "\n" << report.str() << "(" << result.runs.size() << " runs in " << std::fixed << std::setprecision (1)
                  << windowMinutes << " min)" << std::endl;

        // A run counts when it reported no problem and messages reached the receiver; a window
        // that merely opened proves nothing about the traffic.
        for (auto& r : result.runs)
            measured += r.problem.empty() && r.delivered > 0 ? 1 : 0;

        // Remembered outside this block for the smoke run's exit code, where rows that could not
        // run on this machine differ from rows that failed.
        windowSkipped = ! result.skipped.empty();

        std::ostringstream part;
        part << ResultsFile::windowHeading << "\n\n"
             << "Written by `scripts/bench --save --scenarios window`. The program as built, started afresh for each run "
             << "under Xvfb (" << result.environment << ") with a project that routes \"/fader/1 ,f\" from one port to "
             << "another (the feedback guard off, the other settings at their defaults), flooded for "
             << options.window.floodSeconds << " s by a sendmmsg sender in 1 ms slots, in three views: the idle page "
             << "(Global Settings, which shows no traffic), the main page (Live) and the messages window (its tab). "
             << "A click is a press on the window's minimise button, timed from the press (XTest) until the button's "
             << "pixel changes on screen (XGetImage every 2 ms), then slid onto the maximise button and let go there; "
             << (options.window.movingMouse ? "the mouse moving by a pixel every 20 ms while a click waits; "
                                            : "the hand still while a click waits, moving the mouse by a pixel every 20 ms once it is given up; ")
             << "one at a time, one "
             << "begun every " << options.window.clickEveryMs << " ms while the window answers, and one not answered "
             << "within " << options.window.giveUpMs << " ms counted as at least that long (given up). The window is "
             << "back when the click pressed as the flood ends is answered (waited for at most "
             << options.window.backCapSeconds << " s). Delivered rate and latency from a recvmmsg receiver. Each load's "
             << "views ran in turn, " << options.window.rounds << (options.window.rounds == 1 ? " round" : " rounds")
             << ": a row gives the clicks of all its rounds, the slowest return, the medians of their p50 and p99 "
             << "latencies and the highest max; the idle page's medians at the same load are the basis of the cost of "
             << "the open view.\n\n"
             << describeMachine() << "- run time " << std::fixed << std::setprecision (1) << windowMinutes << " min\n\n"
             << report.str();
        windowPart = part.str();
    }

    // A file that cannot be written is told on stderr but does not change the exit code: the
    // tables have already gone to stdout by then.
    if (! options.markdownFile.empty() && ! ResultsFile::write (options.markdownFile, roadPart, windowPart))
        std::cerr << "cannot write " << options.markdownFile << std::endl;

    // In smoke runs every system that could run must have passed messages on.
    // (The window rows alone may be skipped: no Xvfb, or no program.)
    if (options.smoke)
        return measured > 0 || (windowSkipped && ! options.runsRoad()) ? 0 : 1;

    return 0;
}
