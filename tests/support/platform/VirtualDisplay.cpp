#include "tests/support/platform/VirtualDisplay.h"

#include <csignal>
#include <cstdlib>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

// The message bus library, which SDL opens, keeps a buffer for good. So does the loader, for each library opened;
// the sanitizer knows such blocks by who asked for them, which it can't see when a test's own heap stands between.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1\nleak:_dl_map_object_deps\n";
}

namespace test {

VirtualDisplay::VirtualDisplay(int width, int height)
{
    int ends[2];
    if (pipe(ends) != 0)
        return;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string writeEnd = std::to_string(ends[1]);
    fServer = fork();
    if (fServer == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        execlp("Xvfb", "Xvfb", "-displayfd", writeEnd.c_str(), "-screen", "0", screen.c_str(), "-noreset", nullptr);
        _exit(EXIT_FAILURE);
    }
    close(ends[1]);

    // The server writes the number that it chose once it takes connections.
    std::string number;
    for (char digit = 0; read(ends[0], &digit, 1) == 1 && digit != '\n';)
        number += digit;
    close(ends[0]);
    if (number.empty())
        return;
    fName = ":" + number;
    setenv("DISPLAY", fName.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
}

VirtualDisplay::~VirtualDisplay()
{
    unsetenv("DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    if (fServer > 0) {
        kill(fServer, SIGTERM);
        waitpid(fServer, nullptr, 0);
    }
}

bool VirtualDisplay::Play(const std::string& arguments) const
{
    return IsRunning() && std::system(("xdotool " + arguments + " >/dev/null").c_str()) == 0;
}

} // namespace test
