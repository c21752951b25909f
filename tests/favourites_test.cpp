/*
 * Drives the favourites box of the real window: add() records the current offset under a name, and
 * choose() moves the view back to the offset an entry begins with. Tests on Favorites start with
 * an image loaded, those on WithFavourites with none. The order of calls matters: setOffset()
 * comes before add() to fix what is recorded, and again before choose() so that a move can be
 * seen. Answers to modal boxes are queued before the key that raises them, because the box runs
 * inside that key's handling.
 */
#include "tests/support/favourites_fixture.h"
#include "tests/support/qt_printers.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// The window with a 1000-byte image loaded: offsets 0 to 0x370.
class Favorites : public WithFavourites {
protected:
    // A view covers 120 bytes, so the last offset is 1000 - 120 = 880, which is 0x370.
    void SetUp() override { load(fileWith(patternBytes(1000))); }

    // The favourites box with the entry "000001A0: digit 0" chosen, the view at
    // 0x20 and the cursor at the end of the box's text.
    QLineEdit* editAfterAnEntry()
    {
        setOffset(0x1A0);
        add("digit 0");
        // Away from the entry's own offset, so that a wrongly chosen entry would show as a move to
        // 0x1A0.
        setOffset(0x20);
        QLineEdit* edit = favorites().lineEdit();
        edit->setFocus();
        // False leaves nothing selected: the next key appends to the text instead of replacing it.
        edit->end(false);
        return edit;
    }
};

TEST_F(Favorites, AddRecordsTheOffsetAndTheNameWithoutMovingTheView)
{
    setOffset(0x1A0);
    // Marks what is shown now, so that refreshed() below can tell whether add() filled the view
    // again.
    markView();
    add("digit 0");
    EXPECT_EQ(entries(), QStringList{"000001A0: digit 0"});
    EXPECT_EQ(favorites().currentIndex(), 0);
    EXPECT_EQ(favorites().currentText(), "000001A0: digit 0");
    EXPECT_EQ(favouriteCount(), 1);
    EXPECT_FALSE(refreshed());
    EXPECT_EQ(ui().offsetBox->position(), 0x1A0);

    // A second entry goes after the first and becomes the current one, though its offset is lower:
    // the list keeps the order of adding, not of offsets.
    setOffset(0x10);
    add("digit 1");
    EXPECT_EQ(entries(), (QStringList{"000001A0: digit 0", "00000010: digit 1"}));
    EXPECT_EQ(favorites().currentIndex(), 1);
    EXPECT_EQ(favorites().currentText(), "00000010: digit 1");
    EXPECT_EQ(favouriteCount(), 2);
    expectViewFrom(0x10);
}

// The offset comes first in an entry; a long one must not hide it.
TEST_F(Favorites, ALongEntryShowsFromItsStartInTheBoxAndInTheList)
{
    setOffset(0x87);
    add("first glyph ABCDEFGHIJKL");
    QLineEdit* field = favorites().lineEdit();
    ASSERT_EQ(field->text(), "00000087: first glyph ABCDEFGHIJKL");
    // Were the text to fit, a field that scrolled to its end would look the same, and the checks
    // below would prove little.
    ASSERT_GT(field->fontMetrics().horizontalAdvance(field->text()), field->width()) << "not long enough to be cut";
    EXPECT_EQ(field->cursorPosition(), 0) << "added";
    // The cursor is at 0 from the add, so it is moved to the end first; only choosing can then
    // bring it back.
    field->end(false);
    choose(0);
    EXPECT_EQ(field->cursorPosition(), 0) << "chosen";
    EXPECT_EQ(favorites().view()->textElideMode(), Qt::ElideRight);
}

TEST_F(Favorites, ChoosingAnEntryMovesTheViewAndTheOffsetBox)
{
    setOffset(0x1A0);
    add("a");
    setOffset(0x300);
    add("b");
    // Neither entry's offset, so both choices below have to move the view.
    setOffset(0x20);

    choose(0);
    expectViewFrom(0x1A0);
    // The box shows the offset without leading zeros, whereas the entry pads it to eight digits.
    EXPECT_EQ(ui().offsetBox->text(), "1A0");
    EXPECT_EQ(favorites().currentText(), "000001A0: a");
    // The arrow keys pick from the list too.
    favorites().setFocus();
    // From entry 0, chosen above, one step down reaches entry 1 and has to act just as a choice
    // with the mouse would.
    QTest::keyClick(favorites().lineEdit(), Qt::Key_Down);
    expectViewFrom(0x300);
    EXPECT_EQ(favorites().currentIndex(), 1);
}

TEST_F(Favorites, ChoosingTheEntryOfTheCurrentOffsetRefreshesNothing)
{
    setOffset(0x1A0);
    add("here");
    markView();
    choose(0);
    EXPECT_FALSE(refreshed());
    EXPECT_EQ(ui().offsetBox->position(), 0x1A0);
}

// 0x370 is 880, far past a 200-byte image, so the offset is held to the last full view: 200 - 120
// = 80.
TEST_F(Favorites, AnEntryBeyondASmallerImageGoesToItsLastView)
{
    setOffset(0x370);
    add("end");
    load(fileWith(patternBytes(200, 7), "small.bin"));
    EXPECT_EQ(entries(), QStringList{"00000370: end"}); // a load keeps the list
    choose(0);
    expectViewFrom(200 - 120);
}

TEST_F(Favorites, NamesAreKeptAsTypedAndOnlyTheFirstEightCharactersAreReadBack)
{
    // Names that could mislead a parser of the whole entry: one that looks like an entry itself,
    // one with the separator in it, one like a number, and two whose spaces must survive.
    const QString names[] = {"00000010: x", "a: b: c", "0x30", "  spaced  ", " "};
    for (const QString& name : names) {
        setOffset(0x1A0);
        add(name);
        setOffset(0);
        // The entries pile up over the loop, and the newest is the last.
        choose(favorites().count() - 1);
        EXPECT_EQ(ui().offsetBox->position(), 0x1A0) << name.toStdString();
        EXPECT_EQ(favorites().currentText(), "000001A0: " + name);
    }
}

TEST_F(WithFavourites, BeforeAnyLoadAddRecordsOffsetZero)
{
    add("start");
    EXPECT_EQ(entries(), QStringList{"00000000: start"});
    choose(0);
    EXPECT_EQ(ui().offsetBox->position(), 0);
    // Default strings compare equal to empty ones, so this asks that all 30 * 41 = 1230 texts stay
    // blank.
    EXPECT_EQ(dataTexts(), std::vector<QString>(30 * 41));
}

TEST_F(WithFavourites, AnEmptyNameAddsNothingHoweverTheDialogCloses)
{
    bool stayedOpen = false;
    // The callback runs while the dialog is up. OK must leave it open, so Cancel has to follow or
    // the dialog would never end; the result is kept for checking after it has closed.
    add(nameDialog([&](const NameDialogControls& dialog) {
        QTest::mouseClick(dialog.okButton, Qt::LeftButton);
        stayedOpen = dialog.dialog->isVisible();
        QTest::mouseClick(dialog.cancelButton, Qt::LeftButton);
    }));
    EXPECT_TRUE(stayedOpen) << "OK closed the dialog with an empty name";
    add(nameDialog([](const NameDialogControls& dialog) { QTest::mouseClick(dialog.cancelButton, Qt::LeftButton); }));
    // Closes the window itself, as its title bar would, with neither button pressed.
    add(nameDialog([](const NameDialogControls& dialog) { dialog.dialog->windowHandle()->close(); }));
    EXPECT_TRUE(entries().isEmpty());
    EXPECT_EQ(favouriteCount(), 0);
    // The starting text still stands, as no entry has replaced it.
    EXPECT_EQ(favorites().currentText(), "Session Favorites");
}

// Cancel and closing the window add the entry just as OK does, provided the name is not empty. The
// offered name is left untouched, so each pass adds "glyph" at the next offset: 0x50, 0x60 and
// 0x70 after the first 0x40.
TEST_F(Favorites, TheNextAddOffersTheLastNameAndAnyCloseTakesIt)
{
    const std::function<void(const NameDialogControls&)> closes[] = {
        [](const NameDialogControls& dialog) { QTest::mouseClick(dialog.okButton, Qt::LeftButton); },
        [](const NameDialogControls& dialog) { QTest::mouseClick(dialog.cancelButton, Qt::LeftButton); },
        [](const NameDialogControls& dialog) { dialog.dialog->windowHandle()->close(); },
    };
    setOffset(0x40);
    add("glyph");
    QStringList expected{"00000040: glyph"};
    int offset = 0x40;
    for (const auto& close : closes) {
        offset += 0x10;
        setOffset(offset);
        QString offered;
        add(nameDialog([&](const NameDialogControls& dialog) {
            // Read before the dialog is closed, while its field still exists.
            offered = dialog.nameField->text();
            close(dialog);
        }));
        EXPECT_EQ(offered, "glyph");
        expected << QString::fromStdString(WordGridOracle::hex(static_cast<std::uint64_t>(offset), 8)) + ": glyph";
    }
    EXPECT_EQ(entries(), expected);
    EXPECT_EQ(favorites().currentIndex(), 3);
    EXPECT_EQ(favouriteCount(), 4);
}

TEST_F(Favorites, EditingTheBoxShowsTheConversionErrorAndMovesNothing)
{
    QLineEdit* edit = editAfterAnEntry();
    // Each edit reports once, the one after a chosen entry as well.
    const Qt::Key keys[] = {Qt::Key_X, Qt::Key_Y, Qt::Key_Backspace};
    // The text goes from "digit 0" to "digit 0x", "digit 0xy" and back to "digit 0x". The message
    // is the same each time, whatever the text holds.
    for (Qt::Key key : keys) {
        // A fresh record for each key, so that an earlier message cannot pass for this one.
        ShownMessage shown;
        answers.then(pressOk(shown));
        QTest::keyClick(edit, key);
        EXPECT_EQ(shown.text, "'0x' is not a valid integer value.");
        EXPECT_EQ(shown.title, Title);
        EXPECT_EQ(shown.icon, QMessageBox::Critical);
    }
    EXPECT_EQ(favorites().currentText(), "000001A0: digit 0x");
    // Edited text belongs to no entry, even though the list itself is unchanged.
    EXPECT_EQ(favorites().currentIndex(), -1);
    expectViewFrom(0x20);
    EXPECT_EQ(entries(), QStringList{"000001A0: digit 0"});
}

// The error box takes the focus from the field, which must not choose the entry
// that the text matches again.
TEST_F(Favorites, ATextEditedBackToAnEntryMovesNothing)
{
    QLineEdit* edit = editAfterAnEntry();
    ShownMessage shown[2];
    // One answer for each of the two edits; Return and the loss of focus below must raise no box.
    answers.then(pressOk(shown[0])).then(pressOk(shown[1]));
    QTest::keyClick(edit, Qt::Key_X);
    QTest::keyClick(edit, Qt::Key_Backspace);
    // An editable combo box may look its text up among the entries when editing ends, by Return
    // here and by the loss of focus next. Both must leave the index at -1.
    QTest::keyClick(edit, Qt::Key_Return);
    ui().loadButton->setFocus();
    EXPECT_EQ(favorites().currentText(), "000001A0: digit 0");
    EXPECT_EQ(favorites().currentIndex(), -1);
    expectViewFrom(0x20);
    // The new entry takes offset 0x20, where the view stayed, and the list shows that Return
    // inserted no copy of the first.
    add("here");
    EXPECT_EQ(entries(), (QStringList{"000001A0: digit 0", "00000020: here"}));
}

// The sanitizers watch that nothing reaches the half taken down window.
TEST_F(Favorites, ClosingTheWindowWithAnEditedFavouriteIsSafe)
{
    QLineEdit* edit = editAfterAnEntry();
    // Leaves the text equal to the entry again but with no entry current, the state in which the
    // end of editing could still choose one.
    for (Qt::Key key : {Qt::Key_X, Qt::Key_Backspace}) {
        ShownMessage shown;
        answers.then(pressOk(shown));
        QTest::keyClick(edit, key);
    }
    // Destroys the window while the field has the focus, so the focus is lost in the middle of the
    // teardown.
    form.reset();
}

TEST_F(WithFavourites, TypingIntoTheStartingTextShowsTheConversionError)
{
    ShownMessage shown;
    answers.then(pressOk(shown));
    QTest::mouseClick(favorites().lineEdit(), Qt::LeftButton);
    // The click puts the cursor wherever it lands; the end is needed for the typed letter to
    // follow the last one.
    favorites().lineEdit()->end(false);
    QTest::keyClick(favorites().lineEdit(), Qt::Key_S);
    EXPECT_EQ(shown.text, "'0x' is not a valid integer value.");
    EXPECT_EQ(favorites().currentText(), "Session Favoritess");
    EXPECT_EQ(ui().offsetBox->position(), 0);
}

} // namespace
