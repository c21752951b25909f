#include "app/glyph_command.h"
#include "app/main_window.h"
#include "app/start_up.h"
#include "version.h"
#include "widgets/application.h"
#include "widgets/guarded.h"

#include <cstdlib>

int main(int argc, char* argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("kavrel-font-editor"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KFE_VERSION));
    // Answered before any window system is reached, so that they work on a
    // terminal without a display too.
    if (asksForHelpOrVersion(argc, argv)) {
        const QCoreApplication terminal(argc, argv);
        if (const auto answer = readCommandLine(QCoreApplication::arguments()).answer)
            return printAnswer(*answer);
    }
    // The glyph commands need no window either.
    if (asksForGlyphCommand(argc, argv)) {
        const QCoreApplication terminal(argc, argv);
        return printAnswer(runGlyphCommand(QCoreApplication::arguments()));
    }
    if (const auto noDisplay = missingDisplay(argc, argv)) {
        // A command line the program does not take is told first: a display
        // would not mend it.
        const QCoreApplication terminal(argc, argv);
        return printAnswer(readCommandLine(QCoreApplication::arguments()).answer.value_or(*noDisplay));
    }
    Application application(argc, argv);
    const StartRequest request = readCommandLine(QCoreApplication::arguments());
    if (request.answer)
        return printAnswer(*request.answer);
    // A failure before the event loop ran is reported and ends the program as one.
    int exitCode = EXIT_FAILURE;
    guarded([&] {
        application.setTitle(QStringLiteral("Kavrel font editor v" KFE_VERSION));
        MainWindow window;
        if (request.fileName)
            loadWhenActive(window, *request.fileName);
        exitCode = application.run(window);
    });
    return exitCode;
}
