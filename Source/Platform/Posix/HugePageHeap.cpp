/*
 * Decides on a restart from plain strings and carries it out in adopt, which takes up to two
 * passes. The first stores the user's tunables in a carrier variable, sets the wanted ones and
 * replaces the process image; the second finds the carrier, restores the environment and returns.
 * The carrier's presence is what keeps the program from restarting again and again.
 */
#include "HugePageHeap.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#if defined (__linux__) && defined (__GLIBC__)
 #include <unistd.h>
#endif

namespace
{
    constexpr const char* tunablesVariable = "GLIBC_TUNABLES";
    constexpr const char* hugePagesTunable = "glibc.malloc.hugetlb";
    // Two marks keep an absent variable apart from an empty one: absent travels as "unset", empty
    // as "set:", and "a=1" as "set:a=1".
    constexpr const char* unsetMark = "unset";
    constexpr const char* setMark = "set:";

    /** Whether a list "name=value:name=value" sets the tunable named. */
    bool names (const std::string& list, const std::string& name)
    {
        for (size_t start = 0; start <= list.size();)
        {
            // Without a further colon, find gives npos and min turns it into the list's size,
            // which ends the loop after this entry: in "a=1:b=2" start goes 0, 4, 8, and 8 is past
            // the size of 7.
            const auto end = std::min (list.find (':', start), list.size());
            const auto entry = list.substr (start, end - start);

            if (entry.substr (0, entry.find ('=')) == name)
                return true;

            start = end + 1;
        }

        return false;
    }

   #if defined (__linux__) && defined (__GLIBC__)
    std::string readSetting (const char* path)
    {
        std::ifstream in (path);
        // A file that cannot be opened gives an empty text, which offersHugePages takes as no.
        return { std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char>() };
    }

    void setTunables (const std::optional<std::string>& value)
    {
        if (value.has_value())
            ::setenv (tunablesVariable, value->c_str(), 1);
        else
            ::unsetenv (tunablesVariable);
    }
   #endif
}

std::optional<std::string> HugePageHeap::tunablesWithHugePages (const char* userTunables)
{
    const std::string user = userTunables != nullptr ? userTunables : "";
    const std::string entry = std::string (hugePagesTunable) + "=1";

    if (user.empty())
        return entry;

    // Any value the user gave counts, even "=0"; their choice is not overridden.
    if (names (user, hugePagesTunable))
        return std::nullopt;

    return user + ":" + entry;
}

bool HugePageHeap::offersHugePages (const std::string& enabledSetting)
{
    // The kernel puts the active choice in brackets: "always [madvise] never" passes, "always
    // madvise [never]" does not.
    return enabledSetting.find ('[') != std::string::npos && enabledSetting.find ("[never]") == std::string::npos;
}

std::string HugePageHeap::carry (const char* userTunables)
{
    return userTunables != nullptr ? setMark + std::string (userTunables) : unsetMark;
}

std::optional<std::string> HugePageHeap::uncarry (const std::string& carried)
{
    const std::string mark = setMark;

    if (carried.compare (0, mark.size(), mark) == 0)
        return carried.substr (mark.size());

    // "unset" and any text without the mark end here, and setTunables then removes the variable.
    return std::nullopt;
}

void HugePageHeap::adopt (char** argv)
{
   #if defined (__linux__) && defined (__GLIBC__)
    if (const char* carried = std::getenv (carriedVariable))
    {
        // The restarted process: glibc has read its tunables; the user's come back.
        const std::string text = carried;
        setTunables (uncarry (text));
        ::unsetenv (carriedVariable);
        return;
    }

    const char* found = std::getenv (tunablesVariable);
    // A copy made before setenv replaces the variable, so that a failed restart can restore the
    // old value or its absence.
    const std::optional<std::string> user = found != nullptr ? std::optional<std::string> (found) : std::nullopt;
    const auto wanted = tunablesWithHugePages (found);

    if (argv == nullptr || ! wanted.has_value() || ! offersHugePages (readSetting ("/sys/kernel/mm/transparent_hugepage/enabled")))
        return;

    ::setenv (carriedVariable, carry (found).c_str(), 1);
    ::setenv (tunablesVariable, wanted->c_str(), 1);
    ::execv ("/proc/self/exe", argv);

    // Not restarted: runs on as it was started.
    setTunables (user);
    ::unsetenv (carriedVariable);
   #else
    (void) argv;
   #endif
}
