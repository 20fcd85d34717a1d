#pragma once

#include <optional>
#include <string>

/** Puts the heap on transparent huge pages. A model of thousands of addresses spreads
    what one routed message reads over as many 4 KiB pages as cache lines, more than the
    TLB holds; on 2 MiB pages the same model lies on a few dozen.

    glibc's malloc asks for huge pages (madvise) when its tunable
    "glibc.malloc.hugetlb=1" is set as the process starts, and only then. So `adopt`
    starts the program again once in place (same process, arguments and descriptors) with
    the tunable set, and the restarted process puts the environment back as it was:
    programs it starts later do not inherit the tunable. Nothing is restarted when the
    user's GLIBC_TUNABLES already names the tunable, when the system offers no
    transparent huge pages, or when the restart fails. Elsewhere than Linux with glibc it
    does nothing. */
class HugePageHeap
{
public:
    /** First thing in main, before any other thread starts; may not return. */
    static void adopt (char** argv);

    /** What the restart sets: the user's tunables with the huge-page one added, or
        nothing when the user's already name it. */
    static std::optional<std::string> tunablesWithHugePages (const char* userTunables);

    /** Whether the system's setting (the text of
        /sys/kernel/mm/transparent_hugepage/enabled) gives huge pages to memory that asks. */
    static bool offersHugePages (const std::string& enabledSetting);

    /** The user's GLIBC_TUNABLES as carried over the restart, and back. */
    static std::string carry (const char* userTunables);
    static std::optional<std::string> uncarry (const std::string& carried);

    /** Carries the user's GLIBC_TUNABLES over the restart; set only in the restarted process
        until it has put the environment back. */
    static constexpr const char* carriedVariable = "QEL_USER_GLIBC_TUNABLES";
};
