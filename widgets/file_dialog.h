#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QFileDialog;
class QWidget;

// An open or save dialog that is made once and keeps its last file name, filter
// and folder from one use to the next.
class FileDialog {
public:
    enum class Kind {
        Open, // a typed name of a missing file is let through; the default extension is tried only for such a name
        Save, // asks before replacing an existing file; the folder must exist
    };

    // `filter` lists label|pattern pairs, such as "*.bin|*.bin|*.*|*.*".
    FileDialog(Kind kind, const QString& title, const QString& filter, const QString& defaultExtension,
               QWidget* parent);
    ~FileDialog();

    // Shows the dialog modally; true when the user confirmed a file.
    bool execute();
    QString fileName() const { return fileName_; }

private:
    class NameOnlyIconProvider;

    Kind kind_;
    QString title_;
    QStringList nameFilters_;
    QString defaultExtension_;
    QWidget* parent_;
    QString fileName_;
    std::unique_ptr<NameOnlyIconProvider> iconProvider_; // outlives the dialog, which uses it
    std::unique_ptr<QFileDialog> dialog_;                 // made at the first use, kept for the run
};

// Turns label|pattern pairs into Qt's name filters "label (pattern)". "*.*" means
// every file, with or without a dot in its name.
QStringList nameFiltersFrom(const QString& filter);
