#pragma once

#include <string>
#include <vector>

// Where the program's data files (the shipped patch files) are read from, in this order:
//   1. the working directory (the name as given),
//   2. the installed data directory, ../share/workbench beside the executable's own
//      location, so that an install under any prefix finds its files,
//   3. the build tree's copy, run/ beside the executable in the build tree.
// Only a bare file name is looked up beyond the working directory; a name with a directory
// part (absolute or relative) means that path alone. The files the program writes always go
// to the working directory.

// The path to open for the data file `name`: the first place above where something of that
// name exists, or `name` itself when it is found nowhere, so that opening it fails and the
// failure names the file as given.
std::string findDataFile(const std::string& name);

// The same search over the working directory and then `directories`, in order.
std::string findDataFile(const std::string& name, const std::vector<std::string>& directories);

// The data directories, in search order, of a program whose executable is at `executable`
// (an absolute path): its installed data directory and its build tree's copy.
std::vector<std::string> dataDirectoriesOf(const std::string& executable);

// The data directories of this process, from the executable's location (/proc/self/exe);
// none when that cannot be read. Worked out once.
const std::vector<std::string>& programDataDirectories();
