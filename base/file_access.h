#pragma once

#include "base/file_buffer.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// What the system knows an open file by.
#ifdef _WIN32
using SystemFileHandle = void*; // a HANDLE
#else
using SystemFileHandle = int; // a file descriptor
#endif

// The file operations a whole-file load and a safe whole-file save are made of,
// one call each, so that a test can make any one of them fail.
class FileAccess {
public:
    using Handle = SystemFileHandle;

    // A file being written beside the one it will replace.
    struct Replacement {
        Handle handle;
        std::string temporaryPath;
        std::string targetPath; // where the temporary file goes when it is complete
    };

    // How a load may share its reads out among threads, each reading a slice of
    // the file of its own.
    struct ReadSplit {
        std::size_t readers;       // at most this many slices, at least 1
        std::size_t smallestSlice; // no fewer bytes a slice, unless the whole file is smaller; at least 1
    };

    virtual ~FileAccess() = default;

    // Names are the system's own bytes on Linux and UTF-8 on Windows, where the
    // layer hands them to the system as UTF-16.

    // Opens an existing regular file for reading. Anything else (a folder, a FIFO,
    // a device) is refused at once rather than waited on.
    virtual std::optional<Handle> openForReading(const std::string& path) = 0;
    virtual std::optional<std::uint64_t> sizeOf(Handle handle) = 0;
    // Room for a whole file's bytes, left as it comes; null when there is not the
    // memory for it.
    virtual FileBuffer newBuffer(std::size_t size) { return allocateFileBuffer(size); }
    // Reads from `offset` on without moving any file position, so that several
    // threads may read one handle at once. The number of bytes read, 0 at the end
    // of the file, negative on failure.
    virtual std::int64_t readAt(Handle handle, std::uint8_t* into, std::size_t count, std::uint64_t offset) = 0;
    // One reader unless the file layer knows that several are quicker.
    virtual ReadSplit readSplit() const { return {1, 1}; }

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

// Whether both names reach one existing file, whatever they are spelt as:
// through a symbolic link, a hard link or another way to the same folder too.
// The system's own identity of the file decides (device and inode, or volume
// and file index), so that nothing is written over a file being read from.
bool sameFile(const std::string& first, const std::string& second);
