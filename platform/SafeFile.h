#pragma once
// How every file of the game is read and written: the store, its backup and temporary files, the desktop's
// leaderboard, screenshots. Whatever an outside hand has put at a path (a symbolic link to a file elsewhere,
// a FIFO, a device, a directory, a second hard link to a file elsewhere) is neither written through nor
// waited on: the call fails with a message and leaves it as it was.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform::files {

// A file operation that failed. what() is "STEP FILE: reason" with the file's name (not its directory).
class FileError : public std::runtime_error {
public:
    FileError(const std::string& message, int code, std::string reason = {})
        : std::runtime_error(message), code_(code), reason_(reason.empty() ? message : std::move(reason))
    {
    }
    // errno of the failing call; 0 when the file was refused for what it is (not a regular file, too large).
    int code() const { return code_; }
    // The reason alone, without the step and the file ("is a FIFO, not a regular file").
    const std::string& reason() const { return reason_; }

private:
    int code_;
    std::string reason_;
};

// The whole content of a regular file of at most maxBytes. Follows symbolic links (a player may link a save
// in), never blocks: the file is opened non-blocking and refused unless it is a regular file. A missing file
// throws FileError with code() ENOENT.
std::string readRegular(const std::filesystem::path& path, std::uintmax_t maxBytes);

enum class Access { Private, Shared };   // Private: 0600 (saves); Shared: 0666 less the umask (pictures)
enum class Durable { No, Yes };          // Yes: fsync before returning

// Writes bytes as the whole content of the file at path: creates it, or truncates an existing plain regular
// file with one link. A symbolic link, a FIFO, a device, a directory or a multiply linked file in its place
// fails (FileError) and is left untouched. On a failure after the file was opened it is removed.
void writeRegular(const std::filesystem::path& path, std::string_view bytes, Access access, Durable durable);

// Makes the directory entry changes (renames) of dir durable.
void syncDirectory(const std::filesystem::path& dir);

// Renames the complete file `from` over target (a link at target is replaced, never written through), then
// syncs target's directory. On a failed rename `from` is removed and target is untouched.
void renameOver(const std::filesystem::path& from, const std::filesystem::path& target);

// Replaces target atomically: the bytes go to TARGET.tmp (durable), which is renamed over target, then the
// directory is synced. Readers see the old or the new file, never a part. On failure the temporary file is
// removed and target is untouched.
void replaceAtomically(const std::filesystem::path& target, std::string_view bytes, Access access);

// Creates dir and its missing parents, each new one readable by the user only (0700). An existing directory
// (or link to one) is used as it is. Throws FileError.
void createPrivateDirectories(const std::filesystem::path& dir);

} // namespace platform::files
