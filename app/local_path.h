#pragma once

#include <QFile>
#include <QString>

#include <string>

// A name as the file layer takes it: the system's bytes on Linux, UTF-8 on
// Windows, where the layer hands it on as UTF-16 rather than through the
// ANSI code page, which may not hold it.
inline std::string localPath(const QString& fileName)
{
#ifdef Q_OS_WIN
    return fileName.toStdString();
#else
    return QFile::encodeName(fileName).toStdString();
#endif
}
