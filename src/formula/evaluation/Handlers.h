// The handlers of the tokens, by family. FormulaEvaluator itself runs If, and passes unresolved names by.
#pragma once

#include "formula/evaluation/Call.h"
#include "formula/tokens/CellRefBlock.h"

// ---- From token to handler (Handlers.cpp)

/// An operator's operands have been read already.
using UnaryHandler = Operand(Operand& operand);
using BinaryHandler = Operand(Operand& left, Operand& right);
using Handler = Operand(Call& call);

struct Operator {
    UnaryHandler* unary;
    BinaryHandler* binary;
};

const Operator& FindOperator(TBToken token);
/// For a token that has none, a handler that answers the fault of the formula.
Handler& FindHandler(TBToken token);

// ---- ArithmeticOperators.cpp

BinaryHandler _Compute_O_Plus, _Compute_O_Minus, _Compute_O_Multiply, _Compute_O_Divide, _Compute_O_IntegerDivide,
    _Compute_O_Remainder, _Compute_O_Power;
UnaryHandler _Compute_O_Percent, _Compute_O_PositiveSign, _Compute_O_NegativeSign;

// ---- Logic.cpp

BinaryHandler _Compute_O_Equal, _Compute_O_Different, _Compute_O_Bigger, _Compute_O_Smaller, _Compute_O_BiggerOrEqual,
    _Compute_O_SmallerOrEqual, _Compute_O_And, _Compute_O_Or;
UnaryHandler _Compute_O_Not;
/// Whether the token is one of the six comparisons.
inline bool IsComparison(TBToken token)
{
    return token >= kTokenEqual && token <= kTokenSmallerOrEqual;
}
/// Whether a comparison's token holds for that order of its operands.
bool OrderPasses(TBToken token, int32_t order);
Handler _Compute_M_And, _Compute_M_Or, _Compute_M_Not;

// ---- Constants.cpp

Handler _Compute_K_True, _Compute_K_False, _Compute_K_Pi, _Compute_K_String, _Compute_K_Number, _Compute_K_Date,
    _Compute_K_Hour, _Compute_M_True, _Compute_M_False, _Compute_M_Pi;

// ---- References.cpp

/// Both place the records from the formula's own cell, in the given area.
Operand _Compute_CellRef(const Call& call, tbTabulon& view, const CellRefBlock& record);
Operand _Compute_CellRange(const Call& call, tbTabulon& view, const CellRefBlock& first, const CellRefBlock& second);
Handler _Compute_V_CellName, _Compute_V_CellRef, _Compute_V_CellRange, _Compute_V_CellNameInView,
    _Compute_V_CellRefInView, _Compute_V_CellRangeInView;

// ---- MathFunctions.cpp

Handler _Compute_M_Random, _Compute_M_Abs, _Compute_M_Round, _Compute_M_SquareRoot, _Compute_M_Log, _Compute_M_Exp,
    _Compute_M_Sin, _Compute_M_Cos, _Compute_M_Tan, _Compute_M_Asin, _Compute_M_Acos, _Compute_M_Atan;

// ---- StatisticalFunctions.cpp. Average serves Sum too, and Variance the standard deviation.

Handler _Compute_M_Min, _Compute_M_Max, _Compute_M_Average, _Compute_M_Count, _Compute_M_Variance;

// ---- TextAndDateFunctions.cpp

Handler _Compute_M_String, _Compute_M_SubString, _Compute_M_Length, _Compute_M_Date, _Compute_M_AddDate,
    _Compute_M_Hour;

// ---- FinancialFunctions.cpp

Handler _Compute_M_VA1, _Compute_M_VA2, _Compute_M_VF1, _Compute_M_VF2, _Compute_M_NPER1, _Compute_M_NPER2,
    _Compute_M_RATE1, _Compute_M_RATE2, _Compute_M_PMT;

// ---- InformationFunctions.cpp

Handler _Compute_M_Empty, _Compute_M_Kind, _Compute_M_Column, _Compute_M_Row, _Compute_M_Cell, _Compute_M_Range,
    _Compute_M_Find, _Compute_M_FindCell, _Compute_M_PlugIn;

// ---- HostOperands.cpp

Handler _Compute_V_QxMethod, _Compute_V_QxGlobal, _Compute_V_QxSuperGlobal, _Compute_V_QxTableField,
    _Compute_M_QxCommand, _Compute_M_EvalQx;
