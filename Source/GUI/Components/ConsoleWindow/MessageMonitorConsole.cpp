#include "MessageMonitorConsole.h"

MessageMonitorConsole::MessageMonitorConsole() : juce::TableListBox ("Monitor")
{
    setModel (&tableModel);

    auto& header = getHeader();
    header.addColumn ("Address Pattern", 1, 400);
    header.addColumn ("Type Tag", 2, 100);
    header.addColumn ("Values", 3, 300);
    header.addColumn ("Source", 4, 200);
}

MessageMonitorConsole::~MessageMonitorConsole()
{
    setModel (nullptr);
}

void MessageMonitorConsole::addRecord (std::unique_ptr<OSCMessageStrings> record)
{
    tableModel.append (std::move (record));
    updateContent();
    selectRow (getNumRows() - 1);
}

bool MessageMonitorConsole::isFlooded (juce::uint32 nowMilliseconds)
{
    const auto now = static_cast<juce::uint64> (nowMilliseconds);
    const auto gap = now - lastTime;

    if (gap < minimumGap)
    {
        ++burstCount;
        inBurst = true;
    }
    else if (inBurst)
    {
        inBurst = false;
        burstCount = 0;
    }

    lastTime = now;

    if (burstCount > maximumBurst)
    {
        burstCount = 0;
        inBurst = false;
        return true;
    }

    return false;
}
