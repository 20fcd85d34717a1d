#pragma once

#include <juce_core/juce_core.h>

#include <osc/OscPacketListener.h>

#include <vector>

/** Reads one datagram as an OSC packet: walks bundles (each message carries the time tag
    of the bundle around it, 1 outside any), checks and repairs each message's address,
    turns its type tags into the engine's type-tag text and its arguments into values,
    and reports faults as event-console entries.

    What becomes of a message is the subclass's business (the OSC listener posts it to
    the controller); the reading itself touches nothing else, so any bytes may be fed to
    it. One thread at a time. */
class OscPacketReader : public osc::OscPacketListener
{
public:
    /** Bundles nested deeper than this end the datagram as a malformed bundle. */
    static constexpr int maxBundleDepth = 16;

    OscPacketReader();
    ~OscPacketReader() override;

    /** Parses size bytes. The host name only fills the sender argument that the parser
        asks for; nothing reads it. */
    void handlePacket (int size, const char* data, const juce::String& hostName);

    /** Appends the values of the arguments that carry one, in order: T and F as bools,
        i as int, h and t as int64, f widened to double, s as text, b as a memory block. */
    static void convertArguments (const osc::ReceivedMessage& message, juce::Array<juce::var>& values);

    /** Checks that every argument of the message lies within its size bytes, before the
        parser reads it: the parser reads past the end of a message whose blob claims
        more bytes than there are. Throws osc::MalformedMessageException. */
    static void checkArgumentsFit (const char* message, osc::osc_bundle_element_size_t size);

    /** Checks that a bundle's elements lie within its size bytes, before the parser walks
        them: the parser never finishes a bundle whose element size is 4 short of 2^32.
        Throws osc::MalformedBundleException. */
    static void checkElementsFit (const char* bundle, osc::osc_bundle_element_size_t size);

    /** The type tags without their comma, T and F as B; "N" when there are none. */
    static juce::String makeTypeTagText (const char* typeTags);

    /** The text of a NUL-terminated OSC string: its bytes as UTF-8 when they are valid
        UTF-8, otherwise each byte as one character (Latin-1). */
    static juce::String makeText (const char* bytes);

protected:
    void ProcessPacket (const char* data, int size, const IpEndpointName& endpoint) override;
    void ProcessBundle (const osc::ReceivedBundle& bundle, const IpEndpointName& endpoint) override;
    void ProcessMessage (const osc::ReceivedMessage& message, const IpEndpointName& endpoint) override;

    /** False: datagrams are dropped unread. */
    virtual bool isReading() const { return true; }

    /** One message read, with its address repaired. The values are the reader's own
        array: a subclass may move them away, or swap them for an empty array with room,
        which the reader then fills next (so a steady stream makes no new arrays). */
    virtual void messageRead (const juce::String& addressPattern, const juce::String& typeTags,
                              juce::Array<juce::var>&& values, juce::uint64 timeTag) = 0;

    /** An event-console entry: 2 an error, 3 a notification. */
    virtual void postEntry (int kind, const juce::String& text) = 0;

    /** A fault of the input, of one category (the entry's start, the same for every fault
        of its kind); posted as it is unless a subclass bounds the reports. */
    virtual void postFault (int kind, const juce::String& /*category*/, const juce::String& text) { postEntry (kind, text); }

    /** The port named in the entries. */
    virtual juce::String getPortText() const = 0;

    /** Of the message being read (during messageRead): false when its address holds
        control characters or bytes that are not UTF-8, which learning must not take
        into the model (each such message is reported). */
    bool isAddressLearnable() const noexcept { return learnable; }
    /** Of the message being read: its size in the datagram. */
    int getMessageSize() const noexcept      { return messageSize; }

private:
    /** Texts of recent messages by their raw bytes, so that a steady stream of the same
        addresses and type tags makes no new strings. An open hash table that grows with
        the texts seen up to maxSlots (a show's whole namespace); once that full, a new
        text takes the place of the one in its home slot. */
    class RecentTexts
    {
    public:
        const juce::String* find (const char* raw) const noexcept;
        void remember (const char* raw, const juce::String& text);

        static constexpr int initialSlots = 64, maxSlots = 1 << 16;

    private:
        struct Slot
        {
            juce::uint32 hash = 0;
            juce::String raw, text;
        };

        static juce::uint32 hashOf (const char* raw) noexcept;
        int findSlot (const char* raw, juce::uint32 hash) const noexcept;
        void grow();

        std::vector<Slot> slots = std::vector<Slot> (initialSlots);
        int used = 0;
    };

    bool repairAddress (juce::String& address);

    juce::Array<juce::var> messageValues;
    juce::uint64 bundleTimeTag = 1;
    int bundleDepth = 0;
    int messageSize = 0;
    bool learnable = true;
    RecentTexts addresses, typeTagTexts;

    JUCE_DECLARE_NON_COPYABLE (OscPacketReader)
};
