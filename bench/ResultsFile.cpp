/*
 * Rewrites a results file so that a part the run did not measure survives. write reads the old
 * text, split cuts it at the window heading, and the given parts replace the old ones before both
 * are written back.
 */
#include "ResultsFile.h"

#include <fstream>
#include <sstream>

std::pair<std::string, std::string> ResultsFile::split (const std::string& text)
{
    const auto at = text.find (std::string ("\n") + windowHeading);

    // At the very start the heading has no line break before it, so the search above cannot find
    // it there.
    if (text.rfind (windowHeading, 0) == 0)
        return { {}, text };

    if (at == std::string::npos)
        return { text, {} };

    // The line break stays with the first part, so the two parts joined give the text back
    // unchanged.
    return { text.substr (0, at + 1), text.substr (at + 1) };
}

bool ResultsFile::write (const std::string& path, const std::optional<std::string>& roadPart,
                         const std::optional<std::string>& windowPart)
{
    // A file that cannot be read counts as empty, leaving two empty parts.
    std::stringstream old;
    old << std::ifstream (path).rdbuf();
    auto [road, window] = split (old.str());

    if (roadPart.has_value())   road = *roadPart;
    if (windowPart.has_value()) window = *windowPart;

    // Together with the next step this leaves a blank line before the heading: a part ending in
    // text gains two line breaks, one ending in a single break gains one.
    if (! road.empty() && ! window.empty() && road.back() != '\n')
        road += "\n";

    if (! road.empty() && ! window.empty() && road.size() >= 2 && road.substr (road.size() - 2) != "\n\n")
        road += "\n";

    std::ofstream file (path);
    file << road << window;
    return static_cast<bool> (file);
}
