#pragma once

#include <string>

namespace ravokit {

/// What decides where the program keeps the files it writes.
struct DataFolderFacts {
    /// This process may create files in the program folder.
    bool programFolderWritable = true;
    /// $XDG_CONFIG_HOME; empty when unset.
    std::string xdgConfigHome;
    /// The user's home folder ($HOME, else the password database's entry);
    /// empty when unknown.
    std::string home;
};

/// The folder for the files the program writes (its settings file and the
/// message files), ending in "/". It is the program folder `appDir` itself
/// when that is writable, as for a copy run from its build folder or from an
/// unpacked archive. Otherwise (a system-wide install) it is the per-user
/// folder "ravokit/" in $XDG_CONFIG_HOME, or in "~/.config" when that is
/// unset or not an absolute path; `appDir` again when neither is known.
std::string chooseDataDir(const std::string& appDir, const DataFolderFacts& facts);

/// The facts of the running process for the program folder `appDir`:
/// whether access(2) grants writing to it, and the user's folders.
DataFolderFacts dataFolderFacts(const std::string& appDir);

/// chooseDataDir with the running process's facts.
std::string dataDirFor(const std::string& appDir);

/// Creates the folder `dir` and any missing parents, each new one readable
/// by its user alone (0700); an existing folder is left as it is. Throws
/// FileError naming the folder that could not be made and why.
void makeDataDir(const std::string& dir);

}  // namespace ravokit
