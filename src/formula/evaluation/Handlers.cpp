/*
 * Turns a token of a formula's postfix program into the function that computes it. Operators are
 * found by position in a table that pairs a handler for one operand with one for two; the other
 * tokens go through a switch to a handler that takes what it needs from the call. Neither lookup
 * keeps any state, and what they return lasts as long as the program. FindHandler has an answer
 * for any token, if only a handler that gives a fault, whereas FindOperator relies on its caller
 * to pass operators alone.
 */
#include "formula/evaluation/Handlers.h"

#include <iterator>

namespace {

// A refused name stays in the program as a token, so it becomes a fault when evaluation reaches
// it, by the same path as any other operand.
Operand RefuseName(Call&)
{
    return Operand::Fault(kSyntaxRefusedName);
}

Operand RefuseToken(Call&)
{
    return Operand::Fault(kSyntaxUnexpectedToken);
}

} // namespace

// The index is the token's distance from kTokenEqual and is not checked, so the token must lie
// between kTokenEqual and kTokenNegativeSign. A null member means that the operator has no such
// form. Plus and Minus have both, so the caller must know how many operands it has: six above
// kTokenEqual is the entry that pairs the positive sign with the addition.
const Operator& FindOperator(TBToken token)
{
    // In the order of the tokens.
    static constexpr Operator kOperators[] = {
        {nullptr, _Compute_O_Equal},
        {nullptr, _Compute_O_Different},
        {nullptr, _Compute_O_Bigger},
        {nullptr, _Compute_O_Smaller},
        {nullptr, _Compute_O_BiggerOrEqual},
        {nullptr, _Compute_O_SmallerOrEqual},
        {_Compute_O_PositiveSign, _Compute_O_Plus},
        {_Compute_O_NegativeSign, _Compute_O_Minus},
        {nullptr, _Compute_O_Or},
        {nullptr, _Compute_O_Power},
        {nullptr, _Compute_O_Multiply},
        {nullptr, _Compute_O_Divide},
        {nullptr, _Compute_O_IntegerDivide},
        {nullptr, _Compute_O_Remainder},
        {nullptr, _Compute_O_And},
        {_Compute_O_Percent, nullptr},
        {_Compute_O_Not, nullptr},
        {_Compute_O_PositiveSign, nullptr},
        {_Compute_O_NegativeSign, nullptr},
    };
    // Catches a row that is missing or left over among the 19, but not two rows in the wrong
    // order, which would silently swap operators.
    static_assert(std::size(kOperators) == kTokenNegativeSign - kTokenEqual + 1);
    return kOperators[token - kTokenEqual];
}

Handler& FindHandler(TBToken token)
{
    switch (token) {
    case kTokenTrue: return _Compute_K_True;
    case kTokenFalse: return _Compute_K_False;
    case kTokenPi: return _Compute_K_Pi;
    case kTokenString: return _Compute_K_String;
    case kTokenNumber: return _Compute_K_Number;
    case kTokenDate: return _Compute_K_Date;
    case kTokenHour: return _Compute_K_Hour;

    // The handler reads only the name and never the token, so both kinds of method are run alike.
    case kTokenNumaMethod:
    case kTokenMethod: return _Compute_V_QxMethod;
    case kTokenSuperGlobal: return _Compute_V_QxSuperGlobal;
    case kTokenGlobal: return _Compute_V_QxGlobal;
    case kTokenTableField: return _Compute_V_QxTableField;
    case kTokenCellName: return _Compute_V_CellName;
    case kTokenCellRef: return _Compute_V_CellRef;
    case kTokenCellRange: return _Compute_V_CellRange;
    case kTokenCellNameInView: return _Compute_V_CellNameInView;
    case kTokenCellRefInView: return _Compute_V_CellRefInView;
    case kTokenCellRangeInView: return _Compute_V_CellRangeInView;
    case kTokenRefusedName: return RefuseName;

    case kFunctionAnd: return _Compute_M_And;
    case kFunctionOr: return _Compute_M_Or;
    case kFunctionTrue: return _Compute_M_True;
    case kFunctionFalse: return _Compute_M_False;
    case kFunctionNot: return _Compute_M_Not;
    case kFunctionEmpty: return _Compute_M_Empty;
    case kFunctionString: return _Compute_M_String;
    case kFunctionSubString: return _Compute_M_SubString;
    case kFunctionLength: return _Compute_M_Length;
    case kFunctionDate: return _Compute_M_Date;
    case kFunctionAddDate: return _Compute_M_AddDate;
    case kFunctionHour: return _Compute_M_Hour;
    case kFunctionMin: return _Compute_M_Min;
    case kFunctionMax: return _Compute_M_Max;
    // A handler gets nothing but the call, so one that serves two tokens has only that to tell
    // them apart.
    case kFunctionSum:
    case kFunctionAverage: return _Compute_M_Average;
    case kFunctionCount: return _Compute_M_Count;
    case kFunctionStandardDeviation:
    case kFunctionVariance: return _Compute_M_Variance;
    case kFunctionRandom: return _Compute_M_Random;
    case kFunctionAbs: return _Compute_M_Abs;
    case kFunctionRound: return _Compute_M_Round;
    case kFunctionSquareRoot: return _Compute_M_SquareRoot;
    case kFunctionLog: return _Compute_M_Log;
    case kFunctionExp: return _Compute_M_Exp;
    case kFunctionPi: return _Compute_M_Pi;
    case kFunctionSin: return _Compute_M_Sin;
    case kFunctionCos: return _Compute_M_Cos;
    case kFunctionTan: return _Compute_M_Tan;
    case kFunctionAsin: return _Compute_M_Asin;
    case kFunctionAcos: return _Compute_M_Acos;
    case kFunctionAtan: return _Compute_M_Atan;
    case kFunctionPlugIn: return _Compute_M_PlugIn;
    case kFunctionKind: return _Compute_M_Kind;
    case kFunctionFind: return _Compute_M_Find;
    case kFunctionFindCell: return _Compute_M_FindCell;
    case kFunctionColumn: return _Compute_M_Column;
    case kFunctionRow: return _Compute_M_Row;
    case kFunctionCell: return _Compute_M_Cell;
    case kFunctionRange: return _Compute_M_Range;
    case kFunctionEval: return _Compute_M_EvalQx;
    case kFunctionVA1: return _Compute_M_VA1;
    case kFunctionVA2: return _Compute_M_VA2;
    case kFunctionVF1: return _Compute_M_VF1;
    case kFunctionVF2: return _Compute_M_VF2;
    case kFunctionNPER1: return _Compute_M_NPER1;
    case kFunctionNPER2: return _Compute_M_NPER2;
    case kFunctionRATE1: return _Compute_M_RATE1;
    case kFunctionRATE2: return _Compute_M_RATE2;
    case kFunctionPMT: return _Compute_M_PMT;

    // Commands are a span of tokens rather than cases; their handler gets the command's number by
    // subtracting kCommandTokenBase. Operators have no case here, so they would be refused too.
    default: return IsCommandToken(token) ? _Compute_M_QxCommand : RefuseToken;
    }
}
