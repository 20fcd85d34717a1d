#pragma once

#include "OscQueryValue.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace OscQuery
{
    struct OscMessage
    {
        std::string path;
        Value::List arguments;
    };

    /** Reading OSC packets that a server streams, and fitting their arguments to a
        parameter's declared type. */
    namespace OscCodec
    {
        /** The messages of a packet, bundles unpacked. Throws Error for a malformed packet
            or bundles nested deeper than maxBundleDepth. */
        std::vector<OscMessage> decode (const void* data, std::size_t size, int maxBundleDepth = 8);

        /** The arguments as one value of the declared type; nullopt when they do not fit
            (the wrong count or kind of arguments). */
        std::optional<Value> fit (const Value::List& arguments, ValueType type);

        /** The arguments as one value: none gives an impulse, one gives itself, more give a list. */
        Value natural (const Value::List& arguments);
    }
}
