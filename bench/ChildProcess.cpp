/*
 * Starts the launcher with the command to measure and reads back, through a pipe, the status,
 * seconds and peak memory that it writes to its standard output. Whatever fails on the way, the
 * caller gets status -1.
 */
#include "bench/ChildProcess.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

ChildRun RunChild(const std::vector<std::string>& arguments)
{
    const std::string launcher = OwnFolder() + "/zivu_bench_launcher";
    std::vector<char*> argv = {const_cast<char*>(launcher.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    ChildRun run;
    int report[2];
    if (pipe(report) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, report[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, report[0]);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this end stayed open here, the loop below would never see the end of the pipe.
    close(report[1]);

    std::string line;
    char buffer[256];
    for (ssize_t count; (count = read(report[0], buffer, sizeof buffer)) > 0;)
        line.append(buffer, static_cast<std::size_t>(count));
    close(report[0]);
    int status = 0;
    // The spawn result is tested first, since without a child there is no process number to wait
    // for.
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return run;
    std::istringstream fields(line);
    fields >> run.status >> run.seconds >> run.peakKiB;
    // A short report may already have set the status to 0.
    if (!fields)
        run.status = -1;
    return run;
}

bool IsOnPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (!folder.empty() && access((std::filesystem::path(folder) / program).c_str(), X_OK) == 0)
            return true;
    }
    return false;
}

std::string OwnFolder()
{
    // Linux links this path to the running executable, so the working directory doesn't matter.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}
