#pragma once

#include <cstddef>
#include <string>

// The bytes of a whole file, or the one line saying why it could not be read.
struct FileContents {
  std::string bytes;  // empty whenever error is set
  std::string error;  // e.g. "Failed to read file: a.bcbpf: is a directory"; empty on success

  // True when the whole file was read.
  bool ok() const { return error.empty(); }
};

// Reads the whole of `fileName` (relative to the working directory) into memory, taking
// only a regular file of at most `maxBytes` bytes. Nothing is opened that is not a regular
// file, and the open never blocks, so a FIFO, a device or a directory is refused at once.
// The error is "Failed to open file: NAME" when there is no such file (with ": symbolic link
// to a missing file" for a dangling link, or the system's reason when it exists but cannot
// be opened) and "Failed to read file: NAME: ..." with "is a directory", "not a regular
// file", "file larger than N bytes" or the system's reason otherwise.
FileContents readFileContents(const std::string& fileName, std::size_t maxBytes);
// The same for the file at `path`, named `shownName` in the error (for a file found
// elsewhere than under the name the user gave).
FileContents readFileContents(const std::string& path, std::size_t maxBytes, const std::string& shownName);
