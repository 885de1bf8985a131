/*
 * Checks what operators, comparisons and the logic functions give for each kind of value. The
 * fixture's column A supplies one kind per row, and ExpectTable tries an operator on all pairs of
 * the first eight rows. The other tests cover signs, zeros, integer limits, conditions and texts.
 * The text comparison test takes its expected answers from VText::CompareTo, so it checks that
 * cells agree with copies, not a fixed order.
 */
#include "tests/support/formula/EvaluationTest.h"

#include <map>
#include <string_view>
#include <vector>

namespace {

// The tables below rest on these cells: A1 is empty, A2 the long 7, A3 2.5, A4 a time of 3600 s,
// A5 the date 28/2/2001, A6 the text abcb, A7 1/3/2001 with 60 s and A8 true. A change to one of
// them changes the expected results.
class OperatorTest : public EvaluationTest {
protected:
    /// Each key is the rows of the two operands. Every pair that is not listed must be refused.
    void ExpectTable(const std::string& symbol, const std::map<int, const char*>& results)
    {
        for (int left = 1; left <= 8; ++left) {
            for (int right = 1; right <= 8; ++right) {
                // The left row is the tens digit: key 24 is =A2+A4, which gives 7 + 3600 = 3607s.
                // A9 stays out because it gives #23 instead of a value.
                const auto listed = results.find(10 * left + right);
                const std::string formula = "=A" + std::to_string(left) + symbol + "A" + std::to_string(right);
                EXPECT_EQ(Result(formula), listed == results.end() ? "#19" : listed->second) << formula;
            }
        }
    }
};

// clang-format off
TEST_F(OperatorTest, EveryPairOfKindsGivesItsResult)
{
    // A number added to a date counts days, and the order of operands can matter: A7+A3 turns the
    // half day into 43200 s and gives 43260s, while A3+A7 drops it and keeps 60s.
    ExpectTable("+", {
        {11, "empty"}, {12, "long 7"}, {13, "2.5"}, {14, "3600s"}, {15, "28/2/2001"}, {16, "'abcb'"},
        {21, "long 7"}, {22, "long 14"}, {23, "9.5"}, {24, "3607s"}, {25, "7/3/2001"}, {27, "8/3/2001+60s"},
        {31, "2.5"}, {32, "9.5"}, {33, "5"}, {34, "3602s"}, {35, "2/3/2001"}, {37, "3/3/2001+60s"},
        {41, "3600s"}, {42, "3607s"}, {43, "3602s"}, {44, "7200s"}, {45, "28/2/2001+3600s"}, {47, "1/3/2001+3660s"},
        {51, "28/2/2001"}, {52, "7/3/2001"}, {53, "2/3/2001"}, {54, "28/2/2001+3600s"}, {55, "28/4/4002"},
        {57, "29/4/4002+60s"}, {61, "'abcb'"}, {66, "'abcbabcb'"},
        {71, "1/3/2001+60s"}, {72, "8/3/2001+60s"}, {73, "3/3/2001+43260s"}, {74, "1/3/2001+3660s"},
        {75, "29/4/4002+60s"}, {77, "30/4/4002+120s"}});
    // Taking a time from a date borrows from the day before: 28/2/2001 less 3600 s is 27/2/2001
    // with 86400 - 3600 = 82800 s. Here A7-A3 drops the half day, unlike the sum.
    ExpectTable("-", {
        {11, "empty"}, {12, "long -7"}, {13, "-2.5"}, {14, "-3600s"},
        {21, "long 7"}, {22, "long 0"}, {23, "4.5"}, {24, "-3593s"},
        {31, "2.5"}, {32, "-4.5"}, {33, "0"}, {34, "-3598s"},
        {41, "3600s"}, {42, "3593s"}, {43, "3598s"}, {44, "0s"},
        {51, "28/2/2001"}, {52, "21/2/2001"}, {53, "26/2/2001"}, {54, "27/2/2001+82800s"}, {55, "long 0"},
        {57, "31/12/-1+-60s"}, {61, "'abcb'"}, {66, "''"},
        {71, "1/3/2001+60s"}, {72, "22/2/2001+60s"}, {73, "27/2/2001+60s"}, {74, "28/2/2001+82860s"},
        {75, "2/1/0+60s"}, {77, "1/1/0+0s"}});
    // A long on the left makes the result a long: 7*2.5 is cut from 17.5 to 17, while 2.5*7 stays
    // 17.5. Sums don't follow this, as A2+A3 is 9.5.
    ExpectTable("*", {
        {11, "empty"}, {12, "long 0"}, {13, "0"}, {14, "0s"},
        {21, "long 0"}, {22, "long 49"}, {23, "long 17"}, {24, "25200s"},
        {31, "0"}, {32, "17.5"}, {33, "6.25"}, {34, "9000s"}, {41, "0s"}, {42, "25200s"}, {43, "9000s"}});
    // An empty divisor gives zero, not the #23 that a written 0 gives. A time is cut to whole
    // seconds: 3600/7 gives 514s.
    ExpectTable("/", {
        {12, "long 0"}, {13, "0"}, {21, "long 0"}, {22, "long 1"}, {23, "long 2"},
        {31, "0"}, {32, "0.3571428571"}, {33, "1"}, {41, "0s"}, {42, "514s"}, {43, "1440s"}});
    ExpectTable("÷", {
        {12, "long 0"}, {13, "0"}, {21, "long 0"}, {22, "long 1"}, {23, "long 2"}, {31, "0"}, {32, "0"}, {33, "1"}});
    // For numbers this is the remainder of operands first cut to whole numbers: 7\2.5 is 7\2, so
    // 1, and 2.5\7 is 2. For two texts it is the position of the second in the first.
    ExpectTable("\\", {
        {12, "long 0"}, {13, "0"}, {21, "long 0"}, {22, "long 0"}, {23, "long 1"}, {31, "0"}, {32, "2"}, {33, "0"},
        {66, "long 1"}});
    ExpectTable("^", {
        {12, "long 0"}, {13, "0"}, {21, "long 0"}, {22, "long 823543"}, {23, "long 129"},
        {31, "0"}, {32, "610.3515625"}, {33, "9.882117688"}});
    // Apart from the empty cell, which compares as the zero of the other kind, values of different
    // kinds are refused, even a long beside a real. A1 beside A7 is refused too.
    ExpectTable("<", {
        {11, "false"}, {12, "true"}, {13, "true"}, {14, "true"}, {15, "true"}, {16, "true"}, {18, "true"},
        {21, "false"}, {31, "false"}, {41, "false"}, {51, "false"}, {61, "false"}, {71, "false"}, {81, "false"},
        {22, "false"}, {33, "false"}, {44, "false"}, {55, "false"}, {66, "false"}, {77, "false"}, {88, "false"}});
    ExpectTable("&", {{88, "true"}});
    ExpectTable("|", {{88, "true"}});
}

TEST_F(OperatorTest, SignsZerosAndLimits)
{
    // The quotient of these two is 2147483648, one more than an int32_t holds, and dividing them
    // as C++ integers is undefined. The formulas must still give -2147483648, with remainder 0.
    Put("B1", VLong(INT32_MIN));
    Put("B2", VLong(-1));
    // Limits differ by operator: B1+B2 wraps round to 2147483647, while A2^99 stops at that value.
    // Remainders take the sign of the left operand, and 7\0.5 fails because 0.5 is cut to 0.
    // Taking a text away removes its first occurrence only, whatever the case: abcb less B is acb.
    ExpectResults({
        {"=-A2", "long -7"}, {"=+A3", "2.5"}, {"=-A1", "empty"}, {"=-A4", "#19"}, {"=2*-A3", "-5"},
        {"=50%+1", "1.5"}, {"=A2%", "long 0"}, {"=A1%", "#19"}, {"=-2^2", "-4"}, {"=2^-1", "0.5"}, {"=0^0", "1"},
        {"=A1/0", "0"}, {"=1/0", "#23"}, {"=1÷0", "#23"}, {"=7\\0.5", "#23"}, {"=7\\-2", "1"}, {"=(-7)\\2", "-1"},
        {"=(-7)÷2", "-3"}, {"=B1/B2", "long -2147483648"}, {"=B1÷B2", "long -2147483648"}, {"=B1\\B2", "long 0"},
        {"=(-(10^30))\\-1", "0"}, {"=B1+B2", "long 2147483647"}, {"=A2^99", "long 2147483647"},
        {"=A6-\"B\"", "'acb'"}, {"=A6-\"x\"", "'abcb'"}, {"=A6\\\"C\"", "long 3"}, {"=A6\\\"x\"", "long 0"},
        {"=A9+1", "#23"}, {"=A6*A9", "#23"}, {"=A9", "#23"}, {"=A1", "empty"}, {"=A1:B2", "#19"}, {"=A1:B2+1", "#19"}});
}

TEST_F(OperatorTest, ComparisonsAndLogic)
{
    // And is settled by its first False, so the wrong kind and the error after it don't count; Or
    // gives no such pardon, and Or(True;1) is #19. The branch that If doesn't choose must not
    // matter: 1/0 and A9 stand there without spoiling the result.
    ExpectResults({
        {"=1<2", "true"}, {"=1>2", "false"}, {"=2≥2", "true"}, {"=3≤2", "false"}, {"=1≠1", "false"}, {"=A1=0", "true"},
        {"=A1=\"\"", "true"}, {"=A1=False", "true"}, {"=A6=\"ABCB\"", "true"}, {"=True>False", "true"},
        {"=A1:B2=A1:B2", "#19"}, {"=True&False", "false"}, {"=False|True", "true"}, {"=~True", "false"},
        {"=Not(1)", "#19"}, {"=Not(False)", "true"}, {"=And(False;1;A9)", "false"}, {"=And(True;1)", "#19"},
        {"=And(A8;A8)", "true"}, {"=And(A9;A8)", "#23"}, {"=And(True)", "#8"}, {"=Or(True;1)", "#19"},
        {"=Or(False;True;False)", "true"}, {"=If(A8;1;1/0)", "1"}, {"=1+If(1>2;A9;If(A8;A3;0))", "3.5"},
        {"=If(A1;1;2)", "#19"}, {"=If(A9;1;2)", "#23"}});
}

// Texts read from cells one after another, longer and shorter, each with its own characters and nothing of the one
// read before it.
TEST_F(OperatorTest, TextsReadInTurnKeepTheirOwnCharacters)
{
    Put("B1", VText(u"a text of some length, wide: \u00e9t\u00e9"));
    Put("B2", VText("ab"));
    Put("B3", VText(""));
    // B1-B1 leaves an empty text where a long one has just been, so building abab on it shows
    // whether leftovers get into the comparison.
    ExpectResults({
        {"=B1=B1", "true"}, {"=B2+B2", "'abab'"}, {"=B1<B2", "true"}, {"=B2+B3+B2", "'abab'"}, {"=B3=B2", "false"},
        {"=B2+B1", "'aba text of some length, wide: \u00e9t\u00e9'"}, {"=(B2+B2)=(B1-B1+B2+B2)", "true"},
        {"=B3+B3", "''"}, {"=B2=\"AB\"", "true"}});
}
// clang-format on

// A text is compared where its cell keeps it, as the copy that reading it makes compares: as far as its first zero,
// case and accents not counting, a second text that ends in @ asking for a prefix. A text on the stack is compared
// whole.
TEST_F(OperatorTest, TextsInCellsCompareAsTheirCopiesCompare)
{
    // The texts with a zero inside need their length given, as a plain literal would end at the
    // zero.
    const std::u16string_view texts[] = {u"apple",
                                         u"APPLE",
                                         u"apricot",
                                         u"",
                                         u"\u00e9t\u00e9",
                                         u"ETE",
                                         u"\u00c9t\u00e9",
                                         u"e",
                                         u"\u03a9mega",
                                         u"\u03c9",
                                         u"app@",
                                         u"a",
                                         {u"a\0b", 3},
                                         {u"a\0@", 3},
                                         u"@",
                                         u"b@",
                                         u"B",
                                         u"z\u0153"};
    const std::u16string_view literals[] = {u"app@", u"APPLE", u"", u"\u00c9T\u00c9", u"\u03c9"};
    const std::pair<const char*, bool (*)(int32_t)> operators[] = {
        {"=", [](int32_t order) { return order == 0; }}, {"≠", [](int32_t order) { return order != 0; }},
        {"<", [](int32_t order) { return order < 0; }},  {">", [](int32_t order) { return order > 0; }},
        {"≤", [](int32_t order) { return order <= 0; }}, {"≥", [](int32_t order) { return order >= 0; }}};
    std::vector<VText> copies;
    for (size_t index = 0; index < std::size(texts); ++index) {
        const std::string cell = "C" + std::to_string(index + 1);
        Put(cell.c_str(), VText(texts[index]));
        // Without a zero, find gives npos and min falls back to the full size. The text a, zero, @
        // becomes just a, so its @ no longer asks for a prefix.
        copies.emplace_back(texts[index].substr(0, std::min(texts[index].find(u'\0'), texts[index].size())));
    }
    // Checks all six operators on one pair, deriving each answer from the sign of a single
    // CompareTo order.
    const auto expect = [&](const std::string& left, const std::string& right, const VText& first,
                            const VText& second) {
        for (const auto& [symbol, holds] : operators) {
            const std::string formula = "=" + left + symbol + right;
            EXPECT_EQ(Result(formula), holds(first.CompareTo(second)) ? "true" : "false") << formula;
        }
    };
    for (size_t left = 0; left < copies.size(); ++left) {
        const std::string first = "C" + std::to_string(left + 1);
        for (size_t right = 0; right < copies.size(); ++right)
            expect(first, "C" + std::to_string(right + 1), copies[left], copies[right]);
        // Both directions are tried because @ asks for a prefix only in the second text: app@
        // matches apple from the right, not from the left.
        for (const std::u16string_view literal : literals) {
            const VText text(literal);
            const std::string quoted = text.ToUTF8();
            expect(first, "\"" + quoted + "\"", copies[left], text);
            expect("\"" + quoted + "\"", first, text, copies[left]);
        }
        // A text beside anything else is read as before.
        EXPECT_EQ(Result("=" + first + "<A2"), "#19");
        EXPECT_EQ(Result("=A9=" + first), "#23");
    }
}

} // namespace
