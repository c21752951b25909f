// What Windows's own file system brings to a load and a save: names outside
// the ANSI code page, devices by their reserved names, files other programs
// hold open, file attributes.
#include "document/image_files.h"
#include "tests/support/deadline.h"
#include "tests/support/faulty_file_access.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <utility>
#include <windows.h>

namespace {

using namespace std::chrono_literals;
using Operation = FaultyFileAccess::Operation;

// A load that keeps the image it read, and on a failure the image there was.
FileOutcome load(FontImage& image, const std::string& path, FileAccess& files = systemFiles())
{
    // Reads into a separate LoadedImage first, so the caller's image is replaced only after the
    // outcome is known to be Done.
    LoadedImage loaded = loadImage(path, files);
    if (loaded.outcome == FileOutcome::Done)
        image = std::move(loaded.image);
    return loaded.outcome;
}

// Makes an image by way of a real file and load. The file lies in a folder of its own, removed on
// return, so it never appears among the entries that a test checks in its own folder.
FontImage imageOf(const std::vector<std::uint8_t>& bytes)
{
    TemporaryFolder folder;
    FontImage image;
    // EXPECT and not ASSERT, because ASSERT returns without a value and so can't stand in a
    // function that returns one.
    EXPECT_EQ(load(image, folder.write("source.bin", bytes)), FileOutcome::Done);
    return image;
}

// Another program's hold on a file, opened with the access and sharing given.
class Held {
public:
    // OPEN_EXISTING makes the file a precondition: it must have been written before it can be
    // held. A sharing of 0 refuses other opens until the handle is closed.
    Held(const std::string& path, DWORD access, DWORD sharing)
        : handle_(::CreateFileW(pathOf(path).c_str(), access, sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                nullptr))
    {
        EXPECT_NE(handle_, INVALID_HANDLE_VALUE) << path;
    }
    // Closing the handle ends the hold, so the scope of the object sets how long the file stays
    // blocked. Copying is deleted because two owners would close one handle twice.
    ~Held() { ::CloseHandle(handle_); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

private:
    HANDLE handle_;
};

DWORD attributesOf(const std::string& path)
{
    return ::GetFileAttributesW(pathOf(path).c_str());
}

TEST(WindowsFiles, NamesOutsideTheAnsiCodePageLoadAndSave)
{
    for (const std::string name : {"żółć źdźbło.auc", "字体 フォント.auc"}) {
        TemporaryFolder folder;
        const auto bytes = patternBytes(500, 6);
        FontImage image;
        ASSERT_EQ(load(image, folder.write(name, bytes)), FileOutcome::Done) << name;
        EXPECT_EQ(std::vector<std::uint8_t>(image.bytes().begin(), image.bytes().end()), bytes) << name;

        ASSERT_EQ(saveImage(image, folder.path("kopia " + name), systemFiles()), FileOutcome::Done) << name;
        EXPECT_EQ(readFile(folder.path("kopia " + name)), bytes) << name;
        // The names are sorted by their bytes: "kopia" starts with an ASCII letter and so comes
        // before names whose first byte is part of a longer UTF-8 sequence. An exact list also
        // shows up a leftover file.
        EXPECT_EQ(folder.entries(), (std::vector<std::string>{"kopia " + name, name})) << name;
    }
}

TEST(WindowsFiles, ANameIntoAFolderOutsideTheCodePageSaves)
{
    TemporaryFolder folder;
    // The folder is made through pathOf, so that its name is decoded just as the target's will be.
    std::filesystem::create_directory(pathOf(folder.path("日本 żółć")));
    const FontImage image = imageOf(patternBytes(300, 2));
    const std::string target = folder.path("日本 żółć/字体.auc");
    ASSERT_EQ(saveImage(image, target, systemFiles()), FileOutcome::Done);
    EXPECT_EQ(readFile(target), patternBytes(300, 2));
    // entries doesn't go into subfolders, so the saved file isn't listed and the folder alone is
    // expected.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"日本 żółć"});
}

// Reserved names name devices in any folder and with any extension: none of
// them is waited on, read or written.
TEST(WindowsFiles, DevicesAreRefusedAtOnce)
{
    TemporaryFolder folder;
    const FontImage image = imageOf(patternBytes(200, 3));
    // The names cover a bare device, the device namespace prefix, and reserved names inside an
    // ordinary folder, once with an extension.
    for (const std::string& device : {std::string("NUL"), std::string("CON"), std::string("\\\\.\\NUL"),
                                      folder.path("NUL"), folder.path("CON.auc")}) {
        const Deadline deadline(5s, device);
        FontImage loaded;
        EXPECT_EQ(load(loaded, device), FileOutcome::OpenFailed) << device;
        EXPECT_EQ(saveImage(image, device, systemFiles()), FileOutcome::OpenFailed) << device;
    }
    // A regular file created under one of the reserved names in this folder would show up here
    // too.
    EXPECT_TRUE(folder.entries().empty()) << "a temporary file was left";
}

TEST(WindowsFiles, AFileAnotherProgramHoldsWithoutSharingIsNeitherLoadedNorReplaced)
{
    TemporaryFolder folder;
    const auto good = patternBytes(100, 1);
    const std::string held = folder.write("held.auc", good);
    const FontImage image = imageOf(patternBytes(200, 2));
    {
        // The inner scope closes this handle before the checks below; with it open and sharing
        // nothing, readFile could not open the file either.
        const Held other(held, GENERIC_READ, 0);
        FontImage loaded;
        EXPECT_EQ(load(loaded, held), FileOutcome::OpenFailed);
        EXPECT_EQ(saveImage(image, held, systemFiles()), FileOutcome::OpenFailed);
    }
    EXPECT_EQ(readFile(held), good);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"held.auc"}) << "a temporary file was left";
}

// The load holds the file without sharing it, so that no other program can
// change it under the readers.
TEST(WindowsFiles, NoOtherProgramMayWriteAFileWhileItLoads)
{
    TemporaryFolder folder;
    const auto bytes = patternBytes(1001, 4);
    const std::string path = folder.write("font.auc", bytes);
    FaultyFileAccess files;
    // The hook reports through this flag, which starts false, so the test also fails if the hook
    // never runs.
    bool refused = false;
    files.before(Operation::Read, 1, [&] {
        // This open shares both reading and writing, so it raises no objection to a reader already
        // there; a sharing violation must then come from what the load's handle refuses to share.
        const HANDLE other = ::CreateFileW(pathOf(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        // The error code is read straight after the failed open, before another system call can
        // overwrite it. Checking it keeps a missing file or denied access from passing as the
        // expected refusal.
        refused = other == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_SHARING_VIOLATION;
        // If the open was granted after all, the handle is closed so that it doesn't hold up the
        // load or the folder's removal.
        if (other != INVALID_HANDLE_VALUE)
            ::CloseHandle(other);
    });
    FontImage image;
    ASSERT_EQ(load(image, path, files), FileOutcome::Done);
    EXPECT_TRUE(refused) << "another program could open the file for writing";
    EXPECT_EQ(std::vector<std::uint8_t>(image.bytes().begin(), image.bytes().end()), bytes);
}

TEST(WindowsFiles, AReadOnlyTargetIsNotReplaced)
{
    TemporaryFolder folder;
    const auto good = patternBytes(100, 1);
    const std::string target = folder.write("read-only.auc", good);
    ASSERT_TRUE(::SetFileAttributesW(pathOf(target).c_str(), FILE_ATTRIBUTE_READONLY));
    // The new image has twice the length of the old file, so even a partial overwrite would show
    // in the comparison that follows.
    EXPECT_EQ(saveImage(imageOf(patternBytes(200, 2)), target, systemFiles()), FileOutcome::OpenFailed);
    EXPECT_EQ(readFile(target), good);
    // The attribute is taken off again after this check, since Windows refuses to delete a
    // read-only file and the folder's destructor drops the errors of its removal.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"read-only.auc"}) << "a temporary file was left";
    ::SetFileAttributesW(pathOf(target).c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(WindowsFiles, ASaveOverAFileKeepsItsAttributes)
{
    TemporaryFolder folder;
    // The old file is longer than the new one, 5000 bytes against 300, so a save that left the old
    // tail in place would fail the comparison.
    const std::string target = folder.write("kept.auc", patternBytes(5000, 7));
    const DWORD attributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE;
    ASSERT_TRUE(::SetFileAttributesW(pathOf(target).c_str(), attributes));
    const auto bytes = patternBytes(300, 8);
    ASSERT_EQ(saveImage(imageOf(bytes), target, systemFiles()), FileOutcome::Done);
    EXPECT_EQ(readFile(target), bytes);
    // The mask leaves two questions: hidden must still be set and read-only must not have been
    // added. The archive bit is left out, as Windows sets it by itself when a file is written.
    EXPECT_EQ(attributesOf(target) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY), FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"kept.auc"});
}

} // namespace
