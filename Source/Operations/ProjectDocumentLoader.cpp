#include "ProjectDocumentLoader.h"
#include "ProjectFormat.h"

#include <cstring>
#include <vector>

#include <pugixml.hpp>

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

    /** A name as XML allows it (the start and body characters of XML 1.0): the tags and
        attribute names the framework's elements take. */
    bool isXmlName (const char* utf8)
    {
        const auto isStart = [] (juce::juce_wchar c)
        {
            return c == ':' || c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')
                || (c >= 0xc0 && c <= 0xd6) || (c >= 0xd8 && c <= 0xf6) || (c >= 0xf8 && c <= 0x2ff)
                || (c >= 0x370 && c <= 0x37d) || (c >= 0x37f && c <= 0x1fff) || (c >= 0x200c && c <= 0x200d)
                || (c >= 0x2070 && c <= 0x218f) || (c >= 0x2c00 && c <= 0x2fef) || (c >= 0x3001 && c <= 0xd7ff)
                || (c >= 0xf900 && c <= 0xfdcf) || (c >= 0xfdf0 && c <= 0xfffd) || (c >= 0x10000 && c <= 0xeffff);
        };

        const auto isBody = [&isStart] (juce::juce_wchar c)
        {
            return isStart (c) || c == '-' || c == '.' || c == 0xb7 || (c >= '0' && c <= '9')
                || (c >= 0x300 && c <= 0x36f) || (c >= 0x203f && c <= 0x2040);
        };

        juce::CharPointer_UTF8 p (utf8);

        if (p.isEmpty() || ! isStart (p.getAndAdvance()))
            return false;

        while (! p.isEmpty())
            if (! isBody (p.getAndAdvance()))
                return false;

        return true;
    }

    /** The elements and attributes of a parsed document as the framework's element tree,
        built without recursion; text, comments and declarations are left out (no element
        of a project holds text). Null, with the reason, for names the framework's elements
        do not take and for elements with more attributes than ProjectFormat allows (each
        one is looked for among those before it). */
    std::unique_ptr<juce::XmlElement> toElementTree (const pugi::xml_node& top, juce::String& problem)
    {
        const auto badName = [&problem] (const char* what, const char* text)
        {
            problem = "is not an XML document (" + juce::String (what) + " \"" + juce::String::fromUTF8 (text).substring (0, 40)
                    + "\" is not a name).";
        };

        const auto fill = [&] (const pugi::xml_node& from, juce::XmlElement& to)
        {
            int count = 0;

            for (auto attribute = from.first_attribute(); attribute; attribute = attribute.next_attribute())
            {
                if (++count > ProjectFormat::maxAttributesPerElement)
                {
                    problem = "holds an element with more than " + juce::String (ProjectFormat::maxAttributesPerElement)
                            + " attributes.";
                    return false;
                }

                if (! isXmlName (attribute.name()))
                {
                    badName ("the attribute", attribute.name());
                    return false;
                }

                to.setAttribute (juce::Identifier (juce::String::fromUTF8 (attribute.name())),
                                 juce::String::fromUTF8 (attribute.value()));
            }

            return true;
        };

        if (! isXmlName (top.name()))
        {
            badName ("the tag", top.name());
            return nullptr;
        }

        auto document = std::make_unique<juce::XmlElement> (juce::String::fromUTF8 (top.name()));

        if (! fill (top, *document))
            return nullptr;

        struct Pending { pugi::xml_node from; juce::XmlElement* to; };
        std::vector<Pending> pending { { top, document.get() } };

        while (! pending.empty())
        {
            const auto [from, to] = pending.back();
            pending.pop_back();

            for (auto child = from.first_child(); child; child = child.next_sibling())
            {
                if (child.type() != pugi::node_element)
                    continue;

                if (! isXmlName (child.name()))
                {
                    badName ("the tag", child.name());
                    return nullptr;
                }

                auto* made = to->createNewChildElement (juce::String::fromUTF8 (child.name()));

                if (! fill (child, *made))
                    return nullptr;

                if (child.first_child())
                    pending.push_back ({ child, made });
            }
        }

        return document;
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
    const auto size = std::strlen (bytes);

    if (! juce::CharPointer_UTF8::isValidString (bytes, static_cast<int> (size)))
        return refused (name + " is not UTF-8 text.");

    if (const auto problem = checkStructure (text); problem.isNotEmpty())
        return refused (name + " " + problem);

    // pugixml parses in one pass without recursion, in time that grows with the text, and
    // it reads the character references that the framework's writer puts for control
    // characters ("&#1;"), which a strict XML parser refuses. The framework's own parser
    // never sees the text: it loops forever on some malformed documents.
    pugi::xml_document parsed;
    const auto result = parsed.load_buffer (bytes, size, pugi::parse_escapes, pugi::encoding_utf8);

    if (! result)
        return refused (name + " is not an XML document (" + juce::String (result.description())
                        + " at byte " + juce::String (static_cast<juce::int64> (result.offset)) + ").");

    const auto top = parsed.document_element();

    if (top.empty())
        return refused (name + " is not an XML document (it holds no element).");

    juce::String problem;
    auto document = toElementTree (top, problem);

    if (document == nullptr)
        return refused (name + " " + problem);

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
