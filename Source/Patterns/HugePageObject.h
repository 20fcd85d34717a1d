/*
 * Gives derived classes their own operator new and delete, which send each object either to the
 * shared arena or to the ordinary heap. The choice is not recorded anywhere: it is worked out
 * again on deletion from the size and alignment, so both must match those used at creation.
 */
#pragma once

#include "HugePageArena.h"

#include <new>

/** A base that places its class's objects in `HugePageArena::shared()`. The sanitizer
    builds keep them on the ordinary heap, whose frees the sanitizers follow. */
struct HugePageObject
{
#if defined (__has_feature)
 #if __has_feature (address_sanitizer) || __has_feature (thread_sanitizer)
  /* Set in a nested test because compilers without __has_feature could not parse its use in the
     condition below. */
  #define QEL_SANITIZED_HEAP 1
 #endif
#endif
#if defined (__SANITIZE_ADDRESS__) || defined (__SANITIZE_THREAD__) || defined (QEL_SANITIZED_HEAP)
    static constexpr bool onHugePages = false;
#else
    static constexpr bool onHugePages = true;
#endif

    static void* operator new (std::size_t size)
    {
        return allocate (size, __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    }

    static void* operator new (std::size_t size, std::align_val_t alignment)
    {
        return allocate (size, static_cast<std::size_t> (alignment));
    }

    /* The size comes from the compiler; deleting a derived object through a base pointer needs a
       virtual destructor for it to be right. */
    static void operator delete (void* block, std::size_t size) noexcept
    {
        deallocate (block, size, __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    }

    static void operator delete (void* block, std::size_t size, std::align_val_t alignment) noexcept
    {
        deallocate (block, size, static_cast<std::size_t> (alignment));
    }

private:
    static void* allocate (std::size_t size, std::size_t alignment)
    {
        if (onHugePages && HugePageArena::takes (size, alignment))
            return HugePageArena::shared().allocate (size, alignment);

        return ::operator new (size, std::align_val_t (alignment));
    }

    static void deallocate (void* block, std::size_t size, std::size_t alignment) noexcept
    {
        /* The same test as in allocate, so a block returns to where it came from. */
        if (onHugePages && HugePageArena::takes (size, alignment))
            HugePageArena::shared().deallocate (block, size, alignment);
        else
            ::operator delete (block, std::align_val_t (alignment));
    }
};
