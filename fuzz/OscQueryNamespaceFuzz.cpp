// libFuzzer target for the readers of what an OSCQuery server sends: the namespace
// document, HOST_INFO and WebSocket notifications. Every input must either parse or
// throw OscQuery::Error; anything else (a crash, a sanitizer report, another exception)
// is a finding.
#include "Platform/OscQuery/OscQueryNamespaceParser.h"
#include "Platform/OscQuery/OscQueryOscCodec.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;

    OscQuery::Limits limits;
    limits.maxNodes = 2000;
    const OscQuery::NamespaceParser parser (limits);
    const std::string_view text (reinterpret_cast<const char*> (data) + 1, size - 1);

    try
    {
        switch (data[0] % 5)
        {
            case 0: parser.parseNamespace (text); break;
            case 1: parser.parseNamespace (text, "/a/b"); break;
            case 2: parser.parseHostInfo (text); break;
            case 3: parser.parseNotification (text); break;
            default:
                for (auto& message : OscQuery::OscCodec::decode (text.data(), text.size()))
                    for (auto type : { OscQuery::ValueType::floating, OscQuery::ValueType::vec3f, OscQuery::ValueType::character })
                        (void) OscQuery::OscCodec::fit (message.arguments, type);
                break;
        }
    }
    catch (const OscQuery::Error&)
    {
    }
    return 0;
}
