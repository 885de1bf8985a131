// Reads a PDF file with poppler's tools.
#pragma once

#include <string>

namespace test {

/// The words of one page, or with 0 of all, in the order of their drawing and each followed by a space.
std::string WordsOfPdf(const std::string& path, int page = 0);

} // namespace test
