#include "ProjectDocumentLoader.h"
#include "ProjectFormat.h"

#include <cstring>

namespace ProjectDocumentLoader
{

namespace
{
    Loaded refused (const juce::String& error)
    {
        return { nullptr, error };
    }

    juce::String nameOf (const juce::File& file)
    {
        return "\"" + file.getFullPathName() + "\"";
    }

    juce::String sizeLimitText()
    {
        return juce::String (ProjectFormat::maxDocumentBytes / (1024 * 1024)) + " MiB";
    }

    /** The text of a file's bytes: UTF-16 with its byte-order mark, else UTF-8 (a mark
        passed over; the text ends at a zero byte). False for bytes that are not UTF-8:
        their decoding would read past the end. */
    bool textOf (const juce::MemoryBlock& bytes, juce::String& text)
    {
        const auto* data = static_cast<const juce::uint8*> (bytes.getData());
        auto size = bytes.getSize();

        if (size == 0)
        {
            text = {};
            return true;
        }

        if (size >= 2 && (juce::CharPointer_UTF16::isByteOrderMarkBigEndian (data)
                          || juce::CharPointer_UTF16::isByteOrderMarkLittleEndian (data)))
        {
            text = juce::String::createStringFromData (data, static_cast<int> (size));
            return true;
        }

        const auto* start = reinterpret_cast<const char*> (data);

        if (size >= 3 && juce::CharPointer_UTF8::isByteOrderMark (data))
        {
            start += 3;
            size -= 3;
        }

        size = strnlen (start, size);

        if (! juce::CharPointer_UTF8::isValidString (start, static_cast<int> (size)))
            return false;

        text = juce::String::fromUTF8 (start, static_cast<int> (size));
        return true;
    }

    /** Reads at most the limit plus one byte, so that a stream longer than it says is caught. */
    bool readBounded (juce::InputStream& stream, juce::MemoryBlock& bytes)
    {
        juce::MemoryOutputStream out (bytes, false);
        const auto copied = out.writeFromInputStream (stream, ProjectFormat::maxDocumentBytes + 1);
        return copied <= ProjectFormat::maxDocumentBytes;
    }

    Loaded loadPlain (const juce::File& file)
    {
        if (file.getSize() > ProjectFormat::maxDocumentBytes)
            return refused (nameOf (file) + " is larger than " + sizeLimitText() + ".");

        juce::FileInputStream in (file);

        if (in.failedToOpen())
            return refused (nameOf (file) + " could not be opened: " + in.getStatus().getErrorMessage());

        juce::MemoryBlock bytes;

        if (! readBounded (in, bytes))
            return refused (nameOf (file) + " is larger than " + sizeLimitText() + ".");

        return parseBytes (bytes, nameOf (file));
    }

    Loaded checkExists (const juce::File& file)
    {
        if (! file.existsAsFile())
            return refused (nameOf (file) + " does not exist.");

        return {};
    }
}

//==============================================================================
Loaded loadProjectFile (const juce::File& file)
{
    if (auto missing = checkExists (file); missing.error.isNotEmpty())
        return missing;

    juce::ZipFile archive (file);

    if (archive.getNumEntries() == 0)
        return loadPlain (file);

    const auto* entry = archive.getEntry (ProjectFormat::archivedModelEntry);

    if (entry == nullptr)
        return refused ("The archive " + nameOf (file) + " holds no \"" + ProjectFormat::archivedModelEntry + "\".");

    const auto entryName = "\"" + juce::String (ProjectFormat::archivedModelEntry) + "\" in " + nameOf (file);

    if (entry->uncompressedSize > ProjectFormat::maxDocumentBytes)
        return refused (entryName + " is larger than " + sizeLimitText() + ".");

    std::unique_ptr<juce::InputStream> stream (archive.createStreamForEntry (*entry));

    if (stream == nullptr)
        return refused (entryName + " could not be unpacked.");

    juce::MemoryBlock bytes;

    if (! readBounded (*stream, bytes))
        return refused (entryName + " is larger than " + sizeLimitText() + ".");

    return parseBytes (bytes, entryName);
}

Loaded loadNodeTreeFile (const juce::File& file)
{
    if (auto missing = checkExists (file); missing.error.isNotEmpty())
        return missing;

    return loadPlain (file);
}

Loaded parseBytes (const juce::MemoryBlock& bytes, const juce::String& name)
{
    juce::String text;

    if (! textOf (bytes, text))
        return refused (name + " is not UTF-8 text.");

    return parseDocument (text, name);
}

Loaded parseDocument (const juce::String& text, const juce::String& name)
{
    // The parser reads whole UTF-8 sequences: one cut off at the end would take it past
    // the text.
    const auto* bytes = text.toRawUTF8();

    if (! juce::CharPointer_UTF8::isValidString (bytes, static_cast<int> (std::strlen (bytes))))
        return refused (name + " is not UTF-8 text.");

    if (const auto problem = checkStructure (text); problem.isNotEmpty())
        return refused (name + " " + problem);

    // Parsed from text, so that the parser has no input source to read other files from.
    juce::XmlDocument parser (text);
    auto document = parser.getDocumentElement();

    if (document == nullptr)
    {
        const auto reason = parser.getLastParseError();
        return refused (name + " is not an XML document" + (reason.isNotEmpty() ? " (" + reason + ")." : "."));
    }

    return { std::move (document), {} };
}

//==============================================================================
juce::String checkStructure (const juce::String& text)
{
    int depth = 0;
    int elements = 0;
    auto p = text.getCharPointer();

    const auto skipPast = [&p] (const char* terminator)
    {
        const auto length = static_cast<int> (std::strlen (terminator));

        while (! p.isEmpty())
        {
            if (juce::CharacterFunctions::compareUpTo (p, juce::CharPointer_ASCII (terminator), length) == 0)
            {
                p += length;
                return;
            }

            ++p;
        }
    };

    const auto startsWith = [&p] (const char* prefix)
    {
        return juce::CharacterFunctions::compareUpTo (p, juce::CharPointer_ASCII (prefix),
                                                      static_cast<int> (std::strlen (prefix))) == 0;
    };

    while (! p.isEmpty())
    {
        if (*p != '<')
        {
            ++p;
            continue;
        }

        if (startsWith ("<!--"))            { skipPast ("-->"); continue; }
        if (startsWith ("<![CDATA["))       { skipPast ("]]>"); continue; }
        if (startsWith ("<?"))
        {
            // Only the XML declaration, first in the text; the parser can loop forever on
            // processing instructions between elements.
            if (elements > 0 || ! startsWith ("<?xml "))
                return "holds a processing instruction, which project files never do.";

            skipPast ("?>");
            continue;
        }
        if (startsWith ("<!"))              return "declares a document type, which project files never do.";

        if (startsWith ("</"))
        {
            --depth;
            skipPast (">");
            continue;
        }

        // A start tag: it opens a level unless it closes itself. Quoted attribute values
        // may hold any character.
        ++p;

        if (++elements > ProjectFormat::maxElementCount)
            return "holds more than " + juce::String (ProjectFormat::maxElementCount) + " elements.";

        bool closesItself = false;
        juce::juce_wchar quote = 0;

        while (! p.isEmpty())
        {
            const auto c = *p;
            ++p;

            if (quote != 0)
            {
                if (c == quote)
                    quote = 0;
            }
            else if (c == '"' || c == '\'')
            {
                quote = c;
            }
            else if (c == '>')
            {
                break;
            }
            else if (c == '/' && *p == '>')
            {
                closesItself = true;
                ++p;
                break;
            }
        }

        if (! closesItself && ++depth > ProjectFormat::maxElementDepth)
            return "nests elements deeper than " + juce::String (ProjectFormat::maxElementDepth) + " levels.";
    }

    return {};
}

} // namespace ProjectDocumentLoader
