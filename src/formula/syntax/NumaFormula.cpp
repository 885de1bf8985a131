/*
 * Turns a formula stored as postfix bytes into native formula text. Operands wait on a stack as
 * finished pieces of text, and an operator or call pops its operands and pushes the joined result.
 * Each piece carries its outermost operator's priority in both the stored and the native scale,
 * which decides where parentheses go. FormulaDecoder writes single values into fDecoded, which is
 * emptied after each piece. Too few or too many operands, or bytes that run out, throw
 * tbEncodeError, which the entry function turns into an empty string.
 */
#include "formula/syntax/NumaFormula.h"

#include "core/strings/VString.h"
#include "core/utilities/ByteSwap.h"
#include "core/values/VDate.h"
#include "formula/FormulaErrors.h"
#include "formula/syntax/FormulaDecoder.h"
#include "model/HostLanguage.h"
#include "platform/base/BigEndian.h"
#include "platform/math/Extended80.h"

namespace {

// Codes of the items that aren't in the tables below. They share one byte range with the tables,
// and ConvertItem searches the tables first, so a code added to both would never reach its case
// here.
enum NumaItem : uint8_t {
    kItemSkipByte = 0x21,
    kItemSkip = 0x69,
    kItemCellRef = 0x63,
    kItemNumber = 0x6e,
    kItemDate = 0x64,
    kItemHour = 0x74,
    kItemBoolean = 0x42,
    kItemText = 0x73,
    kItemOtherText = 0x7a,
    kItemName = 0x43,
    kItemField = 0x46,
    kItemMethod = 0xa9,
    kItemPercent = 0x25,
    kItemNegate = 0xd0,
    kItemNot = 0xc2,
    kItemLookup = 0x4c,
};

struct NumaFunction {
    uint8_t code;
    TBToken token;
};

// The bytes hold no argument count for these. It follows from the token, and the arguments are
// already on the stack.
constexpr NumaFunction kFunctions[] = {
    {0x23, kFunctionIf},        {0x49, kFunctionIf},     {0x45, kFunctionEmpty},  {0x24, kFunctionString},
    {0x30, kFunctionSubString}, {0x3f, kFunctionLength}, {0x44, kFunctionDate},   {0xc4, kFunctionAddDate},
    {0x4e, kFunctionHour},      {0x52, kFunctionRandom}, {0x2e, kFunctionPlugIn}, {0x54, kFunctionKind},
    {0x65, kFunctionEval},      {0x31, kFunctionVA1},    {0x32, kFunctionVA2},    {0x33, kFunctionVF1},
    {0x34, kFunctionVF2},       {0x61, kFunctionAbs},    {0x72, kFunctionRound},  {0xc3, kFunctionSquareRoot},
    {0x6c, kFunctionLog},       {0x58, kFunctionExp},    {0xb9, kFunctionPi},     {0x79, kFunctionSin},
    {0x78, kFunctionCos},       {0x40, kFunctionTan},    {0xb4, kFunctionAsin},   {0xc5, kFunctionAcos},
    {0xaa, kFunctionAtan},      {0x35, kFunctionPMT},    {0x36, kFunctionNPER1},  {0x37, kFunctionNPER2},
    {0x38, kFunctionRATE1},     {0x39, kFunctionRATE2},
};
// The item is followed by exactly one range, with no count before it.
constexpr NumaFunction kOneRangeFunctions[] = {
    {0x6d, kFunctionMin}, {0x4d, kFunctionMax},      {0x41, kFunctionAverage},
    {0x53, kFunctionSum}, {0xd7, kFunctionVariance},
};
// The item is followed by a count byte and then by that many ranges.
constexpr NumaFunction kManyRangeFunctions[] = {
    {0xb5, kFunctionMin},
    {0xf7, kFunctionMax},
    {0x81, kFunctionAverage},
    {0xa7, kFunctionSum},
    {0xb6, kFunctionStandardDeviation},
};

struct NumaOperator {
    uint8_t code; ///< Also its character, in Mac Roman.
    TBToken token;
    int16_t priority; ///< In the earlier product, where lower binds tighter.
};

constexpr NumaOperator kOperators[] = {
    {'^', kTokenPower, 1},      {'/', kTokenDivide, 2},          {'*', kTokenMultiply, 3},       {'&', kTokenAnd, 3},
    {'\\', kTokenRemainder, 3}, {0xd6, kTokenIntegerDivide, 3},  {'-', kTokenMinus, 4},          {'+', kTokenPlus, 5},
    {'|', kTokenOr, 5},         {'<', kTokenSmaller, 6},         {'=', kTokenEqual, 6},          {'>', kTokenBigger, 6},
    {0xad, kTokenDifferent, 6}, {0xb2, kTokenSmallerOrEqual, 6}, {0xb3, kTokenBiggerOrEqual, 6},
};
/// Operators up to this priority put an operand of their own priority in parentheses.
constexpr int16_t kLastStrictPriority = 2;
/// "Not" is set off by a space from an operand below this priority.
constexpr int16_t kFirstUnspacedPriority = 4;
/// The native priority of what no operator can take apart.
constexpr int16_t kWhole = INT16_MAX;

// One more push than this throws.
constexpr size_t kMaxPendingOperands = 65;
constexpr int32_t kNumaBaseYear = 1904;
// A reference part is one word: the top bit marks it as relative, the next is its sign, and the
// low 14 bits are the rest of the value.
constexpr uint16_t kRelativeBit = 0x8000;
constexpr uint16_t kSignBit = 0x4000;
// As the first byte of a stored string it stands for gQxSuperGlobalStr, which ReadString puts in
// its place.
constexpr char kSuperGlobalMark = '\xC6';

template <class Entry, size_t N>
const Entry* Find(const Entry (&table)[N], uint8_t code)
{
    const Entry* entry = std::find_if(table, table + N, [&](const Entry& e) { return e.code == code; });
    return entry == table + N ? nullptr : entry;
}

std::u16string FromMacRoman(std::string_view bytes)
{
    VText text;
    text.FromMacBytes(bytes);
    return text.ToUTF16();
}

/// Some text and its outermost operator.
struct Operand {
    std::u16string text;
    // On the stored scale, where lower binds tighter. 0 is for whatever no binary operator
    // produced: values, calls and signed operands.
    int16_t priority = 0;
    // On the native scale, where higher binds tighter.
    int16_t nativePriority = kWhole;

    // Only a negation and a negative number pair a stored priority of 0 with a native one below
    // kWhole.
    bool IsSigned() const { return priority == 0 && nativePriority != kWhole; }
    std::u16string Enclosed(bool enclose) const { return enclose ? u'(' + text + u')' : text; }
};

/// Throws tbEncodeError when the items don't add up.
class NumaConverter {
public:
    NumaConverter(std::span<const uint8_t> items, bool swapped, int32_t column, int32_t row)
        : fItems(items)
        , fSwapped(swapped)
        , fDecoder(fDecoded, {.column = column, .row = row})
    {
    }

    std::u16string Convert()
    {
        // An unknown item ends the loop without an error, and what was pushed before it is still
        // the result.
        while (fItems.Remaining() > 0 && ConvertItem(fItems.U8())) {}
        if (fItems.Failed())
            throw tbEncodeError();
        // Operands that no operator joined are written one after the other, from the bottom of the
        // stack up.
        std::u16string text;
        for (const Operand& operand : fPending)
            text += operand.text;
        return text.starts_with(u'=') ? text : u'=' + text;
    }

private:
    /// False for an unknown item, which ends the formula.
    bool ConvertItem(uint8_t code)
    {
        if (const NumaOperator* binary = Find(kOperators, code))
            ApplyOperator(*binary);
        else if (const NumaFunction* function = Find(kFunctions, code))
            ApplyCall(GetFunctionName(function->token), _CountArguments(function->token));
        else if (const NumaFunction* onRange = Find(kOneRangeFunctions, code))
            PushRangeCall(onRange->token, 1);
        else if (const NumaFunction* onRanges = Find(kManyRangeFunctions, code))
            PushRangeCall(onRanges->token, fItems.U8());
        else
            return ConvertOperand(code) || ConvertSpecialItem(code);
        return true;
    }

    // Each case leaves its text in fDecoded for the common end to take. An unknown code returns
    // before that, so that ConvertSpecialItem can try it.
    bool ConvertOperand(uint8_t code)
    {
        switch (code) {
        case kItemCellRef: fDecoder._DecodeCellRef(_GetNumaCellRef()); break;
        case kItemNumber: fDecoder.DecodeNumber(ReadReal()); break;
        case kItemDate: fDecoder.DecodeDate(ReadDate()); break;
        case kItemHour:
            // The second remainder brings negative times into the day: -1 becomes the day's last
            // second.
            fDecoder.DecodeHour((Read<int64_t>() % kSecondsPerDay + kSecondsPerDay) % kSecondsPerDay);
            break;
        case kItemBoolean: fDecoded.FromBoolean(fItems.U8() != 0); break;
        case kItemText:
        case kItemOtherText: fDecoder.DecodeText(ReadString()); break;
        case kItemName:
            fDecoded.FromUTF16(ReadString());
            fDecoded.SetChar(fDecoded.FindUniChar(u'_'), u'.');
            break;
        case kItemField: {
            // The table is read in a statement of its own because C++ leaves the order of
            // evaluating arguments open.
            const auto table = Read<int16_t>();
            fDecoder.DecodeField(table, Read<int16_t>());
            break;
        }
        default: return false;
        }
        // A number that starts with a minus must count as signed, or a later percent sign or
        // operator would treat it as a whole and regroup it.
        const bool isNegative = code == kItemNumber && fDecoded.GetChar(1) == u'-';
        Push({TakeDecoded(), 0, isNegative ? PriorityOf(kTokenMinus) : kWhole});
        return true;
    }

    bool ConvertSpecialItem(uint8_t code)
    {
        switch (code) {
        case kItemSkip: break;
        case kItemSkipByte: fItems.Skip(1); break;
        case kItemMethod: {
            // The name comes before the count in the bytes, so it has to be read first.
            const std::u16string name = FromMacRoman(fItems.PString());
            ApplyCall(name, fItems.U8());
            break;
        }
        case kItemPercent: {
            // Whatever isn't whole is enclosed, signed operands included: -5 becomes (-5)%. The
            // result is whole again.
            const Operand operand = Pop();
            Push({operand.Enclosed(operand.nativePriority != kWhole) + u'%'});
            break;
        }
        case kItemNegate: {
            // Only the result of a binary operator is enclosed. A sum becomes -(a+b), while a
            // negated -5 becomes --5.
            const Operand operand = Pop();
            Push({u'-' + operand.Enclosed(operand.priority > 0), 0, PriorityOf(kTokenMinus)});
            break;
        }
        case kItemNot: {
            // The operand is always enclosed, and only the space depends on its priority: a value
            // at 0 gets one, a sum at 5 doesn't.
            const Operand operand = Pop();
            const std::u16string name(GetFunctionName(kFunctionNot));
            Push({name + (operand.priority < kFirstUnspacedPriority ? u" " : u"") + operand.Enclosed(true)});
            break;
        }
        case kItemLookup: {
            // The key is on the stack, but the two ranges follow the item in the bytes.
            const Operand key = Pop();
            PushCall(GetFunctionName(kFunctionFind), key.text + u';' + ReadRanges(2));
            break;
        }
        default: return false;
        }
        return true;
    }

    // Parentheses go in where the stored formula had to have them, and also where the native
    // priorities would group the text differently without them.
    void ApplyOperator(const NumaOperator& binary)
    {
        // The right operand was pushed last, so it comes off first.
        const Operand right = Pop();
        const Operand left = Pop();
        const int16_t native = PriorityOf(binary.token);
        // At equal priority only "^" and "/" enclose, being at 1 and 2: (a/b)/c keeps its
        // parentheses, while (a-b)-c at 4 becomes a-b-c. In a-(b-c) this finds no need either, but
        // the native check on the right operand does.
        const auto wasEnclosed = [&](const Operand& operand) {
            return operand.priority > binary.priority
                   || (operand.priority == binary.priority && binary.priority <= kLastStrictPriority);
        };
        // A sign binds tightly after any operator but the logical ones.
        const bool rightRegroups =
            right.IsSigned() ? binary.token == kTokenAnd || binary.token == kTokenOr : right.nativePriority <= native;
        // The code doubles as the operator's character, so 0xB2 comes out as the sign for less
        // than or equal.
        const char symbol = static_cast<char>(binary.code);
        Push({left.Enclosed(wasEnclosed(left) || left.nativePriority < native) + FromMacRoman({&symbol, 1})
                  + right.Enclosed(wasEnclosed(right) || rightRegroups),
              binary.priority, native});
    }

    // A call without arguments is the bare name, with no parentheses. Otherwise the last argument
    // is popped first and earlier ones are put in front of it, so a stack of a, b, c gives a;b;c.
    void ApplyCall(std::u16string_view name, int32_t argumentCount)
    {
        if (argumentCount == 0)
            return Push({std::u16string(name)});
        std::u16string arguments = Pop().text;
        while (--argumentCount > 0)
            arguments = Pop().text + u';' + arguments;
        PushCall(name, arguments);
    }

    // The arguments come from the bytes that follow the item, and the stack only receives the
    // result.
    void PushRangeCall(TBToken function, int32_t rangeCount)
    {
        PushCall(GetFunctionName(function), ReadRanges(rangeCount));
    }

    void PushCall(std::u16string_view name, const std::u16string& arguments)
    {
        Push({std::u16string(name) + u'(' + arguments + u')'});
    }

    void Push(Operand operand)
    {
        if (fPending.size() == kMaxPendingOperands)
            throw tbEncodeError();
        fPending.push_back(std::move(operand));
    }

    // An operator or call with too few operands before it ends up here with an empty stack and
    // fails the whole formula.
    Operand Pop()
    {
        if (fPending.empty())
            throw tbEncodeError();
        Operand operand = std::move(fPending.back());
        fPending.pop_back();
        return operand;
    }

    // Clearing matters because ReadRanges builds its text by appending to fDecoded, so leftovers
    // would run into the next piece.
    std::u16string TakeDecoded()
    {
        std::u16string text = fDecoded.ToUTF16();
        fDecoded.Clear();
        return text;
    }

    template <class T>
    T Read()
    {
        const T value = fItems.Read<T>();
        return fSwapped ? ByteSwapped(value) : value;
    }

    // The bytes are handed over in stored order, whatever fSwapped says. If they run out the value
    // stays 0, and Convert throws at its end because the reader has failed.
    double ReadReal()
    {
        double real = 0;
        if (const auto bytes = fItems.Bytes(platform::kExtended80Size); !bytes.empty())
            Real10toReal8(bytes.data(), &real);
        return real;
    }

    // Moves the count of seconds from the stored base year to year 0, which DecodeDate is given.
    int64_t ReadDate()
    {
        VDate date;
        date.FromSecondsSince(Read<int64_t>(), kNumaBaseYear);
        return date.GetSecondsSinceYear0();
    }

    std::u16string ReadString()
    {
        const std::string_view bytes = fItems.PString();
        return bytes.starts_with(kSuperGlobalMark) ? gQxSuperGlobalStr.ToUTF16() + FromMacRoman(bytes.substr(1))
                                                   : FromMacRoman(bytes);
    }

    void ReadRefPart(int32_t& value, uint8_t& kind)
    {
        const auto word = Read<uint16_t>();
        kind = word & kRelativeBit ? kRefRelative : kRefAbsolute;
        // The sign bit counts as -0x4000, and absolute parts are stored from 0 but used from 1.
        // 0xFFFF is relative with 0x3FFF - 0x4000 = -1, and 0x0002 is absolute with 2 + 1 = 3.
        value = (word & (kSignBit - 1)) - (word & kSignBit) + (kind == kRefAbsolute);
    }

    CellRefBlock _GetNumaCellRef()
    {
        CellRefBlock reference;
        // The row is stored before the column.
        ReadRefPart(reference.row, reference.rowKind);
        ReadRefPart(reference.column, reference.columnKind);
        return reference;
    }

    // Reads the ranges from the bytes and joins them with semicolons. Both corners are always
    // stored, so both must be read even when they are equal and a single reference is written.
    std::u16string ReadRanges(int32_t count)
    {
        for (int32_t i = 0; i < count; ++i) {
            if (i > 0)
                fDecoded += u';';
            const CellRefBlock start = _GetNumaCellRef();
            const CellRefBlock end = _GetNumaCellRef();
            fDecoder._DecodeCellRef(start);
            if (start != end) {
                fDecoded += u':';
                fDecoder._DecodeCellRef(end);
            }
        }
        return TakeDecoded();
    }

    ByteReader fItems;
    bool fSwapped;
    std::vector<Operand> fPending;
    VText fDecoded;
    // Writes into fDecoded, which has to be declared before it so as to be constructed first.
    FormulaDecoder fDecoder;
};

} // namespace

std::u16string ConvertNumaFormula(std::span<const uint8_t> bytes, bool swapped, int32_t column, int32_t row)
{
    ByteReader reader(bytes);
    // The first byte says how long the items are, and whatever lies beyond them is ignored. A
    // length greater than the bytes at hand makes the reader fail, which gives an empty text.
    const std::span<const uint8_t> items = reader.Bytes(reader.U8());
    try {
        return reader.Failed() ? u"" : NumaConverter(items, swapped, column, row).Convert();
    } catch (const tbEncodeError&) {
        return {};
    }
}
