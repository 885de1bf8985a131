// The host's language: expressions and nothing else. A line can come from a document, so it reaches only variables,
// fields and the registered methods and commands.
//
//   comparison = sum [("=" | "#" | "<" | ">" | "<=" | ">=") sum]
//   sum        = product {("+" | "-") product}
//   product    = operand {("*" | "/") operand}
//   operand    = "-" operand | "(" comparison ")" | 12.5 | 10:30:00 | !3/7/2025! | "a \"text\""
//              | [Table]Field | name {"{" comparison "}"} | name ["(" [comparison {";" comparison}] ")"]
#pragma once

#include "workbench/language/Routines.h"

namespace workbench {

class Database;
class Variables;

struct Scope {
    Variables& variables;
    Database& database;
    Routines& methods;
    Routines& commands;
};

/// Throws LanguageError unless the whole line is one expression. Looks nothing up and runs nothing.
void CheckSyntax(std::string_view line);

/// Runs nothing of a line whose syntax is wrong.
Value Evaluate(std::string_view line, const Scope&);

} // namespace workbench
