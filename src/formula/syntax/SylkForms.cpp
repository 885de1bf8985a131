/*
 * Turns formulas into SYLK's function forms and turns such forms back into native operators and
 * constants. Both directions build a FormulaShape over the token stream and walk its nodes from
 * the root. The writer first marks the powers that need POWER, then sends its own text to the
 * output and other tokens through the decoder, so both must reach the same string. The reader asks
 * what each node becomes, fills a token buffer, adding parentheses where the grouping would
 * change, and has a FormulaDecoder print it. An invalid shape is decoded unchanged when writing
 * and refused when reading.
 */
#include "formula/syntax/SylkForms.h"

#include "core/strings/VString.h"
#include "core/values/VDate.h"
#include "formula/syntax/FormulaShape.h"
#include "formula/syntax/SyntaxTree.h"
#include "formula/tokens/TokenData.h"
#include "formula/tokens/WordBuffer.h"

#include <cmath>
#include <cstring>

namespace {

// The writer and the reader share this bound, so a DATE call that the writer makes also passes the
// reader's check of the year.
constexpr int16_t kFirstSerialYear = 1900;
constexpr int16_t kLastFourDigitYear = 9999;
constexpr int32_t kSecondsPerHour = 3600;
constexpr int32_t kSecondsPerMinute = 60;

using Kind = ShapeNode::Kind;

/// Functions that other programs know with the opposite sign, and the same arguments.
struct NegatedFunction {
    TBToken function;
    std::u16string_view name;
};
// The names stay in small letters: for this product's own files the reader compares them as they
// stand, and for other files it folds them with Capitals. IsOwnSylkFormWord searches the same
// table, so a new entry takes effect in writing, reading and word lookup at once.
constexpr NegatedFunction kNegatedFunctions[] = {
    {kFunctionPMT, u"pmt"},
    {kFunctionVA1, u"pv"},
    {kFunctionVF1, u"fv"},
};
// A call of one of these functions with another number of arguments is left as it is in both
// directions.
constexpr size_t kNegatedArguments = 3;

/// The fields of a date constant that other programs read the same way, or none.
std::optional<DateBlock> PortableDate(int64_t secondsSinceYear0)
{
    // Zero is turned away before any conversion. Like a year outside 1900 to 9999, it makes
    // WriteValue fall back to the decoder's own notation.
    if (secondsSinceYear0 == 0)
        return std::nullopt;
    VDate date;
    date.FromSecondsSinceYear0(secondsSinceYear0);
    DateBlock fields{};
    date.ToDate(fields);
    if (fields.year < kFirstSerialYear || fields.year > kLastFourDigitYear)
        return std::nullopt;
    return fields;
}

bool IsTimeOfDay(int32_t seconds)
{
    // The upper bound is exclusive, so a whole day isn't written as TIME, just as the reader takes
    // hours below 24 alone.
    return seconds >= 0 && seconds < kSecondsPerDay;
}

// Writing

class SylkFormWriter {
public:
    SylkFormWriter(FormulaDecoder& decoder, VString& out, const FormulaShape& shape)
        : fDecoder(decoder)
        , fOut(out)
        , fShape(shape)
        , fAsPower(shape.GetNodeCount(), false)
    {
        // All marks must be set before Write runs, and these come first because WritesAsFunction
        // reads them in the loop below.
        MarkPowers(shape.GetRoot());
        // An operand that goes into a function's argument starts after "(" or ",", where a sign of its own in front
        // of it would take a power that follows it.
        for (bool marked = true; marked;) {
            // A power that gets marked becomes a function itself, and its operands then start
            // after "(" or "," too, so one pass can make work for the next. The loop ends because
            // it goes on just when a pass marked a power that wasn't marked before.
            marked = false;
            for (size_t node = 0; node < shape.GetNodeCount(); ++node) {
                const ShapeNode& op = shape[static_cast<int32_t>(node)];
                if (op.kind == Kind::kOperator && WritesAsFunction(static_cast<int32_t>(node))) {
                    marked |= MarkPowersBeforeSign(op.left);
                    marked |= MarkPowersBeforeSign(op.right);
                }
            }
        }
    }

    // Writes one node and, through WriteCall or WriteAsIs, its parts. A node without a form of its
    // own falls through to WriteAsIs, which calls back here for each part, so forms nested at any
    // depth are found.
    void Write(int32_t node)
    {
        const ShapeNode& shape = fShape[node];
        if (shape.kind == Kind::kValue)
            return WriteValue(shape);
        if (shape.kind == Kind::kCall && shape.token == kFunctionSubString && shape.arguments.size() == 3)
            return WriteCall(u"MID", shape.arguments[0], shape.arguments[1], shape.arguments[2]);
        if (shape.kind == Kind::kCall && shape.arguments.size() == kNegatedArguments) {
            for (const NegatedFunction& negated : kNegatedFunctions) {
                if (negated.function == shape.token) {
                    // The parentheses keep the sign with the call whatever stands around it, and
                    // give the reader the group that it recognizes as the function as a whole.
                    fOut.AppendUTF16(u"(-");
                    WriteCall(negated.name, shape.arguments[0], shape.arguments[1], shape.arguments[2]);
                    return fOut.AppendUTF16(u")");
                }
            }
        }
        if (shape.kind != Kind::kOperator)
            return WriteAsIs(node);
        switch (shape.token) {
        case kTokenAnd: return WriteCall(kSylkAndWord, shape.left, shape.right);
        case kTokenOr: return WriteCall(kSylkOrWord, shape.left, shape.right);
        case kTokenNot: return WriteCall(kSylkNotWord, shape.right);
        case kTokenIntegerDivide: return WriteCall(u"QUOTIENT", shape.left, shape.right);
        // MOD works on absolute whole parts and SIGN puts the sign of the left operand back: -7\3
        // gives SIGN(-7)*MOD(7,3), which is -1*1 = -1. The left operand is therefore written
        // twice, and RemainderForm demands that the two copies are alike.
        case kTokenRemainder:
            fOut.AppendUTF16(u"SIGN(");
            Write(shape.left);
            fOut.AppendUTF16(u")*MOD(ABS(TRUNC(");
            Write(shape.left);
            fOut.AppendUTF16(u")),ABS(TRUNC(");
            Write(shape.right);
            return fOut.AppendUTF16(u")))");
        case kTokenPower:
            if (fAsPower[static_cast<size_t>(node)])
                return WriteCall(u"POWER", shape.left, shape.right);
            break;
        case kTokenPlus:
            if (JoinsTexts(node))
                return WriteCall(u"CONCATENATE", shape.left, shape.right);
            break;
        default: break;
        }
        WriteAsIs(node);
    }

private:
    /// The powers that another program would group otherwise.
    void MarkPowers(int32_t node)
    {
        // Absent parts are -1, so the recursion can be called on left and right without a test.
        if (node < 0)
            return;
        const ShapeNode& shape = fShape[node];
        if (shape.kind == Kind::kOperator) {
            // A power as the left operand keeps its grouping as a function: 2^3^2 is (2^3)^2 = 64
            // here and becomes POWER(2,3)^2, where grouping from the right would give 2^9 = 512.
            if (shape.token == kTokenPower && shape.left >= 0 && IsPower(shape.left))
                fAsPower[static_cast<size_t>(shape.left)] = true;
            // "-2^2*3" here negates the product; elsewhere the sign binds to 2 alone.
            if (fShape.IsSign(node) && (shape.token == kTokenPlus || shape.token == kTokenMinus)) {
                // Follows the first operands down from the sign's operand. In "-2^2*3" the spine
                // is the product, then the power, which is marked, then the value 2, which ends
                // it; the result is -POWER(2,2)*3, so -12 and not 12.
                for (int32_t spine = shape.right;
                     spine >= 0 && fShape[spine].kind == Kind::kOperator && fShape[spine].left >= 0;
                     spine = fShape[spine].left) {
                    if (fShape[spine].token == kTokenPower)
                        fAsPower[static_cast<size_t>(spine)] = true;
                }
            }
        }
        MarkPowers(shape.left);
        MarkPowers(shape.right);
        for (const int32_t argument : shape.arguments)
            MarkPowers(argument);
    }

    /// A plus with a text on either side joins texts: a number and a text don't add.
    bool JoinsTexts(int32_t node) const
    {
        // The test goes by string constants in the formula, not by what a cell holds. A missing
        // left operand means a sign, which joins nothing.
        const ShapeNode& shape = fShape[node];
        if (shape.kind != Kind::kOperator || shape.token != kTokenPlus || shape.left < 0)
            return false;
        const auto isText = [&](int32_t part) {
            return fShape[part].kind == Kind::kValue && fShape[part].token == kTokenString;
        };
        // Following the left operand carries a join to the pluses after it: in a+"b"+c the outer
        // plus has no text beside it, but its left operand joins, so it becomes
        // CONCATENATE(CONCATENATE(a,"b"),c).
        return isText(shape.left) || isText(shape.right) || JoinsTexts(shape.left);
    }

    // Must name the same operators that Write turns into calls. One that is missing here would
    // have its operands placed after "(" or "," without the check for a leading sign.
    bool WritesAsFunction(int32_t node) const
    {
        if (JoinsTexts(node))
            return true;
        switch (fShape[node].token) {
        case kTokenAnd:
        case kTokenOr:
        case kTokenNot:
        case kTokenIntegerDivide:
        case kTokenRemainder: return true;
        case kTokenPower: return fAsPower[static_cast<size_t>(node)];
        default: return false;
        }
    }

    /// Marks the powers on the way down to the first operand when that is a sign of its own; true when it marked any.
    bool MarkPowersBeforeSign(int32_t node)
    {
        // The powers are collected first and marked later, because whether they matter is known
        // only at the bottom of the spine. For a right operand -2^2 whose sign binds to 2 alone,
        // the way leads from the power to the sign, and the operand is written POWER(-2,2) instead
        // of a text that reads as -(2^2).
        std::vector<int32_t> powers;
        for (; node >= 0 && fShape[node].kind == Kind::kOperator && fShape[node].left >= 0; node = fShape[node].left) {
            if (IsPower(node) && !fAsPower[static_cast<size_t>(node)])
                powers.push_back(node);
        }
        // Powers that are marked already aren't collected, so a repeated visit answers false and
        // lets the constructor's loop end.
        if (node < 0 || !fShape.IsSign(node) || powers.empty()
            || (fShape[node].token != kTokenPositiveSign && fShape[node].token != kTokenNegativeSign))
            return false;
        for (const int32_t power : powers)
            fAsPower[static_cast<size_t>(power)] = true;
        return true;
    }

    bool IsPower(int32_t node) const
    {
        return fShape[node].kind == Kind::kOperator && fShape[node].token == kTokenPower;
    }

    void WriteValue(const ShapeNode& shape)
    {
        // The operand of a constant follows its token word, hence token + 1. A date or time that
        // doesn't qualify leaves the branches without returning and reaches the decoder at the
        // end.
        const uint16_t* token = fShape.GetTokenWords(shape.at).data();
        if (shape.token == kTokenDate) {
            if (const std::optional<DateBlock> date = PortableDate(LoadOperand<int64_t>(token + 1)))
                return WriteNumbers(u"DATE(", date->year, date->month, date->day);
        } else if (shape.token == kTokenHour) {
            // 45296 seconds give 45296/3600 = 12, 45296/60 % 60 = 34 and 45296 % 60 = 56, so
            // TIME(12,34,56).
            if (const int32_t seconds = LoadOperand<int32_t>(token + 1); IsTimeOfDay(seconds))
                return WriteNumbers(u"TIME(", seconds / kSecondsPerHour, seconds / kSecondsPerMinute % 60,
                                    seconds % kSecondsPerMinute);
        }
        fDecoder.DecodeOne(token);
    }

    // The function text must bring its own "(", unlike that of WriteCall.
    void WriteNumbers(std::u16string_view function, int32_t a, int32_t b, int32_t c)
    {
        fOut.AppendUTF16(function);
        fOut.AppendLong(a);
        fOut += u',';
        fOut.AppendLong(b);
        fOut += u',';
        fOut.AppendLong(c);
        fOut += u')';
    }

    // A negative second or third node is left out together with its comma, so the same method
    // serves one, two and three arguments. The first must exist.
    void WriteCall(std::u16string_view function, int32_t first, int32_t second = -1, int32_t third = -1)
    {
        fOut.AppendUTF16(function);
        fOut += u'(';
        Write(first);
        for (const int32_t next : {second, third}) {
            if (next >= 0) {
                fOut += u',';
                Write(next);
            }
        }
        fOut += u')';
    }

    /// The node's own tokens as they are, its parts each in their own form.
    void WriteAsIs(int32_t node)
    {
        // Index runs over the tokens of the node: those before a part are decoded as they are, the
        // part is handed to Write, and index jumps to its end. For a*b that gives a, then "*",
        // then b. This needs the parts in the order in which they stand in the text; otherwise
        // tokens would be skipped.
        const ShapeNode& shape = fShape[node];
        size_t index = shape.first;
        const auto writePart = [&](int32_t part) {
            if (part < 0)
                return;
            for (; index < fShape[part].first; ++index)
                fDecoder.DecodeOne(fShape.GetTokenWords(index).data());
            Write(part);
            index = fShape[part].end;
        };
        writePart(shape.left);
        writePart(shape.right);
        for (const int32_t argument : shape.arguments)
            writePart(argument);
        // What follows the last part, such as a closing parenthesis. A node without parts is
        // written here completely.
        for (; index < shape.end; ++index)
            fDecoder.DecodeOne(fShape.GetTokenWords(index).data());
    }

    FormulaDecoder& fDecoder;
    VString& fOut;
    const FormulaShape& fShape;
    // One flag for each node, by node number: true for a power to be written as POWER(a,b).
    std::vector<bool> fAsPower;
};

// Reading

std::u16string Capitals(std::u16string_view name)
{
    std::u16string capitals(name);
    // Folds a to z alone; every other character stays as it is.
    for (char16_t& character : capitals)
        character = character >= u'a' && character <= u'z' ? static_cast<char16_t>(character - u'a' + u'A') : character;
    return capitals;
}

bool IsNamed(std::u16string_view name, std::u16string_view capitals)
{
    // Folds the first name but not the second, which must come in capitals already. The sizes are
    // compared first because std::equal reads as many characters from the second range as the
    // first one has.
    return name.size() == capitals.size()
           && std::equal(name.begin(), name.end(), capitals.begin(), [](char16_t a, char16_t b) {
                  return (a >= u'a' && a <= u'z' ? static_cast<char16_t>(a - u'a' + u'A') : a) == b;
              });
}

/// What a node of the read shape turns into.
struct Form {
    // At most one of the operator, date, time and function is set. With none of them the node
    // keeps its own tokens, which is how Emit tells that nothing changes.
    TBToken op = kTokenEnd; ///< The operator that it becomes, or kTokenEnd.
    int32_t left = -1;
    int32_t right = -1;
    std::optional<int64_t> date; ///< Or the constant that it becomes.
    // Optional because 0 can't serve as "none": TIME(0,0,0) is midnight, a constant of 0 seconds.
    std::optional<int32_t> time;
    TBToken function = kTokenEnd; ///< Or the function that the call calls,
    int32_t call = -1;            ///< that call when it isn't the node itself,
    bool negated = false;         ///< and whether it is negated.

    // A left operand of -1 makes the form a prefix, which Emit hands to EmitPrefix.
    static Form Operator(TBToken op, int32_t left, int32_t right)
    {
        Form form;
        form.op = op;
        form.left = left;
        form.right = right;
        return form;
    }
};

// Rebuilds the token stream from the shape. FormOf decides what a node becomes, and BindingOf
// judges operands by that result, so that parentheses suit the new operators and not the calls
// that were read.
class SylkFormReader {
public:
    SylkFormReader(const FormulaShape& shape, bool ownFile)
        : fShape(shape)
        , fOwnFile(ownFile)
    {
    }

    /// False when the result doesn't fit, or when nothing had to change.
    bool Read(TokenBuffer& out)
    {
        // The tree covers neither the first token nor the end, so both are put separately. The
        // flags for fit and change aren't reset, so a reader serves for one call.
        fOut = &out;
        Put(fShape.GetTokenWords(0));
        Emit(fShape.GetRoot());
        Put(std::span<const uint16_t>(&kEnd, 1));
        return fFits && fChanged;
    }

private:
    // A static 16-bit word, so that Read can make a span over it.
    static constexpr uint16_t kEnd = kTokenEnd;

    // Has no side effects and is asked again for the same node by Emit, BindingOf and
    // SpineHasPower, which must all get the same answer.
    Form FormOf(int32_t node) const
    {
        const ShapeNode& shape = fShape[node];
        if (shape.kind == Kind::kCall && shape.hasArgumentList)
            return CallForm(node);
        // "(-PMT(...))" is the function here, whole.
        if (shape.kind == Kind::kGroup && fShape.IsSign(shape.right)) {
            const ShapeNode& sign = fShape[shape.right];
            if (sign.token == kTokenMinus || sign.token == kTokenNegativeSign) {
                // The sign in the text cancels the one that the function's form needs:
                // (-PMT(r,n,v)) becomes the native function alone, without the parentheses, while
                // a bare PMT(r,n,v) becomes a minus and the function.
                Form form = CallForm(sign.right);
                if (form.negated) {
                    form.call = sign.right;
                    form.negated = false;
                    return form;
                }
            }
        }
        // The test for a left operand is part of the rule: RemainderForm looks up both nodes
        // without checking them.
        if (shape.kind == Kind::kOperator && shape.token == kTokenMultiply && shape.left >= 0)
            return RemainderForm(shape.left, shape.right);
        return {};
    }

    Form CallForm(int32_t node) const
    {
        const ShapeNode& shape = fShape[node];
        const std::u16string_view name = fShape.GetName(node);
        const auto& arguments = shape.arguments;
        if (arguments.size() == 2) {
            // Other programs join numbers too; this product writes it only where a text is joined.
            if (fOwnFile && IsNamed(name, u"CONCATENATE"))
                return Form::Operator(kTokenPlus, arguments[0], arguments[1]);
            if (IsNamed(name, u"QUOTIENT"))
                return Form::Operator(kTokenIntegerDivide, arguments[0], arguments[1]);
            if (IsNamed(name, u"POWER"))
                return Form::Operator(kTokenPower, arguments[0], arguments[1]);
            // Compared exactly, not through IsNamed: in the product's own file "and" is the
            // operator, while "AND" remains a call of the function.
            if (fOwnFile && name == kSylkAndWord)
                return Form::Operator(kTokenAnd, arguments[0], arguments[1]);
            if (fOwnFile && name == kSylkOrWord)
                return Form::Operator(kTokenOr, arguments[0], arguments[1]);
        }
        if (arguments.size() == 1 && fOwnFile && name == kSylkNotWord)
            return Form::Operator(kTokenNot, -1, arguments[0]);
        if (arguments.size() == kNegatedArguments) {
            for (const NegatedFunction& negated : kNegatedFunctions) {
                // In the product's own file the small-letter name alone counts, so PMT in capitals
                // stays a plain call there; in other files any mix of letters matches.
                if (fOwnFile ? name == negated.name : IsNamed(name, Capitals(negated.name))) {
                    Form form;
                    form.function = negated.function;
                    form.negated = true;
                    return form;
                }
            }
        }
        if (arguments.size() == 3 && IsNamed(name, u"MID")) {
            Form form;
            form.function = kFunctionSubString;
            return form;
        }
        // DATE and TIME turn into constants just when all three arguments are whole number
        // constants from 0 to 9999; DATE(A1,1,1) stays a call. The limit also keeps the casts to
        // int16_t below within range.
        if (arguments.size() == 3) {
            int32_t numbers[3];
            for (size_t i = 0; i < 3; ++i) {
                const std::optional<double> number = WholeNumber(arguments[i]);
                if (!number || *number > 9999)
                    return {};
                numbers[i] = static_cast<int32_t>(*number);
            }
            if (IsNamed(name, u"DATE") || shape.token == kFunctionDate) {
                // DateBlock takes day, month, year, the reverse of the order in DATE. A year
                // before 1900 or a date that IsValid rejects leaves the call in place.
                VDate date(DateBlock{static_cast<int16_t>(numbers[2]), static_cast<int16_t>(numbers[1]),
                                     static_cast<int16_t>(numbers[0])});
                if (numbers[0] >= kFirstSerialYear && date.IsValid())
                    return {.date = date.GetSecondsSinceYear0(), .time = std::nullopt};
            } else if (IsNamed(name, u"TIME") && numbers[0] < 24 && numbers[1] < 60 && numbers[2] < 60) {
                // The reverse of WriteValue: TIME(12,34,56) gives 43200 + 2040 + 56 = 45296.
                // TIME(24,0,0) fails the test above and stays a call.
                return {.date = std::nullopt,
                        .time = numbers[0] * kSecondsPerHour + numbers[1] * kSecondsPerMinute + numbers[2]};
            }
        }
        return {};
    }

    /// SIGN(a)*MOD(ABS(TRUNC(a)),ABS(TRUNC(b))) is a\b.
    Form RemainderForm(int32_t sign, int32_t mod) const
    {
        // Answers the single argument of a call, or -1 when the node is something else. A token
        // other than kTokenEnd is compared by token and the name is then ignored, as for Abs
        // below.
        const auto onlyArgument = [&](int32_t node, std::u16string_view function, TBToken token) {
            const ShapeNode& shape = fShape[node];
            const bool matches =
                shape.kind == Kind::kCall && shape.hasArgumentList && shape.arguments.size() == 1
                && (token != kTokenEnd ? shape.token == token : IsNamed(fShape.GetName(node), function));
            return matches ? shape.arguments[0] : -1;
        };
        const auto truncatedAbs = [&](int32_t node) {
            const int32_t abs = onlyArgument(node, u"", kFunctionAbs);
            return abs < 0 ? -1 : onlyArgument(abs, u"TRUNC", kTokenEnd);
        };
        const int32_t left = onlyArgument(sign, u"SIGN", kTokenEnd);
        const ShapeNode& call = fShape[mod];
        if (left < 0 || call.kind != Kind::kCall || !call.hasArgumentList || call.arguments.size() != 2
            || !IsNamed(fShape.GetName(mod), u"MOD"))
            return {};
        const int32_t again = truncatedAbs(call.arguments[0]);
        const int32_t right = truncatedAbs(call.arguments[1]);
        // If SIGN and MOD work on different expressions, the product isn't a remainder and must
        // stay a product.
        if (again < 0 || right < 0 || !fShape.AreAlike(left, again))
            return {};
        return Form::Operator(kTokenRemainder, left, right);
    }

    std::optional<double> WholeNumber(int32_t node) const
    {
        const ShapeNode& shape = fShape[node];
        if (shape.kind != Kind::kValue || shape.token != kTokenNumber)
            return std::nullopt;
        const double number = LoadOperand<double>(fShape.GetTokenWords(shape.at).data() + 1);
        // Fractions and negative values answer nothing, so they can't become a field of a date or
        // time.
        return number >= 0 && number == std::floor(number) ? std::optional(number) : std::nullopt;
    }

    /// How a node holds together once written: its priority, and whether it is a sign and tight.
    struct Binding {
        // A higher priority binds tighter. A tight node can't be split by an operator beside it.
        int16_t priority;
        bool isSign;
        bool isTight;
    };

    Binding BindingOf(int32_t node) const
    {
        constexpr int16_t kTight = 7;
        const ShapeNode& shape = fShape[node];
        // A call is tight in the text that was read, but POWER(a,b) turns into a^b, which isn't;
        // so the form comes before the node's own kind. A date or time form has no operator and
        // counts as the tight constant that it becomes.
        if (const Form form = FormOf(node); form.op != kTokenEnd)
            return form.op == kTokenNot ? Binding{PriorityOf(kTokenNot), false, true}
                                        : Binding{PriorityOf(form.op), false, false};
        else if (form.negated)
            return {PriorityOf(kTokenNegativeSign), true, true};
        if (shape.kind != Kind::kOperator || shape.token == kTokenPercent)
            return {kTight, false, true};
        if (fShape.IsPrefix(node)) {
            // A prefix's operand is put in parentheses where it would come apart.
            if (!fShape.IsSign(node))
                return {PriorityOf(kTokenNot), false, true};
            // A sign of its own stays where it is, after an operator: its operand comes in parentheses if need be.
            const bool ownSign = shape.token == kTokenPositiveSign || shape.token == kTokenNegativeSign;
            const bool tight = ownSign || BindingOf(shape.right).isTight;
            return {tight ? PriorityOf(kTokenNegativeSign) : PriorityOf(shape.token), true, tight};
        }
        return {PriorityOf(shape.token), false, false};
    }

    void Emit(int32_t node)
    {
        const ShapeNode& shape = fShape[node];
        if (const Form form = FormOf(node);
            form.op != kTokenEnd || form.date || form.time || form.function != kTokenEnd) {
            // Set for every form found; without it Read answers false and the caller's formula
            // stays as it was.
            fChanged = true;
            if (form.negated)
                PutWord(kTokenMinus);
            // The function comes before the operator because its form leaves op and the operands
            // empty. With a group form the call inside is emitted, which drops the parentheses and
            // the sign around it.
            if (form.function != kTokenEnd)
                return EmitCall(form.call >= 0 ? form.call : node, form.function);
            if (form.date)
                return PutConstant(kTokenDate, *form.date);
            if (form.time)
                return PutConstant(kTokenHour, *form.time);
            if (form.left < 0)
                return EmitPrefix(form.op, form.right);
            return EmitOperator(form.op, form.left, form.right);
        }
        switch (shape.kind) {
        case Kind::kValue: return PutToken(shape.at);
        case Kind::kGroup:
            PutToken(shape.at);
            Emit(shape.right);
            return PutToken(shape.end - 1);
        case Kind::kCall: return EmitCall(node, kTokenEnd);
        case Kind::kOperator:
            if (shape.token == kTokenPercent) {
                // A form can make the operand loose: POWER(a,b)% has to become (a^b)%.
                EmitInParenthesesIf(!BindingOf(shape.left).isTight, shape.left);
                return PutToken(shape.at);
            }
            if (shape.left < 0)
                return EmitPrefix(shape.token, shape.right, shape.at);
            return EmitOperator(shape.token, shape.left, shape.right, shape.at);
        }
    }

    /// The callee, or another function, then its arguments with the punctuation between them.
    void EmitCall(int32_t node, TBToken function)
    {
        const ShapeNode& shape = fShape[node];
        // Just the name is replaced; the parentheses and separators that follow are copied from
        // the source tokens.
        function != kTokenEnd ? PutWord(function) : PutToken(shape.at);
        size_t index = shape.at + 1;
        for (const int32_t argument : shape.arguments) {
            for (; index < fShape[argument].first; ++index)
                PutToken(index);
            Emit(argument);
            index = fShape[argument].end;
        }
        for (; index < shape.end; ++index)
            PutToken(index);
    }

    void EmitOperator(TBToken op, int32_t left, int32_t right, std::optional<size_t> at = std::nullopt)
    {
        // NeedsParentheses looks at the last token put out, so it must be asked before anything of
        // the left operand is emitted. For the right operand it uses the operator itself.
        EmitInParenthesesIf(NeedsParentheses(left, op, true), left);
        at ? PutToken(*at) : PutWord(op);
        EmitInParenthesesIf(NeedsParentheses(right, op, false), right);
    }

    void EmitPrefix(TBToken op, int32_t operand, std::optional<size_t> at = std::nullopt)
    {
        // Must be worked out before the sign is put, because Put changes the last token that
        // decides it.
        const bool loose = (op == kTokenPlus || op == kTokenMinus) && !MakesSignUnary(fLast);
        at ? PutToken(*at) : PutWord(op);
        const Binding binding = BindingOf(operand);
        // A loose sign takes everything that binds tighter than "+"; any other prefix a tight operand only. A sign
        // after it stays loose after "~", and binds tight after a sign.
        const bool isSign =
            op == kTokenPlus || op == kTokenMinus || op == kTokenPositiveSign || op == kTokenNegativeSign;
        // For not(and(a,b)) the operand a&b isn't tight, so the result is ~(a&b). Before
        // POWER(2,2) a loose minus gives -2^2, still -(2^2), but a minus that binds tight gives
        // -(2^2), because it would otherwise take the 2 alone.
        bool parentheses = !binding.isTight;
        if (binding.isSign)
            parentheses = MakesSignUnary(op) && TightSignChanges(operand, binding);
        else if (loose)
            parentheses = binding.priority <= PriorityOf(kTokenMinus);
        else if (isSign)
            parentheses = !binding.isTight && SpineHasPower(operand);
        EmitInParenthesesIf(parentheses, operand);
    }

    /// Whether a sign that binds to its first operand alone computes otherwise than the sign over all of its
    /// operand: "-2*3" is the same either way, "-2^2" is not.
    bool TightSignChanges(int32_t sign, const Binding& binding) const
    {
        return !binding.isTight && fShape[sign].kind == Kind::kOperator && SpineHasPower(fShape[sign].right);
    }

    /// Whether a power takes the node's first operand: the sign before that operand would then come inside it.
    bool SpineHasPower(int32_t node) const
    {
        while (node >= 0) {
            // Forms count as what they become, so POWER(2,2)*3 is found to have a power on its
            // spine. A form without a left operand sets node to -1 and ends the search.
            if (const Form form = FormOf(node); form.op != kTokenEnd) {
                if (form.op == kTokenPower)
                    return true;
                node = form.left;
                continue;
            }
            const ShapeNode& shape = fShape[node];
            if (shape.kind != Kind::kOperator || shape.left < 0)
                return false;
            if (shape.token == kTokenPower)
                return true;
            node = shape.left;
        }
        return false;
    }

    /// Whether an operand must stand in parentheses to stay the operand of `op` once the text is read again.
    bool NeedsParentheses(int32_t operand, TBToken op, bool isLeft) const
    {
        // 2^POWER(3,2) has equal priorities on the right and becomes 2^(3^2) = 512; without
        // parentheses it would read as (2^3)^2 = 64. On the left an equal priority needs none.
        const Binding binding = BindingOf(operand);
        const int16_t priority = PriorityOf(op);
        // Nothing takes a tight operand apart; a prefix on the right takes no left operand.
        if (!binding.isSign)
            return !binding.isTight && (isLeft ? binding.priority < priority : binding.priority <= priority);
        // After these a sign binds to what follows it alone; elsewhere it takes all that binds tighter than "+", and
        // so a power as a whole.
        const bool becomesTight = MakesSignUnary(isLeft ? fLast : op);
        if (becomesTight)
            return TightSignChanges(operand, binding);
        // A loose sign before a power would take the whole of it: POWER(-2,2) has to become (-2)^2
        // = 4, since -2^2 is -4.
        if (isLeft)
            return binding.isTight ? op == kTokenPower : priority > PriorityOf(kTokenMinus);
        return priority > PriorityOf(kTokenMinus);
    }

    void EmitInParenthesesIf(bool parentheses, int32_t node)
    {
        // The open parenthesis becomes the last token, so a sign right after it is judged by its
        // new place and not by the operator before it.
        if (parentheses)
            PutWord(kTokenOpen);
        Emit(node);
        if (parentheses)
            PutWord(kTokenClose);
    }

    void PutToken(size_t index) { Put(fShape.GetTokenWords(index)); }

    void PutWord(TBToken token)
    {
        // For tokens without an operand; a constant needs PutConstant, which adds the words of its
        // value.
        const uint16_t word = token;
        Put(std::span<const uint16_t>(&word, 1));
    }

    template <class T>
    void PutConstant(TBToken token, T value)
    {
        // One token word and the value's bytes in 16-bit words: five words for a date of int64_t,
        // three for a time of int32_t. This is the layout from which WriteValue loads them.
        uint16_t words[1 + sizeof(T) / 2] = {token};
        std::memcpy(words + 1, &value, sizeof value);
        Put(words);
    }

    void Put(std::span<const uint16_t> words)
    {
        // Once a token doesn't fit, nothing more is put out, even if a shorter one would fit. The
        // walk then ends without effect and Read answers false.
        if (!fFits || fOut->GetCount() + words.size() > kMaxTokenWords + 1) {
            fFits = false;
            return;
        }
        std::copy(words.begin(), words.end(), fOut->Extend(words.size()));
        // The first word must be a token, so each call has to bring one whole, nonempty token.
        fLast = TBToken{words[0]};
    }

    const FormulaShape& fShape;
    bool fOwnFile;
    TokenBuffer* fOut = nullptr;
    TBToken fLast = kTokenStart;
    bool fFits = true;
    bool fChanged = false;
};

/// Only a name or the function Date before "(" can start a form; most formulas have neither.
bool MayHoldForms(std::span<const uint16_t> tokens)
{
    bool mayStartForm = false;
    // Steps with NextToken so that operand words aren't mistaken for tokens; the stream must end
    // in kTokenEnd. The flag speaks of the token just before the current one.
    for (const uint16_t* token = tokens.data(); *token != kTokenEnd; token = NextToken(token)) {
        if (mayStartForm && *token == kTokenOpen)
            return true;
        mayStartForm = *token == kTokenCellName || *token == kTokenUnresolvedName || *token == kFunctionDate;
    }
    return false;
}

} // namespace

bool IsOwnSylkFormWord(std::u16string_view word)
{
    // Letter case matters: "and" and "pmt" are such words, "AND" and "PMT" aren't.
    return word == kSylkAndWord || word == kSylkOrWord || word == kSylkNotWord
           || std::ranges::any_of(kNegatedFunctions,
                                  [&](const NegatedFunction& negated) { return negated.name == word; });
}

void DecodeSylkFormula(FormulaDecoder& decoder, VString& out, const uint16_t* tokens)
{
    const uint16_t* end = tokens;
    while (*end != kTokenEnd)
        end = NextToken(end);
    // The span takes in the end token, which the loop above stops at.
    const std::span<const uint16_t> words(tokens, end + 1);
    RunWithRoomFor(words.size(), [&] {
        const FormulaShape shape(words);
        if (!shape.IsValid())
            return decoder.Decode(tokens);
        // The first token lies outside the tree, so it is decoded before the root is written.
        decoder.DecodeOne(tokens);
        SylkFormWriter(decoder, out, shape).Write(shape.GetRoot());
    });
}

bool ReadSylkForms(std::span<const uint16_t> tokens, bool ownFile, int32_t column, int32_t row, VString& native)
{
    // Spares most formulas the building of a shape.
    if (!MayHoldForms(tokens))
        return false;
    bool read = false;
    RunWithRoomFor(tokens.size(), [&] {
        const FormulaShape shape(tokens);
        TokenBuffer converted;
        if (!shape.IsValid() || !SylkFormReader(shape, ownFile).Read(converted))
            return;
        // Cleared just before the new text is written, so the caller's string is untouched when
        // the answer is false.
        native.Clear();
        // The column and row of the formula's cell let the decoder write the relative references.
        FormulaDecoder(native, {.column = column, .row = row}).Decode(converted.GetWords().data());
        read = true;
    });
    return read;
}
