#include "FreedMemoryRelease.h"

#if defined (__linux__) && defined (__GLIBC__)
 #include <malloc.h>
#endif

FreedMemoryRelease::FreedMemoryRelease() : juce::Thread ("Memory Release")
{
   #if defined (__linux__) && defined (__GLIBC__)
    startThread (juce::Thread::Priority::low);
   #endif
}

FreedMemoryRelease::~FreedMemoryRelease()
{
    signalThreadShouldExit();
    notify();
    stopThread (-1);
}

void FreedMemoryRelease::requestRelease()
{
    notify();
}

void FreedMemoryRelease::run()
{
    while (! threadShouldExit())
    {
        wait (-1);

        // What still referred to the model (views, posted work) lets go of it a moment
        // later; the release waits until requests have been quiet that long.
        while (! threadShouldExit() && wait (settleMs)) {}

        if (threadShouldExit())
            return;

       #if defined (__linux__) && defined (__GLIBC__)
        malloc_trim (0);
       #endif
        ++releases;
    }
}
