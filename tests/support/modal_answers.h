#pragma once

#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <vector>

// Answers modal dialogs from a test, in the order they show, the way a person
// would: each answer gets the dialog on screen. A dialog that shows with no
// answer left fails the test and is closed, so no test waits for a person.
class ModalAnswers {
public:
    using Answer = std::function<void(QWidget* dialog)>;

    ModalAnswers();

    ModalAnswers& then(Answer answer);
    // Answers still waiting for their dialog.
    int pending() const { return static_cast<int>(answers_.size()); }

private:
    void answerShownDialog();

    bool isBeingAnswered(const QWidget* dialog) const;

    QTimer timer_;
    std::deque<Answer> answers_;
    bool scheduled_ = false;
    // The dialogs whose answers are running, innermost last: an answer that
    // waits lets events run, and its own dialog must not take the next answer
    // meanwhile, while a dialog it opens in turn does.
    std::vector<const QWidget*> answering_;
};

// What a message box showed.
struct ShownMessage {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QAbstractButton*>::size_type buttons = 0;
    Qt::WindowModality modality = Qt::NonModal;
    QRect geometry;
};

// Notes what the message box says, then presses its OK button.
ModalAnswers::Answer pressOk(ShownMessage& shown);
// Types `path` as the file name and presses Enter.
ModalAnswers::Answer chooseFile(const QString& path);
// Types `path` into the file name key by key, as a person does, waits for the
// dialog to offer the matching name in its completion list, and presses Enter.
ModalAnswers::Answer typeFileName(const QString& path);
// Presses Escape.
ModalAnswers::Answer cancel();
// Runs `look` on the dialog, then answers it with `answer`.
ModalAnswers::Answer lookThenAnswer(ModalAnswers::Answer look, ModalAnswers::Answer answer);
// Presses the message box button of that role, such as Yes to replace a file.
ModalAnswers::Answer pressButton(QMessageBox::StandardButton button);

// True when the box stands in the middle of the screen, give or take the few
// pixels the style may still add to its size after it has placed itself.
bool isCentredOnScreen(const ShownMessage& shown);
