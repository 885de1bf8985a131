// Formulas of numbers, references to cells of their own area and the four operations of arithmetic between two
// operands, such as =A1*B1+1: the most common kind, which a column of copied formulas is made of. They can be computed
// on a few reals, without the evaluator's stack of operands and its frames, when every cell that they read holds a
// number at hand.
#pragma once

class FormulaBlock;

/// Whether the block's program holds nothing else. Such a program leaves one operand, and each operator has two.
bool IsPlainArithmetic(const FormulaBlock& block);
