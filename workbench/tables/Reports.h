// The host's quick reports: a break field and value fields of a table's selection, with statistics on the break
// rows, run into SYLK text. A report is made field by field, or from its definition; the plug-in holds it by a handle.
//
// A definition is a text of lines, the first "quick report 1", then one line for each part of the report:
//   column TABLE FIELD [break-value] [repeat]
//   hide ROW
//   statistic COLUMN ROW BITS
//   title COLUMN ROW TEXT
// with rows and statistics numbered as below and columns from 1.
#pragma once

#include "platform/memory/Handles.h"
#include "workbench/tables/Database.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace wire {
struct EngineBlock;
}

namespace workbench {

class Host;

class Reports {
public:
    Reports(Host&, Database&);

    /// The rows of a report: its header, its records, its grand total; rows from 1 are break rows.
    enum RowKind : int32_t { kGrandTotal = -1, kDetail = -2, kHeader = -3, kBreak = 1 };
    /// The host's statistics, by their bits on a cell.
    enum Statistic : int32_t { kSum = 0, kAverage = 1, kMinimum = 2, kMaximum = 3, kCount = 4 };

private:
    struct Column {
        FieldRef field;
        bool showBreakValue = false; ///< The second option: the break row names its group.
        bool repeat = false;
    };
    struct Report {
        int16_t table = 0;
        std::vector<Column> columns;
        std::set<int32_t> hidden;
        std::map<std::pair<int32_t, int32_t>, uint32_t> statistics; ///< By column and row.
        std::map<std::pair<int32_t, int32_t>, std::string> titles;
    };

public:
    /// The definition of the report that `handle` holds; empty for none.
    std::string Describe(const void* handle) const;

private:
    static std::string Describe(const Report&);
    /// Null when the text isn't a definition, or names a field that the structure doesn't have.
    std::optional<Report> Read(std::string_view definition, int16_t table) const;

    Report* Find(const wire::EngineBlock&);
    void New(wire::EngineBlock&);
    void Load(wire::EngineBlock&);
    void Edit(wire::EngineBlock&);
    void* Keep(Report);
    void AddField(wire::EngineBlock&);
    void Configure(wire::EngineBlock&);
    void Run(wire::EngineBlock&);
    /// The report's text in a handle of its size, made once the records that it reads are let go: what it holds at
    /// most is those records and the text, or the text twice. Throws std::bad_alloc.
    platform::Handle MakeSylk(const Report&);

    Host& fHost;
    Database& fDatabase;
    std::map<void*, std::pair<platform::OwnedHandle, Report>> fReports;
};

} // namespace workbench
