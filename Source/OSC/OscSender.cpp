#include "OscSender.h"

#include <osc/OscOutboundPacketStream.h>

namespace
{
    bool carriesData (juce::juce_wchar type)
    {
        return juce::String ("Bihdfsbt").containsChar (type);
    }

    void writeArgument (osc::OutboundPacketStream& stream, juce::juce_wchar type, const juce::var& value)
    {
        switch (type)
        {
            case 'B': stream << static_cast<bool> (value); break;
            case 'i': stream << static_cast<osc::int32> (static_cast<int> (value)); break;
            case 'h': stream << static_cast<osc::int64> (static_cast<juce::int64> (value)); break;
            case 'd': stream << static_cast<double> (value); break;
            case 'f': stream << static_cast<float> (static_cast<double> (value)); break;
            case 's': stream << value.toString().toRawUTF8(); break;
            case 'b':
            {
                if (auto* block = value.getBinaryData())
                    stream << osc::Blob (block->getData(), static_cast<osc::osc_bundle_element_size_t> (block->getSize()));
                else
                    stream << osc::Blob (nullptr, 0);
                break;
            }
            default: break; // "N", "I", "t" and the rest are not written
        }
    }
}

OscSender::OscSender (const juce::String& h, int p, Controller* c)
    : host (h), port (p), controller (c)
{
    createSocket();
}

OscSender::~OscSender() = default;

void OscSender::createSocket()
{
    socket = std::make_unique<TolvekDatagramSocket> (true);
}

void OscSender::setHost (const juce::String& newHost)
{
    const juce::ScopedLock sl (lock);

    if (newHost == host)
        return;

    host = newHost;
    createSocket();
}

void OscSender::setPort (int newPort)
{
    const juce::ScopedLock sl (lock);

    if (newPort == port)
        return;

    port = newPort;
    createSocket();
}

void OscSender::setBundling (bool shouldBundle)
{
    const juce::ScopedLock sl (lock);
    bundling = shouldBundle;
}

juce::String OscSender::getHost() const { const juce::ScopedLock sl (lock); return host; }
int OscSender::getPort() const          { const juce::ScopedLock sl (lock); return port; }
bool OscSender::isBundling() const      { const juce::ScopedLock sl (lock); return bundling; }

int OscSender::encode (char* buffer, int capacity, bool bundle, const juce::String& addressPattern,
                       const juce::String& typeTags, const juce::Array<juce::var>& arguments, juce::uint64 timeTag)
{
    try
    {
        osc::OutboundPacketStream stream (buffer, static_cast<std::size_t> (capacity));

        if (bundle)
            stream << osc::BeginBundle (timeTag);

        stream << osc::BeginMessage (addressPattern.toRawUTF8());

        // Each character that carries data takes the next value; "t" takes one and writes
        // nothing, "N", "I" and the rest take none.
        for (int i = 0, next = 0; i < typeTags.length() && next < arguments.size(); ++i)
            if (carriesData (typeTags[i]))
                writeArgument (stream, typeTags[i], arguments.getReference (next++));

        stream << osc::EndMessage;

        if (bundle)
            stream << osc::EndBundle;

        return static_cast<int> (stream.Size());
    }
    catch (const osc::OutOfBufferMemoryException&)
    {
        return 0;
    }
}

bool OscSender::send (const juce::String& addressPattern, const juce::String& typeTags,
                      const juce::Array<juce::var>& arguments, juce::uint64 timeTag)
{
    char buffer[maxPacketSize];
    const juce::ScopedLock sl (lock);
    const int size = encode (buffer, maxPacketSize, bundling, addressPattern, typeTags, arguments, timeTag);

    if (size == 0)
        return false;

    if (juce::isPositiveAndBelow (port, 65536) && port != 0)
        socket->write (host, port, buffer, size);

    return true;
}
