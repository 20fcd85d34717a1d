/*
 * Stores packets of varying size in order in one byte array, push() advancing tail and pop()
 * advancing head. A packet that does not fit before the end starts again at offset 0, and wrapMark
 * tells pop() to follow.
 */
#include "PacketRing.h"

#include <cstring>

PacketRing::PacketRing (int capacityBytes)
    : capacity (capacityBytes & ~3), bytes (new char[static_cast<size_t> (capacityBytes & ~3)])
{
}

int PacketRing::readSize (int offset) const noexcept
{
    int size = 0;
    std::memcpy (&size, bytes.get() + offset, sizeof (size));
    return size;
}

void PacketRing::writeSize (int offset, int size) noexcept
{
    std::memcpy (bytes.get() + offset, &size, sizeof (size));
}

bool PacketRing::push (const void* data, int size)
{
    if (size < 0)
        return false;

    if (count == 0)
        head = tail = 0;

    const int need = bytesFor (size);
    int at = -1;

    // The comparisons with head are strict, so tail cannot catch up with it while packets are
    // stored. With capacity 32, head 12 and tail 24, 5 bytes need 12: the end has 8 left and the
    // start exactly 12, so the packet is refused.
    if (tail >= head)
    {
        if (capacity - tail >= need)
        {
            at = tail;
        }
        else if (head > need)
        {
            // The rest of the ring stays empty; the reader skips to its start.
            if (capacity - tail >= headerBytes)
                writeSize (tail, wrapMark);

            at = 0;
        }
    }
    else if (head - tail > need)
    {
        at = tail;
    }

    if (at < 0)
        return false;

    writeSize (at, size);
    std::memcpy (bytes.get() + at + headerBytes, data, static_cast<size_t> (size));
    tail = at + need;
    ++count;
    return true;
}

int PacketRing::pop (void* out)
{
    if (count == 0)
        return -1;

    if (capacity - head < headerBytes || readSize (head) == wrapMark)
        head = 0;

    const int size = readSize (head);
    std::memcpy (out, bytes.get() + head + headerBytes, static_cast<size_t> (size));
    head += bytesFor (size);
    --count;
    return size;
}
