// ravokit-cli: the badge link from the command line.

#include "cli/ListCommand.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + (argc > 1 ? 2 : 1), argv + argc);
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "list")
        return ravokit::runListCommand(args, std::cout, std::cerr);
    std::cerr << "usage: ravokit-cli list\n";
    return 2;
}
