/*
 * Keeps a set of callbacks per input device and turns changes of that set into device calls: the
 * first callback opens the device, the last one to go closes it. One mutex guards the sets and
 * stays held during the device calls.
 */
#include "MidiPorts.h"

// A count, not a flag: two threads changing inputs take it 0, 1, 2, 1, 0, so the first to finish
// does not hide the other. It is raised before the wait for inputLock and lowered after its
// release.
struct MidiPorts::ChangeScope
{
    explicit ChangeScope (std::atomic<int>& c) : count (c) { ++count; }
    ~ChangeScope() { --count; }
    std::atomic<int>& count;
};

void MidiPorts::enableInput (const juce::String& identifier, juce::MidiInputCallback* callback)
{
    if (identifier.isEmpty() || callback == nullptr)
        return;

    const ChangeScope changing (changingInputs);
    const std::lock_guard<std::mutex> sl (inputLock);
    auto& users = inputUsers[identifier];

    if (users.count (callback) > 0)
        return;

    // The lookup above created an empty entry; a failed open must erase it again.
    if (users.empty() && ! openInput (identifier))
    {
        inputUsers.erase (identifier);
        return;
    }

    users.insert (callback);
    addInputCallback (identifier, callback);
}

void MidiPorts::disableInput (const juce::String& identifier, juce::MidiInputCallback* callback)
{
    if (identifier.isEmpty() || callback == nullptr)
        return;

    const ChangeScope changing (changingInputs);
    const std::lock_guard<std::mutex> sl (inputLock);
    const auto found = inputUsers.find (identifier);

    if (found == inputUsers.end() || found->second.erase (callback) == 0)
        return;

    // The callback is detached while the device is still open; closing comes last.
    removeInputCallback (identifier, callback);

    if (found->second.empty())
    {
        inputUsers.erase (found);
        closeInput (identifier);
    }
}

int MidiPorts::getNumInputUsers (const juce::String& identifier) const
{
    const std::lock_guard<std::mutex> sl (inputLock);
    const auto found = inputUsers.find (identifier);
    return found != inputUsers.end() ? static_cast<int> (found->second.size()) : 0;
}
