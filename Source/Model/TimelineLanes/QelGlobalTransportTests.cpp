/*
 * Converts chosen times to bars, beats, sixteenths and ticks and back at three tempos, expecting
 * exact results where a time falls on a tick. setSpeed has to come before the checks it applies
 * to, since they share one transport.
 */
#include "QelGlobalTransportTests.h"

#include "../Model.h"
#include "GlobalTransport.h"

void QelGlobalTransportTests::runTest()
{
    runGuarded ([this]
    {
        auto& model = buildEnvironment().makeModel();
        beginTest ("Testing GlobalTransport musical time conversions");

        auto* transport = model.getGlobalTransport();

        if (! expectExists (transport))
            return;

        expectMusicalTime (*transport, 0.0,    { 1, 1, 1, 1 }, false);
        expectMusicalTime (*transport, 2000.0, { 2, 1, 1, 1 }, false);

        setSpeed (*transport, 0.8333333333333334, 100.0);
        expectMusicalTime (*transport, 2400.0, { 2, 1, 1, 1 }, false);
        // A beat lasts 600 ms here: 3755 leaves 1355 past the first bar, which is two beats, one
        // sixteenth of 150 ms and 5 ms more, or 8 ticks of 0.625 ms. Each part counts from 1.
        expectMusicalTime (*transport, 3755.0, { 2, 3, 2, 9 }, false);

        // At 140 per minute a tick is no whole number of milliseconds.
        setSpeed (*transport, 1.1666666666666667, 140.0);
        expectMusicalTime (*transport, 1172.0, { 1, 3, 3, 226 }, true);
    });
}

void QelGlobalTransportTests::setSpeed (GlobalTransport& transport, double speed, double expectedBeatsPerMinute)
{
    transport.getPlaybackSpeedValue() = speed;
    transport.updateTempo();
    expectEquals (static_cast<double> (transport.getPlaybackSpeedValue().getValue()) * 120.0, expectedBeatsPerMinute);
}

void QelGlobalTransportTests::expectMusicalTime (GlobalTransport& transport, double ms, const double (&expected)[4],
                                                 bool withinTick)
{
    const auto time = transport.getMusicalTime (ms);
    expectEquals (time.bars, expected[0]);
    expectEquals (time.beats, expected[1]);
    expectEquals (time.sixteenths, expected[2]);
    expectEquals (time.ticks, expected[3]);

    const double back = transport.musicalToMilliseconds (time.bars, time.beats, time.sixteenths, time.ticks);

    // Musical time counts whole ticks, so 1172 comes back as 1171.875, within a tick of about
    // 0.446 ms.
    if (withinTick)
        expect (std::abs (back - ms) < transport.getMillisecondsPerTick());
    else
        expectEquals (back, ms);
}
