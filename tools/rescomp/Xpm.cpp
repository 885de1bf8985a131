/*
 * Turns an XPM file into a grid of pixels. The quoted strings are pulled out of the file's C
 * source, then read in order: a header with the sizes, one string for each colour, one for each
 * row. Each check guards the steps after it, and a failure is reported through the entry that
 * named the file.
 */
#include "tools/rescomp/Xpm.h"

#include <cstdio>
#include <fstream>
#include <map>

namespace rescomp {

namespace {

// Takes what lies between the first and last quote of a line, which drops the trailing comma. A
// file that can't be opened gives an empty result, which Load reports.
std::vector<std::string> ReadQuotedLines(const std::string& path)
{
    std::ifstream file(path);
    std::vector<std::string> quoted;
    for (std::string line; std::getline(file, line);) {
        const size_t open = line.find_first_not_of(" \t");
        if (open != std::string::npos && line[open] == '"')
            quoted.push_back(line.substr(open + 1, line.rfind('"') - open - 1));
    }
    return quoted;
}

} // namespace

Xpm Xpm::Load(const Entry& entry, std::string_view key)
{
    const std::string path = entry.Path(key);
    const auto expect = [&](bool holds, const char* message) {
        if (!holds)
            entry.Fail(path + ": " + message);
    };

    const std::vector<std::string> lines = ReadQuotedLines(path);
    expect(!lines.empty(), "no such picture");
    Xpm picture;
    size_t colourCount = 0;
    size_t codeLength = 0;
    // Without a hot spot in the header, hotX and hotY stay 0.
    std::sscanf(lines[0].c_str(), "%d %d %zu %zu %d %d", &picture.width, &picture.height, &colourCount, &codeLength,
                &picture.hotX, &picture.hotY);
    // A 16 by 16 picture with 3 colours needs 1 + 3 + 16 = 20 strings. An unreadable header leaves
    // codeLength at 0 and fails here.
    expect(codeLength > 0 && lines.size() == 1 + colourCount + picture.height, "the first line miscounts the others");

    std::map<std::string, Pixel> colours;
    for (size_t index = 1; index <= colourCount; ++index) {
        const std::string& line = lines[index];
        // The last word is the colour: ". c #FF0000" maps "." to 0xFF0000.
        const std::string colour = line.substr(line.find_last_of(" \t") + 1);
        uint32_t rgb = 0;
        // The length is tested as well because %6x also accepts fewer digits, as in "#FFF".
        const bool isOpaque = colour.size() == 7 && std::sscanf(colour.c_str(), "#%6x", &rgb) == 1;
        expect(isOpaque || colour == "None", "a colour is #RRGGBB or None");
        colours[line.substr(0, codeLength)] = isOpaque ? Pixel(rgb) : std::nullopt;
    }

    for (size_t index = 1 + colourCount; index < lines.size(); ++index) {
        // Keeps every code whole and gives each row exactly `width` pixels, which At relies on.
        expect(lines[index].size() == picture.width * codeLength, "a row has the wrong length");
        for (size_t at = 0; at < lines[index].size(); at += codeLength) {
            const auto colour = colours.find(lines[index].substr(at, codeLength));
            expect(colour != colours.end(), "a row uses a colour that is not listed");
            picture.pixels.push_back(colour->second);
        }
    }
    return picture;
}

} // namespace rescomp
