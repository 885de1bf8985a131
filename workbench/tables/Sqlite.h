// A thin layer over SQLite. Values are always bound and identifiers always quoted; a failure throws SqlError.
#pragma once

#include "workbench/data/Value.h"

#include <memory>
#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;

namespace workbench {

struct SqlError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// An identifier as SQL text.
std::string Quoted(std::string_view identifier);

class Connection {
public:
    /// An empty path gives a database in memory.
    explicit Connection(const std::string& path);

    sqlite3* Get() const { return fConnection.get(); }

    /// Grows with every change of a row or of the schema.
    int64_t ChangeCount();

private:
    struct Closer {
        void operator()(sqlite3*) const;
    };
    std::unique_ptr<sqlite3, Closer> fConnection;
};

/// Parameters count from 1 and columns from 0.
class Statement {
public:
    /// With `rest`, `sql` may hold further statements, which are left there.
    Statement(Connection&, std::string_view sql, std::string_view* rest = nullptr);

    sqlite3_stmt* Get() const { return fStatement.get(); }

    Statement& BindInteger(int parameter, int64_t);
    Statement& BindUtf8(int parameter, std::string_view);

    /// Dates and times are stored as ISO text, and the null date as NULL.
    Statement& Bind(int parameter, const Value&);

    /// False when there is no further row.
    bool Step();

    bool IsNull(int column) const;
    int64_t Integer(int column) const;
    std::string Utf8(int column) const;

    /// The column as a value of a field's type; NULL is that type's empty value.
    Value Column(int column, wire::TypeKind) const;

private:
    struct Finalizer {
        void operator()(sqlite3_stmt*) const;
    };

    void Check(int result) const;

    sqlite3* fConnection;
    std::unique_ptr<sqlite3_stmt, Finalizer> fStatement;
};

} // namespace workbench
