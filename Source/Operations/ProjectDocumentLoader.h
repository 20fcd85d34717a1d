#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/** Reads project, namespace and state files into XML element trees, before any model
    object is made and without any lock: the file I/O and parsing of a read.

    A file is refused, with a message naming the file and the cause, when it is missing,
    larger than ProjectFormat::maxDocumentBytes (an archive's "Model.qel" entry is checked
    once unpacked, whatever its header says), declares a document type (no entity of a
    file may expand or pull in other files), holds processing instructions other than the
    leading XML declaration, nests elements deeper than
    ProjectFormat::maxElementDepth, holds more than ProjectFormat::maxElementCount
    elements or an element with more than ProjectFormat::maxAttributesPerElement
    attributes, is not UTF-8 (or UTF-16 with its byte-order mark) or is not well-formed
    XML. Parsing takes time in proportion to the text whatever it holds (pugixml, not the
    framework's parser). */
namespace ProjectDocumentLoader
{
    struct Loaded
    {
        std::unique_ptr<juce::XmlElement> document;   ///< null when the file was refused
        juce::String error;                           ///< why it was refused
    };

    /** A project file: a ZIP archive holding "Model.qel", or plain XML. */
    Loaded loadProjectFile (const juce::File& file);

    /** A namespace or state file: plain XML only. */
    Loaded loadNodeTreeFile (const juce::File& file);

    /** Parses the bytes of a file (UTF-8, or UTF-16 with its byte-order mark) with the
        limits above; name is used in messages. */
    Loaded parseBytes (const juce::MemoryBlock& bytes, const juce::String& name);

    /** Parses document text with the limits above. */
    Loaded parseDocument (const juce::String& text, const juce::String& name);

    /** Why the text must not be parsed (too deep, too many elements, a document type
        declaration), or empty when it may. Scans the text without building anything. */
    juce::String checkStructure (const juce::String& text);
}
