#include "app/command_answer.h"

#include <QCoreApplication>

#include <cstdio>

CommandAnswer refusalAnswer(const QString& reason)
{
    return {QCoreApplication::applicationName() + QStringLiteral(": ") + reason + QLatin1Char('\n'), 1};
}

int printAnswer(const CommandAnswer& answer)
{
    std::FILE* stream = answer.exitCode == 0 && !answer.note ? stdout : stderr;
#ifdef Q_OS_WIN
    // Windows's ANSI code page may not hold the text (Polish letters on
    // another language's system), and a program without a console of its own
    // writes only to pipes and files, which take UTF-8.
    std::fputs(answer.text.toUtf8().constData(), stream);
#else
    std::fputs(answer.text.toLocal8Bit().constData(), stream);
#endif
    std::fflush(stream);
    return answer.exitCode;
}
