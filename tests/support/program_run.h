#pragma once

// The built program, run as a person runs it from a terminal. The including
// test names it in KFE_PROGRAM; a copy of it may run instead.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

struct ProgramRun {
    int exitCode; // -1 when it did not end normally
    QString output;
    QString errors;
};

enum class WindowSystem { Offscreen, None };

// The variables are set after the window system's, and may name one.
inline ProgramRun runProgram(const QStringList& arguments, WindowSystem windowSystem = WindowSystem::Offscreen,
                             const std::vector<std::pair<QString, QString>>& variables = {},
                             const QString& path = QStringLiteral(KFE_PROGRAM))
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (windowSystem == WindowSystem::Offscreen) {
        environment.insert("QT_QPA_PLATFORM", "offscreen");
    } else {
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XDG_SESSION_TYPE"})
            environment.remove(name);
    }
    for (const auto& [name, value] : variables)
        environment.insert(name, value);
    program.setProcessEnvironment(environment);
    program.start(path, arguments);
    // A program that opened its window would not end by itself.
    if (!program.waitForFinished(60000)) {
        program.kill();
        program.waitForFinished();
        ADD_FAILURE() << "the program did not end";
    }
    // On Windows the program's text comes as UTF-8, its lines ended with CR LF.
    const auto text = [](const QByteArray& bytes) {
#ifdef _WIN32
        return QString::fromUtf8(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
#else
        return QString::fromLocal8Bit(bytes);
#endif
    };
    return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
            text(program.readAllStandardOutput()), text(program.readAllStandardError())};
}
