// Runs another program as a whole process and measures it: from its start to the end of its wait, and its peak
// resident memory as the kernel counts it. It is started through the small launcher beside this program.
#pragma once

#include <string>
#include <vector>

struct ChildRun {
    /// Zero when it exited with status 0.
    int status = -1;
    double seconds = 0;
    /// The peak resident set, in kibibytes.
    long peakKiB = 0;
};

/// Runs `arguments` (the first is looked for on PATH unless it holds a '/'), its output and errors thrown away.
ChildRun RunChild(const std::vector<std::string>& arguments);

/// Whether a program of that name is on PATH.
bool IsOnPath(const std::string& program);

/// The folder of this program.
std::string OwnFolder();
