/*
 * Builds the transport's rows and builds them anew when the time format changes. Transport calls
 * store what they must and set a ViewHop flag, and the lambdas given to the flags do the work on
 * the rows. timeFormat is the format the present rows were built with, pendingFormat the last one
 * announced. currentTimeRow and formatRelay belong to one set of rows: forgetRows drops them and
 * addRows sets them again.
 */
#include "GlobalTransportPropertyPanel.h"

#include "PropertyComponents/BoolUndoablePropertyComponent.h"

#include "GUI/Components/CommonComponents/AsyncValue.h"
#include "GUI/GuiFactory.h"

// Without a transport the format starts as hoursMinutesSeconds. timeFormat is declared before
// pendingFormat, so it is ready to be copied here.
GlobalTransportPropertyPanel::GlobalTransportPropertyPanel (Controller* c, GuiFactory* g)
    : QelPropertyPanel (c, g),
      GlobalTransport::Listener (transportOf (c)),
      timeFormat (transportOf (c) != nullptr ? transportOf (c)->getTimeFormat()
                                             : (int) GlobalTransport::hoursMinutesSeconds),
      pendingFormat (timeFormat),
      formatHop (*c, [this] { applyTimeFormat(); }),
      currentTimeHop (*c, [this] { if (currentTimeRow != nullptr) currentTimeRow->refresh(); })
{
    bindTo (getTransport());
}

GlobalTransportPropertyPanel::~GlobalTransportPropertyPanel()
{
    // Detaching comes first, since a later transport call would set hops on a panel that is being
    // taken down.
    detachFromTransport();
    currentTimeRow = nullptr;
    propertyPanel.clear();
    // The Time Format row was built on the relay's value, so the relay goes after the rows.
    formatRelay.reset();
}

void GlobalTransportPropertyPanel::timeFormatChanged (int format)
{
    // Stored before the flag is set, so the hop finds the new format.
    pendingFormat = format;
    formatHop.set();
}

void GlobalTransportPropertyPanel::currentTimeChanged (juce::int64, juce::uint32)
{
    // Timer thread, transport lock only: the row reads the position in the hop.
    currentTimeHop.set();
}

void GlobalTransportPropertyPanel::applyTimeFormat()
{
    const auto format = pendingFormat.load();

    // Only the last format counts: with 1 shown, a change to 2 and back to 1 before the hop leaves
    // nothing to rebuild.
    if (format == timeFormat)
        return;

    // Set before the rebuild, because addRows passes it to the time and tempo rows.
    timeFormat = format;
    refreshProperties();
}

void GlobalTransportPropertyPanel::forgetRows()
{
    currentTimeRow = nullptr;
    formatRelay.reset();
}

void GlobalTransportPropertyPanel::addRows (Rows& rows, Comp::Component& object, int c)
{
    auto* t = static_cast<GlobalTransport*> (&object);   // shown only from the constructor
    addTitle (rows, "Global Transport", c);
    addRow (rows, std::make_unique<BoolUndoablePropertyComponent> (t->getPlayingValue(), "Playing ", "Playing", controller), c);

    // The row list takes the row over; the raw pointer returned is kept for "Current Time" alone,
    // the row that currentTimeHop refreshes.
    auto addTime = [&] (juce::Value& value, const juce::String& name)
    {
        auto row = guiFactory->createMusicalTimePropertyComponent (timeFormat, value, name);
        auto* raw = row.get();
        addRow (rows, std::move (row), c);
        return raw;
    };

    addTime (t->getLoopStartValue(), "Start Time");
    currentTimeRow = addTime (t->getCurrentTimeValue(), "Current Time");
    addTime (t->getLoopEndValue(), "End Time");
    addTime (t->getTotalDurationValue(), "Duration");

    formatRelay = std::make_unique<AsyncValue> (controller, t, &t->getTimeFormatValue());
    addRow (rows, std::make_unique<juce::ChoicePropertyComponent> (formatRelay->getValueObject(), "Time Format",
                                                                   formatNames, formatValues), c);
    addRow (rows, guiFactory->createTempoPropertyComponent (timeFormat), c);
    addRow (rows, std::make_unique<BoolUndoablePropertyComponent> (t->getFollowScrollValue(), "Follow Scroll",
                                                                   "Follow Scroll", controller), c);
    addRow (rows, std::make_unique<BoolUndoablePropertyComponent> (t->getSnapValue(), "Snap", "Snap", controller), c);
    // With c = 25 the two sizes are 50 and 37, as the cast cuts 37.5.
    addPathRow (rows, *t, 2 * c, (int) ((float) c * 1.5f));
}
