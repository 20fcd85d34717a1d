/*
 * Converts units between text and their two parts, and looks up server extensions.
 */
#include "OscQueryTypes.h"

namespace OscQuery
{
    Unit Unit::parse (const std::string& text)
    {
        // Only the first dot splits: "a.b.c" gives "a" and "b.c".
        auto dot = text.find ('.');
        if (dot == std::string::npos)
            return { {}, text };
        return { text.substr (0, dot), text.substr (dot + 1) };
    }

    std::string Unit::toString() const
    {
        if (dataspace.empty())
            return name;
        return dataspace + "." + name;
    }

    bool HostInfo::hasExtension (const std::string& extension) const
    {
        // An extension that is not listed counts as unsupported.
        auto found = extensions.find (extension);
        return found != extensions.end() && found->second;
    }
}
