// Everything that the host offers without a screen: formatting, variables, tables, methods and processes.
#pragma once

#include "workbench/data/Notifiers.h"
#include "workbench/data/Variables.h"
#include "workbench/format/Formatting.h"
#include "workbench/language/Language.h"
#include "workbench/processes/Processes.h"
#include "workbench/tables/Reports.h"
#include "workbench/tables/TableService.h"

namespace workbench {

struct DataServices {
    /// The database is in memory unless a path names an SQLite file. Throws SqlError when that can't be opened.
    explicit DataServices(Host& host, const std::string& databasePath = {})
        : notifiers(host)
        , variables(host, notifiers)
        , database(databasePath, notifiers)
        , tables(host, database)
        , reports(host, database)
        , language(host, variables, database)
        , processes(host)
    {
        RegisterFormatting(host);
    }

    Notifiers notifiers;
    Variables variables;
    Database database;
    TableService tables;
    Reports reports;
    Language language;
    Processes processes;
};

} // namespace workbench
