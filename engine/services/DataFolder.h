// The persistent data folder and the files in it (preferences, save files, caches).
//
// The folder is, in this order: the one set with DataFolder::SetPath (tests), --data-dir,
// $XDG_DATA_HOME/<game id>/ (when absolute), ~/.local/share/<game id>/. It is created on first
// use with mode 0700. File names are plain names inside it: no '/', no "..", no NUL.
//
// Every write is atomic: the bytes go to a temporary file in the same folder, which is flushed
// and synced, then renamed over the old file, and the folder is synced. A crash at any point
// leaves either the old file or the new one, whole. Main thread only; each call does blocking
// disk I/O (an fsync costs about a millisecond on a phone's flash).
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace eng {

// A file in the data folder could not be read or written, or its name is not allowed.
class FileError : public std::runtime_error {
public:
    explicit FileError(const std::string& what) : std::runtime_error(what) {}
};
// A file larger than its reader accepts; refused before any of it is read.
class FileTooLarge : public FileError {
public:
    using FileError::FileError;
};

namespace DataFolder {

// The folder, created if needed (no trailing separator). Throws FileError when it cannot be made.
std::string Path();
// Pins the folder (tests point it at a temporary folder); empty returns to the usual choice.
void SetPath(const std::string& dir);

// Throws FileError unless name is a plain file name.
void CheckFileName(std::string_view name);
bool IsPlainFileName(std::string_view name);
// Path() + "/" + name, after CheckFileName.
std::string PathOf(std::string_view name);

bool Exists(std::string_view name);
// No file the game keeps there comes near this.
constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;
// The whole file; nullopt when it does not exist. Throws FileTooLarge, before reading, for a file
// over maxBytes, and FileError for other failures.
std::optional<std::string> Read(std::string_view name, std::size_t maxBytes = kMaxFileBytes);
// Replaces the file atomically. Throws FileError; the old file is then left as it was.
void WriteAtomic(std::string_view name, std::string_view bytes);
// true when a file was removed.
bool Remove(std::string_view name);
// Renames name to name + suffix (replacing any such file); returns the new name.
std::string MoveAside(std::string_view name, std::string_view suffix);

// Test hook: runs after the temporary file is written and synced, just before the rename, with
// the temporary file's path. Throwing from it (or ending the process) simulates a crash there.
void SetBeforeRenameHook(std::function<void(const std::string& tempPath)> hook);

}  // namespace DataFolder

// Replaces the file at path (any folder) the same way: a temporary file beside it, synced,
// renamed over it, the folder synced. Throws FileError; the old file is then left as it was.
void WriteFileAtomic(const std::string& path, std::string_view bytes);

}  // namespace eng
