#pragma once

#include <memory>

/** A FIFO of datagrams in a ring of bytes: each one is kept as its size and its bytes,
    padded to 4, and never split at the ring's end, so the room holds many small
    packets or fewer large ones. Not locked: its owner guards it. */
class PacketRing
{
public:
    explicit PacketRing (int capacityBytes);

    /** Appends a copy; false when there is no room for it (nothing is stored). */
    bool push (const void* data, int size);
    /** Copies the oldest packet out (out holds at least its size) and drops it; its
        size, or -1 when the ring is empty. */
    int pop (void* out);

    int getNumPackets() const noexcept { return count; }
    bool isEmpty() const noexcept      { return count == 0; }
    /** The bytes a packet of this size takes in the ring. */
    static int bytesFor (int size) noexcept { return headerBytes + ((size + 3) & ~3); }

private:
    static constexpr int headerBytes = 4;
    static constexpr int wrapMark = -1;

    int readSize (int offset) const noexcept;
    void writeSize (int offset, int size) noexcept;

    const int capacity;
    std::unique_ptr<char[]> bytes;
    // Free room is [tail, end) and [0, head) while tail is at or past head, else
    // [tail, head); tail only meets head when the ring is empty.
    int head = 0, tail = 0, count = 0;
};
