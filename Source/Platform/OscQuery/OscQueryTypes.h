#pragma once

#include "OscQueryValue.h"

#include <cstddef>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace OscQuery
{
    /** How a remote value may be used: read only (get), write only (set) or both. */
    enum class AccessMode
    {
        get = 1,
        set = 2,
        bi = 3
    };

    /** What the server does with values outside the domain. */
    enum class BoundingMode
    {
        free = 0,
        clip = 1,
        wrap = 2,
        fold = 3,
        low = 4,
        high = 5
    };

    /** The range of a parameter: bounds, each optional, and a list of allowed values. */
    struct Domain
    {
        std::optional<Value> min;
        std::optional<Value> max;
        std::vector<Value> values;

        bool hasBounds() const { return min.has_value() && max.has_value(); }
        bool operator== (const Domain&) const = default;
    };

    /** A unit as "dataspace.unit" text, for example "color.rgba" or "distance.m". */
    struct Unit
    {
        std::string dataspace;
        std::string name;

        static Unit parse (const std::string& text);
        std::string toString() const;
        bool isEmpty() const { return dataspace.empty() && name.empty(); }
        bool is (const char* space, const char* unitName) const { return dataspace == space && name == unitName; }
        bool operator== (const Unit&) const = default;
    };

    enum class OscTransport
    {
        unknown,
        udp,
        tcp
    };

    /** What a server tells about itself in its HOST_INFO answer. */
    struct HostInfo
    {
        std::string name;
        std::string oscIp;
        std::optional<int> oscPort;
        OscTransport oscTransport = OscTransport::unknown;
        std::string wsIp;
        std::optional<int> wsPort;
        std::map<std::string, bool> extensions;

        /** True when the server lists the extension with the value true. */
        bool hasExtension (const std::string& extension) const;
    };

    /** Bounds on what a server may send. */
    struct Limits
    {
        std::size_t maxBodyBytes = 16 * 1024 * 1024;
        std::size_t maxFrameBytes = 1024 * 1024;
        int maxDepth = 64;
        std::size_t maxNodes = 100000;
    };

    /** Any failure of the client: unusable URL, port in use, unreachable or silent server,
        a document that is not an OSCQuery namespace. */
    class Error : public std::runtime_error
    {
    public:
        using std::runtime_error::runtime_error;
    };

    /** Thrown when an empty function is added as a value callback. */
    class InvalidCallbackError : public Error
    {
    public:
        using Error::Error;
    };
}
