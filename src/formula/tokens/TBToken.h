// The 16-bit codes of an encoded formula, and the marks of its postfix program. These numbers are stored.
#pragma once

#include <cstdint>

/// A token's operand data follows its word at once. A code that is not listed has none.
enum TBToken : uint16_t {
    kTokenEnd = 0,
    kTokenStart = 1,           ///< The formula was written with "=".
    kTokenAssignmentStart = 2, ///< It was written with the host's assignment operator.

    kTokenSeparator = 256,
    kTokenOpen = 257,
    kTokenClose = 258,

    kTokenExpressionStart = 512, ///< Never stored, like the next.
    kTokenExpressionEnd = 513,
    kTokenEqual = 514,
    kTokenDifferent = 515,
    kTokenBigger = 516,
    kTokenSmaller = 517,
    kTokenBiggerOrEqual = 518,
    kTokenSmallerOrEqual = 519,
    kTokenPlus = 520, ///< With two operands or one, like the next.
    kTokenMinus = 521,
    kTokenOr = 522,
    kTokenPower = 523,
    kTokenMultiply = 524,
    kTokenDivide = 525,
    kTokenIntegerDivide = 526,
    kTokenRemainder = 527,
    kTokenAnd = 528,
    kTokenPercent = 529,
    kTokenNot = 530,
    kTokenPositiveSign = 531,
    kTokenNegativeSign = 532,

    kTokenTrue = 768,
    kTokenFalse = 769,
    kTokenPi = 770,
    kTokenString = 771, ///< string
    kTokenNumber = 772, ///< double
    kTokenDate = 773,   ///< int64_t: seconds since year 0; 0 is the empty date
    kTokenHour = 774,   ///< int32_t: seconds

    kTokenUnresolvedName = 1024,  ///< string
    kTokenNumaMethod = 1025,      ///< string: a host method written with "©"
    kTokenSuperGlobal = 1026,     ///< string: an interprocess variable without its prefix
    kTokenGlobal = 1027,          ///< string: a process variable
    kTokenTableField = 1028,      ///< two int16_t: the true table and field numbers
    kTokenMethod = 1029,          ///< string
    kTokenCellName = 1030,        ///< string
    kTokenCellRef = 1031,         ///< CellRefBlock
    kTokenCellRange = 1032,       ///< two CellRefBlocks
    kTokenCellNameInView = 1033,  ///< the area's public name, string
    kTokenCellRefInView = 1034,   ///< the area's public name, CellRefBlock
    kTokenCellRangeInView = 1035, ///< the area's public name, two CellRefBlocks
    kTokenRefusedName = 1036,     ///< string

    kFunctionIf = 1280,
    kFunctionAnd,
    kFunctionOr,
    kFunctionTrue,
    kFunctionFalse,
    kFunctionNot,
    kFunctionEmpty,
    kFunctionString,
    kFunctionSubString,
    kFunctionLength,
    kFunctionDate = 1290,
    kFunctionAddDate,
    kFunctionHour,
    kFunctionMin,
    kFunctionMax,
    kFunctionAverage,
    kFunctionSum,
    kFunctionCount,
    kFunctionVariance,
    kFunctionStandardDeviation,
    kFunctionRandom = 1300,
    kFunctionAbs,
    kFunctionRound,
    kFunctionSquareRoot,
    kFunctionLog,
    kFunctionExp,
    kFunctionPi,
    kFunctionSin,
    kFunctionCos,
    kFunctionTan,
    kFunctionAsin = 1310,
    kFunctionAcos,
    kFunctionAtan,
    kFunctionPlugIn,
    kFunctionKind,
    kFunctionFind,
    kFunctionFindCell,
    kFunctionColumn,
    kFunctionRow,
    kFunctionCell,
    kFunctionRange = 1320,
    kFunctionEval,
    kFunctionVA1,
    kFunctionVA2,
    kFunctionVF1,
    kFunctionVF2,
    kFunctionNPER1,
    kFunctionNPER2,
    kFunctionRATE1,
    kFunctionRATE2,
    kFunctionPMT = 1330,

    kTokenFirstCommand = 1536,
    kTokenLastCommand = 8191,
};

/// A function's token is this plus its item number in the name list.
constexpr int32_t kFunctionTokenBase = kFunctionIf - 1;
constexpr int32_t kFunctionListLength = kFunctionPMT - kFunctionTokenBase;
/// A host command's token is this plus the command's number.
constexpr int32_t kCommandTokenBase = kTokenFirstCommand - 1;

constexpr bool IsOperatorToken(TBToken token)
{
    return token >= kTokenEqual && token <= kTokenNegativeSign;
}
constexpr bool IsConstantToken(TBToken token)
{
    return token >= kTokenTrue && token <= kTokenHour;
}
constexpr bool IsOperandToken(TBToken token)
{
    return token >= kTokenUnresolvedName && token <= kTokenRefusedName;
}
constexpr bool IsFunctionToken(TBToken token)
{
    return token >= kFunctionIf && token <= kFunctionPMT;
}
constexpr bool IsCommandToken(TBToken token)
{
    return token >= kTokenFirstCommand && token <= kTokenLastCommand;
}
/// True for the operands that start with another area's name.
constexpr bool IsInViewToken(TBToken token)
{
    return token >= kTokenCellNameInView && token <= kTokenCellRangeInView;
}

/// True for what may be followed by a list of arguments.
constexpr bool IsCallToken(TBToken token)
{
    return token == kTokenMethod || token == kTokenNumaMethod || IsFunctionToken(token) || IsCommandToken(token);
}

/// By code, from kTokenExpressionStart. Higher binds tighter.
constexpr int16_t _gOperatorPriority[] = {1, 2, 3, 3, 3, 3, 3, 3, 4, 4, 4, 6, 5, 5, 5, 5, 5, 6, 6, 6, 6, 7};

constexpr int16_t PriorityOf(TBToken operatorToken)
{
    return _gOperatorPriority[operatorToken - kTokenExpressionStart];
}

// A postfix word of 0 or more is the offset of a token. A negative one is one of these two, or else a count marker.

constexpr int16_t kPostfixEnd = -1000;
/// The next word is a distance, counted from itself. The offset of an If token is followed by such a word too.
constexpr int16_t kPostfixJump = -2000;

constexpr int32_t CountMarkerFor(int32_t argumentCount)
{
    return -argumentCount - 1;
}
