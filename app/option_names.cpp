#include "app/option_names.h"

#include <QStringList>

void addQtOptions(QCommandLineParser& parser)
{
    // QGuiApplication's, QApplication's and the X11 platform's, as Qt's
    // documentation of them lists them.
    const QStringList withValue =
        QStringLiteral("platform platformpluginpath platformtheme plugin qwindowgeometry geometry qwindowtitle title "
                       "qwindowicon icon session style stylesheet display name visual qmljsdebugger")
            .split(QLatin1Char(' '));
    const QStringList alone = QStringLiteral("reverse testability widgetcount nograb dograb").split(QLatin1Char(' '));
    // "-style" is one option to Qt, not the five letters of short ones.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const auto add = [&parser](const QString& name, const QString& valueName) {
        QCommandLineOption option(name, QString(), valueName);
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    };
    for (const QString& name : withValue)
        add(name, QStringLiteral("value"));
    for (const QString& name : alone)
        add(name, QString());
}

std::optional<std::string_view> optionName(std::string_view argument)
{
    if (!argument.starts_with('-') || argument == "-" || argument == "--")
        return std::nullopt;
    argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
    return argument.substr(0, argument.find('='));
}
