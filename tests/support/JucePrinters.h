/*
 * Prints strings, string arrays and vars in gtest messages; the overloads sit in namespace juce
 * because gtest finds PrintTo by argument-dependent lookup.
 */
#pragma once

#include <juce_core/juce_core.h>

#include <ostream>

// Readable gtest failure messages for framework types.
namespace juce
{
    inline void PrintTo (const String& s, std::ostream* os)      { *os << '"' << s << '"'; }
    inline void PrintTo (const StringArray& a, std::ostream* os) { *os << "{ " << a.joinIntoString (", ") << " }"; }
    inline void PrintTo (const var& v, std::ostream* os)         { *os << JSON::toString (v, true); }
}
