#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ravokit::cli {

/// Exit statuses of ravokit-cli.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  ///< the work failed (file, font, device)
inline constexpr int kExitUsage = 2;    ///< the command line was wrong

/// A wrong command line; what() says what is wrong.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What a command runs with: its arguments after the command name, the
/// program folder (ending in "/"), and where its output and messages go.
struct CommandContext {
    std::vector<std::string> args;
    std::string appDir;
    std::ostream& out;
    std::ostream& err;
};

/// Walks a command's arguments: options first or mixed with operands.
class ArgumentReader {
public:
    explicit ArgumentReader(const std::vector<std::string>& args) : args_(args) {}

    /// Whether arguments remain.
    bool more() const { return pos_ < args_.size(); }
    /// The next argument, consumed.
    std::string next() { return args_[pos_++]; }
    /// The value of the option just read; a missing value is a usage error.
    std::string valueOf(const std::string& option);

private:
    const std::vector<std::string>& args_;
    size_t pos_ = 0;
};

/// Reads a brightness option value "0" to "3".
int parseBrightness(const std::string& value);

/// What image and send build the upload image from.
struct UploadOptions {
    std::string fontsDir;  ///< ends in "/"
    int brightness = 0;
    std::optional<std::string> outFile;
    std::optional<std::string> settings;
};

/// Reads `--fonts DIR`, `--brightness 0-3`, `--out FILE` and one
/// SETTINGS.ini; `command` names the command in usage errors.
UploadOptions readUploadOptions(const CommandContext& ctx, const std::string& command);

/// The upload image of the settings file's three messages. A settings file
/// that is not there is an error (from the command line it is almost surely a
/// typo, not a first start); a font that cannot be read is warned of on `err`.
std::vector<std::uint8_t> composeFromSettings(const UploadOptions& options, std::ostream& err);

/// Runs ravokit-cli with its arguments (without the program name) and returns
/// the exit status. Never throws.
int runCli(const std::vector<std::string>& args, const std::string& appDir, std::ostream& out, std::ostream& err);

/// The commands, each taking its own arguments.
int renderCommand(CommandContext& ctx);
int imageCommand(CommandContext& ctx);
int listCommand(CommandContext& ctx);
int sendCommand(CommandContext& ctx);
int watchCommand(CommandContext& ctx);

}  // namespace ravokit::cli
