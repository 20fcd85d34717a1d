#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

/** Gives memory the program has freed back to the system. glibc keeps what many small
    blocks freed (a deleted model's objects) in its heap for later use, and returns it
    only when asked (malloc_trim); after a large model is deleted that is most of what it
    held.

    A request wakes the object's own thread ("Memory Release"), which releases once
    requests have been quiet for settleMs, once for every request made before it began;
    the caller never waits, so it may ask under any lock. Elsewhere than Linux with glibc a request does nothing. */
class FreedMemoryRelease : private juce::Thread
{
public:
    FreedMemoryRelease();
    /** Waits for a release under way. */
    ~FreedMemoryRelease() override;

    /** How long requests must have been quiet before the release runs. */
    static constexpr int settleMs = 500;

    /** Any thread. */
    void requestRelease();

    /** Releases done so far. */
    int getNumReleases() const noexcept { return releases.load(); }

private:
    void run() override;

    std::atomic<int> releases { 0 };

    JUCE_DECLARE_NON_COPYABLE (FreedMemoryRelease)
};
