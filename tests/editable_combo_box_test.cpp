/*
 * Drives an EditableComboBox with simulated keys and clicks to separate what the user does from
 * what the program does. The fixture counts userChanged signals and records the current index
 * during each one, so a test can check both how often the box reports and whether its selection
 * was already settled by then. Typing must leave no item selected, even when the text equals an
 * item.
 */
#include "tests/support/qt_printers.h"
#include "widgets/editable_combo_box.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The box in a window of its own, counting the changes it reports.
class ComboBoxTest : public testing::Test {
protected:
    ComboBoxTest()
    {
        window.resize(300, 60);
        box = new EditableComboBox(&window);
        box->setGeometry(10, 10, 185, 21);
        box->addItems({"first", "second", "third"});
        QObject::connect(box, &EditableComboBox::userChanged, [this] {
            ++changes;
            indexSeen = box->currentIndex();
        });
        window.show();
        window.activateWindow();
        // Key events and focus changes depend on an active window, so the tests wait for it before
        // the box gets the focus.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        box->setFocus();
    }

    QLineEdit* edit() { return box->lineEdit(); }

    QWidget window;
    EditableComboBox* box = nullptr;
    int changes = 0;
    // -1 already means that no item is selected, so -2 marks that no report has come yet.
    int indexSeen = -2;
};

TEST_F(ComboBoxTest, WhatTheProgramDoesReportsNothing)
{
    box->addItem("fourth");
    box->setCurrentIndex(2);
    box->setEditText("typed by the program");
    box->setCurrentIndex(-1);
    box->insertItem(0, "zeroth");
    EXPECT_EQ(changes, 0);
}

TEST_F(ComboBoxTest, AChoiceFromTheListReportsOnceWithTheItemSelected)
{
    box->setCurrentIndex(0);
    box->showPopup();
    QAbstractItemView* list = box->view();
    // visualRect is in the viewport's coordinates, so the click goes to the viewport, and the
    // popup has to be open for the list to be laid out.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(2, 0)).center());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(indexSeen, 2);
    EXPECT_EQ(box->currentText(), "third");

    // The item already selected reports as well.
    box->showPopup();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(2, 0)).center());
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(indexSeen, 2);

    QTest::keyClick(edit(), Qt::Key_Up);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(indexSeen, 1);
}

TEST_F(ComboBoxTest, EveryEditReportsWithNoItemSelectedAndTheTextAsTyped)
{
    box->setCurrentIndex(1);
    // With the cursor after "sec", the x lands in the middle and the cursor moves from 3 to 4. A
    // box that rewrote its text on deselecting would lose that position.
    edit()->setCursorPosition(3);
    QTest::keyClick(edit(), Qt::Key_X);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(indexSeen, -1);
    EXPECT_EQ(box->currentText(), "secxond");
    EXPECT_EQ(edit()->cursorPosition(), 4);

    // Backspace restores "second", Delete makes it "secnd", and the paste gives "secpastednd":
    // three more reports, four in all.
    QTest::keyClick(edit(), Qt::Key_Backspace);
    QTest::keyClick(edit(), Qt::Key_Delete);
    QApplication::clipboard()->setText("pasted");
    QTest::keyClick(edit(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(indexSeen, -1);
    EXPECT_EQ(box->currentText(), "secpastednd");
}

TEST_F(ComboBoxTest, EnterAddsNoItemAndTypingCompletesNothing)
{
    // Adding items to an empty box selects the first one, so its text has to go before typing.
    // Completion would turn "fi" into "first".
    edit()->clear();
    QTest::keyClicks(edit(), "fi");
    EXPECT_EQ(box->currentText(), "fi");
    QTest::keyClick(edit(), Qt::Key_Return);
    EXPECT_EQ(box->count(), 3);
    EXPECT_EQ(box->currentIndex(), -1);
    EXPECT_EQ(box->currentText(), "fi");
}

TEST_F(ComboBoxTest, ATextEditedBackToAnItemSelectsNothingOnEnterOrWhenLeft)
{
    QLineEdit elsewhere(&window);
    elsewhere.show();
    const std::function<void()> ends[] = {
        [&] { QTest::keyClick(edit(), Qt::Key_Return); },
        [&] { QTest::keyClick(edit(), Qt::Key_Enter, Qt::KeypadModifier); },
        [&] { elsewhere.setFocus(); },
    };
    for (const auto& end : ends) {
        box->setCurrentIndex(1);
        box->setFocus();
        // Moves to the end without selecting, so X is appended and Backspace removes just that
        // letter.
        edit()->end(false);
        QTest::keyClick(edit(), Qt::Key_X);
        QTest::keyClick(edit(), Qt::Key_Backspace);
        ASSERT_EQ(box->currentText(), "second");
        // The two keystrokes reported changes of their own; only what the ending does should
        // count.
        changes = 0;
        end();
        EXPECT_EQ(changes, 0);
        EXPECT_EQ(box->currentIndex(), -1);
        EXPECT_EQ(box->currentText(), "second");
    }
}

TEST_F(ComboBoxTest, ItemsShowAtTheirSetHeight)
{
    box->setItemHeight(13);
    EXPECT_EQ(box->view()->sizeHintForRow(0), 13);
}

} // namespace
