#pragma once

#include "ConsoleTableModel.h"
#include "RecordTable.h"

/** The table of one message monitor ("Monitor"): "Address Pattern", "Type Tag", "Values"
    and "Source", one row per monitored message, newest at the bottom and selected; with
    the flood guard that tells when records come in a burst. Message thread. */
class MessageMonitorConsole : public RecordTable<ConsoleTableModel, OSCMessageStrings>
{
public:
    MessageMonitorConsole();

    /** Appends the record, then selects and shows the last row. */
    void addRecord (std::unique_ptr<OSCMessageStrings> record) { add (std::move (record)); }

    /** The flood guard, told of each record as it arrives: true for the record that makes
        more than maximumBurst in a row arrive less than minimumGap after the previous one;
        the count then starts again. A gap ends a burst. */
    bool isFlooded (juce::uint32 nowMilliseconds);

    static constexpr juce::uint64 minimumGap = 1, maximumBurst = 100;

private:
    bool inBurst = false;
    juce::uint64 lastTime = 0, burstCount = 0;
};
