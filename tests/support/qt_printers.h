/*
 * GoogleTest finds these overloads through the argument's type, so they stand in the global
 * namespace, as Qt's own types do.
 */
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>

#include <ostream>

// Readable Qt values in test failure messages.

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// Prints #rrggbb; the alpha is left out.
inline void PrintTo(const QColor& colour, std::ostream* out)
{
    *out << colour.name().toStdString();
}

inline void PrintTo(const QRect& rect, std::ostream* out)
{
    *out << "(" << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height() << ")";
}

inline void PrintTo(const QPoint& point, std::ostream* out)
{
    *out << "(" << point.x() << "," << point.y() << ")";
}
