#pragma once

#include "ForwardingSystem.h"

#include <sys/types.h>
#include <vector>

/** A relay that a user would run instead, as a child process: its command line is made
    from a template in which "{in}" and "{out}" stand for the ports. It dies with the
    bench, and its output goes to a log file that is shown when it fails to start. */
class PeerProcess final : public ForwardingSystem
{
public:
    PeerProcess (std::string name, std::vector<std::string> commandTemplate,
                 std::vector<std::string> environment = {});
    ~PeerProcess() override;

    std::string getName() const override { return name; }
    bool start (int inPort, int outPort, std::string& problem) override;
    void stop() override;
    bool isInProcess() const override { return false; }

    /** Whether the child is still running. */
    bool isRunning();
    /** The last lines of its output. */
    std::string getLogTail() const;

private:
    std::string name;
    std::vector<std::string> commandTemplate, environment;
    std::string logPath;
    pid_t pid = -1;
};
