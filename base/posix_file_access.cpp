#include "base/file_access.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

std::string folderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Writing through a symbolic link replaces the file it points to, not the link.
std::string resolvedTarget(const std::string& target)
{
    char resolved[PATH_MAX];
    if (::realpath(target.c_str(), resolved) == nullptr)
        return target;
    return resolved;
}

// The target is replaced by a rename, which its own permissions do not stop,
// so they are looked at here: the user must be one who may write to it, and a
// file without any write permission is read-only even to root, whom access()
// lets write anything.
bool writable(const std::string& path, const struct stat& info)
{
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && ::access(path.c_str(), W_OK) == 0;
}

// The replacement takes the owner, group and permissions of the file it replaces.
// Only root may give a file away: anyone else's replacement stays theirs, which
// is what saving another's writable file means. The owner goes first, since
// changing it clears the set-id bits.
void keepOwnerAndPermissions(int fd, const struct stat& replaced)
{
    [[maybe_unused]] const int owned = ::fchown(fd, replaced.st_uid, replaced.st_gid);
    ::fchmod(fd, replaced.st_mode & 07777);
}

class PosixFileAccess final : public FileAccess {
public:
    std::optional<Handle> openForReading(const std::string& path) override
    {
        // Looking before opening keeps a FIFO or a device from ever being opened.
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            return std::nullopt;
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (fd < 0)
            return std::nullopt;
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(fd);
            return std::nullopt;
        }
        return fd;
    }

    std::optional<std::uint64_t> sizeOf(Handle handle) override
    {
        struct stat info {};
        if (::fstat(handle, &info) != 0 || info.st_size < 0)
            return std::nullopt;
        return static_cast<std::uint64_t>(info.st_size);
    }

    std::int64_t readAt(Handle handle, std::uint8_t* into, std::size_t count, std::uint64_t offset) override
    {
        ssize_t got = 0;
        do {
            got = ::pread(handle, into, count, static_cast<off_t>(offset));
        } while (got < 0 && errno == EINTR);
        return got;
    }

    // A fresh page costs the kernel about as much as copying its bytes into it,
    // and several readers share that out; more than 12 gain little more. A
    // slice under 4 MiB would gain less than its thread costs to start.
    ReadSplit readSplit() const override
    {
        return {std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 12), std::size_t{4} << 20};
    }

    std::optional<Replacement> createReplacement(const std::string& target) override
    {
        const std::string finalPath = resolvedTarget(target);
        if (nameOf(finalPath).empty())
            return std::nullopt;
        struct stat existing {};
        const bool exists = ::stat(finalPath.c_str(), &existing) == 0;
        if (exists && (!S_ISREG(existing.st_mode) || !writable(finalPath, existing)))
            return std::nullopt;

        // A short name of its own, so that a target name near the length limit still fits.
        const std::string stem = folderOf(finalPath) + "/.kavrel-save-";
        std::random_device entropy;
        std::mt19937 generator(entropy());
        for (int attempt = 0; attempt < 64; ++attempt) {
            const std::string temporary = stem + std::to_string(generator() % 1000000000u) + ".tmp";
            const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0) {
                if (exists)
                    keepOwnerAndPermissions(fd, existing);
                return Replacement{fd, temporary, finalPath};
            }
            if (errno != EEXIST)
                return std::nullopt;
        }
        return std::nullopt;
    }

    std::int64_t write(Handle handle, const std::uint8_t* from, std::size_t count) override
    {
        ssize_t written = 0;
        do {
            written = ::write(handle, from, count);
        } while (written < 0 && errno == EINTR);
        return written;
    }

    bool flush(Handle handle) override { return ::fsync(handle) == 0; }

    bool rename(const std::string& from, const std::string& to) override
    {
        if (::rename(from.c_str(), to.c_str()) != 0)
            return false;
        // Makes the new name itself durable; the data already is.
        const int folder = ::open(folderOf(to).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0) {
            ::fsync(folder);
            ::close(folder);
        }
        return true;
    }

    void remove(const std::string& path) override { ::unlink(path.c_str()); }

    bool close(Handle handle) override { return ::close(handle) == 0; }
};

} // namespace

FileAccess& systemFiles()
{
    static PosixFileAccess files;
    return files;
}

bool sameFile(const std::string& first, const std::string& second)
{
    struct stat firstInfo {};
    struct stat secondInfo {};
    return ::stat(first.c_str(), &firstInfo) == 0 && ::stat(second.c_str(), &secondInfo) == 0 &&
           firstInfo.st_dev == secondInfo.st_dev && firstInfo.st_ino == secondInfo.st_ino;
}
