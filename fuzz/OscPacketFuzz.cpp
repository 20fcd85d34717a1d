// libFuzzer target: the OSC datagram reader of the listening thread (OscListener::handlePacket,
// which it inherits from OscPacketReader) must take any datagram without reading out of
// bounds or running away, and what it reads must hold together: an address that starts
// with "/", a type-tag text with no more values than tags, and values that our own encoder
// writes back to the same values.
#include "OSC/OscPacketReader.h"
#include "OSC/OscSender.h"
#include "OSC/OscTypes.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace
{
    class CheckingReader final : public OscPacketReader
    {
    protected:
        void messageRead (const juce::String& address, const juce::String& typeTags,
                          juce::Array<juce::var>&& values, juce::uint64) override
        {
            if (! address.startsWithChar ('/') || address.endsWithChar ('/') && address != "/" || typeTags.isEmpty()
                || values.size() > typeTags.length())
                std::abort();

            // As the message monitor lists them.
            touched += OscTypes::toText (values).length();

            checkRoundTrip (typeTags, values);
        }

        void postEntry (int, const juce::String& text) override { touched += text.length(); }
        juce::String getPortText() const override               { return "9000"; }

    private:
        /** Messages of numbers and blobs only: written by our encoder, read again, equal. */
        void checkRoundTrip (const juce::String& typeTags, const juce::Array<juce::var>& values)
        {
            if (typeTags == "N" || ! typeTags.containsOnly ("Bihfb") || values.size() != typeTags.length())
                return;

            char buffer[OscSender::maxPacketSize];
            const int size = OscSender::encode (buffer, OscSender::maxPacketSize, false, "/x", typeTags, values, 1);

            if (size == 0)
                return; // too large for one packet

            struct Again final : OscPacketReader
            {
                void messageRead (const juce::String&, const juce::String& t, juce::Array<juce::var>&& v, juce::uint64) override
                {
                    tags = t;
                    values = std::move (v);
                }

                void postEntry (int, const juce::String&) override { failed = true; }
                juce::String getPortText() const override         { return {}; }

                juce::String tags;
                juce::Array<juce::var> values;
                bool failed = false;
            } again;

            again.handlePacket (size, buffer, {});

            if (again.failed || again.tags != typeTags || again.values.size() != values.size())
                std::abort();

            for (int i = 0; i < values.size(); ++i)
                if (! isSame (values[i], again.values[i]))
                    std::abort();
        }

        static bool isSame (const juce::var& a, const juce::var& b)
        {
            // Doubles exactly (the framework's comparison never finds infinities equal).
            if (a.isDouble())
            {
                const auto x = static_cast<double> (a), y = static_cast<double> (b);
                return b.isDouble() && (x == y || (std::isnan (x) && std::isnan (y)));
            }

            // Compared by hand: the framework compares empty blocks with memcmp on null.
            if (auto* block = a.getBinaryData())
            {
                auto* other = b.getBinaryData();
                return other != nullptr && other->getSize() == block->getSize()
                    && (block->getSize() == 0 || std::memcmp (block->getData(), other->getData(), block->getSize()) == 0);
            }

            return a.equalsWithSameType (b);
        }

        size_t touched = 0;
    };
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size > static_cast<size_t> (65535))
        return 0;

    CheckingReader reader;
    reader.handlePacket (static_cast<int> (size), reinterpret_cast<const char*> (data), {});
    return 0;
}
