/*
 * Dispatches ravokit-cli command lines and holds the usage text and two small argument helpers.
 * runCli answers a help request first, whether it is the command itself or any argument after it.
 * Otherwise it builds a CommandContext and calls the named command. A UsageError becomes exit
 * status 2 with a hint, and any other std::exception becomes status 1.
 */
#include "cli/Cli.h"

#include "core/FileIo.h"

#include <ostream>

namespace ravokit::cli {
namespace {

// Printed to out when help is asked for, and to err when no command is given.
constexpr const char* kUsage = R"(Usage: ravokit-cli COMMAND [OPTIONS]

Commands:
  render [--font big|normal|small] [--fonts DIR] [--out FILE] [--ascii] TEXT
      Renders TEXT as the badge shows it. TEXT may hold icon codes ^00 to ^22.
      --font     the font size (default: big)
      --fonts    the folder of the font files (default: Fonts beside the program)
      --out      writes the message's column bitmap to FILE
      --ascii    prints the 11 LED rows, '#' lit and '.' unlit (the default
                 when --out is not given)

  image [--fonts DIR] [--brightness 0-3] --out FILE SETTINGS.ini
      Reads the three messages from a settings file as the program does and
      writes the upload image the badge would receive to FILE. Writes nothing
      else.
      --brightness  0 = 100 %, 1 = 75 %, 2 = 50 %, 3 = 25 % (default: 0)

  list
      Lists the attached HID devices: path, product string, and "badge" on
      the one a send would use.

  send [--fonts DIR] [--brightness 0-3] [--out FILE] [SETTINGS.ini]
      Builds the upload image from a settings file exactly as the program
      does and sends it to the badge with the program's pauses; progress
      goes to standard error. The default settings file is the program's
      own: ravokit.ini beside the program, or, when the program's folder is
      not writable (an installed copy), in ~/.config/ravokit/
      ($XDG_CONFIG_HOME/ravokit/ when that is set).
      Writes no file unless --out FILE asks for the upload image. Exits with
      1 when no badge is found or a report could not be written.

  watch [--events N] [--timeout SECONDS]
      Prints hidraw devices being attached and removed, as the program's
      device-change handling sees them; stops after N events or SECONDS.
      Exits with 1 when no monitor can be had or fewer than N events came.

  help
      Shows this text (also --help and -h).

Exit status: 0 on success, 1 when the work failed, 2 for a wrong command line.
)";

}  // namespace

// Meant to be called right after next() returned an option name; it consumes the following
// argument whatever it is, so "--out --ascii" takes "--ascii" as the file name.
std::string ArgumentReader::valueOf(const std::string& option)
{
    if (!more())
        throw UsageError("option " + option + " needs a value");
    return next();
}

int parseBrightness(const std::string& value)
{
    // Exactly one character from '0' to '3' is accepted, so "03", "" and "4" are rejected; the
    // result is the digit's value.
    if (value.size() != 1 || value[0] < '0' || value[0] > '3')
        throw UsageError("brightness must be 0, 1, 2 or 3, not \"" + value + "\"");
    return value[0] - '0';
}

int runCli(const std::vector<std::string>& args, const std::string& appDir, std::ostream& out, std::ostream& err)
{
    // An empty command line prints the usage on err and exits with 2, while an explicit help
    // request exits with 0 on out.
    if (args.empty()) {
        err << kUsage;
        return kExitUsage;
    }
    const std::string& command = args[0];
    if (command == "help" || command == "--help" || command == "-h") {
        out << kUsage;
        return kExitOk;
    }
    // ctx.args drops the command name, and ctx holds references to the caller's out and err.
    CommandContext ctx{std::vector<std::string>(args.begin() + 1, args.end()), appDir, out, err};
    // A --help or -h anywhere after the command wins over running it, so "send --help" prints the
    // usage without sending.
    for (const std::string& a : ctx.args) {
        if (a == "--help" || a == "-h") {
            out << kUsage;
            return kExitOk;
        }
    }
    try {
        if (command == "render")
            return renderCommand(ctx);
        if (command == "image")
            return imageCommand(ctx);
        if (command == "list")
            return listCommand(ctx);
        if (command == "send")
            return sendCommand(ctx);
        if (command == "watch")
            return watchCommand(ctx);
        // An unknown command goes down the same UsageError path as a bad option.
        throw UsageError("unknown command \"" + command + "\"");
    } catch (const UsageError& e) {
        // UsageError derives from std::runtime_error, so this handler must come before the
        // std::exception one or it would never be reached.
        err << "ravokit-cli: " << e.what() << "\nTry 'ravokit-cli --help'.\n";
        return kExitUsage;
    } catch (const std::exception& e) {
        err << "ravokit-cli: " << e.what() << "\n";
        return kExitFailure;
    }
}

}  // namespace ravokit::cli
