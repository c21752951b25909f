/*
 * Keeps the title in one function-local static, created on first use.
 */
#include "widgets/application_title.h"

namespace {

QString& title()
{
    static QString text;
    return text;
}

} // namespace

void setApplicationTitle(const QString& text)
{
    title() = text;
}

QString applicationTitle()
{
    return title();
}
