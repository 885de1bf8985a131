// zivu, the workbench: a small host that shows the spreadsheet in a window, or runs a script that drives it.

#include "workbench/Workbench.h"
#include "workbench/lua/Script.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>

namespace {

// Without a document `...` is empty, so the title is "Untitled"; for "docs/plan" the pattern takes
// what follows the last slash, "plan". The level 0 keeps Lua from putting a chunk name and line
// before the message, which Fail prints for the person.
constexpr std::string_view kOpenInWindow = R"(
    local document = ...
    local area = qx.window { title = document and document:match("[^/]+$") or "Untitled" }
    if document then
        local opened, failure = pcall(zivu.OpenDocument, area, qx.path(document))
        if not opened then error(document .. ": " .. failure, 0) end
    end
    local shown, failure = qx.show()
    if not shown then error(failure, 0) end
)";

int Fail(std::string message)
{
    // Line breaks inside a message become spaces, so that each failure takes one line of stderr.
    std::ranges::replace_if(
        message, [](char character) { return character == '\n' || character == '\r'; }, ' ');
    std::fprintf(stderr, "zivu: %s\n", message.c_str());
    return EXIT_FAILURE;
}

} // namespace

int main(int argc, char** argv)
{
    std::string database;
    std::vector<std::string> document;
    std::string scriptPath;
    std::vector<std::string> arguments;
    const char* databaseHelp = "The SQLite file that holds the host's tables; without it they are in memory";

    CLI::App app("Di Zivu, a spreadsheet. Opens a window with one area, its menus and tool bars.", "zivu");
    app.add_option("--db", database, databaseHelp)->type_name("FILE");
    app.add_option("DOCUMENT", document, "The document to open")->expected(0, 1)->type_name("");
    CLI::App& run = *app.add_subcommand("run", "Runs a Lua script; needs no display");
    run.add_option("--db", database, databaseHelp)->type_name("FILE");
    run.add_option("SCRIPT", scriptPath, "The script")->required()->type_name("");
    run.add_option("ARG", arguments, "Its arguments")->type_name("");
    // After the first positional everything is one, so `run a.lua --db x` hands `--db` and `x` to
    // the script instead of setting the database.
    run.positionals_at_end();

    try {
        app.parse(argc, argv);
        workbench::Workbench workbench(database);
        workbench.Start();
        // Declared after the workbench that it refers to, so it is destroyed first.
        workbench::Script script(workbench);
        if (run)
            script.RunFile(scriptPath, arguments);
        else
            script.RunText(kOpenInWindow, document);
        return EXIT_SUCCESS;
    } catch (const CLI::Success& request) {
        // A request for help arrives as an exception too. It is caught ahead of std::exception,
        // which would report it as a failure.
        return app.exit(request);
    } catch (const workbench::SqlError& error) {
        return Fail(database + ": " + error.what());
    } catch (const std::exception& error) {
        return Fail(error.what());
    }
}
