// Long random sessions of everything a user can do in the main window, checked
// after every step against a reference worked out from the editor's rules.
// KFE_SESSION_SEED and KFE_SESSION_STEPS choose another session (scripts/soak).
#include "tests/support/favourites_fixture.h"
#include "tests/support/held_key.h"
#include "tests/support/hex_spin_box_parts.h"
#include "tests/support/session_reference.h"
#include "tests/support/wheel_turn.h"
#include "view/word_grid_source.h"
#include "widgets/frame_styles.h"
#include "widgets/scale_panel.h"

#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <sstream>

namespace {

constexpr int Notch = 120;

// The variable's number, the fallback when it is unset or empty, or nothing
// when it holds anything but a whole number.
std::optional<std::uint64_t> fromEnvironment(const char* name, std::uint64_t fallback)
{
    const char* value = std::getenv(name);
    if (!value || !*value)
        return fallback;
    const char* end = value + std::strlen(value);
    std::uint64_t number = 0;
    const auto [stop, error] = std::from_chars(value, end, number);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return number;
}

std::string describe(const SessionReference::Cell& cell)
{
    return "(" + std::to_string(cell.col) + ", " + std::to_string(cell.row) + ")";
}

class Session : public WithFavourites {
protected:
    void SetUp() override
    {
        for (int col = 0; col < SessionReference::Columns; ++col)
            header.push_back(grid().cellText(col, 0));
    }

    // A whole number in first ... last.
    std::int64_t pick(std::int64_t first, std::int64_t last)
    {
        return std::uniform_int_distribution<std::int64_t>(first, last)(random);
    }
    bool chance(double probability) { return std::bernoulli_distribution(probability)(random); }

    HexSpinBox& offsetBox() { return *ui().offsetBox; }
    SpinEditParts parts() { return SpinEditParts(offsetBox()); }
    QLineEdit* offsetEditor() { return parts().editor(); }

    // Each step does one thing a user can do, tells the reference, and says what it did.
    std::string turnTheWheel()
    {
        QWidget* const over[] = {cells(),           ui().pixelModeBox, ui().readOnlyBox,
                                 ui().saveAsButton, ui().addButton,    ui().favouritesBox,
                                 ui().viewPanel,    ui().statusBar,    offsetEditor()};
        QWidget* widget = over[pick(0, std::size(over) - 1)];
        const int notches = static_cast<int>(pick(1, 2)) * (chance(0.5) ? 1 : -1);
        turnWheel(widget, QRectF(widget->rect()).center(), notches * Notch);
        reference.wheel(notches);
        return "wheel " + std::to_string(notches) + " over " + widget->metaObject()->className();
    }

    std::string clickAnOffsetButton()
    {
        const bool up = chance(0.5);
        QTest::mouseClick(parts().button(up ? "up" : "down"), Qt::LeftButton);
        reference.step(up ? 1 : -1);
        return up ? "offset up" : "offset down";
    }

    std::string pressAnOffsetKey()
    {
        const bool up = chance(0.5);
        QTest::mouseClick(offsetEditor(), Qt::LeftButton);
        QTest::keyClick(offsetEditor(), up ? Qt::Key_Up : Qt::Key_Down);
        reference.step(up ? 1 : -1);
        return up ? "Up key in the offset box" : "Down key in the offset box";
    }

    // Held past the delay: a large step at once, then one on each repeat, none on release.
    std::string holdAnOffsetButton()
    {
        const bool up = chance(0.5);
        QToolButton* button = parts().button(up ? "up" : "down");
        const auto repeats = static_cast<int>(pick(0, 3));
        QTest::mousePress(button, Qt::LeftButton);
        for (int tick = 0; tick <= repeats; ++tick) {
            // At the end of the range the button is disabled and the hold stops,
            // where the reference's further steps change nothing either.
            QTimer* timer = parts().timer(tick == 0 ? "holdDelay" : "holdRepeat");
            if (timer->isActive())
                QMetaObject::invokeMethod(timer, "timeout");
        }
        QTest::mouseRelease(button, Qt::LeftButton);
        reference.hold(up ? 1 : -1, repeats + 1);
        return std::string("hold ") + (up ? "up" : "down") + " for " + std::to_string(repeats) + " repeats";
    }

    // Up or Down held in the offset box while the system repeats the key: let
    // go before the delay, or after it and some of the hold's own repeats.
    std::string holdAnOffsetKey()
    {
        const bool up = chance(0.5);
        const int key = up ? Qt::Key_Up : Qt::Key_Down;
        const auto largeSteps = static_cast<int>(pick(0, 4));
        QTest::mouseClick(offsetEditor(), Qt::LeftButton);
        int systemRepeats = 0;
        const auto systemRepeat = [&] {
            for (auto count = pick(0, 2); count > 0; --count, ++systemRepeats)
                repeatKey(offsetEditor(), key);
        };
        sendKey(offsetEditor(), QEvent::KeyPress, key, false);
        systemRepeat();
        for (int tick = 0; tick < largeSteps; ++tick) {
            parts().elapse(tick == 0 ? "holdDelay" : "holdRepeat");
            systemRepeat();
        }
        sendKey(offsetEditor(), QEvent::KeyRelease, key, false);
        reference.hold(up ? 1 : -1, largeSteps);
        return std::string("hold the ") + (up ? "Up" : "Down") + " key in the offset box for " +
               std::to_string(largeSteps) + " large steps and " + std::to_string(systemRepeats) +
               " repeats of the system";
    }

    std::string typeAnOffset()
    {
        static const std::string keys = "0123456789abcdefABCDEF0000gx ";
        std::string typed;
        for (auto length = pick(0, 10); length > 0; --length)
            typed += keys[static_cast<std::size_t>(pick(0, static_cast<std::int64_t>(keys.size()) - 1))];
        QTest::mouseClick(offsetEditor(), Qt::LeftButton);
        offsetEditor()->selectAll();
        QTest::keyClicks(offsetEditor(), q(typed));
        const bool enter = chance(0.5);
        QTest::keyClick(offsetEditor(), enter ? Qt::Key_Return : Qt::Key_Tab);
        reference.typeOffset(typed);
        return "type \"" + typed + "\" and " + (enter ? "Enter" : "Tab");
    }

    // The scale's mapping is the slider's own, so between its ends the reference
    // only checks that the place follows the pointer, then takes it.
    std::string sweepTheScale()
    {
        QToolButton* drop = parts().button("scale");
        QTest::mousePress(drop, Qt::LeftButton);
        const QRect panel = parts().scale()->geometry();
        std::string done = "scale to";
        for (auto moves = pick(1, 4); moves > 0; --moves) {
            const int x = static_cast<int>(pick(panel.left() - 20, panel.right() + 20));
            QTest::mouseMove(drop, drop->mapFromGlobal(QPoint(x, panel.center().y())));
            done += " " + std::to_string(x - panel.left());
            if (x <= panel.left())
                reference.setPosition(0);
            else if (x >= panel.right())
                reference.setPosition(reference.max);
            else {
                const auto max = static_cast<double>(reference.max);
                const double expected = static_cast<double>(x - panel.left()) / panel.width() * max;
                const auto shown = static_cast<std::int64_t>(offsetBox().position());
                EXPECT_NEAR(static_cast<double>(shown), expected, 0.05 * max + 2) << done;
                reference.setPosition(shown);
            }
        }
        QTest::mouseRelease(drop, Qt::LeftButton);
        return done;
    }

    // A place in the grid and the cell there, if any.
    struct GridPlace {
        std::optional<SessionReference::Cell> cell;
        QPoint point;
        std::string name() const { return cell ? describe(*cell) : "the area beyond the cells"; }
    };

    // Anywhere in the grid: data cells, the header row, the address column and
    // the empty area beyond the last column and row, where there is room.
    std::optional<GridPlace> aGridPlace()
    {
        const auto col = static_cast<int>(pick(0, SessionReference::Columns));
        const auto row = static_cast<int>(pick(0, SessionReference::Rows + 1));
        GridPlace place;
        if (col < SessionReference::Columns && row <= SessionReference::Rows) {
            place.cell = SessionReference::Cell{col, row};
            place.point = centreOf(col, row);
        } else {
            const QRect last = grid().cellRect(SessionReference::Columns - 1, SessionReference::Rows);
            place.point = {col < SessionReference::Columns ? centreOf(col, 1).x() : last.right() + 6,
                           row <= SessionReference::Rows ? centreOf(1, row).y() : last.bottom() + 6};
        }
        if (!cells()->rect().contains(place.point))
            return std::nullopt;
        return place;
    }

    std::string pressTheGrid()
    {
        const bool left = !chance(0.1);
        const auto place = aGridPlace();
        if (!place)
            return "no room beyond the cells";
        QTest::mouseClick(cells(), left ? Qt::LeftButton : Qt::RightButton, {}, place->point);
        reference.pressGrid(place->cell, left);
        return std::string(left ? "left" : "right") + " press on " + place->name();
    }

    // The first press anywhere in its cell, the second within the few pixels
    // of a double click from it, on the same cell or on one beside it; it comes
    // as a double-click event of its own.
    std::string doubleClickTheGrid()
    {
        const bool left = !chance(0.1);
        const Qt::MouseButton button = left ? Qt::LeftButton : Qt::RightButton;
        const auto place = aGridPlace();
        if (!place)
            return "no room beyond the cells";
        QPoint first = place->point;
        if (place->cell) {
            const QRect rect = grid().cellRect(place->cell->col, place->cell->row);
            first = {static_cast<int>(pick(rect.left(), rect.right())),
                     static_cast<int>(pick(rect.top(), rect.bottom()))};
        }
        QPoint again = first + QPoint(static_cast<int>(pick(-4, 4)), static_cast<int>(pick(-4, 4)));
        if (!cells()->rect().contains(again))
            again = first;
        QTest::mouseClick(cells(), button, {}, first);
        QTest::mouseDClick(cells(), button, {}, again);
        QTest::mouseRelease(cells(), button, {}, again);
        reference.pressGrid(place->cell, left);
        reference.pressGridAgain(left);
        return std::string(left ? "left" : "right") + " double click on " + place->name();
    }

    std::string dragInTheGrid()
    {
        const auto from = aGridPlace();
        if (!from)
            return "no room beyond the cells";
        std::string done = "drag from " + from->name() + " over";
        QTest::mousePress(cells(), Qt::LeftButton, {}, from->point);
        std::vector<std::optional<SessionReference::Cell>> over;
        QPoint last = from->point;
        for (auto moves = pick(1, 4); moves > 0; --moves) {
            if (const auto place = aGridPlace()) {
                QTest::mouseMove(cells(), place->point);
                over.push_back(place->cell);
                last = place->point;
                done += " " + place->name();
            }
        }
        QTest::mouseRelease(cells(), Qt::LeftButton, {}, last);
        reference.dragInGrid(from->cell, over);
        return done;
    }

    // A key pressed, or held while the system repeats it.
    std::string moveTheCurrentCell()
    {
        using Key = SessionReference::GridKey;
        static const std::pair<Qt::Key, Key> keys[] = {{Qt::Key_Left, Key::Left},     {Qt::Key_Right, Key::Right},
                                                       {Qt::Key_Up, Key::Up},         {Qt::Key_Down, Key::Down},
                                                       {Qt::Key_PageUp, Key::PageUp}, {Qt::Key_PageDown, Key::PageDown},
                                                       {Qt::Key_Home, Key::Home},     {Qt::Key_End, Key::End}};
        const auto& [key, meaning] = keys[pick(0, std::size(keys) - 1)];
        const std::string name = "key " + QKeySequence(key).toString().toStdString() + " in the grid";
        grid().setFocus();
        if (chance(0.7)) {
            QTest::keyClick(&grid(), key);
            reference.pressGridKey(meaning);
            return name;
        }
        const auto repeats = static_cast<int>(pick(1, 12));
        sendKey(&grid(), QEvent::KeyPress, key, false);
        for (int repeat = 0; repeat < repeats; ++repeat)
            repeatKey(&grid(), key);
        sendKey(&grid(), QEvent::KeyRelease, key, false);
        reference.holdGridKey(meaning, repeats);
        return name + " held for " + std::to_string(repeats) + " repeats";
    }

    std::string toggleReadOnlyMode()
    {
        QTest::mouseClick(ui().readOnlyBox, Qt::LeftButton);
        reference.readOnly = !reference.readOnly;
        return "read only mode clicked";
    }

    std::string togglePixelMode()
    {
        QTest::mouseClick(ui().pixelModeBox, Qt::LeftButton);
        reference.blackAndWhite = !reference.blackAndWhite;
        return "b&w / bin clicked";
    }

    // The focus put on any control but an edit field, which keeps some keys
    // for its own text; on the grid only once it takes input.
    QWidget* focusAControl()
    {
        QWidget* const focusable[] = {ui().grid,      ui().pixelModeBox, ui().readOnlyBox,
                                      ui().addButton, ui().saveAsButton, ui().loadButton};
        QWidget* control = focusable[pick(reference.loaded ? 0 : 1, std::size(focusable) - 1)];
        control->setFocus();
        return control;
    }

    static std::string nameOf(const QWidget* control) { return control->metaObject()->className(); }

    std::string pressAnEditKey(const QKeySequence& keys)
    {
        QWidget* control = focusAControl();
        QTest::keySequence(control, keys);
        return keys.toString().toStdString() + " on " + nameOf(control);
    }

    std::string undo()
    {
        reference.undo();
        return pressAnEditKey(QKeySequence(Qt::CTRL | Qt::Key_Z));
    }

    std::string redo()
    {
        reference.redo();
        return pressAnEditKey(chance(0.5) ? QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)
                                          : QKeySequence(Qt::CTRL | Qt::Key_Y));
    }

    std::string toggleTheMarks()
    {
        reference.toggleMarks();
        return pressAnEditKey(QKeySequence(Qt::CTRL | Qt::Key_D));
    }

    // Mostly bytes of the image, so that a match exists, or any bytes, written
    // as a user might: in either case, with spaces or without, some as ??; or
    // a slip of the fingers, which the bar refuses.
    std::string aPattern()
    {
        if (chance(0.2)) {
            static const std::string pieces[] = {"0", "7", "a", "F", "?", "??", " ", "g", "x", "ż"};
            std::string text;
            for (auto count = pick(0, 6); count > 0; --count)
                text += pieces[pick(0, std::size(pieces) - 1)];
            return text;
        }
        const auto count = static_cast<std::size_t>(pick(1, 4));
        const bool fromImage = reference.image.size() >= count && chance(0.7);
        const auto at =
            fromImage ? static_cast<std::size_t>(pick(0, static_cast<std::int64_t>(reference.image.size() - count)))
                      : 0;
        const bool upper = chance(0.5);
        const std::string between = chance(0.5) ? " " : "";
        std::string text;
        for (std::size_t i = 0; i < count; ++i) {
            const auto byte = fromImage ? reference.image[at + i] : static_cast<std::uint8_t>(random());
            std::string digits = chance(0.15) ? "??" : WordGridOracle::hex(byte, 2);
            if (!upper)
                std::ranges::transform(digits, digits.begin(),
                                       [](char c) { return static_cast<char>(std::tolower(c)); });
            text += (i == 0 ? "" : between) + digits;
        }
        return text;
    }

    // Keys typed one by one; a letter beyond ASCII as a keyboard of its
    // language gives it, with no key code Qt names.
    static void typeInto(QWidget* field, const QString& text)
    {
        for (const QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(field, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    QWidget* findBar() { return childNamed<QWidget>(*form, "findBar"); }
    QLineEdit* findField() { return childNamed<QLineEdit>(*findBar(), "findField"); }
    QString findMessage() { return childNamed<QLabel>(*findBar(), "findMessage")->text(); }

    // The window system makes a window active after the key that asked for
    // it, mostly by the time the events are handled, which spares the wait.
    void waitUntilActive(QWidget* window)
    {
        QCoreApplication::processEvents();
        const auto active = [window] { return QApplication::activeWindow() == window; };
        EXPECT_TRUE(active() || QTest::qWaitFor(active)) << nameOf(window) << " never became active";
    }

    // A click into the main window, with the find bar left as it is.
    void backToTheMainWindow()
    {
        form->activateWindow();
        waitUntilActive(form.get());
    }

    // Esc in the find bar's field, and the focus goes back to `control`.
    void closeTheFindBar(QWidget* control)
    {
        QTest::keyClick(findField(), Qt::Key_Escape);
        reference.closeFindBar();
        waitUntilActive(form.get());
        EXPECT_EQ(QApplication::focusWidget(), control) << "the focus after Esc, which " << nameOf(control) << " had";
    }

    // F3 or Shift+F3 where the focus is, told in `done`; whether it only
    // opened the bar for typing.
    bool pressF3(QWidget* at, std::string& done)
    {
        const bool forward = chance(0.6);
        QTest::keySequence(at, forward ? QKeySequence(Qt::Key_F3) : QKeySequence(Qt::SHIFT | Qt::Key_F3));
        done += forward ? "F3" : "Shift+F3";
        return reference.find(forward);
    }

    // Ctrl+F, maybe a new pattern typed over the one the field selects, a few
    // searches, then Esc or back to the main window with the bar left open.
    std::string findInTheBar()
    {
        QWidget* control = focusAControl();
        QTest::keySequence(control, QKeySequence::Find);
        reference.openFindBar();
        waitUntilActive(findBar());
        EXPECT_EQ(QApplication::focusWidget(), findField()) << "the focus after Ctrl+F";
        std::string done = "Ctrl+F on " + nameOf(control);
        if (chance(0.8)) {
            const std::string text = aPattern();
            QTest::keyClick(findField(), Qt::Key_Backspace);
            typeInto(findField(), q(text));
            reference.typeFindText(text);
            done += ", type \"" + text + "\"";
        }
        for (auto presses = pick(1, 3); presses > 0; --presses) {
            if (chance(0.4)) {
                QTest::keyClick(findField(), Qt::Key_Return);
                reference.find(true);
                done += ", Return";
            } else {
                done += ", ";
                pressF3(findField(), done);
            }
        }
        if (chance(0.6)) {
            closeTheFindBar(control);
            return done + ", Esc";
        }
        backToTheMainWindow();
        return done + ", back to the main window";
    }

    // F3 or Shift+F3 in the main window: with nothing typed yet and the bar
    // hidden it opens the bar for typing, which Esc closes; otherwise it
    // finds, and the focus stays.
    std::string findFromTheWindow()
    {
        QWidget* control = focusAControl();
        std::string done;
        const bool opened = pressF3(control, done);
        done += " on " + nameOf(control);
        if (opened) {
            waitUntilActive(findBar());
            EXPECT_EQ(QApplication::focusWidget(), findField()) << "the focus as the bar opens";
            closeTheFindBar(control);
            return done + ", which opens the find bar, Esc";
        }
        EXPECT_EQ(QApplication::focusWidget(), control) << "the focus after a search from " << nameOf(control);
        // The offscreen platform makes every window it shows active, one
        // shown without activating too, where a window manager would not.
        backToTheMainWindow();
        EXPECT_EQ(QApplication::focusWidget(), control) << "the focus back in the main window";
        return done;
    }

    QString aName()
    {
        static const QString pieces[] = {"a", "digit ", "0x30", ": ", "ż", "Ω", " ", "Z9"};
        QString name;
        for (auto count = pick(1, 5); count > 0; --count) {
            const QString& piece = pieces[pick(0, std::size(pieces) - 1)];
            if (name.size() + piece.size() <= 24)
                name += piece;
        }
        return name;
    }

    // OK with a new name, or Cancel with the name left from before or with none.
    std::string addAFavorite()
    {
        const auto way = pick(0, 2);
        QString field = q(reference.lastName);
        if (way == 0) {
            field = aName();
            add(typeNameAndOk(field));
        } else {
            if (way == 2)
                field.clear();
            add(nameDialog([field](const NameDialogControls& dialog) {
                dialog.nameField->setText(field);
                QTest::mouseClick(dialog.cancelButton, Qt::LeftButton);
            }));
        }
        reference.addFavorite(field.toStdString());
        return "add \"" + field.toStdString() + (way == 0 ? "\" with OK" : "\" with Cancel");
    }

    std::string chooseAFavorite()
    {
        if (reference.favorites.empty())
            return "no favourite to choose";
        const auto index = static_cast<int>(pick(0, static_cast<std::int64_t>(reference.favorites.size()) - 1));
        choose(index);
        reference.chooseFavorite(index);
        return "choose favourite " + std::to_string(index);
    }

    std::string typeIntoTheFavorites()
    {
        QLineEdit* edit = favorites().lineEdit();
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->end(false);
        ShownMessage shown;
        answers.then(pressOk(shown));
        QTest::keyClick(edit, Qt::Key_K);
        activateAgain();
        EXPECT_EQ(shown.text, "'0x' is not a valid integer value.");
        reference.editFavorites(reference.favoritesText + "k");
        return "type k into the favourites";
    }

    std::vector<std::uint8_t> randomBytes(std::int64_t count)
    {
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
        for (auto& byte : bytes)
            byte = static_cast<std::uint8_t>(random());
        return bytes;
    }

    // Mostly small files, some shorter than the view and a few large ones.
    std::string loadAFile()
    {
        const double kind = std::uniform_real_distribution<double>(0, 1)(random);
        const std::int64_t size = kind < 0.1 ? pick(0, 240) : kind < 0.97 ? pick(0, 4000) : pick(100'000, 1'000'000);
        auto bytes = randomBytes(size);
        const std::string path = fileWith(bytes, "loaded.bin");
        load(path);
        reference.load(std::move(bytes));
        reference.openName = path;
        return "load " + std::to_string(size) + " bytes";
    }

    std::string loadAMissingFile()
    {
        ShownMessage shown;
        load(folder.path("missing.bin"), {pressOk(shown)});
        expectFileMessage(shown, "Błąd otwarcia pliku!", false);
        reference.openName = folder.path("missing.bin");
        return "load a missing file";
    }

    std::string saveTheImage()
    {
        static const std::string names[] = {"copy.auc", "other.bin", "mój plik.auc"};
        const std::string target = folder.path(names[pick(0, std::size(names) - 1)]);
        saved.contains(target) ? saveAs(target, {pressButton(QMessageBox::Yes)}) : saveAs(target);
        activateAgain();
        saved.insert(target);
        reference.saveName = target;
        EXPECT_EQ(readFile(target), reference.image) << "the file saved differs";
        return "save as " + target;
    }

    std::string oneStep()
    {
        using Step = std::string (Session::*)();
        static const std::pair<Step, int> steps[] = {
            {&Session::turnTheWheel, 15},
            {&Session::clickAnOffsetButton, 8},
            {&Session::pressAnOffsetKey, 4},
            {&Session::holdAnOffsetButton, 4},
            {&Session::holdAnOffsetKey, 3},
            {&Session::typeAnOffset, 8},
            {&Session::sweepTheScale, 3},
            {&Session::pressTheGrid, 30},
            {&Session::doubleClickTheGrid, 4},
            {&Session::dragInTheGrid, 4},
            {&Session::moveTheCurrentCell, 5},
            {&Session::toggleReadOnlyMode, 6},
            {&Session::togglePixelMode, 3},
            {&Session::addAFavorite, 3},
            {&Session::chooseAFavorite, 4},
            {&Session::typeIntoTheFavorites, 1},
            {&Session::loadAFile, 3},
            {&Session::loadAMissingFile, 1},
            {&Session::saveTheImage, 2},
            {&Session::undo, 6},
            {&Session::redo, 4},
            {&Session::toggleTheMarks, 2},
            {&Session::findInTheBar, 4},
            {&Session::findFromTheWindow, 3},
        };
        int total = 0;
        for (const auto& step : steps)
            total += step.second;
        auto chosen = pick(0, total - 1);
        for (const auto& [step, weight] : steps) {
            if (chosen < weight)
                return (this->*step)();
            chosen -= weight;
        }
        return {};
    }

    // Where the window and the reference part, or nothing.
    std::string disagreement()
    {
        std::ostringstream out;
        const auto shownImage = image();
        if (shownImage != reference.image) {
            out << "image of " << shownImage.size() << " bytes, expected " << reference.image.size();
            for (std::size_t index = 0; index < std::min(shownImage.size(), reference.image.size()); ++index)
                if (shownImage[index] != reference.image[index]) {
                    out << "; first difference at " << index;
                    break;
                }
            return out.str();
        }
        if (grid().isEnabled() != reference.loaded)
            return "the grid's enabled state";
        for (int col = 0; col < SessionReference::Columns; ++col)
            if (grid().cellText(col, 0) != header[static_cast<std::size_t>(col)])
                return "header cell " + std::to_string(col);
        for (int row = 1; row <= SessionReference::Rows; ++row)
            for (int col = 0; col < SessionReference::Columns; ++col) {
                const std::string expected = reference.cellText(col, row);
                const QString shown = grid().cellText(col, row);
                if (shown != QLatin1String(expected.data(), static_cast<qsizetype>(expected.size())))
                    return "cell " + describe({col, row}) + " shows \"" + shown.toStdString() + "\", expected \"" +
                           expected + "\"";
            }
        const WordGridSource source(form->editor());
        for (int row = 1; row <= SessionReference::Rows; ++row)
            for (int col = 0; col < SessionReference::Columns; ++col)
                if (const CellFrames frames = source.cellFrames(col, row);
                    frames.changed != reference.cellMarked(col, row))
                    return "cell " + describe({col, row}) + (reference.cellMarked(col, row) ? " not" : "") + " marked";
                else if (frames.found != reference.cellFound(col, row))
                    return "cell " + describe({col, row}) + (reference.cellFound(col, row) ? " not" : "") +
                           " framed as found";
        if (grid().currentCol() != reference.current.col || grid().currentRow() != reference.current.row)
            return "current cell " + describe({grid().currentCol(), grid().currentRow()}) + ", expected " +
                   describe(reference.current);
        const HexSpinBox& box = offsetBox();
        if (box.position() != static_cast<double>(reference.position) ||
            box.max() != static_cast<double>(reference.max))
            out << "offset " << box.position() << " of " << box.max() << ", expected " << reference.position << " of "
                << reference.max;
        else if (box.text().toStdString() != reference.offsetText(offsetEditor()->hasFocus()))
            out << "offset box shows " << box.text().toStdString() << ", expected "
                << reference.offsetText(offsetEditor()->hasFocus());
        else if (parts().button("up")->isEnabled() != (reference.position < reference.max) ||
                 parts().button("down")->isEnabled() != (reference.position > 0))
            out << "offset buttons enabled wrongly";
        else if (ui().pixelModeBox->isChecked() != reference.blackAndWhite ||
                 ui().readOnlyBox->isChecked() != reference.readOnly)
            out << "check boxes";
        if (!out.str().empty())
            return out.str();
        if (findBar()->isVisible() != reference.findBarShown)
            return reference.findBarShown ? "the find bar hidden" : "the find bar shown";
        if (findField()->text().toStdString() != reference.findText)
            return "the find field holds \"" + findField()->text().toStdString() + "\"";
        if (findMessage().toStdString() != reference.findMessage)
            return "the find bar says \"" + findMessage().toStdString() + "\", expected \"" + reference.findMessage +
                   "\"";
        QStringList expectedEntries;
        for (int index = 0; index < static_cast<int>(reference.favorites.size()); ++index)
            expectedEntries << q(reference.favouriteEntry(index));
        if (entries() != expectedEntries || favouriteCount() != expectedEntries.size())
            return "favourites " + entries().join(" | ").toStdString();
        if (favorites().currentIndex() != reference.chosen ||
            favorites().currentText().toStdString() != reference.favoritesText)
            return "favourites box at " + std::to_string(favorites().currentIndex()) + " with \"" +
                   favorites().currentText().toStdString() + "\"";
        const std::pair<QString, const std::string&> names[] = {
            {nameDialogUi().nameField->text(), reference.lastName},
            {form->openDialog().fileName(), reference.openName},
            {form->saveDialog().fileName(), reference.saveName},
        };
        for (const auto& [shown, expected] : names)
            if (shown.toStdString() != expected)
                return "a dialog keeps the name \"" + shown.toStdString() + "\", expected \"" + expected + "\"";
        return {};
    }

    // What the pixel cells of a data row show on the screen, as the step left
    // them, before the event loop paints anything more: in black-and-white mode
    // a white square for a 1, a black one for a 0 and the face colour where no
    // byte is behind the cell once a file has loaded, otherwise the background
    // with the digit on it, or without one where no byte is behind the cell.
    // Only the highlight of the cell current before the step and after it may
    // still be waiting for the event loop.
    std::string paintingDisagreement(int row, SessionReference::Cell currentBefore)
    {
        const QRect strip = grid().cellRect(6, row).united(grid().cellRect(40, row));
        const QPoint origin = cells()->mapTo(form.get(), strip.topLeft());
        const QImage shot = onScreen(QRect(origin, strip.size()));
        const auto at = [&](const QPoint& point) { return shot.pixelColor(point - strip.topLeft()); };
        const QColor base = grid().palette().color(QPalette::Active, QPalette::Base);
        // The top line of a cell, where the frame of the bytes found goes over
        // a mark's frame and the cell's own colour `plain`, and where the
        // focus frame has no dot.
        const auto foundFrameDisagreement = [&](SessionReference::Cell cell, const QColor& plain) {
            const QColor shown = at(grid().cellRect(cell.col, cell.row).topLeft() + QPoint(1, 0));
            const QColor expected = reference.cellFound(cell.col, cell.row)    ? QColor::fromRgb(FoundFrameColour)
                                    : reference.cellMarked(cell.col, cell.row) ? QColor::fromRgb(ChangeMarkColour)
                                                                               : plain;
            return shown == expected ? std::string() : shown.name().toStdString() + " on its top line";
        };
        for (int col = 6; col <= 40; ++col) {
            if ((col - 5) % 9 == 0) // the separators
                continue;
            const SessionReference::Cell cell{col, row};
            const std::string text = reference.cellText(col, row);
            const QRect rect = grid().cellRect(col, row);
            const std::string where = "cell " + describe(cell) + " with \"" + text + "\" shows ";
            if (reference.blackAndWhite && reference.loaded) {
                const QColor face = grid().palette().color(QPalette::Active, QPalette::Button);
                const QColor fill = text.empty() ? face : text == "1" ? QColor(Qt::white) : QColor(Qt::black);
                const QColor shown = at(rect.center());
                if (shown != fill)
                    return where + shown.name().toStdString();
                // Within the frame, clear of the focus frame's dots.
                const QColor frame = at(rect.topLeft() + QPoint(ChangeMarkWidth - 1, ChangeMarkWidth - 1));
                if (frame != (reference.cellMarked(col, row) ? QColor::fromRgb(ChangeMarkColour) : fill))
                    return where + frame.name().toStdString() + " where its mark goes";
                if (const std::string problem = foundFrameDisagreement(cell, fill); !problem.empty())
                    return where + problem;
                continue;
            }
            const auto isCurrent = [&](SessionReference::Cell current) {
                return current.col == col && current.row == row;
            };
            if (isCurrent(currentBefore) || isCurrent(reference.current))
                continue;
            // Where a digit does not reach, and a mark's frame does.
            const bool marked = reference.cellMarked(col, row);
            const QColor corner = at(rect.bottomRight() - QPoint(ChangeMarkWidth - 1, ChangeMarkWidth - 1));
            if (corner != (marked ? QColor::fromRgb(ChangeMarkColour) : base))
                return where + corner.name().toStdString() + " in its corner";
            if (const std::string problem = foundFrameDisagreement(cell, base); !problem.empty())
                return where + problem;
            if (text.empty())
                continue;
            const int inside = marked ? ChangeMarkWidth : 1;
            bool ink = false;
            for (int y = rect.top() + inside; y <= rect.bottom() - inside && !ink; ++y)
                for (int x = rect.left() + inside; x <= rect.right() - inside && !ink; ++x)
                    ink = at({x, y}) != base;
            if (!ink)
                return where + "no digit";
        }
        return {};
    }

    SessionReference reference;
    std::mt19937_64 random;
    std::vector<QString> header;
    std::set<std::string> saved;
};

TEST_F(Session, EveryStepAgreesWithTheReference)
{
    const auto chosenSeed = fromEnvironment("KFE_SESSION_SEED", 20261222);
    const auto chosenSteps = fromEnvironment("KFE_SESSION_STEPS", 10'000);
    ASSERT_TRUE(chosenSeed) << "KFE_SESSION_SEED must be a whole number, not \"" << std::getenv("KFE_SESSION_SEED")
                            << "\"";
    ASSERT_TRUE(chosenSteps) << "KFE_SESSION_STEPS must be a whole number, not \"" << std::getenv("KFE_SESSION_STEPS")
                             << "\"";
    const std::uint64_t seed = *chosenSeed;
    const std::uint64_t steps = *chosenSteps;
    random.seed(seed);
    std::deque<std::string> recent;
    for (std::uint64_t step = 1; step <= steps; ++step) {
        // What earlier steps left to the event loop is painted first, so that
        // the screen shows this step's own painting.
        QCoreApplication::processEvents();
        const SessionReference::Cell currentBefore = reference.current;
        recent.push_back(oneStep());
        if (recent.size() > 30)
            recent.pop_front();
        std::string problem = disagreement();
        if (problem.empty())
            problem = paintingDisagreement(static_cast<int>(pick(1, SessionReference::Rows)), currentBefore);
        if (problem.empty() && answers.pending() != 0)
            problem = "a dialog that was to be answered never showed";
        if (!problem.empty() || HasFailure()) {
            std::string log;
            for (const auto& done : recent)
                log += "\n  " + done;
            FAIL() << "seed " << seed << ", step " << step << ": " << problem << "\nlast steps:" << log;
        }
    }
    RecordProperty("steps", static_cast<int>(steps));
}

} // namespace
