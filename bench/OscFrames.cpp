/*
 * Prepares one finished message per address, so that sending is a copy plus a fresh stamp. Reading
 * goes the other way and accepts a message only if its address, type tags and value are what the
 * writer would have produced for that number, then hands back the send time. The stamp is either
 * the full 64 bits or only the low 32, and writer and reader must use the same kind. Numbers in
 * the text start at 1, template indices at 0.
 */
#include "OscFrames.h"

#include "BenchClock.h"

#include <cstring>
#include <string>

namespace
{
    constexpr char addressPrefix[] = "/fader/";
    constexpr int prefixLength = sizeof (addressPrefix) - 1;

    void writeBigEndian32 (char* p, std::uint32_t v) noexcept
    {
        p[0] = char (v >> 24); p[1] = char (v >> 16); p[2] = char (v >> 8); p[3] = char (v);
    }

    void writeBigEndian64 (char* p, std::uint64_t v) noexcept
    {
        writeBigEndian32 (p, std::uint32_t (v >> 32));
        writeBigEndian32 (p + 4, std::uint32_t (v));
    }

    // Without the cast to unsigned char a byte above 127 could be sign-extended and overwrite the
    // bytes already read.
    std::uint64_t readBigEndian64 (const char* p) noexcept
    {
        std::uint64_t v = 0;

        for (int i = 0; i < 8; ++i)
            v = (v << 8) | static_cast<unsigned char> (p[i]);

        return v;
    }

    // Takes a length without its terminator and always leaves room for at least one zero: 7
    // becomes 8, but 8 becomes 12.
    int padded (int length) noexcept { return (length + 4) & ~3; }
}

OscFrames::OscFrames (int numAddresses, Stamp stamp)
    : stampKind (stamp), typeTags (stamp == Stamp::int32 ? ",fi" : ",fh")
{
    templates.resize (static_cast<size_t> (numAddresses > 0 ? numAddresses : 1));

    for (size_t i = 0; i < templates.size(); ++i)
    {
        auto& t = templates[i];
        const auto address = addressPrefix + std::to_string (i + 1);
        // The zeros also serve as the address's terminator and padding.
        std::memset (t.bytes, 0, sizeof (t.bytes));
        std::memcpy (t.bytes, address.data(), address.size());
        int offset = padded (static_cast<int> (address.size()));
        std::memcpy (t.bytes + offset, typeTags, 4);
        offset += 4;
        // For "/fader/1" the tags start at 12, the value at 16 and the stamp at 20, which makes 24
        // bytes with a 32-bit stamp and 28 with a 64-bit one.
        t.valueOffset = offset;

        const auto value = valueFor (static_cast<int> (i + 1));
        std::uint32_t bits = 0;
        std::memcpy (&bits, &value, 4);
        writeBigEndian32 (t.bytes + offset, bits);
        t.size = offset + (stampKind == Stamp::int32 ? 8 : 12);
    }
}

float OscFrames::valueFor (int addressNumber) noexcept
{
    // Number 1 gives 0.037 and number 30 gives 0.11; values stay below 1 and repeat after 1000
    // numbers.
    return static_cast<float> ((addressNumber * 37) % 1000) / 1000.0f;
}

// The index must be within the templates, and out needs room for the whole message.
int OscFrames::writeMessage (char* out, int index, std::int64_t stamp) const noexcept
{
    const auto& t = templates[static_cast<size_t> (index)];
    std::memcpy (out, t.bytes, static_cast<size_t> (t.size));
    if (stampKind == Stamp::int32)
        writeBigEndian32 (out + t.valueOffset + 4, static_cast<std::uint32_t> (stamp));
    else
        writeBigEndian64 (out + t.valueOffset + 4, static_cast<std::uint64_t> (stamp));

    return t.size;
}

int OscFrames::writeBundle (char* out, int first, int count, std::int64_t stamp) const noexcept
{
    std::memcpy (out, "#bundle\0", 8);
    // In OSC a time tag of 1 means immediately.
    writeBigEndian64 (out + 8, 1);
    int offset = 16;
    const int n = getNumAddresses();

    for (int i = 0; i < count; ++i)
    {
        // The message is written behind a gap of 4 bytes, which then receives its size. Indices
        // wrap at the number of addresses: from 8 of 10, four messages use 8, 9, 0 and 1.
        const int size = writeMessage (out + offset + 4, (first + i) % n, stamp);
        writeBigEndian32 (out + offset, static_cast<std::uint32_t> (size));
        offset += 4 + size;
    }

    return offset;
}

bool OscFrames::isBundle (const char* data) noexcept
{
    return std::memcmp (data, "#bundle\0", 8) == 0;
}

std::uint32_t OscFrames::readBigEndian32 (const char* p) noexcept
{
    return (std::uint32_t (static_cast<unsigned char> (p[0])) << 24) | (std::uint32_t (static_cast<unsigned char> (p[1])) << 16)
         | (std::uint32_t (static_cast<unsigned char> (p[2])) << 8) | std::uint32_t (static_cast<unsigned char> (p[3]));
}

bool OscFrames::readMessage (const char* data, int size, std::int64_t& stamp) const noexcept
{
    const auto* end = static_cast<const char*> (std::memchr (data, 0, static_cast<size_t> (size)));

    // The terminator must lie within the datagram, and at least one character must follow the
    // prefix.
    if (end == nullptr || end - data <= prefixLength || std::memcmp (data, addressPrefix, prefixLength) != 0)
        return false;

    int number = 0;

    for (const char* p = data + prefixLength; p < end; ++p)
    {
        // The limit is checked before the multiplication, so number stays at or below 1000000009
        // and cannot overflow an int.
        if (*p < '0' || *p > '9' || number > 100000000)
            return false;

        number = number * 10 + (*p - '0');
    }

    if (number < 1 || number > getNumAddresses())
        return false;

    const int tags = padded (static_cast<int> (end - data));

    const int stampSize = stampKind == Stamp::int32 ? 4 : 8;

    // The 8 covers the tags and the value. The size is tested first, so the comparison and the
    // reads below stay inside the datagram.
    if (size < tags + 8 + stampSize || std::memcmp (data + tags, typeTags, 4) != 0)
        return false;

    const auto bits = readBigEndian32 (data + tags + 4);
    float value = 0;
    std::memcpy (&value, &bits, 4);

    // Exact comparison works because both ends compute the value with the same function and its
    // bits travel unchanged.
    if (value != valueFor (number))
        return false;

    if (stampKind == Stamp::int32)
    {
        // The send time is the latest one before now with these low 32 bits.
        const auto now = BenchClock::nowNs();
        // Unsigned subtraction survives a wrap of the low bits: now at 5 and a stamp of 4294967290
        // give 11 ns. This holds for delays below 2^32 ns, about 4.29 s.
        const auto elapsed = static_cast<std::uint32_t> (static_cast<std::uint32_t> (now) - readBigEndian32 (data + tags + 8));
        stamp = now - static_cast<std::int64_t> (elapsed);
    }
    else
    {
        stamp = static_cast<std::int64_t> (readBigEndian64 (data + tags + 8));
    }

    return true;
}

// Writes a message without a stamp to an address made from k. "/new/123" takes 9 bytes with its
// terminator, is padded to 12 and ends up as 20 in all.
int OscFrames::writeNewAddress (char* out, std::int64_t k) noexcept
{
    const auto address = "/new/" + std::to_string (k);
    int size = static_cast<int> (address.size()) + 1;
    std::memcpy (out, address.c_str(), static_cast<size_t> (size));

    while (size % 4 != 0)
        out[size++] = 0;

    std::memcpy (out + size, ",f\0\0\x3f\0\0\0", 8);
    return size + 8;
}
