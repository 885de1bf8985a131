/*
 * Checks how formulas are read from typed text, SYLK and the byte form of an earlier product, and
 * how they are written back. The fixture's helpers expose the stages: CodesOf gives the tokens,
 * PostfixOf the program built from them, GroupingOf that program with parentheses. Many tests read
 * the written text again and compare, so the one spelling a formula is given must lead back to the
 * same formula. The others cover names, priorities, refusals and limits of size.
 */
#include "model/HostLanguage.h"
#include "platform/fibers/Fiber.h"
#include "tests/support/formula/FormulaCellTest.h"

#include <random>

namespace {

class ParserTest : public FormulaCellTest {
protected:
    /// The codes of the tokens after the start.
    std::vector<int> CodesOf(std::string_view text)
    {
        // A refused text has no block, so the list stays empty and a caller's at(0) throws instead
        // of comparing a wrong code.
        std::vector<int> codes;
        const auto formula = Parse(text);
        if (formula->GetBlock())
            ForEachToken(formula->GetBlock().GetTokens() + 1, [&](TBToken token, auto*) { codes.push_back(token); });
        return codes;
    }

    std::vector<int> PostfixOf(std::string_view text)
    {
        const auto formula = Parse(text);
        const FormulaBlock& block = formula->GetBlock();
        return block ? std::vector<int>(block.GetPostfix(), block.GetPostfix() + block.GetPostfixWordCount())
                     : std::vector<int>();
    }

    /// The program of a formula of whole numbers and operators, with its grouping in parentheses.
    std::string GroupingOf(std::string_view text)
    {
        const auto formula = Parse(text);
        if (!formula->GetBlock())
            return "refused";
        const uint16_t* tokens = formula->GetBlock().GetTokens();
        std::vector<std::string> stack;
        // A word of zero or more is the index of an operand's token, with its number stored right
        // after the code. A negative word says how many operands to take, and the next word is the
        // index of the operator. For =1-2-3 the stack goes 1, then 1 and 2, then (1-2), then (1-2)
        // and 3, then ((1-2)-3).
        for (const int16_t* word = formula->GetBlock().GetPostfix(); *word != kPostfixEnd; ++word) {
            if (*word >= 0) {
                stack.push_back(std::to_string(int(LoadOperand<double>(tokens + *word + 1))));
                continue;
            }
            const bool isBinary = *word == CountMarkerFor(2);
            // The symbols stand in the order of the token codes from kTokenEqual on, so a new code
            // among them must be added at its place here. The last + and - are the signs, and % is
            // written in front like them. The right operand was pushed last, so it is on top.
            std::string right = "=#><GL+-|^*/D\\&%~+-"[tokens[*++word] - kTokenEqual] + stack.back();
            if (isBinary)
                stack.pop_back();
            stack.back() = "(" + (isBinary ? stack.back() : "") + right + ")";
        }
        return stack.back();
    }

    // The formula stands in C3, column 3 and row 3, which the relative references in the tests
    // depend on: R[-2]C[-2] is A1.
    std::string FromSylk(const char* text, int32_t columnOffset = 0, int32_t rowOffset = 0)
    {
        tbCellFormula formula;
        return formula.SetFormulaFromSylk(sheet, VText(text), 3, 3, columnOffset, rowOffset) ? TextOf(formula)
                                                                                             : "refused";
    }

    std::string ToSylk(std::string_view text)
    {
        VText sylk;
        Parse(text)->DecodeToSylk(sylk, sheet, 3, 3);
        return sylk.ToUTF8();
    }

    /// The items are given without their length byte.
    std::string FromNuma(std::string items, bool swapped = false)
    {
        // The size is taken before the insertion, so the byte counts the items without itself.
        items.insert(items.begin(), char(items.size()));
        tbCellFormula formula;
        formula.SetFormulaFromNuma(sheet, {reinterpret_cast<const uint8_t*>(items.data()), items.size()}, swapped, 3,
                                   3);
        // The result of reading is not looked at: a refused formula shows as an empty text, which
        // the tests expect for unreadable items.
        return TextOf(formula);
    }
};

using Case = std::pair<std::string, std::string>;

TEST_F(ParserTest, TextComesBackInItsOneSpellingAndSurvivesAnotherEntry)
{
    const Case cases[] = {
        {"=  a1+  2", "=A1+2"},
        {"=AB1 + $b$2 ", "=AB1+$B$2"},
        {"1+2", "=1+2"},
        {":=A$1", ":=A$1"},
        {"=A1<>B1", "=A1≠B1"},
        {"=(A1≥1)&(A1≤2)|~true", "=(A1>=1)&(A1<=2)|~True"},
        {"=7÷2\\3%", "=7÷2\\3%"},
        {"='a'+'say \"hi\"'", "=\"a\"+'say \"hi\"'"},
        {"=1,234.5", "=1234.5"},
        {"=100000000000000000000", "=100000000000000000000"},
        {"=0.00000001", "=0.00000001"},
        {"=1E20+1e+20+1.5E3-2,000e-3", "=100000000000000000000+100000000000000000000+1500-2"},
        {"=1E-5*A1", "=0.00001*A1"},
        {"=sum (a1:$B2;pi)", "=Sum(A1:$B2;Pi)"},
        {"=STANDARD DEVIATION(A1:A9)", "=Standard deviation(A1:A9)"},
        {"=R[-1]C[+1]", "=C[1]R[-1]"},
        {"=Sum($A{1}:C[1]{n})", "=Sum($A{1}:C[1]{N})"},
        {"=!3/7/2025!+?14:05?", "=!03/07/2025!+†14:05:00†"},
        {"=!!", "=!00/00/00!"},
        {"=Other.a1+Sum(Other.A1:B2)+Other.Total ", "=Other.A1+Sum(Other.A1:B2)+Other.Total"},
        {"=<>rate<>My Total", "=<>rate≠MyTotal"},
        {"=If(A1;;)", "=If(A1;;)"},
        {"=_x+__y+©m", "=_x+__y+©m"},
    };
    for (const auto& [typed, expected] : cases) {
        // Reading the expected spelling must give the same stored bytes as the typed text, so
        // writing and reading again changes nothing more. A spelling may drop spaces, as in
        // MyTotal, or exponents: 2,000e-3 comes back as 2.
        EXPECT_EQ(TextOf(*Parse(typed)), expected);
        EXPECT_EQ(Parse(expected)->GetBlock().ToStoredBytes(false), Parse(typed)->GetBlock().ToStoredBytes(false))
            << typed;
    }
}

TEST_F(ParserTest, RandomTextsSurviveAnotherEntry)
{
    // These definitions let rate, Net and Total resolve, while Later stays a name that nothing
    // defines.
    data.variables.Set("rate", 1.5);
    data.language.Methods().Define("Net", [](auto) { return workbench::Value(1.0); });
    sheet.SetCellName(1, 1, VText("Total"));
    const char* pieces[] = {
        "A1",    "$B$2",  "C[1]R[-1]", "A{1}",  "$B{N}", "A1:B2",      "Other.A1",   "Other.Name", "1",    "2.5",
        "0.001", "1E5",   "2.5e-3",    "\"t\"", "'q\"'", "!1/2/2003!", "?10:11:12?", "+",          "-",    "*",
        "/",     "÷",     "\\",        "^",     "&",     "|",          "%",          "~",          "=",    "<",
        ">=",    "<>",    "(",         ")",     ";",     "Sum(",       "If(",        "Pi",         "rate", "Net(",
        "Total", "Later", " ",         "VA1(",  "VA1",   "<>sh",       "_ref",       "__r",        "©m",   "Column()",
    };
    // The seed is fixed and the generator's numbers are used directly, without a distribution, so
    // a failing text comes up again on each run and platform.
    std::mt19937 random(3);
    for (int i = 0; i < 20000; ++i) {
        std::string text = "=";
        for (int count = 1 + random() % 8; count > 0; --count)
            text += pieces[random() % std::size(pieces)];
        const auto first = Parse(text);
        // Many random texts are not formulas at all; only accepted ones have a program to compare.
        if (first->GetLastError() != 0)
            continue;
        const std::string decoded = TextOf(*first);
        const auto second = Parse(decoded);
        ASSERT_EQ(second->GetBlock().ToStoredBytes(false), first->GetBlock().ToStoredBytes(false))
            << text << " reads back as " << decoded;
    }
}

TEST_F(ParserTest, EveryFunctionIsFoundByItsName)
{
    // The last check needs the wider sheet: VA is column 22*26 + 1 = 573, which 256 columns would
    // not reach.
    sheet.SetCellColCount(2048, true);
    for (int token = kFunctionIf; token <= kFunctionPMT; ++token) {
        const std::string name = VText(GetFunctionName(TBToken(token))).ToUTF8();
        // True, False and Pi have tokens of their own and are written without parentheses. The
        // others get three arguments because If accepts no other number.
        const int constant = token == kFunctionTrue    ? kTokenTrue
                             : token == kFunctionFalse ? kTokenFalse
                             : token == kFunctionPi    ? kTokenPi
                                                       : 0;
        EXPECT_EQ(CodesOf("=" + name + (constant ? "" : "(1;2;3)")).at(0), constant ? constant : token) << name;
    }
    EXPECT_EQ(CodesOf("=VA1"), std::vector<int>{kTokenCellRef});
}

TEST_F(ParserTest, WordsResolveAgainstTheSheetAndTheHost)
{
    data.language.Methods().Define("Net Price", [](auto) { return workbench::Value(); });
    data.variables.Set("rate", 1.5);
    data.database.Execute("CREATE TABLE People (Name TEXT, Age INTEGER)");
    sheet.SetCellName(1, 1, VText("Count"));

    // The parenthesis decides between the cell named Count and the function. Two cases guard
    // against 32-bit overflow: row 4294967297 and the column of MWLQKWW1 are both 2^32 + 1, which
    // would wrap to 1 and read as A1.
    const std::pair<const char*, int> cases[] = {
        {"=net price(1)", kTokenMethod},
        {"=rate", kTokenGlobal},
        {"=rate + 1", kTokenGlobal},
        {"=Count", kTokenCellName},
        {"=Count(A1)", kFunctionCount},
        {"=Later", kTokenCellName},
        {"=a_b", kTokenUnresolvedName},
        {"=Z9999999", kTokenUnresolvedName},
        {"=A4294967297", kTokenUnresolvedName},
        {"=MWLQKWW1", kTokenCellName},
        {"=_x", kTokenRefusedName},
        {"=[People]Age +1", kTokenTableField},
        {"=«[People]Age»", kTokenTableField},
    };
    for (const auto& [text, token] : cases)
        EXPECT_EQ(CodesOf(text).at(0), token) << text;
    // Names typed in small letters come back as they were defined.
    EXPECT_EQ(TextOf(*Parse("=net price([people]age;capitals('a'))")), "=Net Price([People]Age;Capitals(\"a\"))");
}

TEST_F(ParserTest, OperatorsGroupByPriority)
{
    // A leading minus waits for the power, so -2^2 is -(2^2), but after an operator it binds
    // first: 1*-2^2 squares -2. Powers group from the left, making 2^3^2 64 and not 512, and &
    // binds tighter than <.
    const Case cases[] = {
        {"=1+2*3", "(1+(2*3))"},     {"=1-2-3", "((1-2)-3)"},     {"=2^3^2", "((2^3)^2)"},
        {"=-2^2", "(-(2^2))"},       {"=1*-2^2", "(1*((-2)^2))"}, {"=2^-1", "(2^(-1))"},
        {"=9*2^-2", "(9*(2^(-2)))"}, {"=1*--2", "(1*(-(-2)))"},   {"=50%+1", "((%50)+1)"},
        {"=~1=2", "((~1)=2)"},       {"=~~1", "(~(~1))"},         {"=1<2&3<4", "((1<(2&3))<4)"},
        {"=1<-2", "(1<(-2))"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(GroupingOf(text), expected) << text;
}

TEST_F(ParserTest, CallsRunTheirLastArgumentFirstAndIfJumps)
{
    // The 3, 2 and 1 stand at tokens 15, 9 and 3, as a number takes five words and a semicolon
    // one. The marker for n arguments is -(n+1), so -4 calls the function at token 1 with three.
    EXPECT_EQ(PostfixOf("=Sum(1;2;3)"), (std::vector{15, 9, 3, -4, 1, -1000}));
    // The distances count from their own words: 4 leads to the operand 1 at token 5, and the 2
    // after -2000 leads over it to the end. Only one of the two values is thus pushed.
    EXPECT_EQ(PostfixOf("=If(True;1;2)"), (std::vector{3, -2, 1, 4, 11, -2000, 2, 5, -1000}));
    EXPECT_EQ(PostfixOf("=Date()"), (std::vector{-1, 1, -1000}));
}

TEST_F(ParserTest, ARefusedFormulaKeepsItsTextAndItsKind)
{
    // Builds And with the given number of arguments. With 999 its marker would be -1000, the word
    // that ends a program, and with 1999 it would be -2000, the jump; both must be refused
    // although 1000 is accepted.
    const auto call = [](int arguments) {
        std::string text = "=And(True";
        while (--arguments > 0)
            text += ";True";
        return text + ")";
    };
    const std::pair<std::string, int> cases[] = {
        {"=1 2", 1},
        {"=Pi()", 1},
        {"=2E", 1},
        {"=2E+1E", 1},
        {"=2EUR", 1},
        {"=$", 2},
        {"=*2", 4},
        {"=%", 4},
        {"=-", 5},
        {"=", 8},
        {"=()", 8},
        {"=Sum(1;)", 8},
        {"=If(1;2)", 8},
        {"=2~3", 9},
        {"=(1", 13},
        {"=1)", 13},
        {"=1;2", 13},
        {"=If(1;2;3;4)", 14},
        {call(999), 14},
        {call(1999), 14},
        {call(1000), 0},
        {"=1+", 15},
        {"=.5", 17},
        {"=1.", 17},
        {"=1.5.5", 17},
        {"=1.E5", 17},
        {"=1E400", 17},
        {"=<> +1", 17},
        {"=© +1", 17},
        {"=\"a", 17},
        {"=?x?", 17},
        {"=A{2}", 17},
        {"=C[1", 17},
        {"=A1:", 17},
        {"=Other.", 17},
        {"=[No]Field", 17},
        {call(2100), 17},
        {"='" + std::string(70000, 'x') + "'", 17},
        {"=" + std::string(4000, '('), 13},
    };
    for (const auto& [text, kind] : cases) {
        const auto formula = Parse(text);
        EXPECT_EQ(formula->GetLastError(), kind) << text.substr(0, 20);
        // Even a refused formula must give back exactly what was typed, so that it can be
        // corrected.
        EXPECT_EQ(TextOf(*formula), text);
    }
    Place("=1 2", {1, 1});
    EXPECT_EQ(Shown("A1"), "Error: Operator expected");
}

TEST_F(ParserTest, ADeepFormulaNeedsNoDeepStack)
{
    // 64 KB shared by 2040 open parentheses leaves about 32 bytes for each, and by 4080 signs
    // about 16, so a parser that called itself for each level would overrun the stack.
    constexpr size_t kShortStack = 64 * 1024;
    const std::string deepest[] = {"=" + std::string(2040, '(') + "1" + std::string(2040, ')'),
                                   "=" + std::string(4080, '-') + "1"};
    for (const std::string& text : deepest) {
        std::unique_ptr<tbCellFormula> formula;
        // Only the parsing runs on the short stack; Resume comes back with the formula set, and
        // the checks use the normal one.
        platform::Fiber([&] { formula = Parse(text); }, kShortStack).Resume();
        EXPECT_EQ(formula->GetLastError(), 0);
        EXPECT_EQ(TextOf(*formula), text);
    }
}

TEST_F(ParserTest, CellNamesCannotLookLikeCells)
{
    sheet.SetCellColCount(256, true);
    VText name = "My Total";
    EXPECT_TRUE(tbCellFormula::CheckCellNameSyntax(name, sheet));
    EXPECT_EQ(name.ToUTF8(), "MyTotal");
    // AB1 passes here because only the spelling is judged; whether it is a cell of the sheet is
    // the concern of CheckNewCellName.
    for (const auto& [text, accepted] :
         {std::pair{u"AB1", true}, {u"Été£", true}, {u"A1B", false}, {u"a_b", false}, {u"a×b", false}})
        EXPECT_EQ(tbCellFormula::CheckCellNameSyntax(name = text, sheet), accepted) << name.ToUTF8();
}

// A formula reads a word that is the reference of one of the sheet's cells as that cell, so such a word can't be a new
// name: named so, a cell was never read by the formulas that named it.
TEST_F(ParserTest, ANewNameThatIsACellOfTheSheetIsRefused)
{
    // The cases sit at the edges: IV is column 256 and IW 257, BZT is 2*676 + 26*26 + 20 = 2048
    // and BZU 2049. A row of 65536 is one past the sheet, and the long run of Z must not wrap
    // round to a real column.
    const struct {
        int32_t columns;
        const char16_t* text;
        bool accepted;
    } cases[] = {
        {256, u"AB1", false},       {256, u"iv65535", false},       {256, u"IW1", true},
        {256, u"AB1C", true},       {256, u"Total", true},          {2048, u"abc1", false},
        {2048, u"BZT65535", false}, {2048, u"BZU1", true},          {2048, u"ABC65536", true},
        {2048, u"Total2024", true}, {2048, u"ZZZZZZZZZZZZ1", true},
    };
    sheet.SetCellRowCount(65535, true);
    for (const auto& [columns, text, accepted] : cases) {
        sheet.SetCellColCount(columns, true);
        VText name = text;
        EXPECT_EQ(tbCellFormula::CheckNewCellName(name, sheet), accepted) << name.ToUTF8() << " beside " << columns;
    }
    sheet.SetCellColCount(2048, true);
    std::unique_ptr<tbCellFormula> formula = Parse("=abc1");
    EXPECT_EQ(TextOf(*formula), "=ABC1");
}

TEST_F(ParserTest, SylkIsReadAndWritten)
{
    // Each pair is checked both ways from C3, so each SYLK text must be exactly the one written,
    // down to the plus sign in R[+1]C.
    const Case both[] = {
        {"=R[-2]C[-2]+R1C1+R[+1]C", "=A1+$A$1+C4"},
        {"=SUM(1,2.5,RC1:R[+2]C)", "=Sum(1;2.5;$A3:C5)"},
        {"=R[-1]C+1", "=C2+1"},
        {"=R1C-1", "=C$1-1"},
        {"=IF(NOW()>1,LN(2),COUNTA(RC))", "=If(Date>1;Log(2);Count(C3))"},
        {"=PI()*2", "=Pi*2"},
    };
    for (const auto& [sylk, native] : both) {
        EXPECT_EQ(FromSylk(sylk.c_str()), native);
        EXPECT_EQ(ToSylk(native), sylk);
    }
    // Written before functions without arguments had their parentheses.
    EXPECT_EQ(FromSylk("NOW>1"), "=Date>1");
    // Without brackets the signs don't make the reference relative: this is row 1, column 2.
    EXPECT_EQ(FromSylk("R+1C+2"), "=$B$1");
    // The offsets move even an absolute reference: one column right and two rows down from A1 is
    // B3.
    EXPECT_EQ(FromSylk("$A$1", 1, 2), "=$B$3");
    EXPECT_EQ(FromSylk("SUM(1;2)"), "refused");

    // Only the native side follows these separators: there 1.000,5 is 1000.5, while SYLK keeps its
    // point for decimals and its comma between arguments.
    gDecimalSeparator = u',';
    gThousandsSeparator = u'.';
    EXPECT_EQ(ToSylk("=1.000,5"), "=1000.5");
    EXPECT_EQ(FromSylk("SUM(1.5,2)"), "=Sum(1,5;2)");
    // Exponents, whichever the separators.
    EXPECT_EQ(FromSylk("1.5E+3*R1C1"), "=1500*$A$1");
    EXPECT_EQ(TextOf(*Parse("=1.000,5e-1")), "=100,05");
}

TEST_F(ParserTest, TheEarlierProductsFormulasKeepTheirGrouping)
{
    using namespace std::string_literals;
    const std::string refA = "\xFF\xFE\xFF\xFE", refB = "\xFF\xFE\xFF\xFF";
    // The s suffix matters: without it the literal would end at its zero byte. It is needed
    // wherever items contain zeros.
    const std::string a = "c" + refA, b = "c" + refB, c = "c\xFF\xFE\x80\x00"s;
    // Operators come after their operands, so the order alone carries the grouping, and
    // parentheses must be added when writing: a, b, + and then c, * is (A1+B1)*C1. They are kept
    // even where reading from the left would do, as in (A1/B1)/C1.
    const Case cases[] = {
        {a + b + c + "*+", "=A1+B1*C1"},
        {a + b + "+" + c + "*", "=(A1+B1)*C1"},
        {a + b + "/" + c + "/", "=(A1/B1)/C1"},
        {a + b + c + "--", "=A1-(B1-C1)"},
        {a + b + c + "\\*", "=A1*(B1\\C1)"},
        {a + "\xD0" + b + "^", "=(-A1)^B1"},
        {a + b + "\xD0^", "=A1^-B1"},
        {a + b + "+%", "=(A1+B1)%"},
        {a + b + "\xAD\xC2", "=Not(A1≠B1)"},
        {"c\0\1\0\0"s + "!xi", "=$A$2"},
        {"S" + refA + refA, "=Sum(A1)"},
        {"\xB5\2" + refA + refB + refB + refB, "=Min(A1:B1;B1)"},
        {a + "L" + refA + refB + refB + refA, "=Find(A1;A1:B1;B1:A1)"},
        {a + "B\1" + "\xB9#", "=If(A1;True;Pi)"},
        {"n\x40\0\xA0\0\0\0\0\0\0\0"s, "=2.5"},
        {"d\0\0\0\0\0\1\x51\x80"s, "=!01/02/1904!"},
        {"t\0\0\0\0\0\1\x51\x81"s, "=†00:00:01†"},
        {"s\3a\"b", "='a\"b'"},
        {"C\2\xC6x", "=<>x"},
        {"C\6Two_A1", "=Two.A1"},
        {a + b + "\xA9\3Old\2", "=Old(A1;B1)"},
        {a + "\1" + b, "=A1"},
        // Unreadable: an operand is missing, or bytes are, or too many operands wait.
        {a + "+", ""},
        {"c\xFF", ""},
        {"s\x09"
         "ab",
         ""},
        {std::string(66, '\xB9'), ""},
    };
    for (const auto& [items, expected] : cases)
        EXPECT_EQ(FromNuma(items), expected);
    // The same reference as $A$2 above, with the bytes of each pair exchanged, must read alike
    // when swapped is set.
    EXPECT_EQ(FromNuma("c\1\0\0\0"s, true), "=$A$2");

    // FromNuma always writes a fitting length, so this case calls the reader directly: the length
    // promises nine bytes and one follows.
    const uint8_t shorterThanItsLength[] = {9, 0xB9};
    EXPECT_FALSE(tbCellFormula().SetFormulaFromNuma(sheet, shorterThanItsLength, false, 1, 1));
}

} // namespace
