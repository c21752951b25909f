#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string>

// The file operations a whole-file load and a safe whole-file save are made of,
// one call each, so that a test can make any one of them fail.
class FileAccess {
public:
    using Handle = int;

    // A file being written beside the one it will replace.
    struct Replacement {
        Handle handle;
        std::string temporaryPath;
        std::string targetPath; // where the temporary file goes when it is complete
    };

    virtual ~FileAccess() = default;

    // Opens an existing regular file for reading. Anything else (a folder, a FIFO,
    // a device) is refused at once rather than waited on.
    virtual std::optional<Handle> openForReading(const std::string& path) = 0;
    virtual std::optional<std::uint64_t> sizeOf(Handle handle) = 0;
    // Room for a whole file's bytes, left as it comes; null when there is not the
    // memory for it.
    virtual std::unique_ptr<std::uint8_t[]> newBuffer(std::size_t size)
    {
        return std::unique_ptr<std::uint8_t[]>(new (std::nothrow) std::uint8_t[size]);
    }
    // The number of bytes read, 0 at the end of the file, negative on failure.
    virtual std::int64_t read(Handle handle, std::uint8_t* into, std::size_t count) = 0;

    // Creates an empty temporary file in the folder of `target`. Fails when the
    // target could not be written: its folder is not writable, or it exists and is
    // not a writable regular file.
    virtual std::optional<Replacement> createReplacement(const std::string& target) = 0;
    // The number of bytes written, negative on failure.
    virtual std::int64_t write(Handle handle, const std::uint8_t* from, std::size_t count) = 0;
    // Forces what was written onto the disk.
    virtual bool flush(Handle handle) = 0;
    // Puts a complete temporary file in place of its target in one step.
    virtual bool rename(const std::string& from, const std::string& to) = 0;
    virtual void remove(const std::string& path) = 0;

    virtual bool close(Handle handle) = 0;
};

// The machine's own file system.
FileAccess& systemFiles();
