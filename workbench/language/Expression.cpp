/*
 * Reads a line of the expression language by recursive descent and computes its value on the way.
 * Comparison asks Sum for its sides, Sum asks Product, and Product asks Operand, which goes back
 * to Comparison for whatever stands in brackets. All of them consume the same remaining text from
 * its front. Without a scope the parser checks the grammar alone and passes empty values around;
 * with one it also looks up fields, variables and routines. Errors leave as a LanguageError.
 */
#include "workbench/language/Expression.h"

#include "workbench/data/Variables.h"
#include "workbench/format/Conventions.h"
#include "workbench/format/Dates.h"
#include "workbench/format/Numbers.h"
#include "workbench/tables/Database.h"

#include <algorithm>
#include <utility>

namespace workbench {

using wire::TypeKind;

namespace {

// Operand counts its open calls against this, so that a line of endless brackets or minus signs
// ends in an error and not in a stack overflow. The hundredth level is refused.
constexpr int kDeepestNesting = 100;

bool IsDigit(char character)
{
    return character >= '0' && character <= '9';
}

bool IsNameCharacter(char character)
{
    // The conversion matters: isalnum must not be given a negative char. Bytes from 0x80 up count
    // as letters, and spaces may stand within a name.
    const auto byte = uint8_t(character);
    return byte >= 0x80 || std::isalnum(byte) || character == '_' || character == ' ';
}

bool IsNumeric(const Value& value)
{
    const TypeKind type = TypeOf(value);
    return type == TypeKind::kReal || type == TypeKind::kLongint || type == TypeKind::kTime;
}

void Expect(bool holds, const char* message)
{
    if (!holds)
        throw LanguageError(message);
}

/// Reads and, when it has a scope, evaluates in one pass.
class Parser {
public:
    // The line is only viewed, so its text must outlive the parser.
    Parser(std::string_view line, const Scope* scope)
        : fRest(line)
        , fScope(scope)
    {
    }

    Value Line()
    {
        Value value = Comparison();
        SkipSpaces();
        // This also refuses a second comparison in a row: in 1 < 2 < 3 the rest "< 3" is left
        // over.
        Expect(fRest.empty(), "The line goes on after its expression.");
        return value;
    }

private:
    Value Comparison()
    {
        Value left = Sum();
        // The symbols of two characters come first, or "<=" would be taken as "<" with a stray "="
        // after it.
        constexpr struct {
            std::string_view symbol;
            bool ifLess, ifEqual, ifGreater;
        } kComparisons[] = {{"<=", true, true, false}, {">=", false, true, true}, {"<", true, false, false},
                            {">", false, false, true}, {"=", false, true, false}, {"#", true, false, true}};
        for (const auto& [symbol, ifLess, ifEqual, ifGreater] : kComparisons) {
            if (!Take(symbol))
                continue;
            const Value right = Sum();
            // Without a scope the values may be placeholders, so their types say nothing yet.
            Expect(!fScope || TypeOf(left) == TypeOf(right) || (IsNumeric(left) && IsNumeric(right)),
                   "These values can't be compared.");
            const int32_t order = Compare(left, right);
            return order < 0 ? ifLess : order > 0 ? ifGreater : ifEqual;
        }
        return left;
    }

    Value Sum() { return Chain("+-", &Parser::Product); }
    Value Product() { return Chain("*/", &Parser::Operand); }

    // Terms are combined from the left: 10-4-3 becomes 6-3, which is 3. In 2+3*4 the term after
    // the plus is a whole Product, 12, so the sum is 14.
    Value Chain(std::string_view symbols, Value (Parser::*term)())
    {
        Value value = (this->*term)();
        while (SkipSpaces() && symbols.find(fRest.front()) != std::string_view::npos) {
            const char symbol = Advance(1).front();
            value = Combine(value, symbol, (this->*term)());
        }
        return value;
    }

    Value Combine(const Value& left, char symbol, const Value& right) const
    {
        if (!fScope)
            return {};
        if (symbol == '+' && TypeOf(left) == TypeKind::kText && TypeOf(right) == TypeKind::kText)
            return (ToText(left) + ToText(right)).substr(0, wire::kMaxTextLength);
        Expect(IsNumeric(left) && IsNumeric(right), "Arithmetic needs numbers.");
        const double a = ToReal(left);
        const double b = ToReal(right);
        Expect(symbol != '/' || b != 0, "Division by zero.");
        const double result = symbol == '+' ? a + b : symbol == '-' ? a - b : symbol == '*' ? a * b : a / b;
        // The left side decides the type: a time plus a number stays a time, while a number plus a
        // time is a plain number.
        return TypeOf(left) == TypeKind::kTime ? ConvertTo(TypeKind::kTime, result) : result;
    }

    Value Operand()
    {
        // SkipSpaces has to succeed before fRest.front() is used below. The depth is not restored
        // when something throws, since the parser is given up then.
        Expect(++fDepth < kDeepestNesting && SkipSpaces(), "An operand is missing, or nested too deeply.");
        // A minus sign takes just the next operand, so it binds tighter than multiplication.
        // Multiplying with the operand on the left keeps a negated time a time.
        Value value = Take("-")                ? Combine(Operand(), '*', -1)
                      : Take("(")              ? Enclosed(")")
                      : Take("\"")             ? TextLiteral()
                      : Take("!")              ? DateLiteral()
                      : fRest.starts_with('[') ? Field()
                      : IsDigit(fRest.front()) ? NumberOrTime()
                                               : Named();
        --fDepth;
        return value;
    }

    Value Enclosed(std::string_view closer)
    {
        Value value = Comparison();
        Expect(Take(closer), "A closing bracket is missing.");
        return value;
    }

    /// A backslash escapes the next character; \r, \n and \t are the usual ones.
    Value TextLiteral()
    {
        std::string text;
        for (;;) {
            text += While([](char next) { return next != '"' && next != '\\'; });
            // A lone backslash at the end has nothing to escape, and front() below would read from
            // an empty view.
            Expect(!fRest.empty() && fRest != "\\", "A closing quotation mark is missing.");
            if (Advance(1) == "\"")
                return text;
            const char escaped = Advance(1).front();
            text += escaped == 'r' ? '\r' : escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
        }
    }

    Value DateLiteral()
    {
        const auto date = ParseDate(Through('!'));
        Expect(date.has_value(), "This is not a date.");
        return *date;
    }

    Value NumberOrTime()
    {
        const Conventions conventions = Conventions::Current();
        std::string text(While(
            [&](char next) { return IsDigit(next) || next == '.' || next == conventions.decimal || next == ':'; }));
        if (text.find(':') != std::string::npos)
            return Time{ParseTime(text).value_or(0)};
        // An exponent needs a capital E and a sign, as in 1E+3.
        if (fRest.starts_with("E+") || fRest.starts_with("E-")) {
            text += Advance(2);
            text += While(IsDigit);
        }
        // A point is accepted beside the current decimal mark: where that is a comma, 2.5 is
        // handed on as 2,5.
        std::ranges::replace(text, '.', conventions.decimal);
        return ParseReal(text);
    }

    Value Field()
    {
        // Operand leaves the opening bracket unread, so this puts the full reference together
        // again, as in [Table]Field. The field's name must follow the bracket without a space.
        std::string reference = std::string(Through(']')) + ']';
        reference += Name();
        if (!fScope)
            return {};
        const auto field = fScope->database.GetStructure().Find(reference);
        Expect(field.has_value(), "There is no such field.");
        const TypeKind type = fScope->database.GetStructure().Field(*field)->type;
        // With no value to be had, an empty one of the field's own type keeps later type checks
        // working.
        return fScope->database.GetField(*field).value_or(ConvertTo(type, {}));
    }

    Value Named()
    {
        const bool interprocess = Take("<>");
        const std::string name = (interprocess ? "<>" : "") + std::string(Name());
        if (Take("{"))
            return Element(name);

        std::vector<Value> arguments;
        const bool isCall = Take("(");
        if (isCall && !Take(")")) {
            do
                arguments.push_back(Comparison());
            while (Take(";"));
            Expect(Take(")"), "A closing bracket is missing.");
        }
        // Only now are the arguments read, so even the check without a scope has passed over the
        // whole call. Nothing is called in that case.
        if (!fScope)
            return {};
        // Commands are asked first, so a command hides a method of the same name. Number 0 means
        // that the name is unknown there.
        for (Routines* routines : {&fScope->commands, &fScope->methods}) {
            if (const int32_t number = routines->NumberOf(name))
                return routines->Call(number, arguments);
        }
        const wire::VariableBlock* variable = fScope->variables.Find(name);
        Expect(variable && !isCall, "There is no such method or variable.");
        // An array named without an index stands for the number of its current element.
        return Array::Holds(variable->type) ? Value(int32_t(variable->array.current)) : ReadBlock(*variable);
    }

    Value Element(const std::string& name)
    {
        std::optional<int32_t> row;
        int32_t index = ToLong(Enclosed("}"));
        if (Take("{"))
            row = std::exchange(index, ToLong(Enclosed("}")));
        if (!fScope)
            return {};
        const auto array = fScope->variables.FindArray(name, row);
        // Element 0 is allowed as well as 1 to Count.
        Expect(array && index >= 0 && index <= array->Count(), "There is no such element.");
        return array->Get(index);
    }

    std::string_view Name()
    {
        const std::string_view name = While(IsNameCharacter);
        // Fails for an empty name and for one that starts with a space. Trailing spaces are
        // consumed but cut from the result.
        Expect(name.find_first_not_of(' ') == 0, "A name is missing.");
        return name.substr(0, name.find_last_not_of(' ') + 1);
    }

    std::string_view Advance(size_t count)
    {
        // A count beyond the end takes what is left. Through and SkipSpaces rely on this when
        // their search finds nothing and returns npos.
        const std::string_view taken = fRest.substr(0, count);
        fRest.remove_prefix(taken.size());
        return taken;
    }

    template <class Accepts>
    std::string_view While(Accepts accepts)
    {
        return Advance(std::ranges::find_if_not(fRest, accepts) - fRest.begin());
    }

    /// What comes before the closer, which is passed too.
    std::string_view Through(char closer)
    {
        const std::string_view inside = Advance(fRest.find(closer));
        Expect(!Advance(1).empty(), "A closing mark is missing.");
        return inside;
    }

    /// False at the end of the line.
    bool SkipSpaces()
    {
        Advance(fRest.find_first_not_of(' '));
        return !fRest.empty();
    }

    bool Take(std::string_view symbol)
    {
        // Leading spaces are gone even when the symbol doesn't match. The last term is there to
        // consume the symbol.
        return SkipSpaces() && fRest.starts_with(symbol) && !Advance(symbol.size()).empty();
    }

    std::string_view fRest;
    const Scope* fScope;
    int fDepth = 0;
};

} // namespace

void CheckSyntax(std::string_view line)
{
    Parser(line, nullptr).Line();
}

Value Evaluate(std::string_view line, const Scope& scope)
{
    // Checking the whole line first keeps a syntax error near its end from showing up after
    // routines earlier in the line have run.
    CheckSyntax(line);
    return Parser(line, &scope).Line();
}

} // namespace workbench
