/*
 * Polls for the active modal dialog and gives it the next queued answer, so a test queues its
 * answers before the action that opens the dialogs and blocks in their event loops. A timer tick
 * only schedules the work; a queued call then picks the dialog and runs the answer. The functions
 * at the end build answers that work a dialog through its own widgets. A failed ASSERT in one of
 * them leaves only that answer, so the dialog stays open for the next answer, or is closed as
 * unexpected.
 */
#include "tests/support/modal_answers.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFileDialog>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

#include <utility>

ModalAnswers::ModalAnswers()
{
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { answerShownDialog(); });
    timer_.start();
}

ModalAnswers& ModalAnswers::then(Answer answer)
{
    answers_.push_back(std::move(answer));
    return *this;
}

namespace {

std::string describe(QWidget* dialog)
{
    QString text = QString::fromLatin1(dialog->metaObject()->className()) + QStringLiteral(" \"") +
                   dialog->windowTitle() + QLatin1Char('"');
    if (auto* box = qobject_cast<QMessageBox*>(dialog))
        text += QStringLiteral(": ") + box->text();
    return text.toStdString();
}

// Keeps a failed test from waiting for a person forever.
void closeDialog(QWidget* dialog)
{
    if (auto* modal = qobject_cast<QDialog*>(dialog))
        modal->reject();
    else
        dialog->close();
}

} // namespace

// Ticks go on while an answer runs its own event loop; without this test, the dialog it is still
// working on would use up the next answer too.
bool ModalAnswers::isBeingAnswered(const QWidget* dialog) const
{
    return std::find(answering_.begin(), answering_.end(), dialog) != answering_.end();
}

void ModalAnswers::answerShownDialog()
{
    if (scheduled_ || !QApplication::activeModalWidget() || isBeingAnswered(QApplication::activeModalWidget()))
        return;
    // The answer runs outside the timer's own call, so that the timer goes on
    // ticking for a dialog that the answer opens in turn. It looks again for
    // the dialog on screen: by then the one seen here may have closed.
    scheduled_ = true;
    QMetaObject::invokeMethod(
        &timer_,
        [this] {
            // Cleared before the answer runs: the answer may open a second dialog and not return
            // until that one has been answered by a later call.
            scheduled_ = false;
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog || isBeingAnswered(dialog))
                return;
            if (answers_.empty()) {
                ADD_FAILURE() << "unexpected dialog " << describe(dialog);
                closeDialog(dialog);
                return;
            }
            // An answer may leave its dialog open on purpose; the next answer
            // then gets it.
            const Answer answer = std::move(answers_.front());
            // Removed before it runs, so a dialog opened by this answer gets the one after it.
            answers_.pop_front();
            answering_.push_back(dialog);
            answer(dialog);
            answering_.pop_back();
        },
        Qt::QueuedConnection);
}

// `shown` is held by reference and must outlive the queued answer. It is filled before the click,
// since the box may be gone afterwards.
ModalAnswers::Answer pressOk(ShownMessage& shown)
{
    return [&shown](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        ASSERT_NE(box, nullptr) << "a " << dialog->metaObject()->className() << " showed instead of a message box";
        shown = {box->windowTitle(),    box->text(),           box->icon(),
                 box->buttons().size(), box->windowModality(), box->geometry()};
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        ASSERT_NE(ok, nullptr);
        ok->click();
    };
}

ModalAnswers::Answer pressButton(QMessageBox::StandardButton button)
{
    return [button](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box->button(button), nullptr);
        box->button(button)->click();
    };
}

ModalAnswers::Answer chooseFile(const QString& path)
{
    return [path](QWidget* dialog) {
        ASSERT_NE(qobject_cast<QFileDialog*>(dialog), nullptr);
        // This is the object name in Qt's own file dialog; a native one has no such child widget.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    };
}

ModalAnswers::Answer typeFileName(const QString& path)
{
    return [path](QWidget* dialog) {
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->clear();
        // Key presses bring up the completion list, which the setText in chooseFile does not.
        QTest::keyClicks(name, path);
        QCompleter* completer = name->completer();
        ASSERT_NE(completer, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return completer->popup()->isVisible(); }, 5000))
            << "no completion list for " << path.toStdString();
        // The list takes the keys while it shows.
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Return);
    };
}

ModalAnswers::Answer cancel()
{
    return [](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); };
}

// Both get the same pointer, so `look` must leave the dialog open. `answer` runs even when an
// ASSERT in `look` fails.
ModalAnswers::Answer lookThenAnswer(ModalAnswers::Answer look, ModalAnswers::Answer answer)
{
    return [look = std::move(look), answer = std::move(answer)](QWidget* dialog) {
        look(dialog);
        answer(dialog);
    };
}

bool isCentredOnScreen(const ShownMessage& shown)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The horizontal and vertical distances are added: 3 and 1 pixels off still pass, 3 and 2 do
    // not.
    return (shown.geometry.center() - screen.center()).manhattanLength() <= 4;
}
