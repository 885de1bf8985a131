/*
 * Has pdftotext write the words to a .txt file beside the PDF, then reads them back with single
 * spaces.
 */
#include "tests/support/platform/Pdf.h"

#include <fstream>
#include <gtest/gtest.h>

std::string test::WordsOfPdf(const std::string& path, int page)
{
    // Page 3 gives "-f 3 -l 3"; 0 sets no limits.
    const std::string pages = page > 0 ? "-f " + std::to_string(page) + " -l " + std::to_string(page) : "";
    EXPECT_EQ(std::system(("pdftotext -raw " + pages + " '" + path + "' '" + path + ".txt'").c_str()), 0);
    std::ifstream text(path + ".txt");
    std::string words;
    for (std::string word; text >> word;)
        words += word + " ";
    return words;
}
