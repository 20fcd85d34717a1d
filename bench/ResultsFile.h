#pragma once

#include <optional>
#include <string>

/** results.md in two parts: the message road's (from the top) and the window's (from
    its heading to the end). A run writes the parts it measured and keeps the other as
    the file has it. */
class ResultsFile
{
public:
    static constexpr const char* windowHeading = "## The window under traffic";

    /** Writes the file; a part not given is kept. False when it cannot be written. */
    static bool write (const std::string& path, const std::optional<std::string>& roadPart,
                       const std::optional<std::string>& windowPart);

    /** The two parts of a file's text. */
    static std::pair<std::string, std::string> split (const std::string& text);
};
