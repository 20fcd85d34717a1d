#include "OscPacketReader.h"

#include <ip/IpEndpointName.h>

#include <cstring>

OscPacketReader::OscPacketReader() = default;
OscPacketReader::~OscPacketReader() = default;

//==============================================================================
int OscPacketReader::RecentTexts::slotFor (const char* raw) noexcept
{
    juce::uint32 hash = 2166136261u;

    for (auto* p = raw; *p != 0; ++p)
        hash = (hash ^ static_cast<juce::uint8> (*p)) * 16777619u;

    return static_cast<int> (hash % numSlots);
}

const juce::String* OscPacketReader::RecentTexts::find (const char* raw) const noexcept
{
    const auto& slot = slots[slotFor (raw)];
    return slot.raw.isNotEmpty() && std::strcmp (slot.raw.toRawUTF8(), raw) == 0 ? &slot.text : nullptr;
}

void OscPacketReader::RecentTexts::remember (const char* raw, const juce::String& text)
{
    auto& slot = slots[slotFor (raw)];
    slot.raw = juce::String::fromUTF8 (raw);
    slot.text = text;
}

//==============================================================================
void OscPacketReader::handlePacket (int size, const char* data, const juce::String&)
{
    if (! isReading())
        return;

    bundleTimeTag = 1;
    bundleDepth = 0;

    auto report = [this] (const char* prefix, const char* text)
    {
        auto entry = juce::String (prefix) + getPortText();

        if (text != nullptr)
            entry << ": " << juce::String::fromUTF8 (text);

        postEntry (2, entry);
    };

    try
    {
        ProcessPacket (data, size, IpEndpointName());
    }
    catch (const osc::ExcessArgumentException& e)   { report ("OSC Excess Argument, on Port ", e.what()); }
    catch (const osc::MissingArgumentException& e)  { report ("OSC Missing Argument, on Port ", e.what()); }
    catch (const osc::WrongArgumentTypeException& e) { report ("OSC Wrong Argument Type, on Port ", e.what()); }
    catch (const osc::MalformedMessageException& e) { report ("OSC Malformed Message, on Port ", e.what()); }
    catch (const osc::MalformedBundleException& e)  { report ("OSC Malformed Bundle, on Port ", e.what()); }
    catch (const osc::MalformedPacketException& e)  { report ("OSC Malformed Packet, on Port ", e.what()); }
    catch (...)                                     { report ("OSC Exception Caught, on Port ", nullptr); }
}

void OscPacketReader::ProcessBundle (const osc::ReceivedBundle& bundle, const IpEndpointName& endpoint)
{
    if (bundleDepth >= maxBundleDepth)
        throw osc::MalformedBundleException ("bundles nested too deeply");

    // Messages after a nested bundle carry this bundle's time tag again.
    const auto outerTimeTag = bundleTimeTag;
    bundleTimeTag = bundle.TimeTag();
    ++bundleDepth;

    for (auto element = bundle.ElementsBegin(); element != bundle.ElementsEnd(); ++element)
    {
        if (element->IsBundle())
            ProcessBundle (osc::ReceivedBundle (*element), endpoint);
        else
            ProcessMessage (osc::ReceivedMessage (*element), endpoint);
    }

    --bundleDepth;
    bundleTimeTag = outerTimeTag;
}

bool OscPacketReader::repairAddress (juce::String& address)
{
    if (address == "/")
    {
        postEntry (3, "Malformed incoming address pattern: \"" + address + "\"");
        return false;
    }

    while (address.endsWithChar ('/'))
        address = address.dropLastCharacters (1);

    if (! address.startsWithChar ('/'))
    {
        address = "/" + address;
        postEntry (3, "Malformed message: \"" + address
                        + "\" - OSC messages must start with a '/'. QEL will add this automatically.");
    }

    return true;
}

void OscPacketReader::ProcessMessage (const osc::ReceivedMessage& message, const IpEndpointName&)
{
    const char* rawAddress = message.AddressPattern();
    juce::String address;

    if (auto* known = addresses.find (rawAddress))
    {
        address = *known;
    }
    else
    {
        address = juce::String::fromUTF8 (rawAddress);
        const auto original = address;

        if (! repairAddress (address))
            return;

        // Only addresses that needed no repair are remembered: a repair is reported each time.
        if (address == original)
            addresses.remember (rawAddress, address);
    }

    const char* rawTypeTags = message.TypeTags() != nullptr ? message.TypeTags() : "";
    juce::String typeTags;

    if (auto* known = typeTagTexts.find (rawTypeTags))
    {
        typeTags = *known;
    }
    else
    {
        typeTags = makeTypeTagText (rawTypeTags);

        if (*rawTypeTags != 0)
            typeTagTexts.remember (rawTypeTags, typeTags);
    }

    juce::Array<juce::var> values;
    convertArguments (message, values);
    messageRead (address, typeTags, std::move (values), bundleTimeTag);
}

juce::String OscPacketReader::makeTypeTagText (const char* typeTags)
{
    if (typeTags == nullptr || *typeTags == 0)
        return "N";

    auto text = juce::String::fromUTF8 (typeTags);

    if (text.containsAnyOf ("TF"))
        text = text.replaceCharacters ("TF", "BB");

    return text;
}

void OscPacketReader::convertArguments (const osc::ReceivedMessage& message, juce::Array<juce::var>& values)
{
    values.ensureStorageAllocated (values.size() + static_cast<int> (message.ArgumentCount()));

    for (auto argument = message.ArgumentsBegin(); argument != message.ArgumentsEnd(); ++argument)
    {
        switch (argument->TypeTag())
        {
            case 'T': values.add (true); break;
            case 'F': values.add (false); break;
            case 'i': values.add (static_cast<int> (argument->AsInt32Unchecked())); break;
            case 'h': values.add (static_cast<juce::int64> (argument->AsInt64Unchecked())); break;
            case 'f': values.add (static_cast<double> (argument->AsFloatUnchecked())); break;
            case 's': values.add (juce::String::fromUTF8 (argument->AsStringUnchecked())); break;
            case 't': values.add (static_cast<juce::int64> (argument->AsTimeTagUnchecked())); break;
            case 'b':
            {
                const void* data = nullptr;
                osc::osc_bundle_element_size_t size = 0;
                argument->AsBlobUnchecked (data, size);
                values.add (juce::var (juce::MemoryBlock (data, static_cast<size_t> (size))));
                break;
            }
            default: break; // d, S, c, r, m, N, I, [ and ] carry no value here
        }
    }
}
