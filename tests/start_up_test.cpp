// What the command line asks for, the file it names loaded into the real
// window, and the built program answering --help and --version on its own.
#include "app/start_up.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/program_run.h"
#include "tests/support/qt_printers.h"
#include "tests/support/temporary_folder.h"
#include "version.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#ifndef _WIN32
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace {

// What the program answers with before it would open its window.
enum class Answer { None, Help, Version, Refusal };

struct CommandLineCase {
    const char* what;
    QStringList arguments; // after the program's name
    // Unset and empty are different results here: std::nullopt means that no file was named, while
    // "" means that an empty argument was given, as the "an empty file name" row checks.
    std::optional<QString> fileName;
    Answer answer;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// CommandLineCase. Without it a failing case would be printed as raw bytes instead of its
// description.
void PrintTo(const CommandLineCase& commandLine, std::ostream* out)
{
    *out << commandLine.what;
}

class CommandLine : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, AsksForAtMostOneFileOrAnAnswer)
{
    const CommandLineCase& given = GetParam();
    // The first element stands in the program's place and is not read as a file. With {"a.bin",
    // "b.bin"} the list has three entries and two of them count as files, which is refused.
    const StartRequest request = readCommandLine(QStringList{"kavrel-font-editor"} + given.arguments);
    EXPECT_EQ(request.fileName, given.fileName);
    // This has to be an ASSERT: the branches below dereference request.answer, which must not
    // happen when the optional is empty.
    ASSERT_EQ(request.answer.has_value(), given.answer != Answer::None);
    const QString name = QCoreApplication::applicationName();
    switch (given.answer) {
    case Answer::None:
        break;
    case Answer::Help:
        EXPECT_EQ(request.answer->exitCode, 0);
        // The space after the last FILE matters: the usage line has "[FILE]", which does not match
        // "FILE " and so cannot satisfy this check by itself.
        for (const char* part : {"[options] [FILE]", "-h, --help", "-v, --version", "FILE "})
            EXPECT_TRUE(request.answer->text.contains(part)) << part;
        // Qt's parser offers --help-all next to its own help option. The table below expects it to
        // be refused, so the help text must not list it.
        EXPECT_FALSE(request.answer->text.contains("--help-all"));
        break;
    case Answer::Version:
        EXPECT_EQ(request.answer->exitCode, 0);
        EXPECT_EQ(request.answer->text, name + " " + QCoreApplication::applicationVersion() + "\n");
        break;
    case Answer::Refusal:
        EXPECT_EQ(request.answer->exitCode, 1);
        EXPECT_TRUE(request.answer->text.startsWith(name + ": ")) << request.answer->text.toStdString();
        break;
    }
}

// Each row goes through the one test above. In the row with Qt's own options, "fusion" has to be
// consumed as the value of -style; taken as a file, it would make two files with image.bin and
// turn the result into a refusal. "-style2" shows the other side: only the whole name of a Qt
// option is passed over, not a word that merely begins with one. A request for help or the version
// also drops a file named beside it.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLine,
    testing::Values(CommandLineCase{"nothing", {}, std::nullopt, Answer::None},
                    CommandLineCase{"a file", {"image.bin"}, "image.bin", Answer::None},
                    CommandLineCase{"a file with spaces and Polish letters",
                                    {"/tmp/czcionki żółte/ę.auc"},
                                    "/tmp/czcionki żółte/ę.auc",
                                    Answer::None},
                    CommandLineCase{"a file named like an option after --", {"--", "-v"}, "-v", Answer::None},
                    CommandLineCase{"an empty file name", {""}, "", Answer::None},
                    CommandLineCase{"--help", {"--help"}, std::nullopt, Answer::Help},
                    CommandLineCase{"-h", {"-h"}, std::nullopt, Answer::Help},
                    CommandLineCase{"--help beside a file", {"--help", "image.bin"}, std::nullopt, Answer::Help},
                    CommandLineCase{"--help before --version", {"--help", "--version"}, std::nullopt, Answer::Help},
                    CommandLineCase{"--version", {"--version"}, std::nullopt, Answer::Version},
                    CommandLineCase{"-v", {"-v"}, std::nullopt, Answer::Version},
                    CommandLineCase{"two files", {"a.bin", "b.bin"}, std::nullopt, Answer::Refusal},
                    CommandLineCase{"an unknown option", {"--read-only"}, std::nullopt, Answer::Refusal},
                    CommandLineCase{"Qt's help of its own options", {"--help-all"}, std::nullopt, Answer::Refusal},
                    CommandLineCase{"a value given to --version", {"--version=2"}, std::nullopt, Answer::Refusal},
                    CommandLineCase{"Qt's options, not yet taken out by Qt",
                                    {"-style", "fusion", "--platform=offscreen", "-reverse", "image.bin"},
                                    "image.bin",
                                    Answer::None},
                    CommandLineCase{
                        "a word of one dash that no one takes", {"-style2"}, std::nullopt, Answer::Refusal}),
    [](const auto& testCase) {
        // GoogleTest does not take spaces or dashes in a parameterized test's name, so only
        // letters and digits are kept: "--help before --version" becomes "helpbeforeversion". What
        // remains must be unique among the rows, so two descriptions may not differ in punctuation
        // alone. The cast is needed because isalnum is undefined for negative char values.
        std::string name;
        for (const char character : std::string(testCase.param.what))
            if (std::isalnum(static_cast<unsigned char>(character)))
                name += character;
        // "-h" and "--help" stay apart as "h" and "help", so neither hides the other.
        return name;
    });

// The file named on the command line, loaded the way the program starts:
// only once the message loop runs, into the shown and active window.
class StartWithFile : public MainWindowTest {
protected:
    // The ASSERTs in here end only this helper, not the test that calls it. The caller goes on
    // with its own lines, including any clean-up that follows the call.
    void start(const QString& argument)
    {
        const StartRequest request = readCommandLine({"kavrel-font-editor", argument});
        ASSERT_FALSE(request.answer);
        ASSERT_TRUE(request.fileName);
        // This call only arranges the load. The next check would fail if the file were read at
        // once, and processEvents() is what lets the load run.
        loadWhenActive(*form, *request.fileName);
        // The expected value is 30 * 41 = 1230 empty strings, one for each data text of a grid
        // that shows nothing.
        EXPECT_EQ(dataTexts(), std::vector<QString>(30 * 41)) << "loaded before the message loop ran";
        QCoreApplication::processEvents();
        EXPECT_TRUE(form->isVisible());
    }

    // Another window takes the activation from the main window.
    void activateAnother()
    {
        // Activation is granted by the window system some time after it is asked for, so the code
        // waits for it. The last check then makes sure that the main window really lost it, as the
        // tests rely on that.
        other_.show();
        other_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other_));
        ASSERT_FALSE(form->isActiveWindow());
    }

    // A member and not a local of activateAnother(), because the window must outlive that call:
    // destroyed on return, it would give up the activation it had just taken.
    QWidget other_;
};

TEST_F(StartWithFile, AWindowNotYetActiveLoadsWhenItBecomesActive)
{
    const auto bytes = patternBytes(300);
    const QString path = q(fileWith(bytes));
    activateAnother();
    loadWhenActive(*form, path);
    // Gives a load that did not wait for the activation its chance to run, so that the empty image
    // below means something.
    QCoreApplication::processEvents();
    EXPECT_TRUE(image().empty());
    activateAgain();
    QCoreApplication::processEvents();
    EXPECT_EQ(image(), bytes);
    expectViewFrom(0);

    // Only once: a later activation loads nothing again.
    leaveReadOnlyMode();
    activateAnother();
    activateAgain();
    QCoreApplication::processEvents();
    EXPECT_FALSE(ui().readOnlyBox->isChecked());
}

TEST_F(StartWithFile, AWindowTheDesktopDoesNotActivateLoadsAllTheSame)
{
    const auto bytes = patternBytes(300);
    activateAnother();
    loadWhenActive(*form, q(fileWith(bytes)));
    // The window stays inactive, so the load has to come without an activation event. qWaitFor
    // keeps the event loop running and returns as soon as the image is filled, or fails after ten
    // seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !image().empty(); }, 10000));
    EXPECT_EQ(image(), bytes);
    // Rules out that the desktop activated the window during the wait, in which case the load
    // would have come by the ordinary way.
    EXPECT_FALSE(form->isActiveWindow());
}

TEST_F(StartWithFile, AFileThatLoadsIsShownFromItsStart)
{
    std::vector<std::uint8_t> bytes = patternBytes(500);
    // Known bytes at the front make the first row's texts predictable; the rest of the pattern is
    // compared only as a whole.
    const std::uint8_t firstWord[] = {0x12, 0x34, 0x56, 0x78};
    std::copy(std::begin(firstWord), std::end(firstWord), bytes.begin());
    start(q(fileWith(bytes)));
    EXPECT_TRUE(grid().isEnabled());
    EXPECT_EQ(image(), bytes);
    // The row holds the offset, the four bytes in hexadecimal, one to a cell, and a last cell
    // without text. cellText() takes the column first, and row 1 is the one that starts at offset
    // 0.
    const QStringList rowOne = {"00000000", "12", "34", "56", "78", ""};
    for (int col = 0; col < rowOne.size(); ++col)
        EXPECT_EQ(grid().cellText(col, 1), rowOne[col]) << col;
    expectViewFrom(0);
}

TEST_F(StartWithFile, ARelativeNameIsFoundFromTheCurrentFolder)
{
    const auto bytes = patternBytes(300, 7);
    fileWith(bytes, "relative.auc");
    const QString before = QDir::currentPath();
    // The name is resolved when the file is opened, which happens inside start() as it processes
    // events, so the folder must be current for the whole of that call.
    ASSERT_TRUE(QDir::setCurrent(q(folder.path(""))));
    start("relative.auc");
    // The current folder belongs to the whole process, so it is put back before the checks and
    // later tests do not inherit the temporary one. This line is reached even if an ASSERT inside
    // start() fails.
    QDir::setCurrent(before);
    EXPECT_EQ(image(), bytes);
    expectViewFrom(0);
}

TEST_F(StartWithFile, AFileThatDoesNotOpenIsToldAndTheWindowStaysEmpty)
{
    ShownMessage shown;
    // The reply has to be in place before start(), because the message comes up while start()
    // processes events and would otherwise find no one to press its button.
    answers.then(pressOk(shown));
    start(q(folder.path("missing.bin")));
    expectFileMessage(shown, "Błąd otwarcia pliku!", false);
    // The counterpart of the test of a file that loads, where the same grid ends up enabled.
    EXPECT_FALSE(grid().isEnabled());
    EXPECT_EQ(dataTexts(), std::vector<QString>(30 * 41));
    EXPECT_TRUE(image().empty());
}

TEST(Program, AnswersHelpAndVersionOnTheTerminalAndEnds)
{
    // This runs the built executable as a process of its own, so it covers the exit code and the
    // output stream, which the tests of readCommandLine() cannot see.
    const ProgramRun version = runProgram({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output, "kavrel-font-editor " KFE_VERSION "\n");

    // The whole text is compared, line breaks and column widths included. Adding an option,
    // rewording a description or changing where a line wraps means changing the expected text with
    // it.
    const ProgramRun help = runProgram({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    // Qt names the program as the system writes its path.
    EXPECT_EQ(help.output,
              "Usage: " + QDir::toNativeSeparators(KFE_PROGRAM) +
                  QString(" [options] [FILE]\n"
                          "Kavrel font editor: views and edits the monochrome font bitmaps in a firmware image.\n"
                          "\n"
                          "Options:\n"
                          "  -h, --help           Displays help on commandline options.\n"
                          "  -v, --version        Displays version information.\n"
                          "  --export <OUT>       Writes glyphs of FILE to OUT, by its extension: a PNG of\n"
                          "                       --count glyphs from --offset, a pixel a bit (.png), or\n"
                          "                       the layout's font as BDF 2.1 (.bdf), PSF2 (.psf) or a C\n"
                          "                       header (.h), and ends.\n"
                          "  --import <IN>        Writes a copy of FILE with the glyphs' bits taken from a\n"
                          "                       PNG, or with a font's glyphs (.bdf, .pcf, .psf, .psfu,\n"
                          "                       also .gz) written at their codes' glyphs, and ends.\n"
                          "  --find-fonts <FILE>  Lists where fonts may lie in FILE, best first, a line\n"
                          "                       each: offset, layout, glyphs and confidence,\n"
                          "                       tab-separated, as --offset, --layout and --count take\n"
                          "                       them; and ends.\n"
                          "  --output <NEW>       Where --import writes the copy; it may be FILE itself.\n"
                          "  --offset <HEX>       Where the first glyph starts in FILE, in hexadecimal\n"
                          "                       (default 0).\n"
                          "  --layout <TEXT>      The glyphs' layout as key=value pairs joined by commas:\n"
                          "                       width, height, unit (8, 16, 32), order (le, be), bits\n"
                          "                       (msb, lsb), stride, next, pages, invert (default the main\n"
                          "                       grid's); and the font's code map: start (its first\n"
                          "                       glyph's offset in hexadecimal, default --offset), first\n"
                          "                       (that glyph's code in hexadecimal, default 0), glyphs\n"
                          "                       (default 256) and descent (rows below the baseline,\n"
                          "                       default 0).\n"
                          "  --count <N>          How many glyphs (default 1 for a PNG; for a font, the\n"
                          "                       layout's glyphs); for --find-fonts, how many lines at\n"
                          "                       most (default 10).\n"
                          "  --columns <C>        Glyphs a line of the PNG (default 16).\n"
                          "  --gfx                With --export to a C header: Adafruit GFX's GFXfont and\n"
                          "                       GFXglyph besides.\n"
                          "\n"
                          "Arguments:\n"
                          "  FILE                 The image file to load at start.\n"));
}

// As on a terminal with no window system to reach.
TEST(Program, AnswersHelpAndVersionWithoutADisplay)
{
    // The row with image.bin makes sure that a file beside the option does not lead the program on
    // to its window, which could not open here.
    const QStringList asks[] = {{"--version"}, {"-v"}, {"image.bin", "--version"}, {"--help"}, {"-h"}};
    for (const QStringList& arguments : asks) {
        const ProgramRun run = runProgram(arguments, WindowSystem::None);
        EXPECT_EQ(run.exitCode, 0) << arguments.join(' ').toStdString() << ": " << run.errors.toStdString();
        // For help only the beginning is compared, as the full text is checked in the test above;
        // for the version the whole line must be there.
        EXPECT_TRUE(run.output.startsWith(arguments.contains("--help") || arguments.contains("-h")
                                              ? QStringLiteral("Usage: ")
                                              : QStringLiteral("kavrel-font-editor " KFE_VERSION "\n")))
            << run.output.toStdString();
    }
}

// The variables that name a window system, left out while it lives.
class WithoutWindowSystemNamed {
public:
    static constexpr const char* Names[] = {"DISPLAY",          "WAYLAND_DISPLAY", "WAYLAND_SOCKET",
                                            "XDG_SESSION_TYPE", "XDG_RUNTIME_DIR", "QT_QPA_PLATFORM"};

    // Reads each variable before removing it. One that was not set comes back as a null
    // QByteArray, one set to nothing as an empty but not null one, and the destructor relies on
    // that difference.
    WithoutWindowSystemNamed()
    {
        for (const char* name : Names) {
            saved_.emplace_back(name, qgetenv(name));
            qunsetenv(name);
        }
    }
    // Also clears variables set during the object's life: one that was unset at the start is unset
    // again. That lets objects nest, the inner one returning to the bare state the outer one made
    // and the outer one to the real environment.
    ~WithoutWindowSystemNamed()
    {
        for (const auto& [name, value] : saved_)
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
    }
    // A copy would write the saved values back a second time, at the end of its own life.
    WithoutWindowSystemNamed(const WithoutWindowSystemNamed&) = delete;
    WithoutWindowSystemNamed& operator=(const WithoutWindowSystemNamed&) = delete;

private:
    // The names point at the string literals in Names, which live as long as the program, so
    // nothing has to be owned or freed.
    std::vector<std::pair<const char*, QByteArray>> saved_;
};

#ifdef _WIN32
// Windows always has its desktop: none of X11's and Wayland's variables is
// asked for.
TEST(MissingDisplay, IsNeverToldOnWindows)
{
    // With the same bare environment and a lone program name, the test for the other systems
    // expects an answer; here there must be none.
    const WithoutWindowSystemNamed unnamed;
    EXPECT_FALSE(missingDisplay(1, std::vector<const char*>{"kavrel-font-editor"}.data()));
}
#else
// An X display no server holds: none has its socket or its lock file.
std::string unusedXDisplay()
{
    // Both traces are looked for, as either one marks the number as taken. If only a lock file for
    // 99 exists, the result is ":100". The loop has no upper limit and ends at the first free
    // number.
    for (int number = 99;; ++number) {
        const std::string n = std::to_string(number);
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + n) && !std::filesystem::exists("/tmp/.X" + n + "-lock"))
            return ":" + n;
    }
}

// Xvfb on a display it chooses itself, as long as this lives.
class VirtualXServer {
public:
    VirtualXServer()
    {
        // Without -noreset it starts afresh when its last client goes, and
        // refuses the next meanwhile.
        server_.start("Xvfb", {"-displayfd", "1", "-noreset", "-nolisten", "tcp", "-screen", "0", "64x64x24"});
        // waitForReadyRead() returns false on a timeout, when the server ends or when it never
        // started, and that ends the loop too. readLine() then gives nothing and display_ is just
        // ":", which the test using this class checks for. In the good case "5\n" becomes ":5".
        while (!server_.canReadLine() && server_.waitForReadyRead(30000)) {
        }
        display_ = ":" + server_.readLine().trimmed().toStdString();
    }
    ~VirtualXServer()
    {
        // terminate() only asks the process to end. Waiting for it means that the QProcess member
        // is not destroyed while its process still runs.
        server_.terminate();
        server_.waitForFinished();
    }
    VirtualXServer(const VirtualXServer&) = delete;
    VirtualXServer& operator=(const VirtualXServer&) = delete;

    const std::string& display() const { return display_; }

private:
    QProcess server_;
    std::string display_;
};

// A socket that takes connections, as a Wayland compositor's does.
class ListeningSocket {
public:
    // If socket() fails it gives -1, which bind() then rejects, so the failure shows up in the
    // expectation below.
    explicit ListeningSocket(const std::string& path) : socket_(::socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // std::string::copy adds no terminating null. The structure was zeroed and at most one
        // byte less than the array is copied, so the path is always terminated.
        path.copy(address.sun_path, sizeof(address.sun_path) - 1);
        EXPECT_EQ(::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0) << path;
        // Nothing here ever calls accept(). The kernel completes connections on a listening socket
        // by itself and holds them in its queue, which is enough for a client that only tries
        // whether someone answers.
        EXPECT_EQ(::listen(socket_, 8), 0) << path;
    }
    // Closing does not remove the socket's file, which stays in its folder.
    ~ListeningSocket() { ::close(socket_); }
    ListeningSocket(const ListeningSocket&) = delete;
    ListeningSocket& operator=(const ListeningSocket&) = delete;

private:
    int socket_;
};

// A display that cannot be opened made Qt abort with a core dump.
TEST(Program, WithoutADisplaySaysSoOnTheErrorOutputAndEnds)
{
    // A runtime folder with no socket in it, so that a Wayland display looked up there is not
    // found.
    const TemporaryFolder runtime;
    const QString unused = QString::fromStdString(unusedXDisplay());
    struct Start {
        QStringList arguments;
        std::vector<std::pair<QString, QString>> variables;
        QString says; // after "no display could be opened: "
    };
    // The message must name what was really tried. With WAYLAND_DISPLAY alone, X is the fallback
    // and is reported as not set; with QT_QPA_PLATFORM set to wayland, X is not mentioned although
    // DISPLAY has a value. The -display argument is reported in the same words as the variable.
    const Start starts[] = {
        {{}, {}, "neither DISPLAY nor WAYLAND_DISPLAY is set."},
        {{"image.bin"}, {}, "neither DISPLAY nor WAYLAND_DISPLAY is set."},
        {{"image.bin"}, {{"DISPLAY", unused}}, "tried the X display '" + unused + "'."},
        {{"-display", unused, "image.bin"}, {}, "tried the X display '" + unused + "'."},
        {{},
         {{"WAYLAND_DISPLAY", "no-compositor"}, {"XDG_RUNTIME_DIR", QString::fromStdString(runtime.path(""))}},
         "tried the Wayland display 'no-compositor' and an X display (DISPLAY is not set)."},
        {{},
         {{"WAYLAND_DISPLAY", "no-compositor"}, {"DISPLAY", unused}, {"QT_QPA_PLATFORM", "wayland"}},
         "tried the Wayland display 'no-compositor'."},
    };
    for (const Start& start : starts) {
        const ProgramRun run = runProgram(start.arguments, WindowSystem::None, start.variables);
        EXPECT_EQ(run.exitCode, 1) << start.says.toStdString();
        // The message belongs on the error output alone, so a script that reads the program's
        // output gets nothing from a failed start.
        EXPECT_EQ(run.output, "");
        EXPECT_TRUE(run.errors.startsWith("kavrel-font-editor: no display could be opened: " + start.says + "\n"))
            << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains("xvfb-run -a kavrel-font-editor")) << run.errors.toStdString();
    }
}

// Told when nothing names a window system, or when none that Qt would try
// answers; left for Qt to reach when one does, or when it is one of Qt's others.
TEST(MissingDisplay, IsToldUnlessAWindowSystemQtWouldTryAnswers)
{
    // Declared first and so destroyed last: the real environment comes back only after the server
    // and the sockets below are gone.
    const WithoutWindowSystemNamed unnamed;
    const VirtualXServer xServer;
    // A lone ":" is what VirtualXServer leaves when it could read no number.
    ASSERT_NE(xServer.display(), ":") << "Xvfb did not start";
    const std::string x = xServer.display();
    // Searched for while Xvfb is running, so that the server's own display counts as taken and
    // cannot be chosen.
    const std::string unusedX = unusedXDisplay();
    const TemporaryFolder runtime;
    const ListeningSocket compositor(runtime.path("wayland-7"));
    // wayland-0 is the name Wayland clients fall back to when WAYLAND_DISPLAY is not set. The case
    // of the session's default compositor depends on this socket, while the others name wayland-7
    // or the absent wayland-8.
    const ListeningSocket defaultCompositor(runtime.path("wayland-0"));
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, std::string>> variables;
        std::vector<std::string> arguments;
        bool told;
    };
    const std::string r = runtime.path("");
    // Some rows come in pairs. "-display" with the unused display beats a good DISPLAY and is
    // told, but "-display=..." is not read as naming a display, so DISPLAY still counts and
    // nothing is told. wayland-7 is found through XDG_RUNTIME_DIR or by its whole path, not by its
    // bare name alone. "-platformtheme" must not pass for "-platform". In "wayland;xcb:nograb" the
    // part after the colon is not part of the platform's name, and in "xcb;vnc" the second entry
    // is left for Qt to try, so nothing is told.
    const Case cases[] = {
        {"nothing named", {}, {}, true},
        {"nothing named, a file", {}, {"image.bin"}, true},
        {"a platform theme alone", {}, {"-platformtheme", "gtk3"}, true},
        {"the offscreen platform", {}, {"-platform", "offscreen"}, false},
        {"the offscreen platform with two dashes", {}, {"--platform", "offscreen", "image.bin"}, false},
        {"the offscreen platform's variable", {{"QT_QPA_PLATFORM", "offscreen"}}, {}, false},
        {"an X server that answers", {{"DISPLAY", x}}, {}, false},
        {"-display naming one", {}, {"-display", x}, false},
        {"no X server", {{"DISPLAY", unusedX}}, {}, true},
        {"-display naming none", {}, {"-display", unusedX}, true},
        {"-display over DISPLAY", {{"DISPLAY", x}}, {"-display", unusedX}, true},
        {"-display's value is the next argument", {{"DISPLAY", x}}, {"-display=" + unusedX}, false},
        {"a compositor", {{"WAYLAND_DISPLAY", "wayland-7"}, {"XDG_RUNTIME_DIR", r}}, {}, false},
        {"a compositor by its whole path", {{"WAYLAND_DISPLAY", runtime.path("wayland-7")}}, {}, false},
        {"a compositor outside a runtime folder", {{"WAYLAND_DISPLAY", "wayland-7"}}, {}, true},
        {"the session's default compositor",
         {{"XDG_SESSION_TYPE", "wayland"}, {"XDG_RUNTIME_DIR", r}, {"DISPLAY", unusedX}},
         {},
         false},
        {"no compositor, then an X server", {{"WAYLAND_DISPLAY", "wayland-8"}, {"DISPLAY", x}}, {}, false},
        {"no compositor nor X server", {{"WAYLAND_DISPLAY", "wayland-8"}, {"DISPLAY", unusedX}}, {}, true},
        {"a compositor's socket handed over", {{"WAYLAND_SOCKET", "3"}, {"DISPLAY", unusedX}}, {}, false},
        {"Wayland alone asked for, with only an X server",
         {{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", "wayland-8"}, {"DISPLAY", x}},
         {},
         true},
        {"X11 alone asked for, with only a compositor",
         {{"QT_QPA_PLATFORM", "xcb"}, {"WAYLAND_DISPLAY", "wayland-7"}, {"XDG_RUNTIME_DIR", r}, {"DISPLAY", unusedX}},
         {},
         true},
        {"a list of platforms, the last answering", {{"DISPLAY", x}}, {"-platform", "wayland;xcb:nograb"}, false},
        {"a list with another of Qt's platforms", {{"DISPLAY", unusedX}}, {"-platform", "xcb;vnc"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Lives for one round of the loop, so the variables a case sets are gone before the next
        // case begins.
        const WithoutWindowSystemNamed unnamedForTheCase;
        for (const auto& [name, value] : c.variables)
            qputenv(name, QByteArray::fromStdString(value));
        // The pointers borrow from the strings in c.arguments, which outlive the call. Unlike a
        // real argv the array has no null pointer at its end, so the count passed along is the
        // only limit.
        std::vector<const char*> arguments{"kavrel-font-editor"};
        for (const std::string& argument : c.arguments)
            arguments.push_back(argument.c_str());
        const auto answer = missingDisplay(static_cast<int>(arguments.size()), arguments.data());
        EXPECT_EQ(answer.has_value(), c.told) << (answer ? answer->text.toStdString() : "");
        EXPECT_EQ(answer.value_or(CommandAnswer{{}, 1}).exitCode, 1);
    }
}
#endif

// With a display or without one: a display would not mend the command line.
TEST(Program, RefusesWhatItDoesNotTakeOnTheErrorOutput)
{
    struct Refusal {
        QStringList arguments;
        const char* message;
    };
    // In the third row Qt's -style and its value are passed over before the unknown word is met,
    // and "-bogus" is reported whole instead of as the single letters b, o, g and so on.
    const Refusal refusals[] = {
        {{"--read-only"}, "kavrel-font-editor: Unknown option 'read-only'.\n"},
        {{"--bogus", "image.bin"}, "kavrel-font-editor: Unknown option 'bogus'.\n"},
        {{"-style", "fusion", "-bogus", "image.bin"}, "kavrel-font-editor: Unknown option 'bogus'.\n"},
        {{"a.bin", "b.bin"}, "kavrel-font-editor: Only one FILE can be loaded.\n"},
    };
    // The same refusals are expected in both settings, which shows that the command line is judged
    // before any display is looked for.
    for (const WindowSystem windowSystem : {WindowSystem::Offscreen, WindowSystem::None}) {
        for (const Refusal& refusal : refusals) {
            const ProgramRun run = runProgram(refusal.arguments, windowSystem);
            EXPECT_EQ(run.exitCode, 1) << refusal.message;
            EXPECT_EQ(run.output, "");
            // Only the end is compared, which leaves room for other lines written to the error
            // output before the message.
            EXPECT_TRUE(run.errors.endsWith(refusal.message)) << run.errors.toStdString();
            // Matters most in the run without a window system: a complaint about the display there
            // would hide the real mistake.
            EXPECT_FALSE(run.errors.contains("display")) << run.errors.toStdString();
        }
    }
}

} // namespace
