#include "base/file_access.h"

#include <algorithm>
#include <climits>
#include <random>
#include <windows.h>

namespace {

// The layer's names are UTF-8; Windows takes them as UTF-16, so that a name
// outside the ANSI code page (Polish letters on another system's, CJK) still
// opens. A name that is not UTF-8 names no file.
std::optional<std::wstring> wideName(const std::string& name)
{
    if (name.empty() || name.size() > static_cast<std::size_t>(INT_MAX))
        return std::nullopt;
    const int length = static_cast<int>(name.size());
    const int wideLength = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name.data(), length, nullptr, 0);
    if (wideLength <= 0)
        return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name.data(), length, wide.data(), wideLength);
    return wide;
}

// The temporary file's name goes back to the caller as the layer's names come:
// UTF-8. It was made from a UTF-8 name, so it converts back whole.
std::string utf8Name(const std::wstring& wide)
{
    const int wideLength = static_cast<int>(wide.size());
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    std::string name(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, name.data(), length, nullptr, nullptr);
    return name;
}

std::size_t lastSeparator(const std::wstring& path)
{
    return path.find_last_of(L"\\/");
}

// The folder part with its separator ("" for a bare name, which lies in the
// current folder).
std::wstring folderOf(const std::wstring& path)
{
    const auto separator = lastSeparator(path);
    return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator + 1);
}

bool namesNoFile(const std::wstring& path)
{
    const auto separator = lastSeparator(path);
    return separator != std::wstring::npos && separator + 1 == path.size();
}

// One transfer moves at most this many bytes, since ReadFile and WriteFile
// count in 32 bits; the caller asks again for the rest.
constexpr std::size_t LargestTransfer = std::size_t{1} << 30;

DWORD transferSize(std::size_t count)
{
    return static_cast<DWORD>(std::min(count, LargestTransfer));
}

HANDLE asHandle(FileAccess::Handle handle)
{
    return static_cast<HANDLE>(handle);
}

// What is at a save's target: nothing, or a file that may be replaced, with the
// attributes the new file takes over; a target that may not be replaced is
// none of these. That is one with the read-only attribute, one this program may
// not write or that another holds open without sharing, a folder, a device
// (NUL, CON, a COM port): all refused here, before anything is written. The
// attribute is asked for itself, since it does not stop an administrator's open
// everywhere (Wine).
struct Target {
    bool replaceable;
    std::optional<DWORD> attributes; // when a file is there
};

Target targetAt(const std::wstring& path)
{
    const HANDLE probe =
        ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe == INVALID_HANDLE_VALUE)
        return {::GetLastError() == ERROR_FILE_NOT_FOUND, std::nullopt};
    BY_HANDLE_FILE_INFORMATION information{};
    const bool writableFile =
        ::GetFileType(probe) == FILE_TYPE_DISK && ::GetFileInformationByHandle(probe, &information) &&
        (information.dwFileAttributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) == 0;
    ::CloseHandle(probe);
    return {writableFile, information.dwFileAttributes};
}

// The attributes a replacement takes over from the file it replaces, as a save
// on Linux keeps the mode: ReplaceFileW is not sure to carry them (Wine's does
// not).
constexpr DWORD KeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

class WindowsFileAccess final : public FileAccess {
public:
    std::optional<Handle> openForReading(const std::string& path) override
    {
        const auto name = wideName(path);
        if (!name)
            return std::nullopt;
        // Nobody may change the file while it loads; a folder does not open
        // this way at all.
        const HANDLE file =
            ::CreateFileW(name->c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return std::nullopt;
        // A pipe, NUL, CON or a COM port opens like a file but would be waited on.
        if (::GetFileType(file) != FILE_TYPE_DISK) {
            ::CloseHandle(file);
            return std::nullopt;
        }
        return file;
    }

    std::optional<std::uint64_t> sizeOf(Handle handle) override
    {
        LARGE_INTEGER size{};
        if (!::GetFileSizeEx(asHandle(handle), &size) || size.QuadPart < 0)
            return std::nullopt;
        return static_cast<std::uint64_t>(size.QuadPart);
    }

    // Reads at an explicit offset. One reader: a handle opened for ordinary
    // (not overlapped) calls takes them one at a time, so readers sharing it
    // would only wait for each other.
    std::int64_t readAt(Handle handle, std::uint8_t* into, std::size_t count, std::uint64_t offset) override
    {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        DWORD got = 0;
        if (!::ReadFile(asHandle(handle), into, transferSize(count), &got, &at))
            return ::GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
        return got;
    }

    std::optional<Replacement> createReplacement(const std::string& target) override
    {
        const auto name = wideName(target);
        if (!name || namesNoFile(*name))
            return std::nullopt;
        const Target existing = targetAt(*name);
        if (!existing.replaceable)
            return std::nullopt;

        // A short name of its own, so that a target name near the length limit still fits.
        const std::wstring stem = folderOf(*name) + L".kavrel-save-";
        std::random_device entropy;
        std::mt19937 generator(entropy());
        for (int attempt = 0; attempt < 64; ++attempt) {
            const std::wstring temporary = stem + std::to_wstring(generator() % 1000000000u) + L".tmp";
            const HANDLE file =
                ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (file != INVALID_HANDLE_VALUE) {
                if (existing.attributes)
                    ::SetFileAttributesW(temporary.c_str(), *existing.attributes & KeptAttributes);
                return Replacement{file, utf8Name(temporary), target};
            }
            if (::GetLastError() != ERROR_FILE_EXISTS)
                return std::nullopt;
        }
        return std::nullopt;
    }

    std::int64_t write(Handle handle, const std::uint8_t* from, std::size_t count) override
    {
        DWORD written = 0;
        if (!::WriteFile(asHandle(handle), from, transferSize(count), &written, nullptr))
            return -1;
        return written;
    }

    bool flush(Handle handle) override { return ::FlushFileBuffers(asHandle(handle)) != 0; }

    // Over an existing file, ReplaceFileW keeps its security descriptor and its
    // creation time, as a save on Linux keeps owner and mode; a new file is
    // moved into place, through to the disk.
    bool rename(const std::string& from, const std::string& to) override
    {
        const auto source = wideName(from);
        const auto target = wideName(to);
        if (!source || !target)
            return false;
        if (::ReplaceFileW(target->c_str(), source->c_str(), nullptr, 0, nullptr, nullptr))
            return true;
        if (::GetLastError() != ERROR_FILE_NOT_FOUND)
            return false;
        return ::MoveFileExW(source->c_str(), target->c_str(), MOVEFILE_WRITE_THROUGH) != 0;
    }

    void remove(const std::string& path) override
    {
        if (const auto name = wideName(path))
            ::DeleteFileW(name->c_str());
    }

    bool close(Handle handle) override { return ::CloseHandle(asHandle(handle)) != 0; }
};

// What Windows knows a file by, whichever of its names opened it: its
// volume's serial number and its index on that volume.
struct FileIdentity {
    DWORD volume;
    DWORD indexHigh;
    DWORD indexLow;

    bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> identityOf(const std::string& path)
{
    const auto name = wideName(path);
    if (!name)
        return std::nullopt;
    // Opened for no access at all, so that a file another program holds
    // without sharing is still asked about.
    const HANDLE file = ::CreateFileW(name->c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = ::GetFileInformationByHandle(file, &information);
    ::CloseHandle(file);
    if (!known)
        return std::nullopt;
    return FileIdentity{information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow};
}

} // namespace

FileAccess& systemFiles()
{
    static WindowsFileAccess files;
    return files;
}

bool sameFile(const std::string& first, const std::string& second)
{
    const auto firstIdentity = identityOf(first);
    return firstIdentity && firstIdentity == identityOf(second);
}
