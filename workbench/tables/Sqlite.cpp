/*
 * Opens SQLite databases, runs prepared statements and converts between field values and what
 * SQLite stores. A Connection owns the database handle and a Statement borrows it, so a connection
 * has to outlive its statements. Callers prepare, bind, then call Step until it gives false,
 * reading columns after each true. Failed preparing, binding and stepping go through Check, which
 * turns the result code into an SqlError.
 */
#include "workbench/tables/Sqlite.h"

#include "platform/intl/Encodings.h"

#include <cstdio>
#include <sqlite3.h>

namespace workbench {

using wire::TypeKind;

namespace {

// How long SQLite keeps retrying on a lock held elsewhere before it gives up with a busy error.
constexpr int kBusyMilliseconds = 2000;

// Values other than dates are read as seconds: -3725 gives -01:02:05. The digits come from the
// absolute value, so the sign is written apart.
std::string IsoText(const Value& value)
{
    char text[32];
    if (const auto* date = std::get_if<wire::DateBlock>(&value)) {
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", date->year, date->month, date->day);
    } else {
        const double seconds = ToReal(value);
        const auto total = uint32_t(std::abs(seconds));
        std::snprintf(text, sizeof text, "%s%02u:%02u:%02u", seconds < 0 ? "-" : "", total / 3600, total / 60 % 60,
                      total % 60);
    }
    return text;
}

} // namespace

// Inner quotes are doubled, so a"b becomes "a""b".
std::string Quoted(std::string_view identifier)
{
    std::string quoted = "\"";
    for (const char character : identifier)
        quoted.append(character == '"' ? 2 : 1, character);
    return quoted + '"';
}

Connection::Connection(const std::string& path)
{
    sqlite3* connection = nullptr;
    const int result = sqlite3_open(path.empty() ? ":memory:" : path.c_str(), &connection);
    // Owned before the result is tested, because SQLite can give a handle even when opening fails,
    // and the throw would leak it.
    fConnection.reset(connection);
    if (result != SQLITE_OK)
        throw SqlError(sqlite3_errstr(result));
    sqlite3_busy_timeout(connection, kBusyMilliseconds);
}

void Connection::Closer::operator()(sqlite3* connection) const
{
    sqlite3_close(connection);
}

int64_t Connection::ChangeCount()
{
    Statement version(*this, "PRAGMA schema_version");
    version.Step();
    // The row total leaves out schema changes, so the schema version is added to it.
    return version.Integer(0) + sqlite3_total_changes64(Get());
}

Statement::Statement(Connection& connection, std::string_view sql, std::string_view* rest)
    : fConnection(connection.Get())
{
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    Check(sqlite3_prepare_v2(fConnection, sql.data(), int(sql.size()), &statement, &tail));
    fStatement.reset(statement);
    // For "SELECT 1; SELECT 2" the rest is " SELECT 2". It is empty when SQLite took nothing, so a
    // loop over the rest can end.
    if (rest)
        *rest = tail == sql.data() ? std::string_view() : sql.substr(tail - sql.data());
}

void Statement::Finalizer::operator()(sqlite3_stmt* statement) const
{
    sqlite3_finalize(statement);
}

void Statement::Check(int result) const
{
    if (result != SQLITE_OK && result != SQLITE_ROW && result != SQLITE_DONE)
        throw SqlError(sqlite3_errmsg(fConnection));
}

Statement& Statement::BindInteger(int parameter, int64_t number)
{
    Check(sqlite3_bind_int64(Get(), parameter, number));
    return *this;
}

Statement& Statement::BindUtf8(int parameter, std::string_view text)
{
    // An empty view may hold a null pointer, which SQLite would bind as NULL instead of empty
    // text. SQLITE_TRANSIENT makes SQLite copy the bytes, so the view need not outlive the call.
    Check(sqlite3_bind_text64(Get(), parameter, text.empty() ? "" : text.data(), text.size(), SQLITE_TRANSIENT,
                              SQLITE_UTF8));
    return *this;
}

Statement& Statement::Bind(int parameter, const Value& value)
{
    switch (TypeOf(value)) {
    case TypeKind::kBoolean:
    case TypeKind::kLongint: return BindInteger(parameter, ToLong(value));
    case TypeKind::kText: return BindUtf8(parameter, platform::MacRomanToUTF8(ToText(value)));
    case TypeKind::kTime: return BindUtf8(parameter, IsoText(value));
    case TypeKind::kReal: Check(sqlite3_bind_double(Get(), parameter, ToReal(value))); return *this;
    case TypeKind::kPicture:
    case TypeKind::kBlob: {
        const std::string bytes = ToBytes(value);
        Check(sqlite3_bind_blob64(Get(), parameter, bytes.data(), bytes.size(), SQLITE_TRANSIENT));
        return *this;
    }
    default:
        if (ToDate(value) != wire::DateBlock{})
            return BindUtf8(parameter, IsoText(value));
        Check(sqlite3_bind_null(Get(), parameter));
        return *this;
    }
}

bool Statement::Step()
{
    // Blank text or a lone comment prepares to a null statement, which counts as finished.
    const int result = Get() ? sqlite3_step(Get()) : SQLITE_DONE;
    Check(result);
    return result == SQLITE_ROW;
}

bool Statement::IsNull(int column) const
{
    return sqlite3_column_type(Get(), column) == SQLITE_NULL;
}

int64_t Statement::Integer(int column) const
{
    return sqlite3_column_int64(Get(), column);
}

std::string Statement::Utf8(int column) const
{
    // The pointer is fetched before the length, as this call may convert a number to text and so
    // change the byte count.
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(Get(), column));
    return bytes ? std::string(bytes, sqlite3_column_bytes(Get(), column)) : "";
}

Value Statement::Column(int column, TypeKind type) const
{
    // Asked before the column is read, because a conversion leaves SQLite's answer about the type
    // undefined.
    const int stored = sqlite3_column_type(Get(), column);
    if (type == TypeKind::kBlob || type == TypeKind::kPictureField)
        return ConvertTo(type, Blob{Utf8(column)});
    const bool isNumber = stored == SQLITE_INTEGER || stored == SQLITE_FLOAT;
    // Numbers for text fields skip this branch and arrive as SQLite's own text for them, such as
    // 42.
    if (isNumber && type != TypeKind::kText && type != TypeKind::kAlpha)
        return ConvertTo(type, sqlite3_column_double(Get(), column));
    return ConvertTo(type, platform::UTF8ToMacRoman(Utf8(column)));
}

} // namespace workbench
