// The program itself, started as a user starts it (with HOME in a folder of the test's
// own): its exit status after the self-checks, its quit on SIGTERM and Ctrl+C, one OSC
// message through a project it opened, and its quit by the close button and by SIGTERM
// while a stream floods it.
#include "support/EngineFixture.h"
#include "support/UdpPeer.h"

#include "Model/Addresses/OscAddressRoot.h"
#include "Operations/ReadModel.h"
#include "Model/Locations/OscLocation.h"
#include "Model/Node.h"
#include "Operations/WriteModel.h"
#include "SelfCheckRun.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <netinet/in.h>
#include <optional>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace
{
    /** One run of a program with its own HOME; standard output goes to a file. */
    class ProgramRun
    {
    public:
        ProgramRun (const char* program, const juce::StringArray& arguments, const juce::File& home)
            : output (home.getChildFile ("stdout.txt"))
        {
            juce::StringArray environment;
            for (auto** e = environ; *e != nullptr; ++e)
                if (! juce::String (*e).startsWith ("HOME="))
                    environment.add (*e);
            environment.add ("HOME=" + home.getFullPathName());

            std::vector<std::string> args { program }, env;
            for (auto& a : arguments) args.push_back (a.toStdString());
            for (auto& e : environment) env.push_back (e.toStdString());

            std::vector<char*> argv, envp;
            for (auto& a : args) argv.push_back (a.data());
            for (auto& e : env) envp.push_back (e.data());
            argv.push_back (nullptr);
            envp.push_back (nullptr);

            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init (&actions);
            posix_spawn_file_actions_addopen (&actions, 1, output.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            posix_spawn_file_actions_adddup2 (&actions, 1, 2);
            started = posix_spawn (&pid, program, &actions, nullptr, argv.data(), envp.data()) == 0;
            posix_spawn_file_actions_destroy (&actions);
        }

        ~ProgramRun()
        {
            if (started && ! status.has_value())
            {
                ::kill (pid, SIGKILL);
                waitForExit (5000);
            }
        }

        /** The exit code, or none when it has not ended normally within the time. */
        std::optional<int> waitForExit (int timeoutMs)
        {
            for (const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
                 ! status.has_value() && juce::Time::getMillisecondCounter() < end;)
            {
                int s = 0;
                if (::waitpid (pid, &s, WNOHANG) == pid)
                    status = s;
                else
                    juce::Thread::sleep (10);
            }

            if (status.has_value() && WIFEXITED (*status))
                return WEXITSTATUS (*status);

            return std::nullopt;
        }

        bool waitForOutput (const juce::String& text, int timeoutMs = 10000)
        {
            for (const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
                 juce::Time::getMillisecondCounter() < end; juce::Thread::sleep (20))
                if (getOutput().contains (text))
                    return true;

            return false;
        }

        juce::String getOutput() const { return output.loadFileAsString(); }
        void signal (int number) const { ::kill (pid, number); }

        bool started = false;

    private:
        juce::File output;
        pid_t pid = 0;
        std::optional<int> status;
    };

    class Program : public ::testing::Test
    {
    protected:
        Program()  { home.createDirectory(); }
        ~Program() override { home.deleteRecursively(); }

        juce::File settingsFile() const { return home.getChildFile ("QEL_Settings").getChildFile ("Settings.xml"); }

        juce::File home { juce::File::createTempFile ("qel-home") };
    };

    /** A free UDP port on the loopback, for the program to listen on. */
    int freePort()
    {
        juce::DatagramSocket probe;
        probe.bindToPort (0, "127.0.0.1");
        return probe.getBoundPort();
    }

    /** A project with one OSC location listening on the port and sending to the peer, and
        the address of one float ("/a" unless told), with a source and a destination instance: what
        arrives goes out again through its twin. Written with the engine's own writer. */
    class ProjectWriter : public EngineFixture
    {
    public:
        void TestBody() override {}

        juce::Result write (const juce::File& file, int listenPort, int sendPort,
                            const juce::StringArray& nodePath = { "a" })
        {
            auto* ns = new NodeRoot ("NS", Node::continuous, 3, &controller, true);
            model->insertNodeRoot (ns, -1);
            Node* node = ns;
            for (auto& name : nodePath)
            {
                auto* child = new Node (name, Node::continuous, 3, &controller, true);
                node->insertSubNode (child, -1);
                node = child;
            }
            auto* tts = new TypeTagString ("Sig", &controller, true);
            node->addTypeTagString (tts);
            auto* tag = new TypeTag (0, "f", &controller);
            tag->setType ("f");
            tts->addTypeTag (tag);

            auto* location = new OscLocation ("", "127.0.0.1", sendPort, listenPort, false, "Show", &controller);
            model->insertLocation (location, -1);
            auto* root = new OscAddressRoot ("Root", &controller, true);
            root->setLocation (location, false);
            root->setNode (ns, false);
            controller.addAddress (root, nullptr, -1);

            WriteModel writer (&controller);
            return writeModelFile (writer, file, *model);
        }

        /** The locations of the project a file holds, read by the engine's reader; -1
            when it holds none. */
        int countLocations (const juce::File& file)
        {
            ReadModel reader (&controller, nullptr);
            const auto read = reader.readModelFile (file.getFullPathName());
            drain();
            return read != nullptr ? read->getNumLocations() : -1;
        }
    };

    /** The float of an OSC message of the address and the one type "f", or none. */
    std::optional<float> floatOf (const juce::MemoryBlock& datagram, const juce::String& address)
    {
        juce::MemoryOutputStream expected;
        expected.writeString (address);
        while (expected.getDataSize() % 4 != 0) expected.writeByte (0);
        expected.write (",f\0\0", 4);

        if (datagram.getSize() != expected.getDataSize() + 4
            || std::memcmp (datagram.getData(), expected.getData(), expected.getDataSize()) != 0)
            return std::nullopt;

        auto* bytes = static_cast<const juce::uint8*> (datagram.getData()) + expected.getDataSize();
        const auto bits = juce::ByteOrder::bigEndianInt (bytes);
        float value;
        std::memcpy (&value, &bits, sizeof (value));
        return value;
    }

    /** An OSC message of the address and one float. */
    juce::MemoryBlock floatMessage (const juce::String& address, float value)
    {
        juce::MemoryOutputStream out;
        out.writeString (address);
        while (out.getDataSize() % 4 != 0) out.writeByte (0);
        out.write (",f\0\0", 4);
        out.writeFloatBigEndian (value);
        return out.getMemoryBlock();
    }

    /** "/fader/1 ,f" at a steady rate to a port on the loopback, from a thread of its own:
        one sendmmsg of rate/1000 datagrams on a connected socket every millisecond. It
        stops when told, or by itself after its longest run. */
    class Stream
    {
    public:
        Stream (int port, int messagesPerSecond, int longestRunMs = 30000)
        {
            fd = ::socket (AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
            sockaddr_in address {};
            address.sin_family = AF_INET;
            address.sin_port = htons (static_cast<uint16_t> (port));
            address.sin_addr.s_addr = htonl (INADDR_LOOPBACK);
            connected = fd >= 0 && ::connect (fd, reinterpret_cast<sockaddr*> (&address), sizeof (address)) == 0;

            if (connected)
                sender = std::thread ([=] { run (juce::jmax (1, messagesPerSecond / 1000), longestRunMs); });
        }

        ~Stream()
        {
            stop();

            if (fd >= 0)
                ::close (fd);
        }

        void stop()
        {
            stopped = true;

            if (sender.joinable())
                sender.join();
        }

        bool connected = false;
        std::atomic<long> sent { 0 };

    private:
        void run (int perSlot, int longestRunMs)
        {
            std::vector<juce::MemoryBlock> datagrams;
            for (int i = 0; i < perSlot; ++i)
                datagrams.push_back (floatMessage ("/fader/1", static_cast<float> (i) / static_cast<float> (perSlot)));

            std::vector<iovec> parts (datagrams.size());
            std::vector<mmsghdr> batch (datagrams.size());
            for (size_t i = 0; i < datagrams.size(); ++i)
            {
                parts[i] = { datagrams[i].getData(), datagrams[i].getSize() };
                batch[i] = {};
                batch[i].msg_hdr.msg_iov = &parts[i];
                batch[i].msg_hdr.msg_iovlen = 1;
            }

            const auto start = std::chrono::steady_clock::now();
            for (int slot = 0; ! stopped && slot < longestRunMs; ++slot)
            {
                std::this_thread::sleep_until (start + std::chrono::milliseconds (slot));
                // A refusal reports an earlier datagram that found no listener yet.
                const int n = ::sendmmsg (fd, batch.data(), static_cast<unsigned> (batch.size()), 0);
                if (n > 0)
                    sent += n;
            }
        }

        int fd = -1;
        std::atomic<bool> stopped { false };
        std::thread sender;
    };

    /** Runs a command line and gives what it printed, trimmed. */
    juce::String commandOutput (const juce::StringArray& command, int timeoutMs = 10000)
    {
        juce::ChildProcess process;
        if (! process.start (command))
            return {};

        auto text = process.readAllProcessOutput();
        process.waitForProcessToFinish (timeoutMs);
        return text.trim();
    }

    /** The program's window on the virtual display, found and clicked with xdotool (JUCE
        draws the title bar itself, so its buttons are plain clicks in the window). */
    class ProgramWindow
    {
    public:
        static bool isDrivable()
        {
            return juce::File ("/usr/bin/xdotool").existsAsFile() && ::getenv ("DISPLAY") != nullptr;
        }

        bool find()
        {
            const auto id = commandOutput ({ "timeout", "10", "xdotool", "search", "--sync", "--onlyvisible", "--name", "QEL - QEL" });
            window = juce::StringArray::fromLines (id)[0];

            for (auto& line : juce::StringArray::fromLines (commandOutput ({ "xdotool", "getwindowgeometry", "--shell", window })))
            {
                const auto value = line.fromFirstOccurrenceOf ("=", false, false).getIntValue();
                if (line.startsWith ("X=")) x = value;
                if (line.startsWith ("Y=")) y = value;
                if (line.startsWith ("WIDTH=")) width = value;
            }

            return window.isNotEmpty() && width > 0;
        }

        void click (int fromLeft, int fromTop) const
        {
            commandOutput ({ "xdotool", "mousemove", juce::String (x + fromLeft), juce::String (y + fromTop), "click", "1" });
        }

        void clickFromRight (int fromRight, int fromTop) const { click (width - fromRight, fromTop); }

    private:
        juce::String window;
        int x = 0, y = 0, width = 0;
    };

    /** Milliseconds on a steady clock. */
    juce::int64 nowMs()
    {
        return std::chrono::duration_cast<std::chrono::milliseconds> (std::chrono::steady_clock::now().time_since_epoch()).count();
    }
}

namespace
{
    /** The program with a project whose OSC location listens on a port of its own and
        routes "/fader/1" to a receiver, feedback detection off (one fader streamed at
        50 000 messages a second looks like feedback) and the model-query port its own. */
    class ProgramWithAShow : public Program
    {
    protected:
        // The goal is a second; a loaded machine (CI) gets the rest. The time is printed.
        static constexpr juce::int64 quitBoundMs = 3000;
        static constexpr int streamRate = 50000;

        void SetUp() override
        {
            const auto settings = settingsFile();
            settings.getParentDirectory().createDirectory();
            settings.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Whatever enableFeedbackDetection=\"0\" "
                                      "modelEventsSwitch=\"0\" incomingModelPort=\"" + juce::String (freePort()) + "\"/>\n");

            ProjectWriter writer;
            ASSERT_TRUE (writer.write (project, listenPort, receiver.getPort(), { "fader", "1" }).wasOk());
        }

        ProgramRun& start()
        {
            run = std::make_unique<ProgramRun> (QEL_PROGRAM, juce::StringArray { project.getFullPathName() }, home);
            EXPECT_TRUE (run->started);
            EXPECT_TRUE (run->waitForOutput ("Loaded: All systems nominal")) << run->getOutput();
            return *run;
        }

        /** Floods the program until it routes, then for the time more. */
        void flood (Stream& stream, int milliseconds)
        {
            ASSERT_TRUE (stream.connected);
            EXPECT_FALSE (receiver.receive (5000).isEmpty()) << "nothing routed";
            juce::Thread::sleep (milliseconds);
        }

        /** The time from the request to the end; the program ended with status 0. */
        juce::int64 timeToExitAfter (std::function<void()> request)
        {
            const auto start = nowMs();
            request();
            EXPECT_EQ (run->waitForExit (static_cast<int> (quitBoundMs) + 10000), std::optional<int> (0)) << run->getOutput();
            const auto elapsed = nowMs() - start;
            std::cout << "quit took " << elapsed << " ms" << std::endl;
            return elapsed;
        }

        /** One learnt address: an unsaved change. */
        void learnAnAddress()
        {
            UdpPeer learner;
            learner.send (listenPort, floatMessage ("/learnt/1", 0.25f));
            ASSERT_TRUE (run->waitForOutput ("Address learning: ")) << run->getOutput();
        }

        juce::File recoveryFile() const { return settingsFile().getSiblingFile ("Recovery.qel"); }

        UdpPeer receiver;
        const int listenPort = freePort();
        const juce::File project = home.getChildFile ("show.qel");
        std::unique_ptr<ProgramRun> run;
    };

    /** The same, started, with its window found for clicks. */
    class ProgramWindowWithAShow : public ProgramWithAShow
    {
    protected:
        void SetUp() override
        {
            ProgramWithAShow::SetUp();

            if (HasFatalFailure())
                return;

            if (! ProgramWindow::isDrivable())
                GTEST_SKIP() << "needs xdotool and a display";

            start();
            ASSERT_TRUE (window.find());
        }

        ProgramWindow window;
    };
}

TEST_F (ProgramWindowWithAShow, TheCloseButtonEndsItWithinItsBoundUnderAStreamWithTheMonitorOpen)
{
    Stream stream (listenPort, streamRate);
    window.click (731, 48);   // the "Messages" tab: the message monitor lists the stream
    // Long enough for the window to fall behind: a click lost in Xlib's queue showed in
    // about half the runs after 10 s, rarely after 3.
    flood (stream, 8000);

    // The close button, at the right end of the title bar that JUCE draws.
    EXPECT_LE (timeToExitAfter ([&] { window.clickFromRight (17, 12); }), quitBoundMs) << run->getOutput();
    EXPECT_TRUE (home.getChildFile ("QEL_Settings").getChildFile ("QEL.settings").existsAsFile());
    EXPECT_FALSE (recoveryFile().exists());   // nothing was changed: nothing to recover
}

TEST_F (ProgramWithAShow, SigtermWithUnsavedChangesUnderAStreamWritesTheRecoveryFileAndEndsItWithinItsBound)
{
    const auto projectText = project.loadFileAsString();
    recoveryFile().replaceWithText ("an older recovery file");
    start();

    learnAnAddress();

    Stream stream (listenPort, streamRate);
    flood (stream, 3000);

    // No question waits for an answer: the changes go to the recovery file, never to the
    // project's own file, and its path is on the console.
    EXPECT_LE (timeToExitAfter ([&] { run->signal (SIGTERM); }), quitBoundMs) << run->getOutput();
    EXPECT_EQ (project.loadFileAsString(), projectText);
    EXPECT_TRUE (run->getOutput().contains ("The unsaved changes were written to " + recoveryFile().getFullPathName()))
        << run->getOutput();

    // It replaced the older one and loads as a project with the change.
    EXPECT_TRUE (recoveryFile().loadFileAsString().contains ("learnt"));
    EXPECT_EQ (ProjectWriter().countLocations (recoveryFile()), 1);
    EXPECT_TRUE (home.getChildFile ("QEL_Settings").getChildFile ("QEL.settings").existsAsFile());
}

TEST_F (ProgramWindowWithAShow, TheCloseButtonKeepsItsQuestionWhichASigtermDoesNotWaitFor)
{
    learnAnAddress();

    // Unsaved changes: the close button asks, and the program waits for the answer.
    window.clickFromRight (17, 12);
    EXPECT_EQ (run->waitForExit (1500), std::nullopt);

    EXPECT_LE (timeToExitAfter ([&] { run->signal (SIGTERM); }), quitBoundMs) << run->getOutput();
    EXPECT_TRUE (recoveryFile().loadFileAsString().contains ("learnt"));
}

TEST_F (Program, TheSelfChecksEndTheProgramWithTheirStatus)
{
    {
        ProgramRun run (QEL_PROGRAM, { "--run-tests-and-quit" }, home);
        ASSERT_TRUE (run.started);
        EXPECT_EQ (run.waitForExit (20000), std::optional<int> (0)) << run.getOutput();

        // Every one of the program's checks ran (they are linked in), then the summary.
        for (auto& name : SelfCheckRun::getCheckNames())
            EXPECT_TRUE (run.getOutput().contains ("Starting tests in: " + name + " / ")) << name;

        const auto lines = juce::StringArray::fromLines (run.getOutput().trimEnd());
        EXPECT_TRUE (lines[lines.size() - 1].matchesWildcard ("selfcheck: * passed, 0 failed", false))
            << lines[lines.size() - 1];
    }
    {
        // A document given too is not opened; a failed check fails the run.
        ProgramRun run (QEL_FAILING_CHECK_PROGRAM, { "x.qel", "--run-tests-and-quit" }, home);
        ASSERT_TRUE (run.started);
        EXPECT_EQ (run.waitForExit (20000), std::optional<int> (1)) << run.getOutput();
        EXPECT_TRUE (run.getOutput().contains ("this check fails on purpose")) << run.getOutput();
        EXPECT_TRUE (run.getOutput().contains (", 1 failed\n")) << run.getOutput();
    }

    // No window, so no settings files.
    EXPECT_FALSE (home.getChildFile ("QEL_Settings").exists());
}

TEST_F (Program, CtrlCQuitsInOrderWritingTheSettings)
{
    ProgramRun run (QEL_PROGRAM, {}, home);
    ASSERT_TRUE (run.started);
    ASSERT_TRUE (run.waitForOutput ("All systems nominal")) << run.getOutput();

    run.signal (SIGINT);
    EXPECT_EQ (run.waitForExit (5000), std::optional<int> (0)) << run.getOutput();
    EXPECT_TRUE (settingsFile().existsAsFile());
}

TEST_F (Program, AMessageGoesThroughAnOpenedProjectAndSigtermQuitsCleanly)
{
    if (! juce::File ("/usr/bin/oscsend").existsAsFile())
        GTEST_SKIP() << "liblo-tools (oscsend) is not installed";

    UdpPeer receiver;
    const int listenPort = freePort();
    const auto project = home.getChildFile ("project.qel");

    {
        ProjectWriter writer;
        ASSERT_TRUE (writer.write (project, listenPort, receiver.getPort()).wasOk());
    }

    ProgramRun run (QEL_PROGRAM, { project.getFullPathName() }, home);
    ASSERT_TRUE (run.started);
    ASSERT_TRUE (run.waitForOutput ("Loaded: All systems nominal")) << run.getOutput();

    juce::ChildProcess send;
    ASSERT_TRUE (send.start (juce::StringArray { "oscsend", "127.0.0.1", juce::String (listenPort), "/a", "f", "0.5" }));
    send.waitForProcessToFinish (5000);
    EXPECT_EQ (send.getExitCode(), 0u);

    const auto received = floatOf (receiver.receive (5000), "/a");
    EXPECT_EQ (received, std::optional<float> (0.5f)) << run.getOutput();

    const auto start = juce::Time::getMillisecondCounter();
    run.signal (SIGTERM);
    EXPECT_EQ (run.waitForExit (5000), std::optional<int> (0)) << run.getOutput();
    EXPECT_LT (juce::Time::getMillisecondCounter() - start, 5000u);
    EXPECT_TRUE (settingsFile().existsAsFile());
}
