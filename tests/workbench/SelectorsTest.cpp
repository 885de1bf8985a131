#include "tests/support/Paths.h"
#include "tests/support/workbench/WorkbenchTest.h"

#include <regex>

namespace {

/// Every selector of the host's table, as `name = number`, read from the table itself so that one added there and
/// served nowhere fails here.
std::vector<std::pair<std::string, int16_t>> EverySelector()
{
    const std::string table = test::ReadFile(test::SourcePath("wire/Selectors.h"));
    const size_t begin = table.find("enum Selector");
    const std::string body = table.substr(begin, table.find("};", begin) - begin);
    const std::regex entry(R"(\b(k\w+) = (-?\d+))");
    std::vector<std::pair<std::string, int16_t>> selectors;
    for (std::sregex_iterator match(body.begin(), body.end(), entry), end; match != end; ++match)
        selectors.emplace_back((*match)[1], static_cast<int16_t>(std::stoi((*match)[2])));
    return selectors;
}

TEST_F(WorkbenchTest, EverySelectorOfTheHostsTableIsServed)
{
    bench.Start();
    const auto selectors = EverySelector();
    EXPECT_GT(selectors.size(), 80u);
    for (const auto& [name, selector] : selectors)
        EXPECT_TRUE(bench.host.Serves(selector)) << name << " (" << selector << ") is served by nobody";
}

} // namespace
