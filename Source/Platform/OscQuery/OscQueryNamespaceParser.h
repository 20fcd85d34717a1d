#pragma once

#include "OscQueryTypes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OscQuery
{
    /** What a namespace document says of one parameter. */
    struct ParameterDescription
    {
        ValueType type = ValueType::none;
        std::string typeTag;
        Value value;
        Domain domain;
        BoundingMode boundingMode = BoundingMode::free;
        Unit unit;
        bool repetitionFilter = false;
        bool muted = false;
    };

    /** What a namespace document says of one node and the nodes below it. */
    struct NodeDescription
    {
        std::string name;
        std::string fullPath;
        std::optional<AccessMode> accessMode;
        std::string description;
        std::optional<ParameterDescription> parameter;
        std::vector<NodeDescription> children;
    };

    struct ParsedNamespace
    {
        NodeDescription root;
        std::size_t nodeCount = 0;
        std::vector<std::string> warnings;
    };

    struct ParsedHostInfo
    {
        HostInfo hostInfo;
        std::vector<std::string> warnings;
    };

    /** A text frame a server pushes over the WebSocket. */
    struct Notification
    {
        enum class Kind
        {
            unknown,
            pathAdded,
            pathRemoved,
            pathRenamed,
            pathChanged,
            attributesChanged
        };

        Kind kind = Kind::unknown;
        std::string command;
        std::string path;
        std::string newPath;
        std::optional<ParsedNamespace> node;
    };

    /** Reads the JSON documents of an OSCQuery server. Every entry point either returns a
        checked result or throws Error with a readable reason; attributes of the wrong type
        are dropped with a warning and leave their defaults. */
    class NamespaceParser
    {
    public:
        explicit NamespaceParser (Limits limits = {});

        /** A namespace document describing the node at path (the root for "/"). A
            FULL_PATH that disagrees with where a node sits is reported and ignored. */
        ParsedNamespace parseNamespace (std::string_view json, const std::string& path = "/") const;

        ParsedHostInfo parseHostInfo (std::string_view json) const;

        Notification parseNotification (std::string_view text) const;

        /** The text frame of a client command such as LISTEN or IGNORE. */
        static std::string makeCommand (const std::string& command, const std::string& path);

        /** The value type that an OSC type tag string stands for; none for an empty tag. */
        static ValueType typeFromTag (const std::string& typeTag);

        /** Whether a path is "/" or a sequence of "/"-separated valid node names. */
        static bool isValidPath (const std::string& path);
        static bool isValidNodeName (std::string_view name);

    private:
        Limits limits;
    };
}
