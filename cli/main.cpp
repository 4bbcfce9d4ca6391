/*
 * Entry point: hands runCli the arguments after the program name, the executable's folder and the
 * standard streams, and returns its exit code.
 */
#include "cli/Cli.h"

#include <iostream>
#include <string>
#include <vector>

#include <limits.h>
#include <unistd.h>

namespace {

// The folder of the running executable, ending in "/".
std::string appDir()
{
    char buffer[PATH_MAX];
    // readlink does not add a terminator; the string is built from the returned length n instead.
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    // On failure, paths resolve against the current folder.
    if (n <= 0)
        return "./";
    std::string path(buffer, static_cast<size_t>(n));
    // rfind keeps the final slash; with no slash, npos + 1 wraps to 0 and the result is empty.
    return path.substr(0, path.rfind('/') + 1);
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    return ravokit::cli::runCli(args, appDir(), std::cout, std::cerr);
}
