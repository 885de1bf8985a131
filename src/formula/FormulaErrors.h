// The errors of formulas. Their kinds share one number space, are stored, and index the lists of error texts.
#pragma once

#include <cstdint>

enum TBSyntaxErrorKind : int32_t {
    kSyntaxNoError = 0,
    kSyntaxOperatorExpected = 1,
    kSyntaxReferenceExpected = 2,
    kSyntaxLeftOperandMissing = 4,
    kSyntaxRightOperandMissing = 5,
    kSyntaxUnclosedParenthesis = 7,
    kSyntaxTooFewOperands = 8, ///< Also an empty expression.
    kSyntaxUnexpectedLeftOperand = 9,
    kSyntaxUnexpectedToken = 13,
    kSyntaxTooManyOperands = 14,
    kSyntaxStackMismatch = 15,
    kSyntaxRefusedName = 16,
    kSyntaxUnreadable = 17,
    kLastSyntaxError = 18,
};

enum TBRuntimeErrorKind : int32_t {
    kRuntimeNoError = 0,
    kRuntimeWrongKind = 19,
    kRuntimeBadField = 20,
    kRuntimeBadCell = 21, ///< Outside the sheet, or a name that no cell has.
    kRuntimeUnknownArea = 22,
    kRuntimeDivisionByZero = 23,
    kRuntimeOutOfDomain = 24,
    kRuntimeNoSolution = 27,
    kRuntimeCircularReference = 28,
    kRuntimeInvalidReference = 29,
    kRuntimeNotAllowed = 30,
};

class tbSyntaxError {
public:
    explicit tbSyntaxError(TBSyntaxErrorKind kind)
        : fKind(kind)
    {
    }
    TBSyntaxErrorKind GetError() const { return fKind; }

private:
    TBSyntaxErrorKind fKind;
};

/// May carry a syntax kind that came from a referenced formula.
class tbRuntimeError {
public:
    explicit tbRuntimeError(TBRuntimeErrorKind kind)
        : fKind(kind)
    {
    }
    TBRuntimeErrorKind GetError() const { return fKind; }

private:
    TBRuntimeErrorKind fKind;
};

/// The text of a formula can't be split into tokens.
class tbEncodeError {};
