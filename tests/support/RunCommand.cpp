/*
 * Commands go through popen's shell, and the pipe is read to its end before pclose collects the
 * status.
 */
#include "RunCommand.h"

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace testsupport {

CommandRun RunCommand(const std::string& command) {
    CommandRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, pipe)) run.output.append(buf, n);
    const int status = pclose(pipe);
    // A command the shell cannot find still exits normally, giving 127 rather than -1.
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    return run;
}

CommandRun RunGame(const std::string& args) {
    return RunCommand(std::string(FARHOLM_BINARY) + " " + args + " 2>&1");
}

}  // namespace testsupport
