#pragma once
// How every file of the game is read and written: the store, its backup and temporary files, the desktop's
// leaderboard, screenshots. Whatever an outside hand has put at a path (a symbolic link to a file elsewhere,
// a FIFO, a device, a directory, a second hard link to a file elsewhere) is neither written through nor
// waited on: the call fails with a message and leaves it as it was.
#include <cstdint>
#include <filesystem>
#include <optional>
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

// Where a file that an asset names really lies: "" when path, every link in it followed, resolves to an
// entry inside dir; otherwise why not ("lies outside the assets folder", "cannot be resolved: ...").
std::string outsideFolder(const std::filesystem::path& dir, const std::filesystem::path& path);

// A folder whose links are followed once, to ask of many files whether they lie inside it (outsideFolder
// without resolving the folder again for each), and held open to read files below it.
class RealFolder {
public:
    explicit RealFolder(const std::filesystem::path& dir);
    ~RealFolder();
    RealFolder(const RealFolder&) = delete;
    RealFolder& operator=(const RealFolder&) = delete;

    const std::filesystem::path& given() const { return given_; }
    // As outsideFolder(given(), path).
    std::string outside(const std::filesystem::path& path) const;
    // The whole content of the file at `relative` below the folder, found by one open that follows links only
    // as long as they stay inside the folder, and read when it is a regular file of at most maxBytes (opened
    // without waiting). Nullopt when it cannot be had so: missing, not a regular file, too large, reached by
    // a link that leaves the folder or is absolute, or a system that cannot open beneath a folder; outside()
    // and readRegular() then say why, or read it after all.
    std::optional<std::string> readBeneath(std::string_view relative, std::uintmax_t maxBytes) const;

private:
    std::filesystem::path given_, real_;
    std::string problem_;   // the folder itself cannot be resolved
    int fd_ = -1;           // the folder, opened to find files below it; -1 when it cannot be
};

// Makes the directory entry changes (renames) of dir durable.
void syncDirectory(const std::filesystem::path& dir);

// The complete new content of a file, waiting beside it under a name of its own: TARGET.tmp-XXXXXX, created
// exclusively (0600), so a file of that name left by anyone, in any mode, is never reused, and two writers of
// one target never share a temporary file. The bytes are written and fsynced by the constructor (FileError on
// failure, nothing left behind). Unless placed, the destructor removes the file, and only if the name still
// holds this file.
class PendingFile {
public:
    PendingFile(const std::filesystem::path& target, std::string_view bytes);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // Renames this file over target (a link at target is replaced, never written through; an empty directory
    // there is removed first), then syncs target's directory. Throws FileError when the rename fails, or when
    // the temporary name no longer holds this very file (so a rename could only place someone else's
    // content): when this returns, the rename put the caller's own bytes in place.
    void place();
    const std::filesystem::path& path() const { return path_; }

private:
    bool stillOurs(const std::filesystem::path& at) const;
    std::filesystem::path target_, path_;
    std::uint64_t device_ = 0, inode_ = 0;
    bool placed_ = false;
};

// Replaces target atomically through a PendingFile; the file is readable by the user only (0600). Readers
// see the old or the new file, never a part. On failure the temporary file is removed and target is
// untouched.
void replaceAtomically(const std::filesystem::path& target, std::string_view bytes);

// Holds a lock file exclusively (flock) for the object's life: a second holder, in this process or another,
// is refused at once. The file is created 0600 when missing and never removed (removing it would let a
// second holder lock a new file of the same name). Throws FileError; code() is EWOULDBLOCK when someone else
// holds it.
class ExclusiveLock {
public:
    explicit ExclusiveLock(const std::filesystem::path& file);
    ~ExclusiveLock();
    ExclusiveLock(const ExclusiveLock&) = delete;
    ExclusiveLock& operator=(const ExclusiveLock&) = delete;

private:
    int fd_ = -1;
};

// Whether this user may create files in dir: it is a directory on a file system mounted for writing, and its
// permissions let the user write there.
bool canCreateIn(const std::filesystem::path& dir);

// Creates dir and its missing parents, each new one readable by the user only (0700). An existing directory
// (or link to one) is used as it is. Throws FileError.
void createPrivateDirectories(const std::filesystem::path& dir);

} // namespace platform::files
