/*
 * Runs a relay as a forked child and looks after it until it is reaped. The start fills the ports
 * into the command, merges the environment and opens a log file before it forks; the child then
 * only rewires its descriptors and executes. The field pid is the shared state: above zero it
 * names a child not yet reaped, and both isRunning() and stop() set it to -1 once waitpid has
 * collected the child.
 */
#include "PeerProcess.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace
{
    // The search resumes behind the inserted value, so a value that contains the key is not
    // expanded again: "{in}:{in}" with 9000 becomes "9000:9000".
    std::string replaceAll (std::string text, const std::string& key, const std::string& value)
    {
        for (auto at = text.find (key); at != std::string::npos; at = text.find (key, at + value.size()))
            text.replace (at, key.size(), value);

        return text;
    }
}

PeerProcess::PeerProcess (std::string n, std::vector<std::string> command, std::vector<std::string> env)
    : name (std::move (n)), commandTemplate (std::move (command)), environment (std::move (env))
{
}

PeerProcess::~PeerProcess()
{
    stop();
}

bool PeerProcess::start (int inPort, int outPort, std::string& problem)
{
    std::vector<std::string> arguments;

    for (auto& part : commandTemplate)
        arguments.push_back (replaceAll (replaceAll (part, "{in}", std::to_string (inPort)), "{out}", std::to_string (outPort)));

    if (arguments.empty())
    {
        problem = "no command";
        return false;
    }

    std::vector<std::string> variables;

    // A variable given replaces the inherited one of its name.
    const auto isGiven = [this] (const std::string& inherited)
    {
        // The key keeps its "=", so a given "PATH=/bin" replaces the inherited "PATH=..." but
        // leaves "PATHS=..." alone.
        const auto key = inherited.substr (0, inherited.find ('=') + 1);
        return std::any_of (environment.begin(), environment.end(),
                            [&key] (const std::string& e) { return e.rfind (key, 0) == 0; });
    };

    for (char** e = environ; *e != nullptr; ++e)
        if (! isGiven (*e))
            variables.emplace_back (*e);

    for (auto& e : environment)
        variables.push_back (e);

    // Everything the child needs is made before the fork: after it, only system calls.
    std::vector<char*> argv, envp;

    for (auto& a : arguments)  argv.push_back (a.data());
    for (auto& v : variables)  envp.push_back (v.data());

    argv.push_back (nullptr);
    envp.push_back (nullptr);

    char pattern[] = "/tmp/qel-bench-peer-XXXXXX";
    const int logFd = ::mkstemp (pattern);
    logPath = pattern;
    const auto parent = ::getpid();

    pid = ::fork();

    if (pid == 0)
    {
        ::prctl (PR_SET_PDEATHSIG, SIGKILL);

        // The death signal covers only a parent that dies after prctl; one that died before it
        // shows as a changed parent id.
        if (::getppid() != parent)
            ::_exit (127);

        if (logFd >= 0)
        {
            ::dup2 (logFd, 1);
            ::dup2 (logFd, 2);
        }

        const int devNull = ::open ("/dev/null", O_RDONLY);

        if (devNull >= 0)
            ::dup2 (devNull, 0);

        ::execve (argv[0], argv.data(), envp.data());
        ::_exit (127);
    }

    if (logFd >= 0)
        ::close (logFd);

    // Only a failed fork is reported here. A command that cannot be executed ends the child with
    // 127, which isRunning() notices later.
    if (pid < 0)
    {
        problem = "cannot start " + arguments[0];
        return false;
    }

    return true;
}

bool PeerProcess::isRunning()
{
    if (pid <= 0)
        return false;

    int status = 0;

    if (::waitpid (pid, &status, WNOHANG) == pid)
    {
        // The child is reaped, so its id may be reused; forgetting it keeps stop() from signalling
        // another process.
        pid = -1;
        return false;
    }

    return true;
}

void PeerProcess::stop()
{
    if (pid > 0)
    {
        ::kill (pid, SIGTERM);

        // 100 polls of 20 ms give the child about 2 s to end by itself before SIGKILL.
        for (int i = 0; i < 100; ++i)
        {
            int status = 0;

            if (::waitpid (pid, &status, WNOHANG) == pid)
            {
                pid = -1;
                break;
            }

            std::this_thread::sleep_for (std::chrono::milliseconds (20));
        }

        if (pid > 0)
        {
            ::kill (pid, SIGKILL);
            ::waitpid (pid, nullptr, 0);
            pid = -1;
        }
    }

    // The log goes with the child, so getLogTail() has to be called before stop().
    if (! logPath.empty())
    {
        ::unlink (logPath.c_str());
        logPath.clear();
    }
}

std::string PeerProcess::getLogTail() const
{
    std::ifstream file (logPath);
    std::stringstream text;
    text << file.rdbuf();
    auto all = text.str();
    // The cut is at 600 bytes, so the text may begin in the middle of a line.
    return all.size() > 600 ? all.substr (all.size() - 600) : all;
}
