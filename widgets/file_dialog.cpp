#include "widgets/file_dialog.h"

#include "widgets/qt_dialog_state_guard.h"
#include "widgets/toolbar_frame.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QTreeView>

namespace {

// Where the system's dialog cannot show (on Windows), Qt's own takes its place
// as it shows, and reads Qt's stored state then.
class StatelessDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void setVisible(bool visible) override
    {
        const QtDialogStateGuard guard;
        QFileDialog::setVisible(visible);
    }
};

// A save dialog that turns down a name in a folder that does not exist, and
// stays open for another, rather than letting it fail when the file is made.
class SaveDialog final : public StatelessDialog {
public:
    using StatelessDialog::StatelessDialog;

    void accept() override
    {
        const QStringList chosen = selectedFiles();
        if (!chosen.isEmpty() && !QFileInfo(chosen.constFirst()).dir().exists()) {
            QMessageBox::warning(this, windowTitle(),
                                 tr("%1\nThe folder does not exist. Check the name and try again.")
                                     .arg(QDir::toNativeSeparators(chosen.constFirst())));
            return;
        }
        StatelessDialog::accept();
    }
};

// The name's completion list is a window of its own. When Enter takes a name
// while the list shows, the dialog closes and the list would stay on the screen
// over the main window, taking its wheel turns, until the next click.
void hideCompletionLists(const QFileDialog& dialog)
{
    for (QCompleter* completer : dialog.findChildren<QCompleter*>())
        completer->popup()->hide();
}

// An open dialog's default extension is for a name that does not exist as
// typed, so that a file without an extension opens by its own name. Qt's own
// default suffix would go onto any name without a dot, and its list would pick
// the file with the extension as the name is typed.
QString openedName(const QString& chosen, const QString& defaultExtension)
{
    if (defaultExtension.isEmpty() || QFileInfo::exists(chosen) ||
        QFileInfo(chosen).fileName().contains(QLatin1Char('.')))
        return chosen;
    return chosen + QLatin1Char('.') + defaultExtension;
}

// Qt sizes the detail list's size and date columns for texts narrower than
// its own ("64.00 KiB" showed as "64....KiB"); they fit what they show.
void showSizesAndDatesWhole(const QFileDialog& dialog)
{
    if (const auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView")))
        for (const int column : {1, 3})
            details->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

} // namespace

// Qt's own provider tells a file's type and icon by its contents when its name
// does not, and the dialog asks it for every file it lists, on its main thread
// too: /proc/kmsg, which waits for the kernel's next message, held the program
// for good. Here the name alone tells them.
class FileDialog::NameOnlyIconProvider final : public QFileIconProvider {
public:
    QIcon icon(const QFileInfo& info) const override
    {
        if (info.isRoot())
            return QFileIconProvider::icon(Drive);
        return QFileIconProvider::icon(info.isDir() ? Folder : File);
    }

    QString type(const QFileInfo& info) const override
    {
        if (!info.isFile())
            return QFileIconProvider::type(info); // folders and devices, from their entries
        const QMimeType mimeType = QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
        return mimeType.comment().isEmpty() ? mimeType.name() : mimeType.comment();
    }
};

QStringList nameFiltersFrom(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList nameFilters;
    for (qsizetype index = 0; index + 1 < parts.size(); index += 2) {
        const QString& pattern = parts[index + 1];
        nameFilters << parts[index] + QStringLiteral(" (") +
                           (pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern) + QLatin1Char(')');
    }
    return nameFilters;
}

FileDialog::FileDialog(Kind kind, const QString& title, const QString& filter, const QString& defaultExtension,
                       QWidget* parent)
    : kind_(kind), title_(title), nameFilters_(nameFiltersFrom(filter)), defaultExtension_(defaultExtension),
      parent_(parent), iconProvider_(std::make_unique<NameOnlyIconProvider>())
{
}

FileDialog::~FileDialog()
{
    const QtDialogStateGuard guard; // Qt's dialog stores its state as it goes
    dialog_.reset();
}

bool FileDialog::execute()
{
    if (!dialog_) {
        const QtDialogStateGuard guard; // Qt's dialog reads its stored state as it is made and set up
        if (kind_ == Kind::Open)
            dialog_ = std::make_unique<StatelessDialog>(parent_, title_, QDir::currentPath());
        else
            dialog_ = std::make_unique<SaveDialog>(parent_, title_, QDir::currentPath());
#ifndef _WIN32
        // A desktop's own dialog would read the files it lists as it likes.
        dialog_->setOption(QFileDialog::DontUseNativeDialog);
#endif
        dialog_->setIconProvider(iconProvider_.get());
        frameAsToolbar(*dialog_);
        showSizesAndDatesWhole(*dialog_);
        dialog_->setAcceptMode(kind_ == Kind::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        dialog_->setFileMode(QFileDialog::AnyFile);
        dialog_->setOption(QFileDialog::HideNameFilterDetails);
        dialog_->setNameFilters(nameFilters_);
        if (kind_ == Kind::Save)
            dialog_->setDefaultSuffix(defaultExtension_);
    }
    if (!fileName_.isEmpty())
        dialog_->selectFile(fileName_);
    const bool accepted = dialog_->exec() == QDialog::Accepted;
    hideCompletionLists(*dialog_);
    if (!accepted || dialog_->selectedFiles().isEmpty())
        return false;
    fileName_ = dialog_->selectedFiles().constFirst();
    if (kind_ == Kind::Open)
        fileName_ = openedName(fileName_, defaultExtension_);
    return true;
}
