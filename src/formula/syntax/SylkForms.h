// The operators and constants of this formula language that other programs lack, or read differently, and the forms
// in which SYLK writes them so that another program computes what the cell computes. Each form reads back as what
// it was written for, so that a formula comes back from this product's own SYLK unchanged.
//
//   a&b  and(a,b)       a|b  or(a,b)       ~a  not(a)       (small letters: the functions And, Or and Not are
//   a÷b  QUOTIENT(a,b)  a\b  SIGN(a)*MOD(ABS(TRUNC(a)),ABS(TRUNC(b)))             written in capitals)
//   a^b  POWER(a,b) where another program would group it otherwise: the left operand of another "^", and a power
//        that a sign before it negates as a whole ("-2^2" here is -(2^2), elsewhere (-2)^2)
//   a date constant DATE(y,m,d) from 1900 on, a time of day TIME(h,m,s)
//   PMT(r;n;v), VA1(r;n;p), VF1(r;n;p)  (-pmt(r,n,v)), (-pv(r,n,p)), (-fv(r,n,p)): other programs count money paid
//        out as negative (small letters: this product's earlier files meant its own function by PMT)
//   Length, Count, Variance, the standard deviation, Random, Empty  LEN, COUNTA, VARP, STDEVP, RAND, ISBLANK
//   SubString(t;s;c)  MID(t,s,c)
//   a+"b", "a"+b      CONCATENATE(a,"b"): "+" joins texts here, and other programs add with it
#pragma once

#include "formula/syntax/FormulaDecoder.h"

#include <span>
#include <string_view>

class VString;

/// The words that stand for the logical operators in this product's own files; other programs' files mean the
/// functions by them.
constexpr std::u16string_view kSylkAndWord = u"and";
constexpr std::u16string_view kSylkOrWord = u"or";
constexpr std::u16string_view kSylkNotWord = u"not";

/// Whether a word of this product's own SYLK stands for one of the forms above rather than for a function here.
bool IsOwnSylkFormWord(std::u16string_view word);

/// Writes a sound token stream in SYLK syntax, through a decoder for the SYLK form.
void DecodeSylkFormula(FormulaDecoder& decoder, VString& out, const uint16_t* tokens);

/// A formula read from SYLK, as a token stream, with the forms above in it: gives it in the native syntax, with the
/// forms turned back into the operators and constants. False when it holds none of them, or can't be read as a
/// whole. `ownFile` tells that this product wrote the file.
bool ReadSylkForms(std::span<const uint16_t> tokens, bool ownFile, int32_t column, int32_t row, VString& native);
