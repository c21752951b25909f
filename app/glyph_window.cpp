#include "app/glyph_window.h"

#include "app/edit_keys.h"
#include "app/file_messages.h"
#include "app/font_file_import.h"
#include "app/key_table.h"
#include "app/local_path.h"
#include "app/screen_fit.h"
#include "app/window_font.h"
#include "widgets/busy_cursor.h"
#include "widgets/glyph_table_widget.h"
#include "widgets/guarded.h"
#include "widgets/message_boxes.h"
#include "widgets/overview_strip.h"
#include "widgets/scroll_bar.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>
#include <climits>

namespace {

constexpr QLatin1StringView PictureFilter("*.png|*.png|*.*|*.*");
constexpr QLatin1StringView ImportFilter("PNG and fonts|*.png *.bdf *.pcf *.pcf.gz *.psf *.psfu *.psf.gz *.psfu.gz|"
                                         "*.png|*.png|*.bdf|*.bdf|*.pcf|*.pcf *.pcf.gz|"
                                         "*.psf|*.psf *.psfu *.psf.gz *.psfu.gz|*.*|*.*");
constexpr QLatin1StringView PictureExtension("png");
constexpr int DefaultZoom = 4;
constexpr int MaxZoom = 32;

template <typename Control>
Control* named(Control* control, const char* name)
{
    control->setObjectName(QLatin1StringView(name));
    return control;
}

// A line of the window that says what went wrong. It stays when it is empty,
// so that the table does not jump, and a long message wraps rather than
// widening the window.
QLabel* messageLine(const char* name)
{
    auto* line = named(new QLabel, name);
    line->setWordWrap(true);
    line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    line->setMinimumHeight(line->fontMetrics().height());
    return line;
}

} // namespace

std::span<const NamedText> GlyphWindow::presets()
{
    static const NamedText table[] = {
        {QStringLiteral("The main grid's 32×30 words"), QStringLiteral("width=32,height=30,unit=32")},
        {QStringLiteral("8×8 rows, MSB first"), QStringLiteral("width=8,height=8,unit=8,stride=1,next=8")},
        {QStringLiteral("8×16 rows, MSB first"), QStringLiteral("width=8,height=16,unit=8,stride=1,next=16")},
        {QStringLiteral("16×16 rows, MSB first"), QStringLiteral("width=16,height=16,unit=8,stride=2,next=32")},
        {QStringLiteral("8×8 pages, LSB top"), QStringLiteral("pages,width=8,height=8,bits=lsb,stride=8,next=8")},
        {QStringLiteral("5×7 pages, LSB top"), QStringLiteral("pages,width=5,height=7,bits=lsb,stride=5,next=5")},
    };
    return table;
}

GlyphWindow::GlyphWindow(ImageEditor& editor, FileAccess& files, QWidget* parent)
    : QWidget(parent, Qt::Window), editor_(editor), files_(files),
      layoutBox_(named(new NamedTextComboBox(presets()), "layoutBox")), layoutError_(messageLine("layoutError")),
      zoomBox_(named(new QSpinBox, "zoomBox")), table_(named(new GlyphTableWidget(editor), "glyphTable")),
      sideScrollBar_(named(new QScrollBar(Qt::Horizontal), "glyphSideScrollBar")),
      rowScrollBar_(named(new QScrollBar(Qt::Vertical), "glyphRowScrollBar")),
      scrollBar_(named(new ScrollBar(Qt::Vertical), "glyphScrollBar")),
      overview_(named(new OverviewStrip(editor), "overview")), readOnlyNote_(messageLine("readOnlyNote")),
      countBox_(named(new QSpinBox, "countBox")), exportButton_(named(new QPushButton, "exportButton")),
      importButton_(named(new QPushButton, "importButton")),
      exportDialog_(FileDialog::Kind::Save, QStringLiteral("Export PNG ..."), PictureFilter, PictureExtension, this),
      importDialog_(FileDialog::Kind::Open, QStringLiteral("Import ..."), ImportFilter, PictureExtension, this),
      subscription_(editor, *this)
{
    setObjectName(QStringLiteral("glyphWindow"));
    setWindowTitle(QStringLiteral("Glyphs"));
    setFont(windowFont());
    resize(640, 560);

    layoutBox_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The longest preset need not set the window's least width.
    layoutBox_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    layoutBox_->setMinimumContentsLength(16);
    zoomBox_->setRange(1, MaxZoom);
    zoomBox_->setValue(DefaultZoom);
    table_->setZoom(DefaultZoom);
    // 0 stands for the glyphs shown.
    countBox_->setRange(0, INT32_MAX);
    countBox_->setSpecialValueText(QStringLiteral("shown"));
    exportButton_->setText(QStringLiteral("Export PNG..."));
    importButton_->setText(QStringLiteral("Import..."));

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Layout:")));
    top->addWidget(layoutBox_, 1);
    top->addWidget(new QLabel(QStringLiteral("Zoom:")));
    top->addWidget(zoomBox_);
    auto* glyphs = new QGridLayout;
    glyphs->setSpacing(0);
    glyphs->addWidget(table_, 0, 0);
    glyphs->addWidget(rowScrollBar_, 0, 1);
    glyphs->addWidget(sideScrollBar_, 1, 0);
    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    body->addLayout(glyphs, 1);
    body->addWidget(scrollBar_);
    body->addWidget(overview_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Glyphs:")));
    bottom->addWidget(countBox_);
    bottom->addStretch(1);
    bottom->addWidget(exportButton_);
    bottom->addWidget(importButton_);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(top);
    whole->addWidget(layoutError_);
    whole->addLayout(body, 1);
    whole->addWidget(readOnlyNote_);
    whole->addLayout(bottom);

    takeLayoutText(layoutBox_->currentText());
    exportButton_->setEnabled(editor_.hasImage());
    importButton_->setEnabled(editor_.hasImage());
    showOffset();
    fitToTable();
    bindEvents();
    bindKeys();
}

// QWidget's destructor closes the window, which takes the focus from the
// layout field: the text it confirms has no window left to take it.
GlyphWindow::~GlyphWindow()
{
    disconnect(layoutBox_->lineEdit(), nullptr, this, nullptr);
}

void GlyphWindow::bindEvents()
{
    // A typed layout takes effect when it is confirmed, by Return, by the focus
    // leaving the field or by a choice from the list: the texts on the way to
    // it may be other layouts.
    const auto confirmLayout = guard([this] { takeLayoutText(layoutBox_->currentText()); });
    connect(layoutBox_->lineEdit(), &QLineEdit::editingFinished, this, confirmLayout);
    connect(layoutBox_, &QComboBox::activated, this, [confirmLayout](int) { confirmLayout(); });
    connect(zoomBox_, &QSpinBox::valueChanged, this, guard([this](int zoom) { table_->setZoom(zoom); }));
    connect(table_, &GlyphTableWidget::tableChanged, this, guard([this] { fitToTable(); }));
    connect(table_, &GlyphTableWidget::bitPressed, this,
            guard([this](std::size_t index, int bit) { pressBit(index, bit); }));
    connect(table_, &GlyphTableWidget::wheelTurned, this,
            guard([this](int notches, Qt::KeyboardModifiers modifiers) { turnWheel(notches, modifiers); }));
    // The wheel over the scroll bar is the wheel over the table: a row a notch.
    scrollBar_->installEventFilter(this);
    connect(scrollBar_, &QScrollBar::valueChanged, this, guard([this](int value) { jumpTo(value); }));
    connect(overview_, &OverviewStrip::jumpRequested, this, guard([this](std::int64_t byte) { jumpTo(byte); }));
    for (QScrollBar* bar : {sideScrollBar_, rowScrollBar_})
        connect(bar, &QScrollBar::valueChanged, this,
                guard([this](int) { scrollTable(sideScrollBar_->value(), rowScrollBar_->value()); }));
    connect(exportButton_, &QPushButton::clicked, this, guard([this](bool) { exportGlyphs(); }));
    connect(importButton_, &QPushButton::clicked, this, guard([this](bool) { importGlyphs(); }));
}

// Escape hides the window as its close button does; the Page keys move the
// table by the rows it shows whole, wherever the focus is in the window; undo,
// redo and the marks have the main window's keys, and the main window binds
// its own others here.
void GlyphWindow::bindKeys()
{
    bindEditKeys(*this, editor_, [this](const ChangedBytes& changed) {
        editor_.moveTo(static_cast<double>(
            table_->table().offsetShowing(editor_.offset(), static_cast<std::int64_t>(changed.first))));
    });
    connect(keyShortcut(KeyCommand::HideGlyphs, *this), &QShortcut::activated, this, &QWidget::hide);
    const auto page = [this](KeyCommand command, std::int64_t direction) {
        connect(keyShortcut(command, *this), &QShortcut::activated, this, guard([this, direction] {
                    moveBy(direction * table_->table().wholeRows() * table_->table().rowBytes());
                }));
    };
    page(KeyCommand::PageUp, -1);
    page(KeyCommand::PageDown, 1);
}

bool GlyphWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == scrollBar_ && event->type() == QEvent::Wheel) {
        QCoreApplication::sendEvent(table_, event);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The first time, the window goes beside the main window rather than where a
// window manager would put it, which may be partly off the screen; it stays
// where the user leaves it from then on. Its own frame is not known before it
// shows, so the main window's stands in for it until then.
void GlyphWindow::bringForward()
{
    if (!placed_) {
        placed_ = true;
        const QWidget& owner = *parentWidget();
        setGeometry(besideOwner(size(), frameMargins(owner), owner.frameGeometry(), owner.screen()->availableGeometry()));
        fitOnScreenWhenShown(*this);
    }
    show();
    raise();
    activateWindow();
}

// The table starts where the shared offset is, and a load may leave glyphs
// past the new image's end that showed the old one's bytes.
void GlyphWindow::imageReplaced()
{
    exportButton_->setEnabled(true);
    importButton_->setEnabled(true);
    showOffset();
    table_->followOffset();
    overview_->showImage();
    fitToTable();
    table_->repaint();
}

void GlyphWindow::bytesChanged(std::size_t first, std::size_t end)
{
    overview_->showBytes(first, end);
    table_->repaintBytes(first, end);
}

void GlyphWindow::offsetMoved()
{
    showOffset();
    table_->followOffset();
    fitToTable();
}

void GlyphWindow::marksChanged()
{
    table_->repaint();
}

void GlyphWindow::foundChanged()
{
    table_->followFound();
}

// Once read only mode is off, what the note said no longer holds.
void GlyphWindow::readOnlyChanged()
{
    if (!editor_.readOnly())
        readOnlyNote_->clear();
}

void GlyphWindow::showOffset()
{
    const QSignalBlocker quiet(scrollBar_);
    scrollBar_->setRange(0, static_cast<int>(editor_.offsetRange().max()));
    scrollBar_->setValue(editor_.offset());
}

void GlyphWindow::takeLayoutText(const QString& text)
{
    const ParsedLayout parsed = parseGlyphLayout(text.toStdString());
    layoutError_->setText(parsed.layout ? QString() : QString::fromStdString(parsed.error) + QLatin1Char('.'));
    if (parsed.layout)
        table_->setGlyphLayout(*parsed.layout);
}

void GlyphWindow::pressBit(std::size_t index, int bit)
{
    if (editor_.readOnly())
        readOnlyNote_->setText(QStringLiteral("Read only mode is on: turn it off in the main window to flip pixels."));
    else
        editor_.flipBit(index, bit);
}

// A step of the bar is a table row, a page the rows shown whole. The bars of
// a glyph larger than the table show while it is, a step of theirs a pixel of
// the glyph.
void GlyphWindow::fitToTable()
{
    const GlyphTable& table = table_->table();
    overview_->showPart(editor_.offset(), table.shownBytes());
    const auto clampedToBar = [](std::int64_t bytes) {
        return static_cast<int>(std::min<std::int64_t>(bytes, INT_MAX));
    };
    scrollBar_->setSingleStep(clampedToBar(table.rowBytes()));
    scrollBar_->setPageStep(clampedToBar(table.wholeRows() * table.rowBytes()));
    const auto fitBar = [&table](QScrollBar* bar, int hidden, int shown, int scroll) {
        const QSignalBlocker quiet(bar);
        bar->setRange(0, hidden);
        bar->setSingleStep(table.zoom);
        bar->setPageStep(shown);
        bar->setValue(scroll);
        bar->setHidden(hidden == 0);
    };
    fitBar(sideScrollBar_, table.hiddenWidth(), table.width - table.addressWidth, table.scrollX);
    fitBar(rowScrollBar_, table.hiddenHeight(), table.height, table.scrollY);
}

void GlyphWindow::scrollTable(int x, int y)
{
    table_->scrollGlyphs(x, y);
    fitToTable();
}

void GlyphWindow::moveBy(std::int64_t bytes)
{
    editor_.moveTo(editor_.offsetRange().position() + static_cast<double>(bytes));
}

// The bar then shows the offset taken, not the one pointed at.
void GlyphWindow::jumpTo(std::int64_t byte)
{
    const auto last = static_cast<std::int64_t>(editor_.offsetRange().max());
    editor_.moveTo(static_cast<double>(table_->table().jumpTarget(editor_.offset(), byte, last)));
    showOffset();
}

// A notch away from the user moves up a table row, or with Ctrl zooms in.
void GlyphWindow::turnWheel(int notches, Qt::KeyboardModifiers modifiers)
{
    if (modifiers.testFlag(Qt::ControlModifier))
        zoomBox_->setValue(zoomBox_->value() + notches);
    else if (table_->table().hiddenHeight() > 0)
        turnWithinRow(notches);
    else
        moveBy(-notches * table_->table().rowBytes());
}

// A notch scrolls as many of the glyph's pixel rows as the desktop's wheel
// scrolls lines.
void GlyphWindow::turnWithinRow(int notches)
{
    const GlyphTable& table = table_->table();
    const int hidden = table.hiddenHeight();
    const int scroll = table.scrollY;
    const auto movedRow = [this, &table](std::int64_t direction) {
        const std::int32_t before = editor_.offset();
        moveBy(direction * table.rowBytes());
        return editor_.offset() != before;
    };
    if (notches < 0 && scroll == hidden) {
        if (movedRow(1))
            scrollTable(table.scrollX, 0);
    } else if (notches > 0 && scroll == 0) {
        if (movedRow(-1))
            scrollTable(table.scrollX, hidden);
    } else {
        const int pixels = QApplication::wheelScrollLines() * table.zoom;
        scrollTable(table.scrollX, std::clamp(scroll - notches * pixels, 0, hidden));
    }
}

GlyphSheet GlyphWindow::sheet() const
{
    const GlyphTable& table = table_->table();
    GlyphSheet sheet;
    sheet.layout = table.layout;
    sheet.offset = editor_.offset();
    sheet.count = countBox_->value() > 0 ? countBox_->value() : std::int64_t{table.columns()} * table.wholeRows();
    sheet.columns = std::min<std::int64_t>(table.columns(), sheet.count);
    return sheet;
}

void GlyphWindow::exportGlyphs()
{
    const GlyphSheet glyphs = sheet();
    if (const auto tooLarge = sheetTooLarge(glyphs)) {
        showPlainMessage(QString::fromStdString(*tooLarge));
        return;
    }
    if (!exportDialog_.execute())
        return;
    SheetExport written;
    {
        const BusyCursor busy;
        written = exportGlyphSheet(glyphs, editor_.bytes(), QStringLiteral("the image"), localPath(exportDialog_.fileName()), files_);
    }
    if (!written.refusal.isEmpty())
        showPlainMessage(written.refusal);
    else
        reportOutcome(written.outcome);
}

// An import is an edit, one change however many bytes it sets.
void GlyphWindow::importGlyphs()
{
    if (editor_.readOnly()) {
        showPlainMessage(QStringLiteral("Read only mode is on: turn it off to import glyphs."));
        return;
    }
    if (!importDialog_.execute())
        return;
    GlyphImport taken;
    {
        const BusyCursor busy;
        const QString path = QDir::toNativeSeparators(importDialog_.fileName());
        const QString imageName = QStringLiteral("the image");
        const GlyphLayout& layout = table_->table().layout;
        // A font's codes say where its glyphs go. With the glyphs shown, a
        // picture's shape says which: the table's may have changed since the
        // export.
        if (isFontFileName(path))
            taken = planFontFileImport(layout, editor_.offset(), path, editor_.bytes(), imageName, files_);
        else if (countBox_->value() > 0)
            taken = planPictureImport(sheet(), path, editor_.bytes(), imageName);
        else
            taken = planPictureImport(layout, editor_.offset(), path, editor_.bytes(), imageName);
    }
    if (!taken.refusal.isEmpty())
        showPlainMessage(taken.refusal);
    else
        editor_.writeBytes(taken.writes);
}
