#include "tests/support/deadline.h"
#include "tests/support/modal_answers.h"
#include "tests/support/qt_printers.h"
#include "tests/support/temporary_folder.h"
#include "widgets/file_dialog.h"
#ifndef _WIN32
#include "tests/support/open_watch.h"
#endif

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

using namespace std::chrono_literals;

const QString Filter = QStringLiteral("*.auc|*.auc|*.bin|*.bin|*.*|*.*");

TEST(FileDialogFilter, LabelsEachPatternAndLetsStarDotStarMatchEveryName)
{
    EXPECT_EQ(nameFiltersFrom(Filter), (QStringList{"*.auc (*.auc)", "*.bin (*.bin)", "*.* (*)"}));
    EXPECT_EQ(nameFiltersFrom(QStringLiteral("Fonts|*.fnt")), QStringList{"Fonts (*.fnt)"});
    EXPECT_TRUE(nameFiltersFrom(QString()).isEmpty());
}

class FileDialogs : public testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(answers.pending(), 0); }

    // Notes how the dialog looks, then answers it with `answer`.
    ModalAnswers::Answer inspect(ModalAnswers::Answer answer)
    {
        return [this, answer](QWidget* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            ASSERT_NE(files, nullptr);
            seen = files;
            shownName = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            shownFilter = files->selectedNameFilter();
            answer(dialog);
        };
    }

    ModalAnswers answers;
    TemporaryFolder folder;
    QFileDialog* seen = nullptr;
    QString shownName;
    QString shownFilter;
};

TEST_F(FileDialogs, OpenHasItsTitleFiltersAndFolderAndLetsAMissingNameThrough)
{
    FileDialog open(FileDialog::Kind::Open, QStringLiteral("Open file ..."), Filter, QStringLiteral("auc"), nullptr);
    const QString missing = QString::fromStdString(folder.path("missing.bin"));
    answers.then(inspect(chooseFile(missing)));
    ASSERT_TRUE(open.execute());
    EXPECT_EQ(open.fileName(), missing);

    EXPECT_EQ(seen->windowTitle(), "Open file ...");
    EXPECT_EQ(seen->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(seen->nameFilters(), nameFiltersFrom(Filter));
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
    ASSERT_TRUE(open.execute());
    EXPECT_EQ(open.fileName(), "/proc/version");
#endif
}

TEST_F(FileDialogs, CancelReportsNoFile)
{
    FileDialog open(FileDialog::Kind::Open, QStringLiteral("Open file ..."), Filter, QStringLiteral("auc"), nullptr);
    answers.then(cancel());
    EXPECT_FALSE(open.execute());
    EXPECT_EQ(open.fileName(), QString());
}

TEST_F(FileDialogs, SaveAddsTheDefaultExtensionAndAsksBeforeReplacing)
{
    FileDialog save(FileDialog::Kind::Save, QStringLiteral("Save file ..."), Filter, QStringLiteral("auc"), nullptr);
    answers.then(inspect(chooseFile(QString::fromStdString(folder.path("font")))));
    ASSERT_TRUE(save.execute());
    EXPECT_EQ(save.fileName(), QString::fromStdString(folder.path("font.auc")));
    EXPECT_EQ(seen->windowTitle(), "Save file ...");
    EXPECT_EQ(seen->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(seen->defaultSuffix(), "auc");
    EXPECT_FALSE(seen->testOption(QFileDialog::DontConfirmOverwrite));

    const QString existing = QString::fromStdString(folder.write("old.bin", std::vector<std::uint8_t>{1}));
    answers.then(chooseFile(existing)).then(pressButton(QMessageBox::No)).then(cancel());
    EXPECT_FALSE(save.execute());
    answers.then(chooseFile(existing)).then(pressButton(QMessageBox::Yes));
    EXPECT_TRUE(save.execute());
    EXPECT_EQ(save.fileName(), existing);
}

TEST_F(FileDialogs, SaveTurnsDownANameInAMissingFolderAndStaysOpen)
{
    FileDialog save(FileDialog::Kind::Save, QStringLiteral("Save file ..."), Filter, QStringLiteral("auc"), nullptr);
    const QString missing = QString::fromStdString(folder.path("no/such/font.auc"));
    ShownMessage shown;
    answers.then(chooseFile(missing)).then(pressOk(shown)).then(cancel());
    EXPECT_FALSE(save.execute());
    EXPECT_EQ(shown.title, "Save file ...");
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
        files->selectNameFilter(QStringLiteral("*.bin (*.bin)"));
        chooseFile(first)(dialog);
    });
    ASSERT_TRUE(open.execute());

    answers.then(inspect(cancel()));
    EXPECT_FALSE(open.execute());
    EXPECT_EQ(shownName, "first.bin");
    EXPECT_EQ(shownFilter, "*.bin");
    EXPECT_EQ(open.fileName(), first);

    answers.then(inspect(cancel()));
    EXPECT_FALSE(save.execute());
    EXPECT_EQ(shownName, QString());
    EXPECT_EQ(shownFilter, "*.auc");
}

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

#ifndef _WIN32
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

// Nothing of a dialog stays on the screen once it has closed: its name's
// completion list would cover the window and take the wheel's events.
TEST_F(FileDialogs, LeaveNothingOnTheScreenOnceATypedNameIsTaken)
{
    const QString existing = QString::fromStdString(folder.write("image.bin", std::vector<std::uint8_t>{1}));
    for (const FileDialog::Kind kind : {FileDialog::Kind::Open, FileDialog::Kind::Save}) {
        FileDialog dialog(kind, QStringLiteral("Files"), Filter, QStringLiteral("auc"), nullptr);
        answers.then(typeFileName(existing));
        if (kind == FileDialog::Kind::Save)
            answers.then(pressButton(QMessageBox::Yes));
        ASSERT_TRUE(dialog.execute());
        EXPECT_EQ(dialog.fileName(), existing);
        QApplication::processEvents();
        for (const QWidget* widget : QApplication::topLevelWidgets())
            EXPECT_FALSE(widget->isVisible()) << widget->metaObject()->className();
    }
}

} // namespace
