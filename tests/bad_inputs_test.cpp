// Files on the real file system that a load or a save cannot take, through the
// main window: what the user is told, and that nothing is lost.
#include "tests/support/deadline.h"
#include "tests/support/main_window_fixture.h"
#ifndef _WIN32
#include "tests/support/open_watch.h"
#endif
#include "tests/support/ordinary_user.h"
#include "tests/support/qt_printers.h"

#include <QFileDialog>

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#ifdef _WIN32
#include <windows.h>

#include <psapi.h> // after windows.h, which it needs
#else
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using namespace std::chrono_literals;
using Operation = FaultyFileAccess::Operation;
namespace fs = std::filesystem;

constexpr const char* OpenFailed = "Błąd otwarcia pliku!";
constexpr const char* ReadFailed = "Błąd odczytu";

// Turns a case's description into a test name.
template <typename Case>
std::string nameOf(const testing::TestParamInfo<Case>& info)
{
    std::string name = info.param.what;
    std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
    return name;
}

class ShortFiles : public MainWindowTest, public testing::WithParamInterface<std::size_t> {};

TEST_P(ShortFiles, LoadWholeAndSaveAsAByteIdenticalCopy)
{
    const std::size_t size = GetParam();
    const auto bytes = patternBytes(size, static_cast<unsigned>(size));
    load(fileWith(bytes)); // a message would fail the test as unanswered

    EXPECT_EQ(image(), bytes);
    EXPECT_EQ(form->editor().image().size, static_cast<std::int32_t>(size));
    EXPECT_TRUE(ui().readOnlyBox->isChecked());
    const double max = size > 120 ? 1 : 0;
    EXPECT_EQ(ui().offsetBox->max(), max);
    expectViewFrom(0);
    ui().offsetBox->requestPosition(max);
    expectViewFrom(static_cast<int>(max));

    saveAs(folder.path("copy.auc"));
    EXPECT_EQ(readFile(folder.path("copy.auc")), bytes);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ShortFiles, testing::Values(0u, 1u, 119u, 120u, 121u),
                         [](const auto& testCase) { return std::to_string(testCase.param) + "Bytes"; });

// One entry of a folder as the disk holds it. Nothing is ever read from a FIFO
// or a device; a link holds the name it points to.
struct Entry {
    fs::file_type type;
    fs::perms perms;
    std::vector<std::uint8_t> bytes;
    bool operator==(const Entry&) const = default;
};

void PrintTo(const Entry& entry, std::ostream* out)
{
    *out << "type " << static_cast<int>(entry.type) << ", mode " << std::oct << static_cast<int>(entry.perms)
         << std::dec << ", " << entry.bytes.size() << " bytes";
}

// Whether the user may read the file: on Windows, whether no one holds it
// open without sharing.
bool readable(const fs::path& path)
{
#ifdef _WIN32
    const HANDLE file =
        ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    ::CloseHandle(file);
    return true;
#else
    return ::access(path.c_str(), R_OK) == 0;
#endif
}

std::map<std::string, Entry> entriesUnder(const fs::path& root)
{
    std::map<std::string, Entry> entries;
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        const fs::file_status status = item.symlink_status();
        Entry entry{status.type(), status.permissions(), {}};
        // A file the user may not read is known by its type and mode alone.
        if (status.type() == fs::file_type::regular && readable(item.path())) {
            entry.bytes = readFile(nameFrom(item.path()));
        } else if (status.type() == fs::file_type::symlink) {
            const std::string target = fs::read_symlink(item.path()).string();
            entry.bytes.assign(target.begin(), target.end());
        }
        entries.emplace(nameFrom(item.path().lexically_relative(root)), std::move(entry));
    }
    return entries;
}

// A 300-byte image viewed from 0x40 with read only mode off, which a refused
// load or save leaves exactly as it is, along with every file in the test's
// folder.
class BadInputs : public MainWindowTest {
protected:
    void SetUp() override
    {
        load(fileWith(original, "original.auc"));
        ui().offsetBox->requestPosition(0x40);
        leaveReadOnlyMode();
        expectViewFrom(0x40);
        ASSERT_EQ(ui().offsetBox->max(), 180);
        before = windowState();
    }

    // Runs a load or a save that is to change nothing, within a time that only a
    // wait would overrun, and returns the message it showed, which `ok` answers.
    ShownMessage changesNothing(const std::function<void(const ModalAnswers::Answer& ok)>& attempt)
    {
        const auto disk = entriesUnder(folder.path(""));
        ShownMessage shown;
        {
            const Deadline deadline(5s, "a refused load or save");
            attempt(pressOk(shown));
        }
        EXPECT_EQ(image(), original);
        expectWindowAsBefore(before);
        EXPECT_EQ(entriesUnder(folder.path("")), disk) << "a file changed, or a temporary file was left";
        return shown;
    }

    // Runs `change` just before the next call of `operation`, as another program
    // might between two of the window's calls.
    void beforeNext(Operation operation, std::function<void()> change)
    {
        files.before(operation, files.calls(operation) + 1, std::move(change));
    }

    const std::vector<std::uint8_t> original = patternBytes(300, 11);
    WindowState before;
    // Files that no check reads back: those another program changes during a
    // load or a save, and those too large to read.
    TemporaryFolder aside;
};

// A file that a load or a save refuses, as the test makes it.
struct Refusal {
    const char* what;
    bool saving;
    std::function<std::string(const TemporaryFolder&)> make; // returns the name to choose
    const char* text;
    bool titled = false;        // the titled box rather than the plain one
    bool asksToReplace = false; // the name is taken, and the save dialog asks first
    bool ordinaryUser = false;  // permissions stop the user
};

class Refusals : public BadInputs, public testing::WithParamInterface<Refusal> {};

#ifdef _WIN32
struct CloseHeld {
    void operator()(void* handle) const { ::CloseHandle(handle); }
};
// The file that "another program" holds open without sharing it, as long as
// the test runs: one handle's refusal to share is the same for any process.
std::unique_ptr<void, CloseHeld> heldOpen;
#endif

TEST_P(Refusals, AreToldAndChangeNothing)
{
    const Refusal& refusal = GetParam();
    // The user makes the file and then tries it.
    const auto asTheUser = [&](const std::function<void()>& step) {
        std::optional<OrdinaryUser> user;
        if (refusal.ordinaryUser)
            user.emplace();
        step();
    };
    if (refusal.ordinaryUser)
        OrdinaryUser::own(folder.path(""));
    std::string path;
    asTheUser([&] { path = refusal.make(folder); });

    const ShownMessage shown = changesNothing([&](const ModalAnswers::Answer& ok) {
        asTheUser([&] {
            if (!refusal.saving)
                load(path, {ok});
            else if (refusal.asksToReplace)
                saveAs(path, {pressButton(QMessageBox::Yes), ok});
            else
                saveAs(path, {ok});
        });
    });
    expectFileMessage(shown, refusal.text, refusal.titled);
    EXPECT_EQ(refusal.saving ? form->saveDialog().fileName() : form->openDialog().fileName(), q(path))
        << "the dialog gave the window another name";

    // Writable again, so that the folder can be removed.
    if (fs::exists(folder.path("locked")))
        fs::permissions(folder.path("locked"), fs::perms::owner_all);
#ifdef _WIN32
    heldOpen.reset();
#endif
}

#ifndef _WIN32
std::string fifo(const TemporaryFolder& folder)
{
    const std::string path = folder.path("pipe.auc");
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
    return path;
}

// The window reaches these through links in the test's folder.
std::function<std::string(const TemporaryFolder&)> linkTo(const char* target, const char* name)
{
    return [target, name](const TemporaryFolder& folder) {
        fs::create_symlink(target, folder.path(name));
        return folder.path(name);
    };
}

// A name in a folder that holds "inside.auc" and that its owner may not write in.
std::function<std::string(const TemporaryFolder&)> inLockedFolder(const char* name)
{
    return [name](const TemporaryFolder& folder) {
        fs::create_directory(folder.path("locked"));
        folder.write("locked/inside.auc", patternBytes(50, 3));
        fs::permissions(folder.path("locked"), fs::perms::owner_read | fs::perms::owner_exec);
        return folder.path("locked/") + name;
    };
}

#endif

std::function<std::string(const TemporaryFolder&)> fileWithMode(const char* name, fs::perms perms)
{
    return [name, perms](const TemporaryFolder& folder) {
        const std::string path = folder.write(name, patternBytes(80, 4));
        fs::permissions(path, perms);
        return path;
    };
}

#ifdef _WIN32
// A device by its reserved name, which names it in any folder and with any
// extension.
std::function<std::string(const TemporaryFolder&)> windowsDevice(const char* name)
{
    return [name](const TemporaryFolder& folder) { return folder.path(std::string(name) + ".auc"); };
}

std::string heldFile(const TemporaryFolder& folder)
{
    const std::string path = folder.write("held.auc", patternBytes(80, 4));
    heldOpen.reset(
        ::CreateFileW(pathOf(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    EXPECT_NE(heldOpen.get(), INVALID_HANDLE_VALUE);
    return path;
}
#endif

std::vector<Refusal> refusals()
{
    std::vector<Refusal> all = {
#ifdef _WIN32
        // FIFOs, POSIX devices and permissions, and /proc are Linux's; Windows
        // has its own devices and the file another program holds open without
        // sharing.
        Refusal{.what = "NUL", .saving = false, .make = windowsDevice("NUL"), .text = OpenFailed},
        Refusal{.what = "CON", .saving = false, .make = windowsDevice("CON"), .text = OpenFailed},
        Refusal{.what = "a file another program holds", .saving = false, .make = heldFile, .text = OpenFailed},
        Refusal{.what = "a target another program holds",
                .saving = true,
                .make = heldFile,
                .text = OpenFailed,
                .asksToReplace = true},
#else
        Refusal{.what = "a FIFO", .saving = false, .make = fifo, .text = OpenFailed},
        Refusal{.what = "dev zero", .saving = false, .make = linkTo("/dev/zero", "zero.auc"), .text = OpenFailed},
        Refusal{.what = "dev null", .saving = false, .make = linkTo("/dev/null", "null.auc"), .text = OpenFailed},
        // Its size reads as 0, yet it holds text.
        Refusal{.what = "proc self status",
                .saving = false,
                .make = linkTo("/proc/self/status", "status.auc"),
                .text = ReadFailed,
                .titled = true},
        Refusal{.what = "a file without read permission",
                .saving = false,
                .make = fileWithMode("secret.auc", fs::perms::none),
                .text = OpenFailed,
                .ordinaryUser = true},
        Refusal{
            .what = "a FIFO as the target", .saving = true, .make = fifo, .text = OpenFailed, .asksToReplace = true},
        Refusal{.what = "a new file in a folder without write permission",
                .saving = true,
                .make = inLockedFolder("new.auc"),
                .text = OpenFailed,
                .ordinaryUser = true},
        Refusal{.what = "a file in a folder without write permission",
                .saving = true,
                .make = inLockedFolder("inside.auc"),
                .text = OpenFailed,
                .asksToReplace = true,
                .ordinaryUser = true},
#endif
        Refusal{.what = "a read-only target",
                .saving = true,
                .make = fileWithMode("read-only.auc",
                                     fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read),
                .text = OpenFailed,
                .asksToReplace = true,
                .ordinaryUser = true},
        // Root, whom permissions do not stop, is stopped by this one too.
        Refusal{.what = "a read-only target whoever saves",
                .saving = true,
                .make = fileWithMode("read-only.auc",
                                     fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read),
                .text = OpenFailed,
                .asksToReplace = true},
    };
    return all;
}

INSTANTIATE_TEST_SUITE_P(LoadAndSaveAs, Refusals, testing::ValuesIn(refusals()), nameOf<Refusal>);

// A file that another program changes while the window loads or saves it.
struct Change {
    const char* what;
    bool saving;
    Operation before; // the window's call that the change comes just before
    std::function<void(const std::string& path)> change;
    const char* text;
    bool titled;
};

class ChangingFiles : public BadInputs, public testing::WithParamInterface<Change> {};

TEST_P(ChangingFiles, AreToldAndChangeNothing)
{
    const Change& change = GetParam();
    const std::string path =
        change.saving ? aside.path("changing.auc") : aside.write("changing.auc", patternBytes(500, 5));
    bool changed = false;
    beforeNext(change.before, [&] {
        change.change(path);
        changed = true;
    });

    const ShownMessage shown = changesNothing([&](const ModalAnswers::Answer& ok) {
        if (change.saving)
            saveAs(path, {ok});
        else
            load(path, {ok});
    });
    EXPECT_TRUE(changed);
    expectFileMessage(shown, change.text, change.titled);
    EXPECT_EQ(aside.entries(), std::vector<std::string>{"changing.auc"}) << "a temporary file was left";
    if (fs::is_directory(path)) {
        EXPECT_TRUE(fs::is_empty(path));
    }
}

void replaceByFolder(const std::string& path)
{
    fs::remove(path);
    fs::create_directory(path);
}

std::vector<Change> changes()
{
    std::vector<Change> all = {
#ifndef _WIN32
        // Its size was taken before. On Windows no other program may change
        // the file while it loads (windows_files_test.cpp).
        Change{"shrinks while read", false, Operation::Read,
               [](const std::string& path) { fs::resize_file(path, 250); }, ReadFailed, true},
        Change{"grows while read", false, Operation::Read,
               [](const std::string& path) { std::ofstream(path, std::ios::binary | std::ios::app) << "more"; },
               ReadFailed, true},
#endif
        // The dialog itself goes into a folder chosen in it.
        Change{"becomes a folder once chosen", false, Operation::Open, replaceByFolder, OpenFailed, false},
        Change{"a folder takes the target's name", true, Operation::Create, replaceByFolder, OpenFailed, false},
    };
    return all;
}

INSTANTIATE_TEST_SUITE_P(LoadAndSaveAs, ChangingFiles, testing::ValuesIn(changes()), nameOf<Change>);

TEST_F(BadInputs, AFolderChosenInADialogIsOpenedThereAndNothingIsLoadedOrSaved)
{
    fs::create_directory(folder.path("folder.auc"));
    for (const bool saving : {false, true}) {
        QString shownFolder;
        const auto seeWhereAndCancel = [&](QWidget* dialog) {
            shownFolder = qobject_cast<QFileDialog*>(dialog)->directory().absolutePath();
            cancel()(dialog);
        };
        changesNothing([&](const ModalAnswers::Answer&) {
            if (saving)
                saveAs(folder.path("folder.auc"), {seeWhereAndCancel});
            else
                load(folder.path("folder.auc"), {seeWhereAndCancel});
        });
        EXPECT_EQ(shownFolder, q(folder.path("folder.auc"))) << saving;
    }
}

TEST_F(MainWindowTest, NamesWithSpacesAndNonAsciiLettersLoadAndSave)
{
    fs::create_directory(pathOf(folder.path("mój folder")));
    const auto bytes = patternBytes(500, 6);
    const std::string source = folder.write("mój folder/żółć ü.auc", bytes);
    load(source);
    EXPECT_EQ(image(), bytes);

    const std::string copy = folder.path("mój folder/kopia źdźbła.auc");
    saveAs(copy);
    EXPECT_EQ(readFile(copy), bytes);

    load(fileWith(patternBytes(200, 7)));
    load(copy);
    EXPECT_EQ(image(), bytes);
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"image.bin", "mój folder"}));
}

#ifndef _WIN32
// Its type alone must refuse it: opening a FIFO is already a step towards
// waiting for the other end.
TEST_F(BadInputs, AFifoIsRefusedWithoutBeingOpened)
{
    const std::string path = fifo(folder);
    const OpenWatch watch(path);

    const ShownMessage loading = changesNothing([&](const ModalAnswers::Answer& ok) { load(path, {ok}); });
    expectFileMessage(loading, OpenFailed, false);
    const ShownMessage saving = changesNothing([&](const ModalAnswers::Answer& ok) {
        saveAs(path, {pressButton(QMessageBox::Yes), ok});
    });
    expectFileMessage(saving, OpenFailed, false);
    EXPECT_FALSE(watch.opened()) << "the FIFO was opened";

    // The watch does see an open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ::close(fd);
    EXPECT_TRUE(watch.opened());
}

#endif

// The peak of the memory the process has held, in kilobytes.
long peakResidentKb()
{
#ifdef _WIN32
    PROCESS_MEMORY_COUNTERS counters{};
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters);
    return static_cast<long>(counters.PeakWorkingSetSize / 1024);
#else
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
#endif
}

TEST_F(BadInputs, AFileOverTheSizeLimitIsRefusedWithoutReadingIt)
{
    const std::string path = aside.write("huge.auc", {});
    fs::resize_file(path, 2'147'483'527); // sparse: it takes no room on the disk
    const long peakBefore = peakResidentKb();
    const int readsBefore = files.calls(Operation::Read);

    const ShownMessage shown = changesNothing([&](const ModalAnswers::Answer& ok) { load(path, {ok}); });
    expectFileMessage(shown, "Plik jest za duży", false);
    EXPECT_EQ(files.calls(Operation::Read), readsBefore);
    EXPECT_LT(peakResidentKb() - peakBefore, 100 * 1024) << "the file's size was taken into memory";
}

} // namespace
