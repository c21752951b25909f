// What the windows look like with whichever face the machine gives them: the
// bitmap copy of the classic face, or the face that stands in for it (run with
// --without-bitmap-face), at any screen scale (QT_SCALE_FACTOR). Every caption,
// the widest cell texts and the widest offset must fit their places whole.
#include "app/window_layout.h"
#include "tests/support/hex_spin_box_parts.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/qt_printers.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/wheel_turn.h"
#include "widgets/classic_font.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The room a line edit gives its text before it scrolls it: its contents less
// the edit's own margin of 2 pixels on each side and a pixel for the cursor.
int textRoom(const QLineEdit& edit)
{
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.rect();
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    return contents.marginsRemoved(edit.textMargins()).width() - 2 * 2 - 1;
}

int shownWidth(const QWidget& widget, const QString& text)
{
    return widget.fontMetrics().size(Qt::TextShowMnemonic, text).width();
}

// The room a check box or a button leaves its caption.
int captionRoom(const QAbstractButton& button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    const bool checkBox = qobject_cast<const QCheckBox*>(&button) != nullptr;
    const QRect contents = button.style()->subElementRect(
        checkBox ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents, &option, &button);
    return contents.width();
}

class Look : public MainWindowTest {};

// Where the place it was laid out at does not fit the screen, the window
// moves and shrinks onto it.
TEST_F(Look, TheWholeWindowOpensOnTheScreen)
{
    const QRect available = form->screen()->availableGeometry();
    EXPECT_TRUE(available.contains(form->frameGeometry()))
        << form->frameGeometry().x() << "," << form->frameGeometry().y() << " " << form->frameGeometry().width() << "x"
        << form->frameGeometry().height() << " on " << available.width() << "x" << available.height();
}

// Every control lies whole inside the window, on any screen: narrower than
// laid out, the file panel makes way.
TEST_F(Look, EveryControlLiesInsideTheWindow)
{
    for (const ControlPlace& place : MainWindowLayout::Controls) {
        const auto* control = form->findChild<QWidget*>(QLatin1StringView(place.name));
        ASSERT_NE(control, nullptr) << place.name;
        const QRect inWindow(control->mapTo(form.get(), QPoint(0, 0)), control->size());
        EXPECT_TRUE(form->rect().contains(inWindow)) << place.name << " at " << inWindow.x() << "," << inWindow.y()
                                                     << " in " << form->width() << "x" << form->height();
    }
}

// The glyph window opens inside the screen beside the main window, shrunk to
// the screen where it is larger.
TEST_F(Look, TheGlyphWindowOpensOnTheScreen)
{
    QTest::keySequence(form.get(), QKeySequence(Qt::CTRL | Qt::Key_G));
    auto* glyphs = form->findChild<QWidget*>(QStringLiteral("glyphWindow"));
    ASSERT_NE(glyphs, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(glyphs));
    const QRect available = glyphs->screen()->availableGeometry();
    EXPECT_TRUE(available.contains(glyphs->frameGeometry()))
        << glyphs->frameGeometry().x() << "," << glyphs->frameGeometry().y() << " "
        << glyphs->frameGeometry().width() << "x" << glyphs->frameGeometry().height() << " on "
        << available.width() << "x" << available.height();
    glyphs->close();
}

TEST_F(Look, EveryCaptionFitsItsPlace)
{
    for (QLabel* label : {ui().offsetLabel, nameDialogUi().nameLabel})
        EXPECT_LE(shownWidth(*label, label->text()), label->contentsRect().width()) << label->text().toStdString();
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
             ui().pixelModeBox, ui().readOnlyBox, ui().saveAsButton, ui().loadButton, ui().addButton,
             nameDialogUi().okButton, nameDialogUi().cancelButton})
        EXPECT_LE(shownWidth(*button, button->text()), captionRoom(*button)) << button->text().toStdString();
    QLineEdit* favourites = ui().favouritesBox->lineEdit();
    EXPECT_LE(shownWidth(*favourites, favourites->text()), textRoom(*favourites));
}

TEST_F(Look, TheWidestCellTextsFitTheirColumns)
{
    constexpr int TextMargin = 2; // the grid draws a cell's text this far in from its left edge
    struct Widest {
        int col;
        const char* text;
    };
    const Widest widest[] = {{0, "Offset"}, {0, "00000000"}, {1, "FF"},  {4, "+3"},
                             {6, "0"},      {13, "1"},       {19, "+2"}, {40, "0"}};
    for (const auto& [col, text] : widest)
        EXPECT_LE(grid().fontMetrics().horizontalAdvance(text), grid().colWidth(col) - TextMargin)
            << text << " in column " << col;
}

// Every digit of the widest offsets, with leading zeros while the box is left and
// without them while it has the focus, is shown whole.
TEST_F(Look, TheOffsetBoxShowsEveryDigitOfTheWidestOffsets)
{
    HexSpinBox& box = *ui().offsetBox;
    QLineEdit& editor = *SpinEditParts(box).editor();
    // As the window shows an offset of the largest image.
    constexpr double LargestMax = 0x7FFFFFFF;
    const QString digits = QStringLiteral("0123456789ABCDEF");
    for (const bool focused : {false, true}) {
        if (focused)
            QTest::mouseClick(&editor, Qt::LeftButton);
        ASSERT_EQ(editor.hasFocus(), focused);
        for (const QChar first : QStringLiteral("01234567")) {
            for (const QChar rest : digits) {
                const QString offset = first + QString(7, rest);
                box.showPosition(offset.toUInt(nullptr, 16), 0, LargestMax);
                EXPECT_LE(editor.fontMetrics().horizontalAdvance(editor.text()), textRoom(editor))
                    << editor.text().toStdString() << (focused ? " focused" : "");
            }
        }
    }
}

// How tall a digit's strokes come out on an image of the given pixel ratio, in
// the image's own pixels.
int inkHeight(const QFont& font, qreal ratio)
{
    QImage image(QSize(40, 40) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, 0, 40, 40), Qt::AlignCenter, QStringLiteral("8"));
    }
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return bottom - top + 1;
}

// A bitmap strike drawn on a screen of another pixel ratio keeps its size in
// device pixels and comes out small, with wide gaps between its letters.
TEST_F(Look, TheFaceIsDrawnAtTheScreensPixelRatio)
{
    const qreal ratio = form->devicePixelRatioF();
    const QFont font = form->font();
    const QFontInfo shown(font);
    if (ratio != 1.0) {
        EXPECT_NE(shown.family(), "MS Sans Serif");
        EXPECT_TRUE(QFontDatabase::isSmoothlyScalable(shown.family(), shown.styleName()))
            << shown.family().toStdString();
    }
    EXPECT_NEAR(inkHeight(font, ratio), inkHeight(font, 1) * ratio, ratio);
    EXPECT_EQ(grid().font(), font);
    EXPECT_EQ(ui().nameDialog->font(), font);
}

// A refresh paints only what changed and moves what was painted with the rows
// it shows: what it leaves must be what painting the whole grid afresh gives,
// after every kind of change, the current cell highlighted or framed.
TEST_F(Look, WhatARefreshLeavesIsWhatAWholePaintShows)
{
    const auto wheel = [this](int notches) { turnWheel(cells(), QRectF(cells()->rect()).center(), -120 * notches); };
    const auto moveTo = [this](int offset) { ui().offsetBox->requestPosition(offset); };
    // The current cell and the focus are repainted from the event loop.
    const auto settled = [](const std::function<void()>& change) {
        return [change] {
            change();
            QCoreApplication::processEvents();
        };
    };
    const std::string shortImage = fileWith(patternBytes(50, 3), "short.bin");
    struct Step {
        const char* what;
        std::function<void()> take;
    };
    const Step steps[] = {
        {"wheel toward the user", [&] { wheel(1); }},
        {"wheel three notches away", [&] { wheel(-3); }},
        {"a row down", [&] { moveTo(0x2C); }},
        {"three rows down", [&] { moveTo(0x38); }},
        {"part of a row", [&] { moveTo(0x3B); }},
        {"a whole view down", [&] { moveTo(0x3B + 0x78); }},
        {"the current cell moved, the focus elsewhere", settled([&] {
             press(12, 17);
             ui().offsetBox->setFocus();
         })},
        {"wheel with the cell highlighted", [&] { wheel(2); }},
        {"the grid focused", settled([&] { grid().setFocus(); })},
        {"wheel with the cell framed", [&] { wheel(-1); }},
        {"a pixel flipped", settled([&] { press(20, 9); })},
        {"digit mode", [&] { QTest::mouseClick(ui().pixelModeBox, Qt::LeftButton); }},
        {"wheel in digit mode", [&] { wheel(3); }},
        {"back to squares", [&] { QTest::mouseClick(ui().pixelModeBox, Qt::LeftButton); }},
        {"the last offset", [&] { moveTo(static_cast<int>(ui().offsetBox->max()) - 2); }},
        {"wheel past the end", [&] { wheel(1); }},
        {"an image shorter than a view", [&] { load(shortImage); }},
        {"wheel over the short image", [&] { wheel(1); }},
    };
    load(fileWith(patternBytes(4000, 2)));
    leaveReadOnlyMode();
    const QRect area(cells()->mapTo(form.get(), QPoint(0, 0)), cells()->size());
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.take();
        const QImage left = onScreen(area);
        cells()->repaint();
        const QImage whole = onScreen(area);
        ASSERT_EQ(left.size(), whole.size());
        int differing = 0;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x)
                differing += left.pixel(x, y) != whole.pixel(x, y) ? 1 : 0;
        ASSERT_EQ(differing, 0) << "pixels differ";
    }
}

} // namespace
