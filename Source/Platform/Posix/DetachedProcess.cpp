#include "DetachedProcess.h"

#if JUCE_LINUX || JUCE_BSD
 #include <cerrno>
 #include <sys/wait.h>
 #include <unistd.h>

 #include <string>
 #include <vector>

namespace
{
    /** A fork that is safe in the child of a threaded process (no fork handlers run). */
    pid_t forkInChild()
    {
       #if defined (__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
        return ::_Fork();
       #else
        return ::fork();
       #endif
    }
}

bool DetachedProcess::launch (const juce::StringArray& arguments)
{
    if (arguments.isEmpty() || arguments[0].isEmpty())
        return false;

    // Everything the children need is made before the fork: after it only calls that are
    // safe in a child of a threaded process.
    std::vector<std::string> texts;

    for (auto& a : arguments)
        texts.push_back (a.toStdString());

    std::vector<char*> argv;

    for (auto& t : texts)
        argv.push_back (t.data());

    argv.push_back (nullptr);

    const pid_t middle = ::fork();

    if (middle < 0)
        return false;

    if (middle == 0)
    {
        // The middle child starts the program and ends at once; the program is then
        // nobody's child here, so it cannot linger as a zombie of this process.
        ::setsid();

        const pid_t program = forkInChild();

        if (program == 0)
        {
            ::execvp (argv[0], argv.data());
            ::_exit (127);
        }

        ::_exit (program > 0 ? 0 : 1);
    }

    int status = 0;
    while (::waitpid (middle, &status, 0) < 0 && errno == EINTR) {}
    return WIFEXITED (status) && WEXITSTATUS (status) == 0;
}

#else

bool DetachedProcess::launch (const juce::StringArray& arguments)
{
    juce::ignoreUnused (arguments);
    return false;
}

#endif
