/*
 * Turns one raw OSC packet into messages and hands each to messageRead as address, type-tag text,
 * values and time tag. handlePacket resets the bundle state, then ProcessPacket and ProcessBundle
 * walk down to ProcessMessage; what they throw comes back to handlePacket and is posted as a
 * fault. Each bundle or message has its lengths checked against its own end before the parser's
 * object for it is built. Two RecentTexts tables spare repeated addresses and type tags their
 * conversion. These tables, the bundle state and messageValues are members used without a lock
 * here, so packets must be read one at a time.
 */
#include "OscPacketReader.h"

#include "OscTypes.h"

#include <ip/IpEndpointName.h>

#include <cstring>

OscPacketReader::OscPacketReader() = default;
OscPacketReader::~OscPacketReader() = default;

//==============================================================================
juce::uint32 OscPacketReader::RecentTexts::hashOf (const char* raw) noexcept
{
    // FNV-1a in 32 bits, wrapping on overflow. The cast to an unsigned byte below keeps bytes from
    // 0x80 up from being sign-extended, so the hash does not depend on whether char is signed.
    juce::uint32 hash = 2166136261u;

    for (auto* p = raw; *p != 0; ++p)
        hash = (hash ^ static_cast<juce::uint8> (*p)) * 16777619u;

    return hash;
}

// The mask stands in for a modulo only while the slot count is a power of two, which doubling in
// grow preserves. With 8 slots, hash 14 starts at slot 6 and goes on to 7, then 0. The loop has no
// other end than a match or an empty slot, so the table must never fill up.
int OscPacketReader::RecentTexts::findSlot (const char* raw, juce::uint32 hash) const noexcept
{
    // Linear probing: the slot holding raw, or the empty one where it would go.
    const auto mask = static_cast<juce::uint32> (slots.size()) - 1;

    for (auto i = hash & mask;; i = (i + 1) & mask)
    {
        const auto& slot = slots[i];

        if (slot.raw.isEmpty() || (slot.hash == hash && std::strcmp (slot.raw.toRawUTF8(), raw) == 0))
            return static_cast<int> (i);
    }
}

// Answers null for a text that is not remembered, and for an empty one. The pointer leads into the
// table, so the next remember may overwrite or move what it points to; copy the text first.
const juce::String* OscPacketReader::RecentTexts::find (const char* raw) const noexcept
{
    const auto& slot = slots[static_cast<size_t> (findSlot (raw, hashOf (raw)))];
    return slot.raw.isNotEmpty() ? &slot.text : nullptr;
}

void OscPacketReader::RecentTexts::grow()
{
    // Every text has to be placed anew because the mask changes: hash 14 has home slot 6 among 8
    // slots but 14 among 16. The stored hash saves reading the bytes again, and the number of used
    // slots stays the same.
    auto former = std::move (slots);
    slots = std::vector<Slot> (former.size() * 2);

    for (auto& slot : former)
        if (slot.raw.isNotEmpty())
            slots[static_cast<size_t> (findSlot (slot.raw.toRawUTF8(), slot.hash))] = std::move (slot);
}

void OscPacketReader::RecentTexts::remember (const char* raw, const juce::String& text)
{
    // Kept by their bytes, so only bytes that are their own UTF-8 text.
    if (*raw == 0 || ! OscTypes::isWellFormedUtf8 (reinterpret_cast<const juce::uint8*> (raw)))
        return;

    // At most half full, so that every probe ends soon at an empty slot.
    if ((used + 1) * 2 > static_cast<int> (slots.size()) && static_cast<int> (slots.size()) < maxSlots)
        grow();

    // Looked up only after a possible grow, which would make an earlier index meaningless.
    const auto hash = hashOf (raw);
    auto index = static_cast<size_t> (findSlot (raw, hash));

    if (slots[index].raw.isEmpty())
    {
        // True here only when the table may not grow any further. Overwriting an occupied slot
        // leaves no gap, so probes for other texts still pass through it, and the count of used
        // slots stays as it is.
        if ((used + 1) * 2 > static_cast<int> (slots.size()))
        {
            // Full: the text in the home slot makes room. An empty home slot stays
            // empty, so that half the table is always free and every probe ends.
            index = hash & (slots.size() - 1);

            if (slots[index].raw.isEmpty())
                return;
        }
        else
        {
            ++used;
        }
    }

    auto& slot = slots[index];
    slot.hash = hash;
    // The text shares the raw bytes' storage when they are the same.
    slot.raw = std::strcmp (text.toRawUTF8(), raw) == 0 ? text : juce::String::fromUTF8 (raw);
    slot.text = text;
}

//==============================================================================
void OscPacketReader::handlePacket (int size, const char* data, const juce::String&)
{
    if (! isReading())
        return;

    // Time tag 1 is OSC's "immediately", which a message outside any bundle carries. Both members
    // are set for each packet because an exception inside a bundle skips the lines of
    // ProcessBundle that restore them.
    bundleTimeTag = 1;
    bundleDepth = 0;

    auto report = [this] (const char* fault, const char* text)
    {
        // The category leaves out the exception's text, which only the entry carries, so faults of
        // one kind on one port share a category.
        const auto category = juce::String (fault) + ", on Port " + getPortText();
        auto entry = category;

        if (text != nullptr)
            entry << ": " << makeText (text);

        postFault (2, category, entry);
    };

    // A fault ends the whole packet: messages before it in a bundle have already gone to
    // messageRead, the ones after it are dropped.
    try
    {
        ProcessPacket (data, size, IpEndpointName());
    }
    catch (const osc::ExcessArgumentException& e)   { report ("OSC Excess Argument", e.what()); }
    catch (const osc::MissingArgumentException& e)  { report ("OSC Missing Argument", e.what()); }
    catch (const osc::WrongArgumentTypeException& e) { report ("OSC Wrong Argument Type", e.what()); }
    catch (const osc::MalformedMessageException& e) { report ("OSC Malformed Message", e.what()); }
    catch (const osc::MalformedBundleException& e)  { report ("OSC Malformed Bundle", e.what()); }
    catch (const osc::MalformedPacketException& e)  { report ("OSC Malformed Packet", e.what()); }
    catch (...)                                     { report ("OSC Exception Caught", nullptr); }
}

// The checks must come before ReceivedBundle and ReceivedMessage are constructed, since the
// constructors already walk the contents.
void OscPacketReader::ProcessPacket (const char* data, int size, const IpEndpointName& endpoint)
{
    const osc::ReceivedPacket packet (data, size);

    if (packet.IsBundle())
    {
        checkElementsFit (packet.Contents(), packet.Size());
        ProcessBundle (osc::ReceivedBundle (packet), endpoint);
    }
    else
    {
        checkArgumentsFit (packet.Contents(), packet.Size());
        messageSize = static_cast<int> (packet.Size());
        ProcessMessage (osc::ReceivedMessage (packet), endpoint);
    }
}

// Walks the size fields of one bundle level only; a nested bundle is checked when ProcessBundle
// reaches it. In a bundle of 28 bytes, the size at offset 16 may be at most 28 - 16 - 4 = 8.
void OscPacketReader::checkElementsFit (const char* bundle, osc::osc_bundle_element_size_t size)
{
    constexpr std::ptrdiff_t headerSize = 16; // "#bundle", its zero and the time tag

    if (size < headerSize)
        return; // the parser refuses it before it walks any element

    const char* const end = bundle + size;

    for (const char* p = bundle + headerSize; p < end;)
    {
        if (end - p < 4)
            throw osc::MalformedBundleException ("packet too short for elementSize");

        // Big-endian, put together byte by byte so that neither the host's byte order nor the
        // alignment of p matters.
        const auto* bytes = reinterpret_cast<const juce::uint8*> (p);
        const auto elementSize = (juce::uint32 (bytes[0]) << 24) | (juce::uint32 (bytes[1]) << 16)
                               | (juce::uint32 (bytes[2]) << 8) | juce::uint32 (bytes[3]);

        if ((elementSize & 3) != 0)
            throw osc::MalformedBundleException ("bundle element size must be multiple of four");

        // Compared with the bytes left rather than by forming a pointer that might lie beyond the
        // packet.
        if (static_cast<std::ptrdiff_t> (elementSize) > end - p - 4)
            throw osc::MalformedBundleException ("packet too short for bundle element");

        // Moves on by at least the four size bytes, so an element of size 0 cannot stall the loop.
        p += 4 + static_cast<std::ptrdiff_t> (elementSize);
    }
}

// Follows address, type tags and arguments in the order the parser reads them and throws as soon
// as one would run past the end. It only measures; the values are read later by convertArguments.
void OscPacketReader::checkArgumentsFit (const char* message, osc::osc_bundle_element_size_t size)
{
    const char* const end = message + size;

    // Past the string at p and its padding, found as the parser finds it (by the last
    // byte of each group of four, and an empty first group as a whole string), or null
    // when it does not end in time.
    auto afterString = [end] (const char* p) -> const char*
    {
        if (p >= end)
            return nullptr;

        if (*p == 0)
            return end - p >= 4 ? p + 4 : nullptr;

        // "/ab" and its zero fill one group, so the result is p + 4; "/abc" needs a second group
        // for its zero, so the result is p + 8.
        for (p += 3; p < end; p += 4)
            if (*p == 0)
                return p + 1;

        return nullptr;
    };

    const char* tags = afterString (message);

    if (tags == nullptr)
        throw osc::MalformedMessageException ("unterminated address pattern");

    if (tags == end || *tags != ',')
        return; // no type tags, or none the parser accepts: it says so itself

    const char* argument = afterString (tags);

    if (argument == nullptr)
        throw osc::MalformedMessageException ("type tags were not terminated before end of message");

    // Starts behind the comma. afterString has already found a zero ending the tags, so this loop
    // stays within the message.
    for (const char* tag = tags + 1; *tag != 0; ++tag)
    {
        std::ptrdiff_t length = 0;

        switch (*tag)
        {
            case 'T': case 'F': case 'N': case 'I': case '[': case ']':
                continue;

            case 'i': case 'f': case 'c': case 'r': case 'm':
                length = 4;
                break;

            case 'h': case 't': case 'd':
                length = 8;
                break;

            case 's': case 'S':
            {
                // afterString would give null here too; the separate test tells a missing argument
                // from an unterminated one.
                if (argument == end)
                    throw osc::MalformedMessageException ("arguments exceed message size");

                argument = afterString (argument);

                if (argument == nullptr)
                    throw osc::MalformedMessageException ("unterminated string argument");

                // The string has already moved the argument pointer, so the shared length check
                // below is skipped.
                continue;
            }

            case 'b':
            {
                if (end - argument < 4)
                    throw osc::MalformedMessageException ("arguments exceed message size");

                const auto* bytes = reinterpret_cast<const juce::uint8*> (argument);
                const auto blobSize = (juce::uint32 (bytes[0]) << 24) | (juce::uint32 (bytes[1]) << 16)
                                    | (juce::uint32 (bytes[2]) << 8) | juce::uint32 (bytes[3]);

                // The largest multiple of four in a signed 32-bit size; anything above it would
                // leave that range once padded.
                if (blobSize > 0x7ffffffcu)
                    throw osc::MalformedMessageException ("invalid blob size");

                // The size field plus the data padded to four: a blob of 5 bytes takes 4 + 8 = 12.
                length = 4 + ((static_cast<std::ptrdiff_t> (blobSize) + 3) & ~std::ptrdiff_t (3));
                break;
            }

            default:
                return; // an unknown tag: the parser refuses it before it reads on
        }

        if (end - argument < length)
            throw osc::MalformedMessageException ("arguments exceed message size");

        argument += length;
    }
}

void OscPacketReader::ProcessBundle (const osc::ReceivedBundle& bundle, const IpEndpointName& endpoint)
{
    // Tested before counting up, so at most maxBundleDepth bundles are open at once and the
    // recursion is bounded whatever the packet holds.
    if (bundleDepth >= maxBundleDepth)
        throw osc::MalformedBundleException ("bundles nested too deeply");

    // Messages after a nested bundle carry this bundle's time tag again.
    const auto outerTimeTag = bundleTimeTag;
    bundleTimeTag = bundle.TimeTag();
    ++bundleDepth;

    for (auto element = bundle.ElementsBegin(); element != bundle.ElementsEnd(); ++element)
    {
        if (element->IsBundle())
        {
            checkElementsFit (element->Contents(), element->Size());
            ProcessBundle (osc::ReceivedBundle (*element), endpoint);
        }
        else
        {
            checkArgumentsFit (element->Contents(), element->Size());
            messageSize = static_cast<int> (element->Size());
            ProcessMessage (osc::ReceivedMessage (*element), endpoint);
        }
    }

    --bundleDepth;
    bundleTimeTag = outerTimeTag;
}

// Answers false when the message is to be dropped. An empty address is dropped as well, since
// containsOnly holds for an empty string.
bool OscPacketReader::repairAddress (juce::String& address)
{
    // Only slashes: the root, which no message may address.
    if (address.containsOnly ("/"))
    {
        postFault (3, "Malformed incoming address pattern", "Malformed incoming address pattern: \"" + address + "\"");
        return false;
    }

    const auto received = address;

    // "/a/b//" becomes "/a/b" without a fault being posted. The loop cannot empty the address, as
    // one with slashes alone was turned away above.
    while (address.endsWithChar ('/'))
        address = address.dropLastCharacters (1);

    if (! address.startsWithChar ('/'))
    {
        address = "/" + address;
        // Quotes the address as it arrived: "a/b/" is reported as such and goes on as "/a/b".
        postFault (3, "Malformed message (no leading '/')", "Malformed message: \"" + received
                        + "\" - OSC messages must start with a '/'. QEL will add this automatically.");
    }

    return true;
}

void OscPacketReader::ProcessMessage (const osc::ReceivedMessage& message, const IpEndpointName&)
{
    const char* rawAddress = message.AddressPattern();
    juce::String address;
    // Holds for a remembered address without a new check, because only learnable ones enter the
    // table.
    learnable = true;

    if (auto* known = addresses.find (rawAddress))
    {
        address = *known;
    }
    else
    {
        address = makeText (rawAddress);
        const auto original = address;

        if (! repairAddress (address))
            return;

        // Judged by the raw bytes: makeText has already turned malformed UTF-8 into valid text,
        // which would hide the fault. An unlearnable message is still delivered.
        learnable = ! OscTypes::hasControlCharacter (rawAddress)
                        && OscTypes::isWellFormedUtf8 (reinterpret_cast<const juce::uint8*> (rawAddress));

        if (! learnable)
            postFault (2, "Unlearnable incoming address pattern",
                       "Unlearnable incoming address pattern: \"" + OscTypes::describeBytes (rawAddress)
                           + "\" - it holds control characters or bytes that are not UTF-8, so QEL will not learn it.");

        // Only addresses that needed no repair and may be learnt are remembered: the
        // others are reported each time.
        if (address == original && learnable)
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

        // An empty tag string becomes "N" anew each time, as the table uses an empty raw text to
        // mark a free slot.
        if (*rawTypeTags != 0)
            typeTagTexts.remember (rawTypeTags, typeTags);
    }

    // convertArguments appends, so values left from an earlier message must go first.
    messageValues.clearQuick();
    convertArguments (message, messageValues);
    messageRead (address, typeTags, std::move (messageValues), bundleTimeTag);
}

// Null gives an empty string. One malformed sequence makes the whole text Latin-1, including parts
// that were valid UTF-8.
juce::String OscPacketReader::makeText (const char* bytes)
{
    if (bytes == nullptr)
        return {};

    const auto* p = reinterpret_cast<const juce::uint8*> (bytes);

    if (OscTypes::isWellFormedUtf8 (p))
        return juce::String::fromUTF8 (bytes);

    // The framework's UTF-8 reading is not safe on malformed input: take the bytes as Latin-1.
    juce::MemoryOutputStream utf8;

    for (; *p != 0; ++p)
    {
        if (*p < 0x80)
        {
            utf8.writeByte (static_cast<char> (*p));
        }
        else
        {
            // Two bytes hold any code from 0x80 to 0xff: 0xe9 becomes 0xc3 0xa9.
            utf8.writeByte (static_cast<char> (0xc0 | (*p >> 6)));
            utf8.writeByte (static_cast<char> (0x80 | (*p & 0x3f)));
        }
    }

    return utf8.toUTF8();
}

// Both boolean tags become B, the tag that takes a value, so "iTFs" reads "iBBs"; which of the two
// it was survives only in the values.
juce::String OscPacketReader::makeTypeTagText (const char* typeTags)
{
    if (typeTags == nullptr || *typeTags == 0)
        return "N";

    auto text = makeText (typeTags);

    if (text.containsAnyOf ("TF"))
        text = text.replaceCharacters ("TF", "BB");

    return text;
}

// Adds values in tag order and must agree with the tags that carry one, or later values shift to
// the wrong tag. Tags "iTNs" with 5 and "x" give the three values 5, true and "x", N taking none.
void OscPacketReader::convertArguments (const osc::ReceivedMessage& message, juce::Array<juce::var>& values)
{
    // An upper bound, since some tags add no value.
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
            case 's': values.add (makeText (argument->AsStringUnchecked())); break;
            // A time tag with its top bit set turns negative as a signed number but keeps its
            // bits.
            case 't': values.add (static_cast<juce::int64> (argument->AsTimeTagUnchecked())); break;
            case 'b':
            {
                const void* data = nullptr;
                osc::osc_bundle_element_size_t size = 0;
                argument->AsBlobUnchecked (data, size);
                // MemoryBlock copies the bytes, which until here lie in the packet's own buffer.
                values.add (juce::var (juce::MemoryBlock (data, static_cast<size_t> (size))));
                break;
            }
            default: break; // d, S, c, r, m, N, I, [ and ] carry no value here
        }
    }
}
