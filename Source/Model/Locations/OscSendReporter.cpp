/*
 * Turns what happens to a location's outgoing OSC messages into console output. Monitor records
 * are posted one per message, while errors pass through a RateLimitedReport, which either keeps
 * the event as a count or lets it out with that count. The two kinds of error have separate
 * limits, so a burst of one does not hold back the other. A location without a controller posts
 * and counts nothing.
 */
#include "OscSendReporter.h"
#include "../../OSC/OscSender.h"
#include "../../OSC/OscTypes.h"
#include "../../Program/Clock.h"
#include "../../SettingsModel.h"

void OscSendReporter::postToMonitor (const Location& location, const juce::String& addressPattern,
                                     const juce::String& typeTags, const juce::Array<juce::var>& arguments)
{
    auto* c = location.getController();
    auto* settings = c != nullptr ? c->getSettingsModel() : nullptr;

    // The monitor's texts are made only while it lists outgoing messages.
    if (settings != nullptr && settings->isOutgoingLogOn())
    {
        c->postConsoleMessage (std::make_unique<OSCMessageStrings> (OSCMessageStrings {
                                   addressPattern, typeTags, OscTypes::toText (arguments), location.getName() }),
                               outgoingMessage);
    }
}

// Works without a lock. The minimum value of `last` means no report yet and is tested first, so
// that the subtraction cannot overflow. When several threads find the interval over, the exchange
// lets one win and the others' events stay counted. After a report at 0 ms, calls at 200, 600 and
// 1000 give false, false, and true with count 3.
bool OscSendReporter::RateLimitedReport::isDue (juce::int64 now, int& count)
{
    ++since;
    auto previous = last.load();
    const bool reportedLately = previous != std::numeric_limits<juce::int64>::min() && now - previous < reportIntervalMs;

    if (reportedLately || ! last.compare_exchange_strong (previous, now))
        return false;

    count = since.exchange (0);
    return true;
}

void OscSendReporter::reportDropped (const Location& location)
{
    auto* c = location.getController();
    int count = 0;

    if (c == nullptr || ! droppedReport.isDue (c->getClock().getMilliseconds(), count))
        return;

    auto text = "OSC messages dropped: the outgoing queue of location \"" + location.getName() + "\" is full";

    if (count > 1)
        text << " (" << count << " messages since the last report)";

    c->postConsoleEntry (ConsoleEntry::error, text);
}

void OscSendReporter::reportOversize (const Location& location, const juce::String& addressPattern)
{
    auto* c = location.getController();
    int count = 0;

    if (c == nullptr || ! oversizeReport.isDue (c->getClock().getMilliseconds(), count))
        return;

    auto text = "OSC message too large to send (more than " + juce::String (OscSender::maxPacketSize)
              + " bytes): \"" + addressPattern + "\" on location \"" + location.getName() + "\"";

    if (count > 1)
        text << " (" << count << " such messages since the last report)";

    c->postConsoleEntry (ConsoleEntry::error, text);
}
