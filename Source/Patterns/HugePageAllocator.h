#pragma once

#include "HugePageArena.h"

#include <cstddef>
#include <new>

/** An allocator for the large tables every routed message reads (the lookup's lines):
    arrays of `HugePageArena::largeArray` bytes or more get whole huge-page regions of
    their own, smaller ones the ordinary heap. */
template <typename T>
struct HugePageAllocator
{
    using value_type = T;

    HugePageAllocator() noexcept = default;
    template <typename U> HugePageAllocator (const HugePageAllocator<U>&) noexcept {}

    T* allocate (std::size_t n)
    {
        const auto bytes = n * sizeof (T);

        if (bytes >= HugePageArena::largeArray)
            return static_cast<T*> (HugePageArena::mapLarge (bytes));

        return static_cast<T*> (::operator new (bytes, std::align_val_t (alignof (T))));
    }

    void deallocate (T* p, std::size_t n) noexcept
    {
        const auto bytes = n * sizeof (T);

        if (bytes >= HugePageArena::largeArray)
            HugePageArena::unmapLarge (p, bytes);
        else
            ::operator delete (p, std::align_val_t (alignof (T)));
    }

    template <typename U> bool operator== (const HugePageAllocator<U>&) const noexcept { return true; }
};
