/*
 * Evaluates formulas on a small sheet and compares each result, written as text, with the expected
 * one. Results that begin with # are error numbers, and quoted ones are texts. The formulas read
 * the fixture's cells A1 to A9 and whatever a test puts into other columns first. Several tests
 * take the same results twice, because a range function meets formulas that are not yet computed
 * the first time and finished values the second.
 */
#include "platform/time/Clock.h"
#include "tests/support/formula/EvaluationTest.h"

namespace {

using FunctionTest = EvaluationTest;

// clang-format off
TEST_F(FunctionTest, Mathematics)
{
    // The results here and below show what column A holds: A1 is empty, A2 the long 7, A3 2.5, A4
    // a time of 3600 seconds, A5 28/2/2001, A6 'abcb', A7 a date with a time, A8 a boolean and A9
    // the failure #23. A long stays a long where it is taken, so the root of 7 is cut to 2, while
    // Sin and Round refuse it with #19. Round takes halves away from zero.
    ExpectResults({
        {"=Abs(-2.5)", "2.5"}, {"=Abs(-A2)", "long 7"}, {"=Abs(A6)", "#19"}, {"=Abs(A9)", "#23"}, {"=Abs(1;2)", "#14"},
        {"=Sin(Pi/6)", "0.5"}, {"=Sin(A1)", "empty"}, {"=Sin(A2)", "#19"}, {"=Cos(Pi)", "-1"}, {"=Tan(Pi/4)", "1"},
        {"=Asin(1)*2", "3.141592654"}, {"=Asin(2)", "#24"}, {"=Acos(1)", "0"}, {"=Acos(-2)", "#24"},
        {"=Atan(1)*4", "3.141592654"}, {"=Exp(1)", "2.718281828"}, {"=Exp(A1)", "#19"}, {"=Log(Exp(2))", "2"},
        {"=Log(0)", "#24"}, {"=SquareRoot(A2)", "long 2"}, {"=SquareRoot(-1)", "#24"},
        {"=Round(1234.5678;2)", "1234.57"}, {"=Round(-2.5;0)", "-3"}, {"=Round(1250;-2)", "1300"},
        {"=Round(0.125;2)", "0.13"}, {"=Round(A2;0)", "#19"}, {"=Round(A9;0)", "#19"}, {"=Round(1)", "#8"},
        {"=And(Random>0;Random<1;Random≠Random)", "true"}});
}

TEST_F(FunctionTest, Statistics)
{
    Enter("B1", "2");
    Enter("B2", "=B1*2");
    Enter("B3", "text");
    Enter("B4", "=1/0");
    // Inside a range, texts and failures are passed over, so the first sum is 2+4+7; given as
    // single cells they fail. Count takes every filled cell, four in B, and B1 again for the
    // second range. Max over A1:B9 is 4 because a long in a range is skipped, yet the long A2
    // given alone counts. Variance divides by the number of values: 1, 2, 4 and 3 lie around 2.5
    // and give 5/4.
    ExpectResults({
        {"=Sum(B1:B9;A2;A1)", "13"}, {"=Sum(B9:B1)", "6"}, {"=Sum(B3)", "#19"}, {"=Sum(B4)", "#23"},
        {"=Sum(A8:A8)", "#19"}, {"=Sum(A7:A7)", "#19"}, {"=Sum(A1:A4)", "3609s"}, {"=Sum(A5;3)", "3/3/2001"},
        {"=Sum(A4:A5)", "#19"}, {"=Sum(A5;A4)", "#19"}, {"=Average(B1:B9)", "3"}, {"=Average(B1:B2;A4)", "2"},
        {"=Average(C1:C9)", "#23"}, {"=Max(A1:B9)", "4"}, {"=Max(A2;1)", "7"}, {"=Max(B3:B9)", "0"},
        {"=Min(-1;0)", "-1"}, {"=Min(A1:A9)", "2.5"}, {"=Min(A5)", "#19"}, {"=Count(B1:C9;B1:B1)", "5"},
        {"=Count(B1)", "#19"}, {"=Variance(1;B1:B9;3)", "1.25"}, {"=Variance(A1)", "0"},
        {"=Standard deviation(2;4;4;4;5;5;7;9)", "2"}});
}

TEST_F(FunctionTest, TotalsGiveTheSameOverFormulasBeforeAndAfterTheyAreComputed)
{
    // Each total is taken twice: the first computes the formulas of its range, the second reads what they hold.
    for (const auto& [cell, formula] : std::initializer_list<std::pair<const char*, const char*>>{
             {"C1", "=2*3"}, {"C2", "=\"word\""}, {"C3", "=1/0"}, {"C4", "=C1-0.5"}, {"D1", "=A4"}, {"D2", "=2"},
             {"E1", "=3"}, {"E2", "=A8"}, {"E3", "=4"}, {"F1", "=A5"}, {"F2", "=1"}, {"G1", "=4"}})
        Place(formula, At(cell));
    // A plain value among the formulas makes the range mixed, so both ways of reading a cell add
    // to one total: 6+5.5+1 is 12.5.
    Put("C5", VReal(1));
    for (int32_t pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        // The evaluated formula sits in H5, as Column()+Row() shows further down, so G1:H9 holds
        // the formula itself and gives the cycle error #28. A time turns the whole total into a
        // time: C1, D1, E1 and G1 make 6+3600+3+4 seconds.
        ExpectResults({{"=Sum(C1:C9)", "12.5"}, {"=Average(C1:C9)", "4.166666667"}, {"=Sum(D1:D2)", "3602s"},
                       {"=Sum(E1:E3)", "#19"}, {"=Sum(F1:F2)", "1/3/2001"}, {"=Sum(G1:H9)", "#28"},
                       {"=Sum(C1:E1;G1)", "3613s"}});
    }
}

TEST_F(FunctionTest, ExtremesAndSpreadsGiveTheSameOverFormulasBeforeAndAfterTheyAreComputed)
{
    // Only reals count: a text, a failure, a boolean, a long and a time that formulas give are passed over, and a
    // range that holds the formula itself is a cycle.
    for (const auto& [cell, formula] : std::initializer_list<std::pair<const char*, const char*>>{
             {"C1", "=2*3"}, {"C2", "=\"word\""}, {"C3", "=1/0"}, {"C4", "=C1-0.5"}, {"C6", "=A8"}, {"C7", "=A2"},
             {"C8", "=A4"}, {"G1", "=4"}})
        Place(formula, At(cell));
    Put("C5", VReal(-1));
    // Numbers whose sum depends on its order, as formulas in D and as values in E: the variance adds them in the
    // order of their rows, to the last bit.
    const char* const spread[] = {"=0.1", "=1/3", "=D1*10000000000000000", "=0.7", "=-D3", "=2/3"};
    // The first round computes each formula in D to fill E with its value. The second places the
    // same formulas again, so that D is not yet computed when the first pass reads it. Rows go
    // upwards because D3 and D5 use cells above them.
    for (const bool asFormulas : {false, true}) {
        for (int32_t row = 1; row <= 6; ++row) {
            const std::string cell = "D" + std::to_string(row);
            Place(spread[row - 1], At(cell.c_str()));
            if (!asFormulas)
                Put(("E" + std::to_string(row)).c_str(), VReal(Number(cell.c_str())));
        }
    }
    for (int32_t pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        // The reals in C are 6, 5.5 and -1: their mean is 3.5 and their variance 30.5/3. Naming C1
        // again counts its 6 twice. With no real at all, Min gives 0 and no error.
        ExpectResults({{"=Max(C1:C9)", "6"}, {"=Min(C1:C9)", "-1"}, {"=Min(C2:C3;C6:C8)", "0"},
                       {"=Variance(C1:C9)", "10.16666667"}, {"=Standard deviation(C1:C9;C1)", "2.965952629"},
                       {"=Max(G1:H9)", "#28"}, {"=Variance(C1;G1:H9)", "#28"}});
        for (const char* function : {"Variance", "Standard deviation", "Max", "Min"}) {
            const std::string name(function);
            Place("=" + name + "(D1:D9)", At("F1"));
            Place("=" + name + "(E1:E9)", At("F2"));
            // An exact comparison is meant here: a tolerance would hide a change in the order of
            // adding.
            EXPECT_EQ(Number("F1"), Number("F2")) << function;
        }
    }
}

TEST_F(FunctionTest, LookupsGiveTheSameOverFormulasBeforeAndAfterTheyAreComputed)
{
    // The first pass computes the formulas that it meets, the second reads what they hold; a failure is passed over,
    // and a range that holds the formula itself is a cycle once the search reaches it.
    for (const auto& [cell, formula] : std::initializer_list<std::pair<const char*, const char*>>{
             {"C1", "=2*3"}, {"C2", "=1/0"}, {"C3", "=C1+4"}, {"C5", "=A8"}, {"C6", "=C3*3"}, {"C7", "=\"pear\""},
             {"G1", "=4"}, {"G3", "=9"}})
        Place(formula, At(cell));
    Put("C4", VReal(20));
    Put("C8", VText("plum"));
    // D holds its own row numbers, so the result of Find tells which row the search stopped at.
    for (int32_t row = 1; row <= 8; ++row)
        Put(("D" + std::to_string(row)).c_str(), VReal(row));
    for (const auto& [cell, key] : std::initializer_list<std::pair<const char*, double>>{
             {"E1", 8}, {"E3", 25}, {"E4", 15}, {"E5", 5}, {"E6", 10}})
        Put(cell, VReal(key));
    Put("E2", VText("pig"));
    for (int32_t pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        // Find stops at the first cell that passes the key, not at the nearest: 8 goes by 6 and
        // the failure and stops at 10 in C3. A boolean ends the search for a number, so 25 stops
        // at C5 before reaching 30, and a number ends the search for a text. In G1:H9 the key 8
        // stops at 9 in G3, before the formula's own cell H5; the key 10 gets that far and gives
        // the cycle.
        ExpectResults({{"=Find(E1;C1:C8;D1:D8)", "3"}, {"=Find(E2;C1:C8;D1:D8)", "1"}, {"=Find(E3;C1:C8;D1:D8)", "5"},
                       {"=Find(E4;C1:C8;D1:D8)", "4"}, {"=Find(E5;C1:C8;D1:D8)", "1"}, {"=Find(E5;C2:C2;D2:D2)", "#24"},
                       {"=Find(E1;G1:H9;D1:E9)", "3"}, {"=Find(E6;G1:H9;D1:E9)", "#28"}});
    }
}

TEST_F(FunctionTest, TextsAndDates)
{
    // Fractions of a position or length are dropped, so 2.9 and 1.9 take one character from the
    // second. Numbers too large for 32 bits must act as the text's end instead of wrapping.
    // AddDate takes days, months, then years: 14 months back from 28/2/2001 is 28/12/1999, and 7
    // years on is 28/12/2006. The 36524 days make exactly a century because 2100 is no leap year.
    ExpectResults({
        {"=String(12)", "'12'"}, {"=String(A6)", "'abcb'"}, {"=String(A1)", "#19"}, {"=String(A1:A2)", "#19"},
        {"=String(A3;3)", "'2.50'"}, {"=String(A3;40)", "'2.5'"}, {"=String(A5;27)", "'February'"},
        {"=String(A3;\"0.000\")", "'2.500'"}, {"=String(A6;\"##-##\")", "'ab-cb'"}, {"=String(1;True)", "#19"},
        {"=SubString(A6;3)", "'cb'"}, {"=SubString(A6;2.9;1.9)", "'b'"}, {"=SubString(A6;5)", "''"},
        {"=SubString(A6;4;10^12)", "'b'"}, {"=SubString(A6;10^12;10^12)", "''"}, {"=SubString(A6;-1;-1)", "''"},
        {"=SubString(A6;A2)", "#19"}, {"=Length(A6)", "4"}, {"=Length(12)", "#19"}, {"=Length(A9)", "#23"},
        {"=AddDate(A5;1)", "1/3/2001"}, {"=AddDate(A5;3;1)", "31/3/2001"}, {"=AddDate(A5;0;-14;A2)", "28/12/2006"},
        {"=AddDate(A7;-1;12)", "28/2/2002+60s"}, {"=AddDate(A5;36524)", "28/2/2101"}, {"=AddDate(A5;A6)", "#19"},
        {"=AddDate(A5;10^9)", "#24"}, {"=AddDate(A5;0;0;10^9)", "#24"}});

    // Date and Hour read the clock, so it is held still to make the result repeatable: 1:02:03 is
    // 3600+120+3 seconds. The reset keeps the fixed time from reaching later tests.
    platform::UseVirtualClock();
    platform::SetTime({.year = 2024, .month = 2, .day = 29, .hour = 1, .minute = 2, .second = 3});
    ExpectResults({{"=Date+Hour", "29/2/2024+3723s"}});
    platform::ResetClock();
}

TEST_F(FunctionTest, TheLengthOfATextInACellIsThatOfTheTextThatReadingItGives)
{
    // Each text beside the same read through If, which hands Length a copy of it.
    const std::u16string_view texts[] = {u"", u"plum", u"caf\u00e9", u"\u03a9\u03bc\u03ad\u03b3\u03b1",
                                         std::u16string_view(u"ab\0cd", 5), std::u16string_view(u"\0x", 2)};
    int32_t row = 1;
    for (const std::u16string_view text : texts) {
        VText value;
        value.FromUTF16(text);
        const std::string cell = "C" + std::to_string(row++);
        Put(cell.c_str(), value);
        const std::string copied = Result("=Length(If(True;" + cell + ";0))");
        EXPECT_EQ(Result("=Length(" + cell + ")"), copied) << cell;
    }
    // Length counts characters, five for the Greek word, and stops at a zero character, so C5
    // gives 2 although five were put in.
    ExpectResults({{"=Length(C2)", "4"}, {"=Length(C4)", "5"}, {"=Length(C5)", "2"}, {"=Length(C1;C2)", "#14"}});
}

TEST_F(FunctionTest, FinanceAgreesWithWorkedValues)
{
    // A rate of 0 needs its own way, because the annuity formula divides by the rate; it gives
    // plainly 10*100. #27 marks a question with no usable answer: a payment of 10 covers just the
    // interest on 100 at 0.1, so the debt never shrinks, and 100 cannot grow into 40 at a positive
    // rate. Many results are rounded because they are not exact.
    ExpectResults({
        {"=Round(PMT(0.06/12;360;200000);2)", "1199.1"}, {"=Round(VA1(0.05;10;1000);2)", "7721.73"},
        {"=Round(VF1(0.05;10;1000);2)", "12577.89"}, {"=VA1(0;10;100)", "1000"}, {"=VF1(0;10;100)", "1000"},
        {"=VF2(0.1;2;100)", "121"}, {"=VA2(0.1;2;121)", "100"}, {"=NPER1(0.1;100;VA1(0.1;2;100))", "2"},
        {"=NPER1(0.1;10;100)", "#27"}, {"=NPER2(0.1;121;100)", "2"}, {"=NPER2(0.5;40;100)", "#27"},
        {"=RATE2(2;121;100)", "0.1"}, {"=Round(RATE1(2;100;VA1(0.1;2;100));4)", "0.0943"}, {"=RATE1(2;50;100)", "#27"},
        {"=PMT(0.1;A2;1)", "#19"}, {"=PMT(1;2)", "#8"}});
}

TEST_F(FunctionTest, InformationAndLookups)
{
    for (int32_t row = 1; row <= 5; ++row)
        Put(("C" + std::to_string(row)).c_str(), VReal(10 * row));
    Put("D3", VText("third"));
    Put("E1", VReal(25));
    Put("E2", VReal(60));
    Put("E3", VReal(40));
    // "C[-5]R[0]" counts from the formula's cell H5 and so reads C5. 4294967299 is 2^32+3 and must
    // not wrap round to A3. Find needs its key in a cell and ranges of equal size; 40 leads it to
    // an empty cell in D, which gives #29. FindCell wants an equal value, so it finds 40 in row 4
    // but not 25.
    ExpectResults({
        {"=Kind(A1)+Kind(A2)+Kind(A3)+Kind(A4)+Kind(A5)+Kind(A6)+Kind(A7)+Kind(A8)+Kind(A9)+Kind(A1:A2)", "'VNNHDSTBEU'"},
        {"=Empty(A1)", "true"}, {"=Empty(\"\")", "false"}, {"=Empty(A9)", "#23"},
        {"=Column()+Row()", "'H5'"}, {"=Column(AB1)+Row(A7:C7)", "'AB7'"}, {"=Column(B1:C1)", "#24"}, {"=Row(1)", "#19"},
        {"=Cell(\"A3\")*2", "5"}, {"=Cell(\"C[-5]R[0]\")", "50"}, {"=Cell(\"A\")", "#21"}, {"=Cell(\"word\")", "#21"},
        {"=Cell(\"A4294967299\")", "#21"}, {"=Sum(Range(\"C2\";\"C1\"))", "30"}, {"=Sum(Range(\"C1\";\"no\"))", "#19"},
        {"=A99999999", "#8"}, {"=$A{1}", "#21"},
        {"=Find(E1;C1:C5;D1:D5)", "'third'"}, {"=Find(E2;C1:C5;D1:D5)", "#24"}, {"=Find(A1;C1:C5;D1:D5)", "#24"},
        {"=Find(E1;C1:C5;D1:D4)", "#24"}, {"=Find(25;C1:C5;D1:D5)", "#19"}, {"=Find(E3;C1:C5;D1:D5)", "#29"},
        {"=Find(E3;C1:C5;D1:D5)+1", "#15"}, {"=Row(FindCell(E3;B1:D9))", "'4'"}, {"=FindCell(E1;B1:D9)", "#24"}});
    EXPECT_EQ(Result("=PlugIn"), std::to_string(area.reference));

    test::PlainArea& other = package.NewArea();
    package.Name(other, "Other");
    // The column comes first: these are C2 and D2 of the other sheet.
    other.sheet->SetCellValue(3, 2, std::make_unique<VReal>(40));
    other.sheet->SetCellValue(4, 2, std::make_unique<VText>("theirs"));
    // The keys E1 and E3 still come from the formula's own sheet; only the ranges lie in Other. 25
    // stops at the 40 in C2 and fetches D2. An area name that nobody bears gives #22.
    ExpectResults({
        {"=Find(E1;Other.C1:C5;Other.D1:D5)", "'theirs'"}, {"=Row(FindCell(E3;Other.A1:D9))", "'2'"},
        {"=Sum(Other.C1:C5)", "40"}, {"=Nowhere.A1", "#22"}});
}
// clang-format on

} // namespace
