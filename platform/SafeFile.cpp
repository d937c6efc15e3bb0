#include "platform/SafeFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::files {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void fail(const std::string& step, const fs::path& path, int err)
{
    throw FileError(step + " " + path.filename().string() + ": " + std::strerror(err), err, std::strerror(err));
}

[[noreturn]] void refuse(const std::string& step, const fs::path& path, const std::string& why)
{
    throw FileError(step + " " + path.filename().string() + ": " + why, 0, why);
}

std::string kindOf(mode_t mode)
{
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISREG(mode)) return "a regular file";
    if (S_ISLNK(mode)) return "a symbolic link";
    return "of an unknown kind";
}

// Closes on every path out of a scope.
struct Fd {
    int fd = -1;
    ~Fd()
    {
        if (fd >= 0) ::close(fd);
    }
    int release()
    {
        const int f = fd;
        fd = -1;
        return f;
    }
};

// Writes bytes into the open, empty file at path and closes it (fsynced first when durable). On any failure
// the file is closed and removed, and FileError names the step and the file as `shown`.
void fillAndClose(Fd& f, const fs::path& path, std::string_view bytes, Durable durable, const fs::path& shown)
{
    auto failAndRemove = [&](const char* step, int err) {
        if (f.fd >= 0) ::close(f.release());
        ::unlink(path.c_str());
        fail(step, shown, err);
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(f.fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) failAndRemove("write", n < 0 ? errno : EIO);
        done += static_cast<std::size_t>(n);
    }
    if (durable == Durable::Yes && ::fsync(f.fd) != 0) failAndRemove("fsync", errno);
    if (::close(f.release()) != 0) failAndRemove("close", errno);
}

} // namespace

namespace {

// Reads the rest of an open file onto text. False when it fails: err is errno, or 0 when the file holds more
// than maxBytes (it may grow while it is read).
bool readRest(int fd, std::uintmax_t maxBytes, std::string& text, int& err)
{
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            err = errno;
            return false;
        }
        if (n == 0) return true;
        if (text.size() + static_cast<std::size_t>(n) > maxBytes) {
            err = 0;
            return false;
        }
        text.append(buf, static_cast<std::size_t>(n));
    }
}

} // namespace

std::string readRegular(const fs::path& path, std::uintmax_t maxBytes)
{
    Fd f{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (f.fd < 0) fail("open", path, errno);
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) fail("stat", path, errno);
    if (!S_ISREG(st.st_mode)) refuse("read", path, "is " + kindOf(st.st_mode) + ", not a regular file");
    const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) refuse("read", path, tooLarge);
    std::string text;
    text.reserve(static_cast<std::size_t>(st.st_size));
    if (int err = 0; !readRest(f.fd, maxBytes, text, err)) {
        if (err != 0) fail("read", path, err);
        refuse("read", path, tooLarge);
    }
    return text;
}

void writeRegular(const fs::path& path, std::string_view bytes, Access access, Durable durable)
{
    // No O_TRUNC: what is in the way is looked at before anything of it changes. O_NONBLOCK: a FIFO without a
    // reader fails at once instead of waiting for one.
    const mode_t mode = access == Access::Private ? 0600 : 0666;
    Fd f{::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode)};
    if (f.fd < 0) fail("create", path, errno);
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) fail("stat", path, errno);
    if (!S_ISREG(st.st_mode)) refuse("create", path, "is " + kindOf(st.st_mode) + ", not a regular file");
    if (st.st_nlink > 1) refuse("create", path, "has other hard links; writing it would change them too");

    auto failAndRemove = [&](const char* step, int err) {
        ::close(f.release());
        ::unlink(path.c_str());
        fail(step, path, err);
    };
    if (::fcntl(f.fd, F_SETFL, 0) != 0) failAndRemove("fcntl", errno);
    if (::ftruncate(f.fd, 0) != 0) failAndRemove("truncate", errno);
    fillAndClose(f, path, bytes, durable, path);
}

std::string outsideFolder(const fs::path& dir, const fs::path& path)
{
    return RealFolder(dir).outside(path);
}

RealFolder::RealFolder(const fs::path& dir) : given_(dir)
{
    std::error_code ec;
    real_ = fs::canonical(dir, ec);
    if (ec) problem_ = "cannot be resolved: " + ec.message();
    fd_ = ::open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

RealFolder::~RealFolder()
{
    if (fd_ >= 0) ::close(fd_);
}

std::optional<std::string> RealFolder::readBeneath(std::string_view relative, std::uintmax_t maxBytes) const
{
    if (fd_ < 0 || relative.empty() || relative.front() == '/') return std::nullopt;
    // The kernel resolves the path refusing any step out of the folder, ".." and links included, before it
    // opens anything: what lies outside is never opened.
    open_how how{};
    how.flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    const std::string name(relative);
    Fd f{static_cast<int>(::syscall(SYS_openat2, fd_, name.c_str(), &how, sizeof how))};
    if (f.fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        return std::nullopt;
    }
    std::string text;
    text.reserve(static_cast<std::size_t>(st.st_size));
    if (int err = 0; !readRest(f.fd, maxBytes, text, err)) return std::nullopt;
    return text;
}

std::string RealFolder::outside(const fs::path& path) const
{
    std::error_code ec;
    const fs::path real = fs::canonical(path, ec);
    if (ec) return "cannot be resolved: " + ec.message();
    if (!problem_.empty()) return problem_;
    const fs::path inside = real.lexically_relative(real_);
    if (inside.empty() || *inside.begin() == "..") return "lies outside the assets folder";
    return {};
}

void syncDirectory(const fs::path& dir)
{
    Fd f{::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (f.fd < 0) fail("open directory", dir, errno);
    if (::fsync(f.fd) != 0 && errno != EINVAL) fail("fsync directory", dir, errno);
}

PendingFile::PendingFile(const fs::path& target, std::string_view bytes) : target_(target)
{
    // Messages name the temporary file without its random part: a save that fails again for the same reason
    // says the same thing.
    const fs::path shown = target.string() + ".tmp";
    std::string name = shown.string() + "-XXXXXX";
    Fd f{::mkostemp(name.data(), O_CLOEXEC)};
    if (f.fd < 0) fail("create", shown, errno);
    path_ = name;
    auto failAndRemove = [&](const char* step, int err) {
        ::close(f.release());
        ::unlink(path_.c_str());
        fail(step, shown, err);
    };
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) failAndRemove("stat", errno);
    device_ = st.st_dev;
    inode_ = st.st_ino;
    fillAndClose(f, path_, bytes, Durable::Yes, shown);
}

PendingFile::~PendingFile()
{
    if (!placed_ && stillOurs(path_)) ::unlink(path_.c_str());
}

bool PendingFile::stillOurs(const fs::path& at) const
{
    struct stat st {};
    return ::lstat(at.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == device_ && st.st_ino == inode_;
}

void PendingFile::place()
{
    if (!stillOurs(path_)) refuse("rename over", target_, "its temporary file was replaced");
    // rename replaces a link at target by the file; it never writes through it. A directory gives way only
    // when it is empty: one left where the file belongs is removed (rmdir takes nothing else) and the rename
    // is tried again.
    int err = ::rename(path_.c_str(), target_.c_str()) == 0 ? 0 : errno;
    if (err == EISDIR) {
        if (::rmdir(target_.c_str()) != 0) refuse("rename over", target_, "is a directory that is not empty");
        err = ::rename(path_.c_str(), target_.c_str()) == 0 ? 0 : errno;
    }
    if (err != 0) fail("rename over", target_, err);
    placed_ = true;
    syncDirectory(target_.has_parent_path() ? target_.parent_path() : fs::path("."));
}

void replaceAtomically(const fs::path& target, std::string_view bytes)
{
    PendingFile pending(target, bytes);
    pending.place();
}

ExclusiveLock::ExclusiveLock(const fs::path& file)
{
    // flock needs no write access: a lock file that exists can be held on a read-only file system too.
    Fd f{::open(file.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600)};
    if (f.fd < 0) fail("open", file, errno);
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) fail("stat", file, errno);
    if (!S_ISREG(st.st_mode)) refuse("lock", file, "is " + kindOf(st.st_mode) + ", not a regular file");
    while (::flock(f.fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno == EWOULDBLOCK) {
            throw FileError("lock " + file.filename().string() + ": held by another process", EWOULDBLOCK,
                            "held by another process");
        }
        fail("lock", file, errno);
    }
    fd_ = f.release();
}

ExclusiveLock::~ExclusiveLock()
{
    if (fd_ >= 0) ::close(fd_);
}

bool canCreateIn(const fs::path& dir)
{
    return ::access(dir.c_str(), W_OK | X_OK) == 0;
}

void createPrivateDirectories(const fs::path& dir)
{
    if (dir.empty()) throw FileError("no directory given", EINVAL);
    struct stat st {};
    if (::stat(dir.c_str(), &st) == 0) {
        if (!S_ISDIR(st.st_mode)) refuse("use", dir, "is " + kindOf(st.st_mode) + ", not a directory");
        return;
    }
    if (errno != ENOENT) fail("use", dir, errno);
    const fs::path parent = dir.parent_path();
    if (!parent.empty() && parent != dir) createPrivateDirectories(parent);
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) fail("create directory", dir, errno);
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) refuse("use", dir, "is not a directory");
}

} // namespace platform::files
