#include "app/start_up.h"

#include "app/glyph_command.h"
#include "app/main_window.h"
#include "app/option_names.h"
#ifndef Q_OS_WIN
#include "app/window_system_probe.h"
#endif

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Long enough for a desktop to activate a new window, short enough that a
// person does not wait for the file.
constexpr int LongestActivationWait = 500; // ms

// Waits for the window's first activation, or for the longest wait to pass,
// then loads the file once.
class LoadOnActivation : public QObject {
public:
    LoadOnActivation(MainWindow& window, QString fileName)
        : QObject(&window), window_(window), fileName_(std::move(fileName))
    {
        window.installEventFilter(this);
        wait_.setSingleShot(true);
        connect(&wait_, &QTimer::timeout, this, [this] { load(); });
        wait_.start(LongestActivationWait);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window_ && event->type() == QEvent::WindowActivate)
            load();
        return false;
    }

private:
    void load()
    {
        wait_.stop();
        window_.removeEventFilter(this);
        window_.loadFileLater(fileName_);
        deleteLater();
    }

    MainWindow& window_;
    QString fileName_;
    QTimer wait_;
};

} // namespace

StartRequest readCommandLine(const QStringList& arguments)
{
    // Qt's own help option would bring --help-all with it, an option more.
    QCommandLineParser parser;
    addQtOptions(parser);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays help on commandline options."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Displays version information."));
    parser.addOption(help);
    parser.addOption(version);
    addGlyphCommandOptions(parser);
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The image file to load at start."),
                                 QStringLiteral("[FILE]"));
    parser.setApplicationDescription(
        QStringLiteral("Kavrel font editor: views and edits the monochrome font bitmaps in a firmware image."));

    if (!parser.parse(arguments))
        return {std::nullopt, refusalAnswer(parser.errorText())};
    if (parser.isSet(help))
        return {std::nullopt, CommandAnswer{parser.helpText(), 0}};
    if (parser.isSet(version))
        return {std::nullopt, CommandAnswer{QCoreApplication::applicationName() + QLatin1Char(' ') +
                                                       QCoreApplication::applicationVersion() + QLatin1Char('\n'),
                                                   0}};
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return {std::nullopt, refusalAnswer(QStringLiteral("Only one FILE can be loaded."))};
    if (files.isEmpty())
        return {};
    return {files.front(), std::nullopt};
}

bool asksForHelpOrVersion(int argc, const char* const* argv)
{
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        if (argument == "--")
            return false;
        const auto name = optionName(argument);
        if (name == "h" || name == "help" || name == "v" || name == "version")
            return true;
    }
    return false;
}

#ifndef Q_OS_WIN
namespace {

// A window system Qt would try, and what it is asked to reach there.
struct DisplayTried {
    bool wayland;
    std::string display; // as DISPLAY or WAYLAND_DISPLAY give it, empty for the default

    bool answers() const { return wayland ? waylandDisplayAnswers(display) : xDisplayAnswers(display); }
    std::string described() const
    {
        if (wayland)
            return "the Wayland display '" + (display.empty() ? std::string("wayland-0") : display) + "'";
        return display.empty() ? std::string("an X display (DISPLAY is not set)") : "the X display '" + display + "'";
    }
};

std::string environment(const char* name)
{
    return qgetenv(name).toStdString(); // the system's own bytes, as Qt hands them on
}

// The window systems Qt 6 tries, in its order: those the platform names (from
// -platform or QT_QPA_PLATFORM, a list joined by ';'), or else Wayland where
// the session names one, then X11, the default platform. None when a platform
// of another kind is among them, as Qt reaches those itself.
std::optional<std::vector<DisplayTried>> displaysTried(const std::string& platform, const std::string& xDisplay)
{
    const std::string waylandDisplay = environment("WAYLAND_DISPLAY");
    std::vector<DisplayTried> tried;
    if (platform.empty()) {
        if (!waylandDisplay.empty() || environment("XDG_SESSION_TYPE") == "wayland")
            tried.push_back({true, waylandDisplay});
        tried.push_back({false, xDisplay});
        return tried;
    }
    for (const QString& entry : QString::fromStdString(platform).split(QLatin1Char(';'))) {
        const QString name = entry.section(QLatin1Char(':'), 0, 0);
        if (name == QLatin1String("xcb"))
            tried.push_back({false, xDisplay});
        else if (name.startsWith(QLatin1String("wayland")))
            tried.push_back({true, waylandDisplay});
        else
            return std::nullopt;
    }
    return tried;
}

} // namespace
#endif

std::optional<CommandAnswer> missingDisplay(int argc, const char* const* argv)
{
#ifdef Q_OS_WIN
    // Windows always has its desktop to draw on.
    (void)argc;
    (void)argv;
    return std::nullopt;
#else
    std::string platform = environment("QT_QPA_PLATFORM");
    std::string xDisplay = environment("DISPLAY");
    // Qt takes the value of each from the next argument, and no "=value".
    for (int index = 1; index + 1 < argc; ++index) {
        const std::string_view argument = argv[index];
        const auto name = argument.find('=') == std::string_view::npos ? optionName(argument) : std::nullopt;
        if (name == "platform")
            platform = argv[++index];
        else if (name == "display")
            xDisplay = argv[++index];
    }
    const QString hint = QStringLiteral("Start it from a desktop session, or on a machine without one under a "
                                        "virtual display: xvfb-run -a %1 [FILE]")
                             .arg(QCoreApplication::applicationName());
    if (platform.empty() && xDisplay.empty() && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return refusalAnswer(QStringLiteral("no display could be opened: neither DISPLAY nor WAYLAND_DISPLAY is set.\n") +
                       hint);
    const auto tried = displaysTried(platform, xDisplay);
    // A compositor that hands over its socket itself is taken as reached.
    if (!tried || !qEnvironmentVariableIsEmpty("WAYLAND_SOCKET") ||
        std::any_of(tried->begin(), tried->end(), [](const DisplayTried& display) { return display.answers(); }))
        return std::nullopt;
    std::string failed;
    for (std::size_t index = 0; index < tried->size(); ++index)
        failed += (index == 0 ? "" : index + 1 == tried->size() ? " and " : ", ") + (*tried)[index].described();
    return refusalAnswer(
        QStringLiteral("no display could be opened: tried %1.\n").arg(QString::fromLocal8Bit(failed.c_str())) + hint);
#endif
}

void loadWhenActive(MainWindow& window, const QString& fileName)
{
    if (window.isActiveWindow())
        window.loadFileLater(fileName);
    else
        new LoadOnActivation(window, fileName);
}
