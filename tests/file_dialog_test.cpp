#include "tests/support/deadline.h"
#include "tests/support/modal_answers.h"
#include "tests/support/qt_printers.h"
#include "tests/support/temporary_folder.h"
#include "widgets/file_dialog.h"
#include "widgets/qt_dialog_state_guard.h"
#ifndef _WIN32
#include "tests/support/open_watch.h"
#endif

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QTreeView>
#include <QUrl>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Labels and patterns alternate between the bars, so these six pieces make three filters.
const QString Filter = QStringLiteral("*.auc|*.auc|*.bin|*.bin|*.*|*.*");

// As a wildcard "*.*" needs a dot in the name and would hide a file such as "firmware", so it
// becomes "*". The label keeps its spelling. An empty filter string gives no filters at all, not
// one empty filter.
TEST(FileDialogFilter, LabelsEachPatternAndLetsStarDotStarMatchEveryName)
{
    EXPECT_EQ(nameFiltersFrom(Filter), (QStringList{"*.auc (*.auc)", "*.bin (*.bin)", "*.* (*)"}));
    EXPECT_EQ(nameFiltersFrom(QStringLiteral("Fonts|*.fnt")), QStringList{"Fonts (*.fnt)"});
    EXPECT_TRUE(nameFiltersFrom(QString()).isEmpty());
}

class FileDialogs : public testing::Test {
protected:
    // An answer left over means that a dialog or message the test counted on never appeared.
    void TearDown() override { EXPECT_EQ(answers.pending(), 0); }

    // Notes how the dialog looks, then answers it with `answer`.
    ModalAnswers::Answer inspect(ModalAnswers::Answer answer)
    {
        // The answer is captured by value, since this runs only after inspect() has returned.
        return [this, answer](QWidget* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            ASSERT_NE(files, nullptr);
            seen = files;
            // The name that Qt gives the field of its own dialog; a native dialog of the platform
            // has no such child. Name and filter are read before the answer, which may change them
            // and closes the dialog.
            shownName = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            shownFilter = files->selectedNameFilter();
            answer(dialog);
        };
    }

    ModalAnswers answers;
    TemporaryFolder folder;
    // Tests read this after execute() has returned, while the FileDialog that showed it is still
    // in scope.
    QFileDialog* seen = nullptr;
    QString shownName;
    QString shownFilter;
};

TEST_F(FileDialogs, OpenHasItsTitleFiltersAndFolderAndLetsAMissingNameThrough)
{
    FileDialog open(FileDialog::Kind::Open, QStringLiteral("Open file ..."), Filter, QStringLiteral("auc"), nullptr);
    // Only the path is made up here and no file is written, so execute() succeeds below for a name
    // that does not exist.
    const QString missing = QString::fromStdString(folder.path("missing.bin"));
    answers.then(inspect(chooseFile(missing)));
    ASSERT_TRUE(open.execute());
    EXPECT_EQ(open.fileName(), missing);

    EXPECT_EQ(seen->windowTitle(), "Open file ...");
    EXPECT_EQ(seen->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(seen->nameFilters(), nameFiltersFrom(Filter));
    // The user sees "*.bin" rather than "*.bin (*.bin)", although nameFilters() still returns the
    // full form.
    EXPECT_TRUE(seen->testOption(QFileDialog::HideNameFilterDetails));
    EXPECT_EQ(seen->directory().absolutePath(), QDir::currentPath());
}

// The default extension is for names that do not exist as typed: a file
// without an extension opens by its own name.
TEST_F(FileDialogs, OpenTakesATypedNameAsItIsWhenItExistsAndOtherwiseTriesTheDefaultExtension)
{
    folder.write("firmware", std::vector<std::uint8_t>{1});
    folder.write("font.auc", std::vector<std::uint8_t>{2});
    folder.write("both", std::vector<std::uint8_t>{3});
    folder.write("both.auc", std::vector<std::uint8_t>{4});
    // With "both" and "both.auc" present, the name as typed wins over the one with the extension.
    const struct {
        const char* typed;
        const char* chosen;
    } cases[] = {
        {"firmware", "firmware"},   {"font", "font.auc"},     {"both", "both"},
        {"missing", "missing.auc"}, {"font.auc", "font.auc"}, {"gone.bin", "gone.bin"},
    };
    FileDialog open(FileDialog::Kind::Open, QStringLiteral("Open file ..."), Filter, QStringLiteral("auc"), nullptr);
    for (const auto& each : cases) {
        answers.then(chooseFile(QString::fromStdString(folder.path(each.typed))));
        ASSERT_TRUE(open.execute()) << each.typed;
        EXPECT_EQ(open.fileName(), QString::fromStdString(folder.path(each.chosen))) << each.typed;
    }
#ifndef _WIN32
    // A file under /proc, which only Linux has.
    answers.then(chooseFile(QStringLiteral("/proc/version")));
    // It exists and has no extension, so ".auc" must not be added.
    ASSERT_TRUE(open.execute());
    EXPECT_EQ(open.fileName(), "/proc/version");
#endif
}

TEST_F(FileDialogs, CancelReportsNoFile)
{
    FileDialog open(FileDialog::Kind::Open, QStringLiteral("Open file ..."), Filter, QStringLiteral("auc"), nullptr);
    answers.then(cancel());
    EXPECT_FALSE(open.execute());
    // Empty because nothing was ever chosen; a cancel after an accepted name keeps that name.
    EXPECT_EQ(open.fileName(), QString());
}

TEST_F(FileDialogs, SaveAddsTheDefaultExtensionAndAsksBeforeReplacing)
{
    FileDialog save(FileDialog::Kind::Save, QStringLiteral("Save file ..."), Filter, QStringLiteral("auc"), nullptr);
    // No "font.auc" exists yet, so no question about replacing follows and one answer is enough.
    answers.then(inspect(chooseFile(QString::fromStdString(folder.path("font")))));
    ASSERT_TRUE(save.execute());
    EXPECT_EQ(save.fileName(), QString::fromStdString(folder.path("font.auc")));
    EXPECT_EQ(seen->windowTitle(), "Save file ...");
    EXPECT_EQ(seen->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(seen->defaultSuffix(), "auc");
    EXPECT_FALSE(seen->testOption(QFileDialog::DontConfirmOverwrite));

    const QString existing = QString::fromStdString(folder.write("old.bin", std::vector<std::uint8_t>{1}));
    // No returns to the file dialog instead of ending it, which is why a cancel has to follow.
    answers.then(chooseFile(existing)).then(pressButton(QMessageBox::No)).then(cancel());
    EXPECT_FALSE(save.execute());
    // Yes ends the dialog at once, so here nothing follows it.
    answers.then(chooseFile(existing)).then(pressButton(QMessageBox::Yes));
    EXPECT_TRUE(save.execute());
    EXPECT_EQ(save.fileName(), existing);
}

TEST_F(FileDialogs, SaveTurnsDownANameInAMissingFolderAndStaysOpen)
{
    FileDialog save(FileDialog::Kind::Save, QStringLiteral("Save file ..."), Filter, QStringLiteral("auc"), nullptr);
    // The folders "no" and "no/such" are never created.
    const QString missing = QString::fromStdString(folder.path("no/such/font.auc"));
    ShownMessage shown;
    // After the message is dismissed the file dialog is still up, and only the cancel ends it.
    answers.then(chooseFile(missing)).then(pressOk(shown)).then(cancel());
    EXPECT_FALSE(save.execute());
    EXPECT_EQ(shown.title, "Save file ...");
    // The message shows the path in the platform's own form, with backslashes on Windows.
    EXPECT_TRUE(shown.text.startsWith(QDir::toNativeSeparators(missing))) << shown.text.toStdString();
    EXPECT_TRUE(shown.text.contains("does not exist")) << shown.text.toStdString();
}

TEST_F(FileDialogs, EachRemembersItsOwnLastNameAndFilter)
{
    FileDialog open(FileDialog::Kind::Open, QStringLiteral("Open file ..."), Filter, QStringLiteral("auc"), nullptr);
    FileDialog save(FileDialog::Kind::Save, QStringLiteral("Save file ..."), Filter, QStringLiteral("auc"), nullptr);
    const QString first = QString::fromStdString(folder.write("first.bin", std::vector<std::uint8_t>{1}));

    answers.then([&](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        // The filter is picked by its full form, and before the file, because choosing the file
        // closes the dialog.
        files->selectNameFilter(QStringLiteral("*.bin (*.bin)"));
        chooseFile(first)(dialog);
    });
    ASSERT_TRUE(open.execute());

    // Shown again, the dialog starts from the last accepted name, without its folder, and from the
    // last filter. Cancelling then leaves fileName() as it was.
    answers.then(inspect(cancel()));
    EXPECT_FALSE(open.execute());
    EXPECT_EQ(shownName, "first.bin");
    EXPECT_EQ(shownFilter, "*.bin");
    EXPECT_EQ(open.fileName(), first);

    // The other dialog has seen none of this: it has an empty name and the first filter of the
    // list.
    answers.then(inspect(cancel()));
    EXPECT_FALSE(save.execute());
    EXPECT_EQ(shownName, QString());
    EXPECT_EQ(shownFilter, "*.auc");
}

// Openbox draws minimise and maximise buttons on any dialog but a toolbar; the
// window manager gives a toolbar no focus, so the dialog takes it.
void expectToolbarAndActive(QWidget* dialog)
{
    const std::string what = dialog->metaObject()->className();
    EXPECT_TRUE(dialog->testAttribute(Qt::WA_X11NetWmWindowTypeToolBar)) << what;
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == dialog; })) << what;
}

// The dialogs and the questions that Qt's dialog asks in turn.
TEST_F(FileDialogs, AndTheirQuestionsAreToolbarsToTheWindowManagerAndActive)
{
    const QString existing = QString::fromStdString(folder.write("old.bin", std::vector<std::uint8_t>{1}));
    const QString missing = QString::fromStdString(folder.path("no/such/font.auc"));
    FileDialog open(FileDialog::Kind::Open, QStringLiteral("Open file ..."), Filter, QStringLiteral("auc"), nullptr);
    FileDialog save(FileDialog::Kind::Save, QStringLiteral("Save file ..."), Filter, QStringLiteral("auc"), nullptr);
    ShownMessage shown;
    for (int showing = 0; showing < 2; ++showing) {
        answers.then(lookThenAnswer(expectToolbarAndActive, cancel()));
        EXPECT_FALSE(open.execute());
        answers.then(lookThenAnswer(expectToolbarAndActive, chooseFile(missing)))
            .then(lookThenAnswer(expectToolbarAndActive, pressOk(shown)))
            .then(lookThenAnswer(expectToolbarAndActive, chooseFile(existing)))
            .then(lookThenAnswer(expectToolbarAndActive, pressButton(QMessageBox::Yes)));
        EXPECT_TRUE(save.execute());
    }
}

// However a dialog goes, the window that opened it is active again, with the
// keys: openbox, after Save As had replaced a file, left the main window
// inactive. No window manager hands the activation back here either.
TEST_F(FileDialogs, GiveTheActivationBackToTheWindowThatOpenedThem)
{
    QWidget owner;
    owner.show();
    owner.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    FileDialog open(FileDialog::Kind::Open, QStringLiteral("Open file ..."), Filter, QStringLiteral("auc"), &owner);
    FileDialog save(FileDialog::Kind::Save, QStringLiteral("Save file ..."), Filter, QStringLiteral("auc"), &owner);
    const QString existing = QString::fromStdString(folder.write("old.bin", std::vector<std::uint8_t>{1}));
    const struct {
        const char* what;
        FileDialog& dialog;
        std::vector<ModalAnswers::Answer> answers;
    } cases[] = {
        {"open, cancelled", open, {cancel()}},
        {"open, a file chosen", open, {chooseFile(existing)}},
        {"save, replacing a file", save, {chooseFile(existing), pressButton(QMessageBox::Yes)}},
        {"save, not replacing it", save, {chooseFile(existing), pressButton(QMessageBox::No), cancel()}},
    };
    for (const auto& each : cases) {
        for (const auto& answer : each.answers)
            answers.then(answer);
        each.dialog.execute();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &owner; })) << each.what;
    }
}

#ifndef _WIN32
// Goes into `path` as a person does, typing its name and Enter, and waits
// until the dialog lists at least `entries` of what is there, each with its
// type.
void enterFolder(QWidget* dialog, const QString& path, int entries = 1)
{
    chooseFile(path)(dialog);
    const auto* model = dialog->findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const QModelIndex folder = model->index(path);
        const int rows = model->rowCount(folder);
        for (int row = 0; row < rows; ++row)
            if (model->index(row, 2, folder).data().toString().isEmpty())
                return false;
        return rows >= entries;
    })) << "the dialog never listed " << path.toStdString();
}

// The type a file shows in the dialog's list.
QString shownType(QWidget* dialog, const QString& path)
{
    const auto* model = dialog->findChild<QFileSystemModel*>();
    return model->index(path).siblingAtColumn(2).data().toString();
}

// A file's contents can be endless or never come (/proc/kmsg, a device), so a
// dialog lists a folder from its entries alone: each type and icon by name.
TEST_F(FileDialogs, ListAFolderWithoutOpeningItsFiles)
{
    const std::vector<std::uint8_t> program{0x7F, 'E', 'L', 'F', 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const std::vector<std::string> names{"firmware", "font.auc", "image.bin", "picture.png"};
    for (const std::string& name : names)
        folder.write(name, program);
    const QString path = QDir::cleanPath(QString::fromStdString(folder.path("")));
    const OpenWatch watch(path.toStdString());
    for (const FileDialog::Kind kind : {FileDialog::Kind::Open, FileDialog::Kind::Save}) {
        FileDialog dialog(kind, QStringLiteral("Files"), Filter, QStringLiteral("auc"), nullptr);
        answers.then([&](QWidget* shown) {
            qobject_cast<QFileDialog*>(shown)->selectNameFilter(QStringLiteral("*.* (*)"));
            enterFolder(shown, path, static_cast<int>(names.size()));
            EXPECT_EQ(shownType(shown, path + "/picture.png"), QMimeDatabase().mimeTypeForName("image/png").comment());
            EXPECT_EQ(shownType(shown, path + "/firmware"),
                      QMimeDatabase().mimeTypeForName("application/octet-stream").comment());
            cancel()(shown);
        });
        EXPECT_FALSE(dialog.execute());
    }
    EXPECT_EQ(watch.openedFiles(), std::vector<std::string>{});
}

// As root every file there may be read, /proc/kmsg too, which waits for the
// kernel's next message.
TEST_F(FileDialogs, StayAnsweringInTheSystemsOwnFolders)
{
    const Deadline deadline(60s, "a file dialog in /proc, /dev and /sys");
    FileDialog open(FileDialog::Kind::Open, QStringLiteral("Open file ..."), Filter, QStringLiteral("auc"), nullptr);
    answers.then([](QWidget* shown) {
        for (const char* path : {"/proc", "/dev", "/sys", "/sys/kernel"})
            enterFolder(shown, QString::fromLatin1(path));
        cancel()(shown);
    });
    EXPECT_FALSE(open.execute());
}
#endif

// Where Qt's file dialogs keep their state between runs unless told otherwise:
// on Windows the registry (the suite's own Wine prefix's), elsewhere the
// test's own configuration folder.
std::unique_ptr<QSettings> qtsOwnStore()
{
#ifdef _WIN32
    auto store = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("QtProject"));
    store->setFallbacksEnabled(false);
    return store;
#else
    return std::make_unique<QSettings>(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/QtProject.conf"),
        QSettings::IniFormat);
#endif
}

std::map<QString, QString> contentsOf(const QSettings& store)
{
    std::map<QString, QString> contents;
    for (const QString& key : store.allKeys())
        contents[key] = store.value(key).toString();
    return contents;
}

// The state that Qt's dialogs stored before they had a group of their own, as
// an older Qt program left it: in the list view, in `folder`, with it in the
// history and the places.
QByteArray olderStateIn(const QString& folder)
{
    const QtDialogStateGuard guard; // this dialog keeps nothing either
    QFileDialog dialog;
    dialog.setViewMode(QFileDialog::List);
    dialog.setDirectory(folder);
    dialog.setHistory({folder});
    dialog.setSidebarUrls({QUrl::fromLocalFile(folder)});
    return dialog.saveState();
}

// Nothing is kept between runs: a dialog neither reads what an earlier run
// of any Qt program left in Qt's store nor writes there.
TEST_F(FileDialogs, NeitherReadNorStoreQtsStateOfTheDialogs)
{
    const std::string elsewhere = folder.path("elsewhere");
    std::filesystem::create_directory(pathOf(elsewhere));
    const QString elsewhereUrl = QUrl::fromLocalFile(QString::fromStdString(elsewhere)).toString();
    const struct {
        const char* what;
        std::function<void(QSettings&)> plant;
    } plantings[] = {
        {"the dialog's group",
         [&](QSettings& store) {
             store.beginGroup(QStringLiteral("FileDialog"));
             store.setValue(QStringLiteral("history"), QStringList{elsewhereUrl});
             store.setValue(QStringLiteral("lastVisited"), elsewhereUrl);
             store.setValue(QStringLiteral("shortcuts"), QStringList{elsewhereUrl});
             store.setValue(QStringLiteral("sidebarWidth"), 321);
             store.setValue(QStringLiteral("viewMode"), QStringLiteral("List"));
         }},
        // Qt reads it where that group is missing.
        {"the older state",
         [&](QSettings& store) {
             store.setValue(QStringLiteral("Qt/filedialog"), olderStateIn(QString::fromStdString(elsewhere)));
         }},
    };
    for (const auto& planting : plantings) {
        {
            const auto store = qtsOwnStore();
#ifndef _WIN32
            // The test's own folder, which the suite's main gives it.
            ASSERT_FALSE(store->fileName().startsWith(QDir::homePath())) << store->fileName().toStdString();
#endif
            store->clear();
            planting.plant(*store);
        }
        const auto planted = contentsOf(*qtsOwnStore());
        ASSERT_FALSE(planted.empty()) << planting.what;

        for (const FileDialog::Kind kind : {FileDialog::Kind::Open, FileDialog::Kind::Save}) {
            FileDialog dialog(kind, QStringLiteral("Files"), Filter, QStringLiteral("auc"), nullptr);
            answers.then([&](QWidget* shown) {
                const auto* files = qobject_cast<QFileDialog*>(shown);
                EXPECT_EQ(files->viewMode(), QFileDialog::Detail) << planting.what; // Qt's own default
                EXPECT_FALSE(files->history().contains(QString::fromStdString(elsewhere))) << planting.what;
                EXPECT_FALSE(files->sidebarUrls().contains(QUrl(elsewhereUrl))) << planting.what;
                EXPECT_EQ(files->directory().absolutePath(), QDir::currentPath()) << planting.what;
                chooseFile(QString::fromStdString(folder.path("elsewhere")))(shown); // a folder to remember
                cancel()(shown);
            });
            EXPECT_FALSE(dialog.execute());
        }
        EXPECT_EQ(contentsOf(*qtsOwnStore()), planted) << planting.what;
    }
    qtsOwnStore()->clear();
#ifdef _WIN32
    // Nor does the key that stood in for the user's stay.
    HKEY left = nullptr;
    const std::wstring emptyKey = L"Software\\kavrel-font-editor empty key " + std::to_wstring(::GetCurrentProcessId());
    EXPECT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, emptyKey.c_str(), 0, KEY_READ, &left), ERROR_FILE_NOT_FOUND);
#endif
}

#ifndef _WIN32
// In the detail view the size and the date show whole, not cut as "64....KiB".
// On Windows the system's dialog shows instead of Qt's.
TEST_F(FileDialogs, ShowSizesAndDatesWhole)
{
    const std::string path = folder.write("font.auc", std::vector<std::uint8_t>(65536));
    std::filesystem::resize_file(pathOf(folder.write("image.bin", {})), 1'048'000);
    FileDialog open(FileDialog::Kind::Open, QStringLiteral("Open file ..."), Filter, QStringLiteral("auc"), nullptr);
    answers.then([&](QWidget* shown) {
        auto* files = qobject_cast<QFileDialog*>(shown);
        files->setViewMode(QFileDialog::Detail);
        files->selectNameFilter(QStringLiteral("*.* (*)"));
        const QString folderPath = QDir::cleanPath(QString::fromStdString(folder.path("")));
        enterFolder(shown, folderPath, 2);
        const auto* details = shown->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(details, nullptr);
        const auto* model = shown->findChild<QFileSystemModel*>();
        for (const char* name : {"font.auc", "image.bin"})
            for (const int column : {1, 3}) {
                const QModelIndex cell = model->index(folderPath + '/' + name).siblingAtColumn(column);
                EXPECT_GE(details->columnWidth(column), details->sizeHintForIndex(cell).width())
                    << name << ": " << cell.data().toString().toStdString();
            }
        cancel()(shown);
    });
    EXPECT_FALSE(open.execute());
}
#endif

// Nothing of a dialog stays on the screen once it has closed: its name's
// completion list would cover the window and take the wheel's events.
TEST_F(FileDialogs, LeaveNothingOnTheScreenOnceATypedNameIsTaken)
{
    // An existing file, so that the completion list has something to offer while the name is
    // typed.
    const QString existing = QString::fromStdString(folder.write("image.bin", std::vector<std::uint8_t>{1}));
    for (const FileDialog::Kind kind : {FileDialog::Kind::Open, FileDialog::Kind::Save}) {
        FileDialog dialog(kind, QStringLiteral("Files"), Filter, QStringLiteral("auc"), nullptr);
        answers.then(typeFileName(existing));
        // The file exists, so saving asks about replacing it; opening does not, and an answer
        // queued for it would be left over.
        if (kind == FileDialog::Kind::Save)
            answers.then(pressButton(QMessageBox::Yes));
        ASSERT_TRUE(dialog.execute());
        EXPECT_EQ(dialog.fileName(), existing);
        // Lets events still waiting run first, so that a list about to appear late is caught too.
        QApplication::processEvents();
        // The dialog object is still alive here, so hidden widgets may remain; what counts is that
        // none is visible.
        for (const QWidget* widget : QApplication::topLevelWidgets())
            EXPECT_FALSE(widget->isVisible()) << widget->metaObject()->className();
    }
}

} // namespace
