/*
 * Answers from the form of the text where it can and asks the system only for a plausible host
 * name. That lookup runs on a detached thread, which shares a Lookup with the waiting caller
 * through a shared_ptr, so the state lives until both have let go of it.
 */
#include "HostLookup.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include <netdb.h>
#include <sys/socket.h>

namespace
{
    struct Lookup
    {
        std::mutex lock;
        std::condition_variable done;
        bool finished = false, found = false;
    };

    bool lookUp (const std::string& host)
    {
        addrinfo hints {};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_DGRAM;
        addrinfo* found = nullptr;
        const bool ok = ::getaddrinfo (host.c_str(), nullptr, &hints, &found) == 0 && found != nullptr;

        if (found != nullptr)
            ::freeaddrinfo (found);

        return ok;
    }
}

bool HostLookup::isIpv4Address (const juce::String& text)
{
    juce::StringArray parts;
    parts.addTokens (text, ".", {});

    if (parts.size() != 4)
        return false;

    // The length limit keeps the number at 999 or less before it is compared. An empty part
    // refuses "1..2.3", which also splits into four.
    for (const auto& part : parts)
        if (part.isEmpty() || part.length() > 3 || ! part.containsOnly ("0123456789") || part.getIntValue() > 255)
            return false;

    return true;
}

bool HostLookup::isHostName (const juce::String& text)
{
    if (text.isEmpty() || text.length() > 253)
        return false;

    juce::StringArray labels;
    labels.addTokens (text, ".", {});

    for (const auto& label : labels)
        if (label.isEmpty() || label.length() > 63 || label.startsWithChar ('-') || label.endsWithChar ('-')
            || ! label.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-"))
            return false;

    return ! labels[labels.size() - 1].containsOnly ("0123456789");
}

bool HostLookup::resolves (const juce::String& text, int timeoutMs)
{
    if (isIpv4Address (text))
        return true;

    if (! isHostName (text))
        return false;

    auto lookup = std::make_shared<Lookup>();

    std::thread ([lookup, host = text.toStdString()]
    {
        // Runs outside the lock, since wait_for must retake the lock to return at its timeout.
        const bool found = lookUp (host);
        const std::lock_guard<std::mutex> sl (lookup->lock);
        lookup->found = found;
        lookup->finished = true;
        lookup->done.notify_all();
    }).detach();

    std::unique_lock<std::mutex> sl (lookup->lock);
    // The predicate covers a lookup that finished before the wait began, whose notification nobody
    // heard, and spurious wake-ups.
    return lookup->done.wait_for (sl, std::chrono::milliseconds (timeoutMs), [&] { return lookup->finished; })
           && lookup->found;
}
