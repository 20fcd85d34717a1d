#include "LockOwnership.h"

#if JUCE_LINUX && defined (__GLIBC__)
 #include <pthread.h>
 #include <unistd.h>
#endif

namespace LockOwnership
{
    Answer isHeldByThisThread (const juce::CriticalSection& lock) noexcept
    {
       #if JUCE_LINUX && defined (__GLIBC__)
        // The critical section is its pthread mutex and nothing else; glibc stores the
        // kernel id of the owning thread in it while it is locked (0 when free).
        static_assert (sizeof (juce::CriticalSection) == sizeof (pthread_mutex_t));
        auto* mutex = reinterpret_cast<const pthread_mutex_t*> (&lock);
        static thread_local const int thisThread = static_cast<int> (gettid());
        const int owner = __atomic_load_n (&mutex->__data.__owner, __ATOMIC_RELAXED);
        return owner == thisThread ? Answer::held : Answer::notHeld;
       #else
        juce::ignoreUnused (lock);
        return Answer::unknown;
       #endif
    }
}
