#pragma once

#include "../../SelfCheck.h"

class GlobalTransport;

/** Self-check "Qel Global Transport": the tempo rule (120 beats per minute times the
    playback speed) and the conversions between milliseconds and musical time. */
class QelGlobalTransportTests final : public SelfCheck
{
public:
    QelGlobalTransportTests() : SelfCheck ("Qel Global Transport") {}

    void runTest() override;

private:
    void setSpeed (GlobalTransport& transport, double speed, double expectedBeatsPerMinute);
    void expectMusicalTime (GlobalTransport& transport, double ms, const double (&expected)[4], bool withinTick);
};
