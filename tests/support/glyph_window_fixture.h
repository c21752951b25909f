#pragma once

#include "app/glyph_window.h"
#include "glyphs/font_glyphs.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/test_fonts.h"
#include "widgets/glyph_preview_widget.h"
#include "widgets/glyph_table_widget.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyleOptionSlider>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

// The glyph window's preset `index`, its layout text.
inline QString preset(int index)
{
    return GlyphWindow::presets()[static_cast<std::size_t>(index)].text;
}

// The main window with its glyph window, as the tests open and work them.
class GlyphWindowTest : public MainWindowTest {
protected:
    GlyphWindow& glyphs() { return *childNamed<GlyphWindow>(*form, "glyphWindow"); }
    GlyphTableWidget& table() { return *childNamed<GlyphTableWidget>(glyphs(), "glyphTable"); }
    QComboBox& layoutBox() { return *childNamed<QComboBox>(glyphs(), "layoutBox"); }
    QSpinBox& zoomBox() { return *childNamed<QSpinBox>(glyphs(), "zoomBox"); }
    QSpinBox& countBox() { return *childNamed<QSpinBox>(glyphs(), "countBox"); }
    QScrollBar& scrollBar() { return *childNamed<QScrollBar>(glyphs(), "glyphScrollBar"); }
    QString layoutError() { return childNamed<QLabel>(glyphs(), "layoutError")->text(); }
    QString readOnlyNote() { return childNamed<QLabel>(glyphs(), "readOnlyNote")->text(); }
    QLineEdit& firstCodeBox() { return *childNamed<QLineEdit>(glyphs(), "firstCodeBox"); }
    QLineEdit& goToBox() { return *childNamed<QLineEdit>(glyphs(), "goToBox"); }
    QString codeNote() { return childNamed<QLabel>(glyphs(), "codeNote")->text(); }
    GlyphPreviewWidget& preview() { return *childNamed<GlyphPreviewWidget>(glyphs(), "preview"); }

    // The test font numbered `font` loaded and shown in its layout, the main
    // window's offset at its start.
    void openOnTestFont(std::size_t font)
    {
        openOn(testFontImage(font), TestFonts[font].layout);
        moveTo(viewedFont(table().table().layout).start);
    }
    const ImageEditor& editor() { return form->editor(); }
    void moveTo(std::int64_t offset) { ui().offsetBox->requestPosition(static_cast<double>(offset)); }

    // Types `text` into the Go to field and presses Return.
    void goTo(const QString& text)
    {
        goToBox().setText(text);
        QTest::keyClick(&goToBox(), Qt::Key_Return);
    }

    // Ctrl+G on the main window, wherever its focus is.
    void openGlyphs()
    {
        activateAgain();
        QTest::keySequence(form.get(), QKeySequence(Qt::CTRL | Qt::Key_G));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&glyphs()));
        glyphs().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&glyphs()));
    }

    // The glyph window active again, as a window manager leaves it after a
    // dialog, with the focus on `control`.
    void focusInGlyphs(QWidget& control)
    {
        glyphs().activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &glyphs(); }));
        control.setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(control.hasFocus()) << control.objectName().toStdString();
    }

    // An image of `bytes` loaded, the glyph window open on it in `layout`.
    void openOn(const std::vector<std::uint8_t>& bytes, const QString& layout = preset(1))
    {
        load(fileWith(bytes));
        openGlyphs();
        enterLayout(layout);
    }

    // The layout text put over the field's and confirmed with Return.
    void enterLayout(const QString& layout)
    {
        layoutBox().setEditText(layout);
        QTest::keyClick(layoutBox().lineEdit(), Qt::Key_Return);
    }
    // Preset `index` chosen from the field's list with the keys.
    void choosePreset(int index)
    {
        layoutBox().showPopup();
        QAbstractItemView* list = layoutBox().view();
        ASSERT_TRUE(list->isVisible());
        QTest::keyClick(list, Qt::Key_Home);
        for (int step = 0; step < index; ++step)
            QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_FALSE(list->isVisible());
    }

    // The middle of pixel (x, y) of glyph `glyph` of those shown.
    QPoint pixelOf(std::int64_t glyph, int x, int y)
    {
        const GlyphTable& shown = table().table();
        return {shown.glyphX(glyph) + x * shown.zoom + shown.zoom / 2,
                shown.glyphY(glyph) + y * shown.zoom + shown.zoom / 2};
    }
    void click(std::int64_t glyph, int x, int y)
    {
        QTest::mouseClick(&table(), Qt::LeftButton, {}, pixelOf(glyph, x, y));
    }
    // What the glyph window holds on the screen there, as painted so far.
    QColor shownPixel(std::int64_t glyph, int x, int y)
    {
        const QPoint at = table().mapTo(&glyphs(), pixelOf(glyph, x, y));
        return glyphs().screen()->grabWindow(glyphs().winId(), at.x(), at.y(), 1, 1).toImage().pixelColor(0, 0);
    }

    // Drags the bar's slider by `pixels` along the bar with the left button,
    // as a person does: the positions it passes through are those Qt reads
    // off the pointer.
    static void dragSlider(QScrollBar& bar, int pixels)
    {
        QStyleOptionSlider option;
        option.initFrom(&bar);
        option.orientation = bar.orientation();
        if (bar.orientation() == Qt::Horizontal)
            option.state |= QStyle::State_Horizontal;
        option.minimum = bar.minimum();
        option.maximum = bar.maximum();
        option.sliderPosition = bar.sliderPosition();
        option.sliderValue = bar.value();
        option.singleStep = bar.singleStep();
        option.pageStep = bar.pageStep();
        const QPoint from =
            bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar).center();
        const QPoint to = from + (bar.orientation() == Qt::Horizontal ? QPoint(pixels, 0) : QPoint(0, pixels));
        QTest::mousePress(&bar, Qt::LeftButton, {}, from);
        QMouseEvent drag(QEvent::MouseMove, to, bar.mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(&bar, &drag);
        QTest::mouseRelease(&bar, Qt::LeftButton, {}, to);
    }

    // Answers the export or import dialog with `path`, then `next`.
    void exportTo(const std::string& path, std::initializer_list<ModalAnswers::Answer> next = {})
    {
        pressWithDialog("exportButton", "Export glyphs ...",
                        {"PNG picture (*.png)", "BDF font (*.bdf)", "PSF2 console font (*.psf)", "C header (*.h)",
                         "Glyph files (*.png *.bdf *.psf *.h)"},
                        path, next);
    }
    void importFrom(const std::string& path, std::initializer_list<ModalAnswers::Answer> next = {})
    {
        pressWithDialog("importButton", "Import ...",
                        {"Glyph files (*.png *.bdf *.pcf *.pcf.gz *.psf *.psfu *.psf.gz *.psfu.gz)",
                         "PNG picture (*.png)", "BDF font (*.bdf)", "PCF font (*.pcf *.pcf.gz)",
                         "PSF console font (*.psf *.psfu *.psf.gz *.psfu.gz)", "All files (*)"},
                        path, next);
    }
    void pressWithDialog(const char* button, const char* title, const QStringList& filters, const std::string& path,
                         std::initializer_list<ModalAnswers::Answer> next)
    {
        answers.then([title, filters, path](QWidget* dialog) {
            EXPECT_EQ(dialog->windowTitle(), title);
            EXPECT_EQ(qobject_cast<QFileDialog*>(dialog)->nameFilters(), filters);
            chooseFile(q(path))(dialog);
        });
        for (const auto& answer : next)
            answers.then(answer);
        QTest::mouseClick(childNamed<QPushButton>(glyphs(), button), Qt::LeftButton);
    }
};
