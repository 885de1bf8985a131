/*
 * Answers the plug-in's report requests and turns a report into SYLK text. The constructor
 * registers the handlers; New, Load and Edit store a report under a fresh handle, by which the
 * later requests find it again. Describe and Read are a pair that write and parse the text
 * definition, so a change to one needs the other. Run reads the table's selection through the
 * database, groups it by the first column and hands the finished text to the plug-in.
 */
#include "workbench/tables/Reports.h"

#include "wire/Arguments.h"
#include "wire/EngineBlock.h"
#include "wire/Selectors.h"
#include "workbench/host/Host.h"
#include "workbench/host/Responder.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace workbench {

namespace {

bool IsNumber(const Value& value)
{
    return std::holds_alternative<double>(value) || std::holds_alternative<int32_t>(value)
           || std::holds_alternative<bool>(value);
}

/// A SYLK value: a number as it is, anything else as a quoted text in which a semicolon is doubled.
std::string SylkValue(const Value& value)
{
    if (IsNumber(value)) {
        char number[32];
        // Fifteen digits write 0.1 as 0.1, where seventeen would show its binary remainder. The
        // longest result, with sign, point and exponent, fits well within the buffer.
        std::snprintf(number, sizeof number, "%.15g", ToReal(value));
        return number;
    }
    // The text a;b becomes "a;;b", because a single semicolon would end the field in SYLK.
    std::string text = "\"";
    for (const char c : ToText(value)) {
        text += c;
        if (c == ';')
            text += ';';
    }
    return text + "\"";
}

/// The statistic over the group's values; nothing for a mean or a sum of no numbers.
std::optional<Value> Compute(int32_t statistic, const std::vector<const Value*>& values)
{
    // Empty values are left out before anything is counted: 10, nothing and 20 have a count of 2
    // and an average of 15.
    std::vector<const Value*> present;
    for (const Value* value : values) {
        if (!std::holds_alternative<std::monostate>(*value))
            present.push_back(value);
    }
    // The count comes before the test for emptiness, so a group without values counts 0 while the
    // other statistics give nothing.
    if (statistic == Reports::kCount)
        return Value(static_cast<int32_t>(present.size()));
    if (present.empty())
        return std::nullopt;
    if (statistic == Reports::kSum || statistic == Reports::kAverage) {
        double sum = 0;
        for (const Value* value : present)
            sum += ToReal(*value);
        return Value(statistic == Reports::kSum ? sum : sum / double(present.size()));
    }
    const auto less = [](const Value* a, const Value* b) { return Compare(*a, *b) < 0; };
    return statistic == Reports::kMinimum ? *std::ranges::min(present, less) : *std::ranges::max(present, less);
}

/// The line that `rest` starts with, without its end; `rest` moves past it.
std::string_view NextLine(std::string_view& rest)
{
    // Without a line end the whole remainder is the line.
    const size_t end = std::min(rest.find('\n'), rest.size());
    const std::string_view line = rest.substr(0, end);
    // The end of the line is skipped too, but never past the text. A definition that ends in a
    // line end leaves nothing, so its reader sees no extra empty line.
    rest.remove_prefix(std::min(end + 1, rest.size()));
    return line;
}

/// The words and numbers of a line of a definition, read in place: a stream would take a want of memory for the end
/// of its text.
class Words {
public:
    // Only a view is kept, so the text must outlive this object and the words it returns.
    explicit Words(std::string_view line)
        : fRest(line)
    {
    }

    /// Empty at the end of the line.
    std::string_view Next()
    {
        SkipSpaces();
        size_t end = 0;
        while (end < fRest.size() && !IsSpace(fRest[end]))
            ++end;
        const std::string_view word = fRest.substr(0, end);
        fRest.remove_prefix(end);
        return word;
    }

    /// A whole number with an optional sign, which may be followed by anything.
    bool Number(int64_t& number)
    {
        SkipSpaces();
        // A sign counts only with a digit after it; a lone one gives false and stays unread. From
        // 12abc the number is 12, and abc is left for the next call.
        const size_t sign = !fRest.empty() && (fRest[0] == '+' || fRest[0] == '-') ? 1 : 0;
        size_t end = sign;
        while (end < fRest.size() && std::isdigit(uint8_t(fRest[end])))
            ++end;
        if (end == sign)
            return false;
        // The parser of numbers takes a minus sign, and no plus.
        const size_t from = fRest[0] == '+' ? 1 : 0;
        // A number too large for 64 bits fails here, leaving `number` as it was.
        if (std::from_chars(fRest.data() + from, fRest.data() + end, number).ec != std::errc())
            return false;
        fRest.remove_prefix(end);
        return true;
    }

    /// What the line holds after its next spaces.
    std::string_view Rest()
    {
        SkipSpaces();
        return fRest;
    }

private:
    // The cast matters: letters beyond ASCII may be negative as char, which isspace doesn't allow.
    static bool IsSpace(char c) { return std::isspace(uint8_t(c)) != 0; }
    void SkipSpaces()
    {
        while (!fRest.empty() && IsSpace(fRest.front()))
            fRest.remove_prefix(1);
    }

    std::string_view fRest;
};

/// A title as one line of a definition.
std::string OneLine(std::string text)
{
    // A line end inside a title would start a new line that Read doesn't know, and the whole
    // definition would be refused.
    std::ranges::replace(text, '\r', ' ');
    std::ranges::replace(text, '\n', ' ');
    return text;
}

} // namespace

Reports::Reports(Host& host, Database& database)
    : fHost(host)
    , fDatabase(database)
{
    // The handlers hold `this`, so the object must stay where it is for as long as the host may
    // call them.
    host.Register(wire::kNewReport, this, &Reports::New);
    host.Register(wire::kLoadReport, this, &Reports::Load);
    host.Register(wire::kEditReport, this, &Reports::Edit);
    host.Register(wire::kAddReportField, this, &Reports::AddField);
    host.Register(wire::kConfigureReport, this, &Reports::Configure);
    host.Register(wire::kRunReport, this, &Reports::Run);
    // Erasing frees the handle along with the report; a handle that isn't known does nothing.
    host.Register(wire::kDisposeReport, [this](wire::EngineBlock& block) { fReports.erase(block.handle); });
}

Reports::Report* Reports::Find(const wire::EngineBlock& block)
{
    // The handle is compared as a key and never followed, so a wrong one is simply not found. The
    // pointer returned stays good while other reports come and go.
    const auto found = fReports.find(block.handle);
    return found == fReports.end() ? nullptr : &found->second.second;
}

void* Reports::Keep(Report report)
{
    // The one byte is never used: the handle serves as a unique address. The map owns it, so the
    // address can't be given out again while the report lives.
    platform::OwnedHandle handle(HaveRoom(platform::NewHandle(1)));
    // The key is taken before the handle is moved into the map.
    void* key = handle.get();
    fReports.emplace(key, std::pair(std::move(handle), std::move(report)));
    return key;
}

void Reports::New(wire::EngineBlock& block)
{
    Report report;
    report.table = block.table;
    block.handle = Keep(std::move(report));
}

void Reports::Load(wire::EngineBlock& block)
{
    // On entry the handle field points to the definition's bytes, with their length in param1; on
    // return it holds the report's handle, or null on failure.
    const auto* bytes = static_cast<const char*>(block.handle);
    block.handle = nullptr;
    std::optional<Report> report;
    if (bytes && block.param1 > 0)
        report = Read(std::string_view(bytes, size_t(block.param1)), block.table);
    if (!report) {
        block.error = kBadArgument;
        return;
    }
    block.handle = Keep(std::move(*report));
}

// The editor starts from the report that the plug-in holds, if any, and changes that one in place.
void Reports::Edit(wire::EngineBlock& block)
{
    Report* current = Find(block);
    // An empty text tells the editor that there is no report yet; no text back means that nothing
    // is to change.
    const std::optional<std::string> edited =
        fHost.GetResponder().EditReport(block.table, current ? Describe(*current) : std::string());
    std::optional<Report> report;
    if (edited)
        report = Read(*edited, block.table);
    // Both a missing answer and an unreadable one return a null handle, but only the second is
    // worth an alert. A report held before keeps its contents.
    if (!report) {
        if (edited)
            fHost.GetResponder().Alert("This report can't be read: its definition is damaged.");
        block.handle = nullptr;
        return;
    }
    // Assigning in place keeps the plug-in's handle good.
    if (current)
        *current = std::move(*report);
    else
        block.handle = Keep(std::move(*report));
}

std::string Reports::Describe(const void* handle) const
{
    // The cast only fits the map's key type; nothing is written through the pointer.
    const auto found = fReports.find(const_cast<void*>(handle));
    return found == fReports.end() ? std::string() : Describe(found->second.second);
}

std::string Reports::Describe(const Report& report)
{
    std::string text = "quick report 1\n";
    // Columns go out in their own order, since the other lines refer to them by number.
    for (const Column& column : report.columns) {
        text += "column " + std::to_string(column.field.table) + ' ' + std::to_string(column.field.field);
        text += column.showBreakValue ? " break-value" : "";
        text += column.repeat ? " repeat" : "";
        text += '\n';
    }
    for (const int32_t row : report.hidden)
        text += "hide " + std::to_string(row) + '\n';
    // The sum and the average on the break row of column 2 are bits 0 and 1, and give "statistic 2
    // 1 3".
    for (const auto& [cell, bits] : report.statistics)
        text += "statistic " + std::to_string(cell.first) + ' ' + std::to_string(cell.second) + ' '
                + std::to_string(bits) + '\n';
    for (const auto& [cell, title] : report.titles)
        text += "title " + std::to_string(cell.first) + ' ' + std::to_string(cell.second) + ' ' + OneLine(title) + '\n';
    return text;
}

std::optional<Reports::Report> Reports::Read(std::string_view definition, int16_t table) const
{
    std::string_view rest = definition;
    if (NextLine(rest) != "quick report 1")
        return std::nullopt;
    // The report is built apart, and a single bad line discards it, so a caller never gets half a
    // definition.
    Report report;
    report.table = table;
    const Structure& structure = fDatabase.GetStructure();
    while (!rest.empty()) {
        Words words(NextLine(rest));
        const std::string_view word = words.Next();
        if (word.empty())
            continue;
        // Numbers are read in 64 bits and checked before they are narrowed; otherwise table 65537
        // would pass for table 1.
        int64_t a = 0, b = 0, c = 0;
        const auto fits = [](int64_t n) { return n >= INT32_MIN && n <= INT32_MAX; };
        if (word == "column") {
            Column column;
            if (!(words.Number(a) && words.Number(b)) || a < 1 || a > INT16_MAX || b < 1 || b > INT16_MAX)
                return std::nullopt;
            column.field = {int16_t(a), int16_t(b)};
            if (!structure.Field(column.field))
                return std::nullopt;
            // Options may come in any order, but an unknown one refuses the definition.
            for (std::string_view option = words.Next(); !option.empty(); option = words.Next()) {
                if (option == "break-value")
                    column.showBreakValue = true;
                else if (option == "repeat")
                    column.repeat = true;
                else
                    return std::nullopt;
            }
            report.columns.push_back(column);
        } else if (word == "hide" && words.Number(a) && fits(a)) {
            report.hidden.insert(int32_t(a));
        } else if (word == "statistic" && words.Number(a) && words.Number(b) && words.Number(c) && fits(a) && fits(b)
                   && c >= 0 && c <= UINT32_MAX) {
            // A second line for the same cell replaces the first, whereas Configure adds its bits
            // to those already there.
            report.statistics[{int32_t(a), int32_t(b)}] = uint32_t(c);
        } else if (word == "title" && words.Number(a) && words.Number(b) && fits(a) && fits(b)) {
            // The rest of the line is the title, inner spaces included; it may be empty.
            report.titles[{int32_t(a), int32_t(b)}] = std::string(words.Rest());
        } else {
            return std::nullopt;
        }
    }
    return report;
}

void Reports::AddField(wire::EngineBlock& block)
{
    Report* report = Find(block);
    if (!report) {
        block.error = 1;
        return;
    }
    // The order of the calls matters: the first field added is the break field. Whether the field
    // exists shows only when the report is run, as the query refuses an unknown one.
    report->columns.push_back({{block.table, block.field}, block.flag2 != 0});
}

void Reports::Configure(wire::EngineBlock& block)
{
    Report* report = Find(block);
    if (!report) {
        block.error = 1;
        return;
    }
    // Statistics and titles take param2 as the column and param3 as the row; for showing and
    // hiding, param2 is the row itself.
    const auto cell = std::pair(int32_t(block.param2), int32_t(block.param3));
    switch (static_cast<wire::ReportSetting>(block.param1)) {
    case wire::kReportShowRow: report->hidden.erase(int32_t(block.param2)); break;
    case wire::kReportHideRow: report->hidden.insert(int32_t(block.param2)); break;
    // Bits add up over calls: 1 and then 4 leave 5, the sum and the minimum.
    case wire::kReportStatistics: report->statistics[cell] |= uint32_t(block.param4); break;
    case wire::kReportTitle: report->titles[cell] = block.name.As<std::string>(); break;
    case wire::kReportRepeat:
        // Columns count from 1. A number outside them is passed over without an error.
        if (block.param2 >= 1 && size_t(block.param2) <= report->columns.size())
            report->columns[size_t(block.param2) - 1].repeat = block.param3 != 0;
        break;
    default: block.error = 1;
    }
}

void Reports::Run(wire::EngineBlock& block)
{
    Report* report = Find(block);
    if (!report || report->columns.empty()) {
        block.error = 1;
        return;
    }
    // The text's handle goes to the plug-in, and nothing is kept of it here.
    block.param1 = wire::ToParam(MakeSylk(*report));
}

platform::Handle Reports::MakeSylk(const Report& report)
{
    std::vector<FieldRef> fields;
    for (const Column& column : report.columns)
        fields.push_back(column.field);
    // Values are held by column, then by record in selection order.
    std::vector<std::vector<Value>> values = fDatabase.ReadColumns(report.table, fields);
    const size_t records = values.empty() ? 0 : values.front().size();
    std::vector<size_t> order(records);
    for (size_t k = 0; k < records; ++k)
        order[k] = k;
    // Only indexes are sorted: break values B, A, B give the order 1, 0, 2. A stable sort keeps
    // the selection's own order within a group.
    std::ranges::stable_sort(order, [&](size_t a, size_t b) { return Compare(values[0][a], values[0][b]) < 0; });

    // The text grows in pieces of its own, so that no growth copies what came before.
    constexpr size_t kPiece = 1 << 20;
    std::vector<std::string> pieces(1);
    const auto append = [&](std::string_view bytes) {
        // The second test keeps a text longer than a piece from leaving an empty piece before it.
        if (pieces.back().size() + bytes.size() > kPiece && !pieces.back().empty())
            pieces.emplace_back().reserve(kPiece);
        pieces.back() += bytes;
    };
    append("ID;PQXR\r\n");
    int32_t row = 0;
    const auto put = [&](size_t column, const Value& value) {
        // The value 5 in the first column of row 2 becomes C;Y2;X1;K5. Rows are counted up before
        // they are written, so they start at 1.
        append("C;Y" + std::to_string(row) + ";X" + std::to_string(column + 1) + ";K" + SylkValue(value) + "\r\n");
    };
    const auto shown = [&](int32_t kind) { return !report.hidden.contains(kind); };

    if (shown(kHeader)) {
        ++row;
        const Structure& structure = fDatabase.GetStructure();
        for (size_t column = 0; column < fields.size(); ++column)
            if (const FieldInfo* info = structure.Field(fields[column]))
                put(column, Value(info->name));
    }
    // Each statistic asked for on the break rows gives one total line, for the groups and for the whole.
    const auto totals = [&](const std::vector<size_t>& members, const Value& label, const std::string* title) {
        // Column 0 is the break field and is passed over. With bits 5 in some column, the loop
        // makes a line for the sum and one for the minimum; a statistic that no column asks for
        // takes no row.
        for (int32_t statistic = kSum; statistic <= kCount; ++statistic) {
            bool any = false;
            for (size_t column = 1; column < fields.size(); ++column)
                any = any
                      || (report.statistics.contains({int32_t(column) + 1, kBreak})
                          && (report.statistics.at({int32_t(column) + 1, kBreak}) >> statistic & 1));
            if (!any)
                continue;
            ++row;
            // A title wins over the label, and an empty label leaves the first cell out.
            if (title && !title->empty())
                put(0, *title);
            else if (!std::holds_alternative<std::monostate>(label))
                put(0, label);
            for (size_t column = 1; column < fields.size(); ++column) {
                const auto found = report.statistics.find({int32_t(column) + 1, kBreak});
                if (found == report.statistics.end() || !(found->second >> statistic & 1))
                    continue;
                std::vector<const Value*> cells;
                for (const size_t member : members)
                    cells.push_back(&values[column][member]);
                // A statistic without a result leaves its cell out, though the line keeps its row.
                if (const std::optional<Value> result = Compute(statistic, cells))
                    put(column, *result);
            }
        }
    };

    const auto titleAt = report.titles.find({1, kBreak});
    // The title of the first column's break cell serves each group.
    const std::string* title = titleAt == report.titles.end() ? nullptr : &titleAt->second;
    for (size_t start = 0; start < records;) {
        size_t end = start;
        // Sorting has put equal break values side by side. The first comparison is of a record
        // with itself, so each round takes at least one record and the loop moves on.
        while (end < records && Compare(values[0][order[end]], values[0][order[start]]) == 0)
            ++end;
        const std::vector<size_t> members(order.begin() + std::ptrdiff_t(start), order.begin() + std::ptrdiff_t(end));
        if (shown(kDetail)) {
            for (const size_t member : members) {
                ++row;
                // The break value stands on the group's first record only, unless the column is
                // set to repeat.
                if (member == members.front() || report.columns[0].repeat)
                    put(0, values[0][member]);
                for (size_t column = 1; column < fields.size(); ++column)
                    put(column, values[column][member]);
            }
        }
        if (shown(kBreak))
            totals(members, report.columns[0].showBreakValue ? values[0][members.front()] : Value(), title);
        start = end;
    }
    // The grand total uses the statistics set for the break rows, over all records at once. With
    // no records a count still gives 0.
    if (shown(kGrandTotal)) {
        const std::string total = "Total";
        totals(order, Value(), &total);
    }
    append("E\r\n");

    // Nothing may read a value after this point.
    values = {};
    size_t size = 0;
    for (const std::string& piece : pieces)
        size += piece.size();
    // The handle is exactly as long as the text, with no terminator, so its size is the text's
    // length.
    const platform::Handle text = HaveRoom(platform::NewHandle(static_cast<int64_t>(size)));
    char* at = *text;
    for (std::string& piece : pieces) {
        at = std::copy(piece.begin(), piece.end(), at);
        // Each piece is freed as soon as it is copied.
        piece = {};
    }
    return text;
}

} // namespace workbench
