/*
 * Checks how an image is loaded from and saved to a file, and that a failure leaves the earlier
 * state whole. Files are made in a temporary folder, Document takes over the image of a successful
 * load, and saveImage writes it out again. FaultyFileAccess stands between them and the system: it
 * makes chosen calls fail, fall short or move nothing, reports a false size, and counts calls and
 * open handles. The FailedLoad and FailedSave fixtures hold a good image or target to compare with
 * after each failure. The last tests cover POSIX permissions and, under root, run their checks in
 * a child process as an ordinary user.
 */
#include "document/image_files.h"
#include "tests/support/faulty_file_access.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <system_error>
#include <thread>
#ifndef _WIN32
#include <pthread.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

// Names outcomes in failure messages.
void PrintTo(FileOutcome outcome, std::ostream* out)
{
    // Indexed by the numeric value of the outcome, so the names must stay in the order of the
    // enumerators and a new outcome needs a name here.
    static const char* const names[] = {"Done", "OpenFailed", "ReadFailed", "TooLarge", "OutOfMemory", "WriteFailed"};
    *out << names[static_cast<int>(outcome)];
}

namespace {

using Operation = FaultyFileAccess::Operation;
using Fault = FaultyFileAccess::Fault;

// Calls of the file layer made to go wrong, and what the operation then reports.
struct FaultCase {
    const char* what;
    // Each entry names an operation, a fault and, where it matters, which call it strikes: 1 is
    // the first call and 0 stands for each one.
    std::vector<FaultyFileAccess::Injection> injections;
    FileOutcome outcome;
};

std::vector<std::uint8_t> contents(const FontImage& image)
{
    const auto bytes = image.bytes();
    return {bytes.begin(), bytes.end()};
}

// The image a load hands over, kept as the editor keeps it: a failed load
// hands over nothing, and the image stays.
struct Document {
    FileOutcome load(const std::string& path, FileAccess& files = systemFiles())
    {
        LoadedImage loaded = loadImage(path, files);
        // The image is moved only on success. Assigning it in either case would wipe the present
        // image after a failed load, which the FailedLoad tests rely on not happening.
        if (loaded.outcome == FileOutcome::Done)
            image = std::move(loaded.image);
        else
            EXPECT_FALSE(loaded.image.data) << "a failed load handed over an image";
        return loaded.outcome;
    }

    FontImage image;
};

TEST(ImageFiles, RoundTripIsByteIdentical)
{
    // Covers the empty file and the sizes just around 120, besides a tiny and a larger one.
    for (const std::size_t size : {0u, 1u, 119u, 120u, 121u, 1000u}) {
        TemporaryFolder folder;
        const auto original = patternBytes(size, static_cast<unsigned>(size));
        Document document;
        ASSERT_EQ(document.load(folder.write("font.auc", original)), FileOutcome::Done) << size;

        EXPECT_EQ(document.image.size, static_cast<std::int32_t>(size));
        EXPECT_EQ(contents(document.image), original);
        // The buffer holds one zero byte more than the size counts, so index `size` may be read
        // even for an empty image.
        EXPECT_EQ(document.image.data[size], 0) << "the byte behind the image";

        ASSERT_EQ(saveImage(document.image, folder.path("copy.bin"), systemFiles()), FileOutcome::Done);
        EXPECT_EQ(readFile(folder.path("copy.bin")), original) << size;
        // A save writes a temporary file and renames it, so the folder's listing would show one
        // that was not cleaned up.
        EXPECT_EQ(folder.entries(), (std::vector<std::string>{"copy.bin", "font.auc"})) << "no temporary left";
    }
}

TEST(ImageFiles, SaveBeforeAnyLoadWritesAnEmptyFile)
{
    TemporaryFolder folder;
    // An image that was never loaded has the size 0 and no data, and saving it is still a success.
    const FontImage nothing;
    ASSERT_EQ(saveImage(nothing, folder.path("empty.auc"), systemFiles()), FileOutcome::Done);
    EXPECT_TRUE(readFile(folder.path("empty.auc")).empty());
}

#ifndef _WIN32
// POSIX permissions and symbolic links; Windows keeps a replaced file's attributes (windows_files_test.cpp).
TEST(ImageFiles, SaveReplacesALongerFileAndKeepsItsPermissions)
{
    TemporaryFolder folder;
    // The old file is longer than the new image, so writing into it without cutting it off would
    // leave an old tail behind.
    const std::string target = folder.write("old.auc", patternBytes(5000, 7));
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    Document document;
    ASSERT_EQ(document.load(folder.write("new.auc", patternBytes(300, 8))), FileOutcome::Done);

    ASSERT_EQ(saveImage(document.image, target, systemFiles()), FileOutcome::Done);
    EXPECT_EQ(readFile(target), patternBytes(300, 8));
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    // The mask drops the file type bits and keeps the permissions. 0640 is not what a new file
    // gets under the common umask of 022, so it must have been carried over from the replaced
    // file.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST(ImageFiles, SaveThroughASymbolicLinkReplacesTheFileItPointsTo)
{
    TemporaryFolder folder;
    const std::string real = folder.write("real.auc", patternBytes(10, 1));
    std::filesystem::create_symlink(real, folder.path("link.auc"));
    Document document;
    ASSERT_EQ(document.load(folder.write("source.bin", patternBytes(200, 2))), FileOutcome::Done);

    ASSERT_EQ(saveImage(document.image, folder.path("link.auc"), systemFiles()), FileOutcome::Done);
    // Renaming a file onto the link's own path would replace the link. The save has to find the
    // real file first, and this test asks about the link without following it.
    EXPECT_TRUE(std::filesystem::is_symlink(folder.path("link.auc")));
    EXPECT_EQ(readFile(real), patternBytes(200, 2));
}
#endif

// A document holding a 1000-byte image, which every failed load must leave
// exactly as it is.
class FailedLoad : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test compares against an
    // image that did not load.
    void SetUp() override { ASSERT_EQ(document.load(folder.write("first.auc", first)), FileOutcome::Done); }

    void expectUnchanged() const
    {
        EXPECT_EQ(document.image.size, 1000);
        EXPECT_EQ(contents(document.image), first);
    }

    TemporaryFolder folder;
    const std::vector<std::uint8_t> first = patternBytes(1000, 1);
    Document document;
};

TEST_F(FailedLoad, FaultsInTheFileLayer)
{
    // A load opens the file, asks for its size, reads the contents and then reads once more to
    // find the end. With 500 bytes read at once, that last read is the second one, which the final
    // case makes fail.
    const FaultCase cases[] = {
        {"open fails", {{Operation::Open, Fault::Fail}}, FileOutcome::OpenFailed},
        {"size query fails", {{Operation::Size, Fault::Fail}}, FileOutcome::ReadFailed},
        {"first read fails", {{Operation::Read, Fault::Fail}}, FileOutcome::ReadFailed},
        {"read after a short one fails",
         {{Operation::Read, Fault::Short, 1}, {Operation::Read, Fault::Fail, 2}},
         FileOutcome::ReadFailed},
        {"file ends early", {{Operation::Read, Fault::Stop}}, FileOutcome::ReadFailed},
        {"file ends after a short read",
         {{Operation::Read, Fault::Short, 1}, {Operation::Read, Fault::Stop, 2}},
         FileOutcome::ReadFailed},
        {"the read that looks for the end fails", {{Operation::Read, Fault::Fail, 2}}, FileOutcome::ReadFailed},
    };
    const std::string second = folder.write("second.auc", patternBytes(500, 2));
    for (const auto& c : cases) {
        // A new file layer for each case starts the count of calls afresh, which the numbered
        // faults depend on.
        FaultyFileAccess files(c.injections);
        EXPECT_EQ(document.load(second, files), c.outcome) << c.what;
        expectUnchanged();
        // The file must be closed again on each of these failing paths.
        EXPECT_EQ(files.openHandles(), 0) << c.what;
    }
}

TEST_F(FailedLoad, FilesThatCannotBeRead)
{
    std::filesystem::create_directory(folder.path("folder.auc"));
    std::vector<std::string> paths = {folder.path("missing.auc"), folder.path("folder.auc"), ""};
#ifndef _WIN32
    // Windows's own devices are windows_files_test.cpp's.
    const std::string fifo = folder.path("pipe");
    // A plain open of a pipe without a writer would wait, and /dev/zero has no end. Both must be
    // refused when they are opened, not found out by reading.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    paths.insert(paths.end(), {fifo, "/dev/zero"});
#endif
    for (const auto& path : paths) {
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(document.load(path), FileOutcome::OpenFailed) << path;
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << path << " waited";
        expectUnchanged();
    }
}

TEST_F(FailedLoad, FilesLongerThanTheirSizeAreNotLoaded)
{
    FaultyFileAccess grown; // its size was taken before it grew
    // The load expects 500 bytes and gets them. The read that looks for the end then finds byte
    // 501, so the file is not taken for complete.
    grown.fakeSize = 500;
    EXPECT_EQ(document.load(folder.write("second.auc", patternBytes(501, 2)), grown), FileOutcome::ReadFailed);
    EXPECT_EQ(grown.openHandles(), 0);
    expectUnchanged();
#ifndef _WIN32
    // Its size reads as 0, yet it has contents.
    EXPECT_EQ(document.load("/proc/self/status"), FileOutcome::ReadFailed);
    expectUnchanged();
#endif
}

TEST_F(FailedLoad, TheLargestSizeThatFitsIsReadTheRestRefused)
{
    // The file is read as far as its first read, which finds nothing.
    FaultyFileAccess largest({{Operation::Read, Fault::Stop}});
    // The largest size accepted is 2,147,483,526. The outcome ReadFailed, and not TooLarge, shows
    // that it passed the size check.
    largest.fakeSize = 2'147'483'647 - 121;
    EXPECT_EQ(document.load(folder.write("largest.auc", patternBytes(10, 2)), largest), FileOutcome::ReadFailed);
    EXPECT_EQ(largest.calls(Operation::Read), 1);
    expectUnchanged();
}

TEST_F(FailedLoad, SizeBeyondTheLimitIsRefusedBeforeAllocating)
{
    const std::string second = folder.write("second.auc", patternBytes(500, 2));
    // The first value is one more than the largest accepted size. Cut to 32 bits, the last two
    // would become 0 and 500, and 500 is the real size of the file, so a check made after
    // narrowing would let it load.
    for (const std::uint64_t size : {std::uint64_t{2'147'483'647 - 120}, std::uint64_t{INT32_MAX},
                                     std::uint64_t{1} << 32, (std::uint64_t{1} << 32) + 500}) {
        FaultyFileAccess files;
        files.fakeSize = size;
        EXPECT_EQ(document.load(second, files), FileOutcome::TooLarge) << size;
        // No read at all shows that the refusal came from the size alone.
        EXPECT_EQ(files.calls(Operation::Read), 0);
        EXPECT_EQ(files.openHandles(), 0);
        expectUnchanged();
    }
}

// Four readers, each with a slice of its own however small the file, as the
// machine's split shares out a large one.
constexpr FileAccess::ReadSplit FourReaders{4, 1};

// A slice holds the size divided by four, rounded up. For 1001 bytes that is 251, so three slices
// of 251 and one of 248. For 5 bytes it is 2, so the slices hold 2, 2 and 1 and the fourth reader
// has nothing to do.
TEST(SlicedLoads, EveryByteArrivesWhereItBelongs)
{
    struct Case {
        std::size_t size;
        int slices; // as many bytes each as four make room for, the last one fewer
    };
    // Sizes that four slices do not divide, files of fewer bytes than readers and
    // one with nothing to read but its end.
    const Case cases[] = {{0, 0}, {1, 1}, {3, 3}, {5, 3}, {1001, 4}, {4099, 4}};
    TemporaryFolder folder;
    for (const auto& c : cases) {
        const auto bytes = patternBytes(c.size, static_cast<unsigned>(c.size));
        FaultyFileAccess files;
        files.split = FourReaders;
        Document document;
        ASSERT_EQ(document.load(folder.write("font.auc", bytes), files), FileOutcome::Done) << c.size;
        EXPECT_EQ(contents(document.image), bytes) << c.size;
        EXPECT_EQ(document.image.data[c.size], 0) << "the byte behind the image";
        // The count proves that the split took place: one read for each slice and one to look for
        // the end, so 5 for 1001 bytes and 1 for an empty file.
        EXPECT_EQ(files.calls(Operation::Read), c.slices + 1) << c.size << ": a read a slice, and the end's";
    }
}

#ifndef _WIN32
// glibc's default thread attributes are what keeps threads from starting here.
// No thread can start while each asks for a stack as large as the whole user
// address space, whatever the system's overcommit setting.
class NoThreads {
public:
    NoThreads()
    {
        // Starts from the present defaults, so that nothing but the stack size changes, and keeps
        // the old size for the destructor.
        pthread_attr_t attributes;
        ::pthread_getattr_default_np(&attributes);
        ::pthread_attr_getstacksize(&attributes, &stackSize_);
        ::pthread_attr_setstacksize(&attributes, std::size_t{1} << 47);
        ::pthread_setattr_default_np(&attributes);
        ::pthread_attr_destroy(&attributes);
    }
    // The default attributes hold for the whole process. Without putting the old size back, later
    // tests could not start threads either.
    ~NoThreads()
    {
        pthread_attr_t attributes;
        ::pthread_getattr_default_np(&attributes);
        ::pthread_attr_setstacksize(&attributes, stackSize_);
        ::pthread_setattr_default_np(&attributes);
        ::pthread_attr_destroy(&attributes);
    }
    // A copy would put the stack size back when it is destroyed, while the original is still meant
    // to prevent threads.
    NoThreads(const NoThreads&) = delete;
    NoThreads& operator=(const NoThreads&) = delete;

private:
    std::size_t stackSize_ = 0;
};

TEST(SlicedLoads, WithoutThreadsTheCallingThreadReadsEverySlice)
{
    TemporaryFolder folder;
    const auto bytes = patternBytes(1001, 4);
    const std::string path = folder.write("font.auc", bytes);
    FaultyFileAccess files;
    files.split = FourReaders;
    Document document;
    {
        // Lives only as long as this block, so threads can start again before the results are
        // compared.
        const NoThreads noThreads;
        // Proves that the setup works before the load is judged by it. The join is there for the
        // case that a thread does start, since destroying a thread that can still be joined ends
        // the program.
        ASSERT_THROW(std::thread([] {}).join(), std::system_error) << "threads could still be started";
        ASSERT_EQ(document.load(path, files), FileOutcome::Done);
    }
    EXPECT_EQ(contents(document.image), bytes);
    // Four slices and the read for the end, the same number as with threads.
    EXPECT_EQ(files.calls(Operation::Read), 5);
}
#endif

#ifndef _WIN32
// On Windows no other program may change the file while it loads
// (windows_files_test.cpp).
TEST_F(FailedLoad, FilesThatChangeWhileSeveralReadersReadThem)
{
    struct Change {
        const char* what;
        int nth; // the read it comes before
        std::uintmax_t size;
    };
    // Four slices of 251 bytes and the end's read.
    const Change changes[] = {
        {"grows before the first read", 1, 1002},        {"grows while the slices are read", 3, 1002},
        {"grows before the end is looked for", 5, 1002}, {"loses its last byte before the first read", 1, 1000},
        {"is emptied while the slices are read", 2, 0},
    };
    for (const auto& c : changes) {
        // Written anew for each case, because the change before it left the file with another
        // size.
        const std::string path = folder.write("second.auc", patternBytes(1001, 2));
        FaultyFileAccess files;
        files.split = FourReaders;
        // The resize runs just before the chosen read, after the load has taken the size 1001. A
        // file grown to 1002 is found out by the read for the end, and a shortened one by a slice
        // that cannot be filled.
        files.before(Operation::Read, c.nth, [&] { std::filesystem::resize_file(path, c.size); });
        EXPECT_EQ(document.load(path, files), FileOutcome::ReadFailed) << c.what;
        EXPECT_EQ(files.openHandles(), 0) << c.what;
        expectUnchanged();
    }
}
#endif

// A read may deliver fewer bytes than asked for, and the load must go on from where it stopped
// until the image is complete.
TEST(ImageFiles, ShortReadsAreNotFailures)
{
    TemporaryFolder folder;
    const auto bytes = patternBytes(1000, 3);
    const std::string path = folder.write("font.auc", bytes);
    for (const int nth : {1, 0}) { // one short read, then every read short
        FaultyFileAccess files({{Operation::Read, Fault::Short, nth}});
        Document document;
        ASSERT_EQ(document.load(path, files), FileOutcome::Done);
        EXPECT_EQ(contents(document.image), bytes);
        EXPECT_GT(files.calls(Operation::Read), 1);
    }
}

TEST(ImageFiles, ALoadReplacesTheWholeImage)
{
    TemporaryFolder folder;
    Document document;
    ASSERT_EQ(document.load(folder.write("big.auc", patternBytes(1000, 1))), FileOutcome::Done);
    // Shorter than the first image, so leftover bytes or an old size would show in the comparison.
    const auto smaller = patternBytes(300, 2);
    ASSERT_EQ(document.load(folder.write("small.auc", smaller)), FileOutcome::Done);
    EXPECT_EQ(contents(document.image), smaller);
}

// A target with good contents that every failed save must leave whole.
class FailedSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The source is loaded from the same folder, so it appears in the listing that the tests
        // compare.
        ASSERT_EQ(document.load(folder.write("source.bin", patternBytes(1000, 4))), FileOutcome::Done);
        target = folder.write("target.auc", good);
    }

    // Compares the exact list of files as well as the contents, so a test that adds entries of its
    // own must remove them before calling this.
    void expectTargetWhole() const
    {
        EXPECT_EQ(readFile(target), good);
        EXPECT_EQ(folder.entries(), (std::vector<std::string>{"source.bin", "target.auc"}))
            << "a temporary file was left behind";
    }

    TemporaryFolder folder;
    const std::vector<std::uint8_t> good = patternBytes(2000, 5);
    Document document;
    std::string target;
};

TEST_F(FailedSave, FaultsInTheFileLayer)
{
    // The cases follow the steps of a save: create a temporary file, write, flush, close and
    // rename. A failure to create gives OpenFailed and the later ones give WriteFailed. The target
    // is replaced only by the rename, so a failure up to and including that step leaves it whole.
    const FaultCase cases[] = {
        {"create fails", {{Operation::Create, Fault::Fail}}, FileOutcome::OpenFailed},
        {"write fails", {{Operation::Write, Fault::Fail}}, FileOutcome::WriteFailed},
        {"write after a short one fails",
         {{Operation::Write, Fault::Short, 1}, {Operation::Write, Fault::Fail, 2}},
         FileOutcome::WriteFailed},
        {"write moves nothing", {{Operation::Write, Fault::Stop}}, FileOutcome::WriteFailed},
        {"flush fails", {{Operation::Flush, Fault::Fail}}, FileOutcome::WriteFailed},
        {"close fails", {{Operation::Close, Fault::Fail}}, FileOutcome::WriteFailed},
        {"rename fails", {{Operation::Rename, Fault::Fail}}, FileOutcome::WriteFailed},
    };
    for (const auto& c : cases) {
        FaultyFileAccess files(c.injections);
        EXPECT_EQ(saveImage(document.image, target, files), c.outcome) << c.what;
        expectTargetWhole();
        // Holds for the failing close too, so the handle counts as given up even when closing
        // reports an error.
        EXPECT_EQ(files.openHandles(), 0) << c.what;
    }
}

TEST_F(FailedSave, ShortWritesAreNotFailures)
{
    for (const int nth : {1, 0}) { // one short write, then every write short
        FaultyFileAccess files({{Operation::Write, Fault::Short, nth}});
        ASSERT_EQ(saveImage(document.image, target, files), FileOutcome::Done);
        // The target had 2000 bytes and the image has 1000, so an exact match also shows that
        // nothing of the old file is left.
        EXPECT_EQ(readFile(target), contents(document.image));
        EXPECT_GT(files.calls(Operation::Write), 1);
    }
}

#ifndef _WIN32
// Windows limits the whole path, not a name, to 260 characters.
TEST(ImageFiles, SaveToANameAtTheLengthLimit)
{
    TemporaryFolder folder;
    const auto bytes = patternBytes(300, 9);
    Document document;
    ASSERT_EQ(document.load(folder.write("source.bin", bytes)), FileOutcome::Done);

    // 255 bytes is the usual limit for one name on POSIX file systems. A temporary file named
    // after the target with something added would be too long to create, though the target itself
    // is allowed.
    const std::string target = folder.path(std::string(255, 'n'));
    ASSERT_EQ(saveImage(document.image, target, systemFiles()), FileOutcome::Done);
    EXPECT_EQ(readFile(target), bytes);
}
#endif

TEST_F(FailedSave, TargetsThatCannotBeCreated)
{
    std::filesystem::create_directory(folder.path("folder.auc"));
    // A missing parent folder, a folder in the place of the file, and an empty path.
    const std::string paths[] = {folder.path("no such folder/x.auc"), folder.path("folder.auc"), ""};
    for (const auto& path : paths) {
        EXPECT_EQ(saveImage(document.image, path, systemFiles()), FileOutcome::OpenFailed) << path;
        EXPECT_TRUE(std::filesystem::is_directory(folder.path("folder.auc")));
    }
    // The listing in expectTargetWhole has no place for this folder. Removing it this way also
    // works only while it is empty, so a file left inside would raise an error.
    std::filesystem::remove(folder.path("folder.auc"));
    expectTargetWhole();
}

#ifndef _WIN32
// POSIX users, owners and permissions; Windows's read-only attribute is windows_files_test.cpp's.
constexpr uid_t nobody = 65534;

bool canBecomeNobody()
{
    // Tried out in a child process, because a process that gives up root cannot take it back and
    // the other tests still need it.
    const pid_t child = ::fork();
    if (child == 0)
        std::_Exit(::setgid(nobody) == 0 && ::setuid(nobody) == 0 ? 0 : 1);
    // A fork that fails gives -1, and the check of `child` then answers false without waiting for
    // a process.
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs `check` as an ordinary user, since permissions do not stop root. The check
// returns what went wrong, or nothing.
template <typename Check>
void expectAsOrdinaryUser(Check check)
{
    // Without root the permissions already apply, so the check can run in this process.
    if (::geteuid() != 0) {
        EXPECT_EQ(check(), "");
        return;
    }
    // The skip returns from this helper and not from the test that called it, so callers make this
    // call their last statement.
    if (!canBecomeNobody())
        GTEST_SKIP() << "running as root without the right to change user";
    // The statement runs in a child process, so the change of user ends with it. The group goes
    // first, since the right to change it is lost with the user. Expectations that fail in the
    // child would not reach the parent, so the check returns text: it goes to stderr, and the exit
    // code is 0 for success, 1 for a failed check and 2 if the user could not be changed.
    EXPECT_EXIT(
        {
            if (::setgid(nobody) != 0 || ::setuid(nobody) != 0)
                std::_Exit(2);
            const std::string failure = check();
            std::fputs(failure.c_str(), stderr);
            std::_Exit(failure.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(Permissions, ReadOnlyTargetsAndFoldersAreNotReplaced)
{
    expectAsOrdinaryUser([]() -> std::string {
        // Created inside the check, so that the folder belongs to the user the check runs as.
        TemporaryFolder folder;
        const auto good = patternBytes(100, 1);
        // The folder around this file is writable, and a rename asks for the folder's permission
        // and not the file's. The save must therefore look at the target's own permissions.
        const std::string readOnly = folder.write("read-only.auc", good);
        ::chmod(readOnly.c_str(), 0444);
        std::filesystem::create_directory(folder.path("locked"));
        const std::string inLocked = folder.write("locked/inside.auc", good);
        ::chmod(folder.path("locked").c_str(), 0555);

        Document document;
        if (document.load(folder.write("new.auc", patternBytes(200, 2))) != FileOutcome::Done)
            return "the source did not load";
        // The three outcomes are collected first and judged after the folder is writable again,
        // since an early return here would leave a folder that cannot be emptied.
        const auto readOnlySave = saveImage(document.image, readOnly, systemFiles());
        const auto newInLockedSave = saveImage(document.image, folder.path("locked/new.auc"), systemFiles());
        const auto inLockedSave = saveImage(document.image, inLocked, systemFiles());
        // Exactly one entry means that neither the new file nor a temporary one was made in the
        // locked folder.
        const bool lockedUntouched =
            readFile(inLocked) == good && std::distance(std::filesystem::directory_iterator(folder.path("locked")),
                                                        std::filesystem::directory_iterator{}) == 1;
        // Writable again, so that the folder can be removed whatever the outcome.
        ::chmod(folder.path("locked").c_str(), 0755);

        if (readOnlySave != FileOutcome::OpenFailed)
            return "a read-only file was replaced";
        if (newInLockedSave != FileOutcome::OpenFailed)
            return "a file was created in a folder without write permission";
        if (inLockedSave != FileOutcome::OpenFailed)
            return "a file in a folder without write permission was replaced";
        if (readFile(readOnly) != good || !lockedUntouched)
            return "a file changed";
        if (folder.entries() != std::vector<std::string>{"locked", "new.auc", "read-only.auc"})
            return "a temporary file was left behind";
        return "";
    });
}

// Root, whom access() lets write anything, still leaves a file that no one may
// write as it is, as its owner asked; one that anyone may write is root's to
// replace.
TEST(Permissions, AFileWithoutAnyWritePermissionIsNotReplacedWhoeverSaves)
{
    TemporaryFolder folder;
    const auto good = patternBytes(100, 1);
    const std::string readOnly = folder.write("read-only.auc", good);
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    // An empty image is saved, so a target that had been replaced would be empty and easy to tell
    // from the good contents.
    EXPECT_EQ(saveImage(FontImage{}, readOnly, systemFiles()), FileOutcome::OpenFailed);
    EXPECT_EQ(readFile(readOnly), good);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"read-only.auc"}) << "a temporary file was left";
    // The rest gives a file to another user, which needs root.
    if (::geteuid() != 0)
        return;
    const std::string groupWritable = folder.write("theirs.auc", good);
    ASSERT_EQ(::chown(groupWritable.c_str(), nobody, nobody), 0);
    // The owner may not write but the group may, and one write permission is enough for root's
    // save to go ahead.
    ASSERT_EQ(::chmod(groupWritable.c_str(), 0464), 0);
    EXPECT_EQ(saveImage(FontImage{}, groupWritable, systemFiles()), FileOutcome::Done);
    EXPECT_TRUE(readFile(groupWritable).empty());
}

TEST(Permissions, UnreadableFilesDoNotLoad)
{
    expectAsOrdinaryUser([]() -> std::string {
        TemporaryFolder folder;
        const std::string secret = folder.write("secret.auc", patternBytes(200, 1));
        ::chmod(secret.c_str(), 0000);
        Document document;
        if (document.load(secret) != FileOutcome::OpenFailed)
            return "an unreadable file loaded";
        // The document was empty before the load, so it must still have no data and the size 0.
        if (document.image.data || document.image.size != 0)
            return "the failed load changed the document";
        return "";
    });
}

TEST(Permissions, TheReplacedFilesOwnerAndGroupAreKept)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    TemporaryFolder folder;
    const std::string target = folder.write("theirs.auc", patternBytes(50, 1));
    ASSERT_EQ(::chown(target.c_str(), nobody, nobody), 0);
    // 0604 gives the group less than it gives others, which the usual defaults do not produce.
    // Finding it afterwards shows that the permissions were copied.
    ASSERT_EQ(::chmod(target.c_str(), 0604), 0);
    ASSERT_EQ(saveImage(FontImage{}, target, systemFiles()), FileOutcome::Done);
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    // Root creates the new file, which would then be root's. The save has to hand it over to the
    // old owner and group.
    EXPECT_EQ(info.st_uid, nobody);
    EXPECT_EQ(info.st_gid, nobody);
    EXPECT_EQ(info.st_mode & 07777, 0604u);
    EXPECT_TRUE(readFile(target).empty());
}

// Saving over another user's writable file works; the file is then the saver's.
TEST(Permissions, AnotherUsersWritableFileIsReplacedAsTheSaversOwn)
{
    TemporaryFolder folder;
    // Made outside the check, so under root the file belongs to root while the check saves as
    // another user. The folder is opened to everyone too, because replacing a file by a rename
    // needs write permission there.
    const std::string target = folder.write("shared.auc", patternBytes(50, 1));
    ::chmod(target.c_str(), 0666);
    ::chmod(std::filesystem::path(target).parent_path().c_str(), 0777);
    expectAsOrdinaryUser([&]() -> std::string {
        if (saveImage(FontImage{}, target, systemFiles()) != FileOutcome::Done)
            return "the save failed";
        struct stat info {};
        // The file's owner tells the two ways of saving apart: writing into the old file would
        // keep its owner, while a new file belongs to the user who saved.
        if (::stat(target.c_str(), &info) != 0 || info.st_uid != ::geteuid() || !readFile(target).empty())
            return "the file is not the saver's new one";
        return "";
    });
}

TEST(Permissions, ANewFileGetsTheUsualPermissions)
{
    expectAsOrdinaryUser([]() -> std::string {
        ::umask(022);
        TemporaryFolder folder;
        // With the umask of 022 set above, a new file should get 0666 without the write bits of
        // group and others, which is 0644. A temporary file made for its owner alone, with 0600,
        // would need its permissions widened.
        const std::string target = folder.path("new.auc");
        if (saveImage(FontImage{}, target, systemFiles()) != FileOutcome::Done)
            return "the save failed";
        struct stat info {};
        if (::stat(target.c_str(), &info) != 0 || (info.st_mode & 07777) != 0644)
            return "the new file's permissions are not rw-r--r--";
        return "";
    });
}
#endif

} // namespace
