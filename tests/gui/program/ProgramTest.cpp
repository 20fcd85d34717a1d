// The program itself, started as a user starts it (with HOME in a folder of the test's
// own): its exit status after the self-checks, its quit on SIGTERM and Ctrl+C, and one OSC
// message through a project it opened.
#include "support/EngineFixture.h"
#include "support/UdpPeer.h"

#include "Model/Addresses/OscAddressRoot.h"
#include "Model/Locations/OscLocation.h"
#include "Model/Node.h"
#include "Operations/WriteModel.h"
#include "SelfCheckRun.h"

#include <csignal>
#include <fcntl.h>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>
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
        the address "/a" of one float, with a source and a destination instance: what
        arrives goes out again through its twin. Written with the engine's own writer. */
    class ProjectWriter : public EngineFixture
    {
    public:
        void TestBody() override {}

        juce::Result write (const juce::File& file, int listenPort, int sendPort)
        {
            auto* ns = new NodeRoot ("NS", Node::continuous, 3, &controller, true);
            model->insertNodeRoot (ns, -1);
            auto* node = new Node ("a", Node::continuous, 3, &controller, true);
            ns->insertSubNode (node, -1);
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

TEST_F (Program, CtrlCQuitsAsTheCloseButtonDoes)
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
