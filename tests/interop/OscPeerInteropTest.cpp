// QEL against liblo's command-line tools: what we send is what a real OSC peer reads.
#include "support/JucePrinters.h"

#include "OSC/OscSender.h"

#include <gtest/gtest.h>

namespace
{
    int freeUdpPort()
    {
        juce::DatagramSocket probe;
        probe.bindToPort (0, "127.0.0.1");
        return probe.getBoundPort();
    }

    bool toolAvailable (const juce::String& name)
    {
        juce::ChildProcess which;
        return which.start ("which " + name) && which.readAllProcessOutput().trim().isNotEmpty();
    }

    /** Runs oscdump on a port, its output going to a temporary file. */
    struct OscDump
    {
        explicit OscDump (int p) : port (p)
        {
            const juce::StringArray command { "sh", "-c", "exec oscdump -L " + juce::String (port) + " > "
                                                              + log.getFile().getFullPathName().quoted ('\'') };
            started = process.start (command, 0);
        }

        ~OscDump() { process.kill(); }

        /** Calls send repeatedly (oscdump may still be binding) until the text shows up. */
        bool waitFor (const juce::String& text, const std::function<void()>& send)
        {
            const auto end = juce::Time::getMillisecondCounter() + 5000;

            while (juce::Time::getMillisecondCounter() < end)
            {
                send();
                juce::Thread::sleep (50); // oscdump runs in another process: nothing to wait on
                output = log.getFile().loadFileAsString();

                if (output.contains (text))
                    return true;
            }

            return false;
        }

        int port;
        juce::TemporaryFile log;
        juce::ChildProcess process;
        bool started = false;
        juce::String output;
    };
}

TEST (OscPeerInterop, OscdumpReadsWhatWeSend)
{
    if (! toolAvailable ("oscdump"))
        GTEST_SKIP() << "oscdump (liblo-tools) is not installed";

    struct Case { bool bundle; juce::String tags; juce::Array<juce::var> args; juce::String expected; };
    const Case cases[] = {
        { true, "ifs", { 1, 2.5, "hello" }, "/qel/test ifs 1 2.500000 \"hello\"" },
        { false, "Bhi", { true, juce::int64 (1) << 33, -7 }, "/qel/test Thi #T 8589934592 -7" },
    };

    for (const auto& c : cases)
    {
        OscDump dump (freeUdpPort());
        ASSERT_TRUE (dump.started);

        OscSender sender ("127.0.0.1", dump.port, nullptr);
        sender.setBundling (c.bundle);
        EXPECT_TRUE (dump.waitFor (c.expected, [&] { sender.send ("/qel/test", c.tags, c.args, 1); }))
            << "oscdump printed: " << dump.output;
    }
}
