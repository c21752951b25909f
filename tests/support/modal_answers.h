#pragma once

#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>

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

    QTimer timer_;
    std::deque<Answer> answers_;
    bool scheduled_ = false;
    // The dialog whose answer is running; compared, never used.
    QWidget* answering_ = nullptr;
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
// Presses the message box button of that role, such as Yes to replace a file.
ModalAnswers::Answer pressButton(QMessageBox::StandardButton button);

// True when the box stands in the middle of the screen, give or take the few
// pixels the style may still add to its size after it has placed itself.
bool isCentredOnScreen(const ShownMessage& shown);
