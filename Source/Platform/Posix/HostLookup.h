#pragma once

#include <juce_core/juce_core.h>

/** Whether a text names an IPv4 host the OSC senders can reach: a dotted address of four
    parts 0 to 255, or a host name that the system resolves to an IPv4 address. */
class HostLookup
{
public:
    /** Four dotted decimal parts, each 0 to 255 ("127.0.0.1"); no shorthand such as "127.1". */
    static bool isIpv4Address (const juce::String& text);

    /** Letters, digits and hyphens in dot-separated labels, the last not all digits. */
    static bool isHostName (const juce::String& text);

    /** An IPv4 address, or a host name resolved within the time. The lookup runs on a
        thread of its own; one that takes longer goes on alone and counts as a failure.
        Blocks the calling thread for at most the time: call it holding no lock. */
    static bool resolves (const juce::String& text, int timeoutMs);

private:
    HostLookup() = delete;
};
