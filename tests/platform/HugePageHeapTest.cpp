/*
 * Checks how the huge page tunable reaches glibc through the environment of a restarted process,
 * and how the user's own value comes back afterwards. Two tests are plain tables of strings; the
 * last one changes the real environment, so SavedVariable restores it.
 */
#include "Platform/Posix/HugePageHeap.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
    std::optional<std::string> environmentValue (const char* name)
    {
        // Unset and set to an empty text stay distinct, which the round trip below depends on.
        const char* value = std::getenv (name);
        return value != nullptr ? std::optional<std::string> (value) : std::nullopt;
    }

    /** Puts a variable back as it was when the test began. */
    class SavedVariable
    {
    public:
        // The name is kept as a pointer, so its text must outlive this object.
        explicit SavedVariable (const char* n) : name (n), saved (environmentValue (n)) {}
        ~SavedVariable()
        {
            if (saved.has_value())
                ::setenv (name, saved->c_str(), 1);
            else
                ::unsetenv (name);
        }

    private:
        const char* name;
        std::optional<std::string> saved;
    };
}

TEST (HugePageHeap, TheTunableIsAddedToTheUsersOnlyWhenTheyDoNotNameIt)
{
    // No value means that the user's choice stands, even when it is 0. Only the whole name counts
    // as a mention: "hugetlbx" and "x.glibc.malloc.hugetlb" are other names, so the tunable is
    // still appended after a colon.
    const struct { const char* user; std::optional<std::string> expected; } cases[] = {
        { nullptr, "glibc.malloc.hugetlb=1" },
        { "", "glibc.malloc.hugetlb=1" },
        { "glibc.malloc.arena_max=2", "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1" },
        { "glibc.malloc.hugetlb=0", std::nullopt },
        { "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=2", std::nullopt },
        { "glibc.malloc.hugetlbx=1", "glibc.malloc.hugetlbx=1:glibc.malloc.hugetlb=1" },
        { "x.glibc.malloc.hugetlb=1", "x.glibc.malloc.hugetlb=1:glibc.malloc.hugetlb=1" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (HugePageHeap::tunablesWithHugePages (c.user), c.expected) << (c.user != nullptr ? c.user : "(unset)");
}

TEST (HugePageHeap, OnlyASettingThatGivesPagesOnRequestCounts)
{
    // The kernel puts brackets around the active choice; the other words are merely the
    // alternatives.
    const struct { const char* setting; bool offers; } cases[] = {
        { "always [madvise] never\n", true },
        { "[always] madvise never\n", true },
        { "always madvise [never]\n", false },
        { "", false },   // no such file: a kernel without them
    };

    for (const auto& c : cases)
        EXPECT_EQ (HugePageHeap::offersHugePages (c.setting), c.offers) << c.setting;
}

TEST (HugePageHeap, TheRestartedProcessGetsTheUsersTunablesBack)
{
    const SavedVariable tunables ("GLIBC_TUNABLES"), carried (HugePageHeap::carriedVariable);

    // The text "unset" must come back as that text and not be taken for a variable that was not
    // set.
    const struct { std::optional<std::string> user; } cases[] = {
        { std::nullopt }, { std::string() }, { std::string ("glibc.malloc.arena_max=2") }, { std::string ("unset") },
    };

    for (const auto& c : cases)
    {
        const auto text = HugePageHeap::carry (c.user.has_value() ? c.user->c_str() : nullptr);
        EXPECT_EQ (HugePageHeap::uncarry (text), c.user);

        // As the restart leaves the environment: the tunable set, the user's carried.
        ::setenv ("GLIBC_TUNABLES", "glibc.malloc.hugetlb=1", 1);
        ::setenv (HugePageHeap::carriedVariable, text.c_str(), 1);
        HugePageHeap::adopt (nullptr);

        // For a user without tunables this demands that the variable is removed, not left empty.
        EXPECT_EQ (environmentValue ("GLIBC_TUNABLES"), c.user);
        EXPECT_EQ (environmentValue (HugePageHeap::carriedVariable), std::nullopt);
    }
}
