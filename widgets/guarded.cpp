/*
 * Turns an exception's UTF-8 message into a stop box.
 */
#include "widgets/guarded.h"

#include "widgets/message_boxes.h"

#include <QString>

void showException(const std::exception& error)
{
    QString text = QString::fromUtf8(error.what());
    // back() needs a non-empty string.
    if (!text.isEmpty() && text.back() > QLatin1Char('.'))
        text += QLatin1Char('.');
    showStopMessage(text);
}
