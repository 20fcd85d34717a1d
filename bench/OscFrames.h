#pragma once

#include <cstdint>
#include <vector>

/** The bench's traffic: messages "/fader/N ,fh" (a fader value and the send time in ns
    as an int64), alone or 16 to a bundle, written from templates made once, and the
    reading of what comes back. The value depends on N, so a message that reaches the
    sink under another address, or with its value changed, is seen.

    Roads that carry only 32-bit numbers (a matrix computes "i" and "f") take "/fader/N
    ,fi": the low 32 bits of the send time, which the reader widens again from its own
    clock (exact while a message takes less than 4 s). */
class OscFrames
{
public:
    static constexpr int maxDatagramSize = 2048;

    /** Addresses "/fader/1" to "/fader/<numAddresses>". */
    enum class Stamp { int64, int32 };

    explicit OscFrames (int numAddresses, Stamp stamp = Stamp::int64);

    int getNumAddresses() const noexcept { return static_cast<int> (templates.size()); }

    /** The value that message N carries. */
    static float valueFor (int addressNumber) noexcept;

    /** Writes "/new/K ,f" with the value 0.5, an address no model knows (for learning);
        its size. */
    static int writeNewAddress (char* out, std::int64_t k) noexcept;

    /** Writes one message of address index (0-based) with the stamp; its size. */
    int writeMessage (char* out, int index, std::int64_t stamp) const noexcept;
    /** Writes a bundle (time tag "immediately") of count messages of consecutive
        indexes from first, wrapping; its size. */
    int writeBundle (char* out, int first, int count, std::int64_t stamp) const noexcept;

    struct Reading
    {
        int messages = 0;   ///< well-formed messages read
        int wrong = 0;      ///< malformed, unknown address, or a value not its address's
    };

    /** Reads a datagram; calls onStamp (stamp) for each good message. */
    template <typename OnStamp>
    Reading read (const char* data, int size, OnStamp&& onStamp) const noexcept
    {
        Reading reading;
        readElement (data, size, 0, reading, onStamp);
        return reading;
    }

private:
    struct Template
    {
        char bytes[48];
        int size = 0;
        int valueOffset = 0;
    };

    template <typename OnStamp>
    void readElement (const char* data, int size, int depth, Reading& reading, OnStamp& onStamp) const noexcept
    {
        if (size >= 16 && isBundle (data))
        {
            if (depth > 4)
            {
                ++reading.wrong;
                return;
            }

            for (int offset = 16; offset < size;)
            {
                if (size - offset < 4)
                {
                    ++reading.wrong;
                    return;
                }

                const auto elementSize = static_cast<int> (readBigEndian32 (data + offset));

                if (elementSize < 0 || elementSize > size - offset - 4)
                {
                    ++reading.wrong;
                    return;
                }

                readElement (data + offset + 4, elementSize, depth + 1, reading, onStamp);
                offset += 4 + elementSize;
            }

            return;
        }

        std::int64_t stamp = 0;

        if (readMessage (data, size, stamp))
        {
            ++reading.messages;
            onStamp (stamp);
        }
        else
        {
            ++reading.wrong;
        }
    }

    static bool isBundle (const char* data) noexcept;
    static std::uint32_t readBigEndian32 (const char* p) noexcept;
    bool readMessage (const char* data, int size, std::int64_t& stamp) const noexcept;

    std::vector<Template> templates;
    Stamp stampKind;
    const char* typeTags;
};
