#include "app/glyph_window.h"

#include "app/control_names.h"
#include "app/edit_keys.h"
#include "app/file_messages.h"
#include "app/font_file_import.h"
#include "app/font_finder_window.h"
#include "app/key_table.h"
#include "app/local_path.h"
#include "app/screen_fit.h"
#include "app/window_font.h"
#include "glyphs/glyph_codes.h"
#include "widgets/busy_cursor.h"
#include "widgets/glyph_preview_widget.h"
#include "widgets/glyph_table_widget.h"
#include "widgets/guarded.h"
#include "widgets/message_boxes.h"
#include "widgets/overview_strip.h"
#include "widgets/scroll_bar.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>

#include <algorithm>
#include <array>
#include <climits>

namespace {

constexpr QLatin1StringView ImportFilter(
    "Glyph files|*.png *.bdf *.pcf *.pcf.gz *.psf *.psfu *.psf.gz *.psfu.gz|PNG picture|*.png|BDF font|*.bdf|"
    "PCF font|*.pcf *.pcf.gz|PSF console font|*.psf *.psfu *.psf.gz *.psfu.gz|All files|*.*");
constexpr QLatin1StringView ExportFilter("PNG picture|*.png|BDF font|*.bdf|PSF2 console font|*.psf|C header|*.h|"
                                         "Glyph files|*.png *.bdf *.psf *.h");
constexpr QLatin1StringView PictureExtension("png");
// A preview line taller than this scrolls.
constexpr int PreviewHeight = 120;
// Wide enough for any code, and no wider.
constexpr int CodeFieldCharacters = 8;
constexpr int DefaultZoom = 4;
constexpr int MaxZoom = 32;

// The messages name themselves by what they say, the buttons by their captions.
constexpr ControlName Names[] = {
    {"layoutBox", "Layout", "A preset, or a layout's text such as width=8,height=8,unit=8"},
    {"zoomBox", "Zoom", "Screen pixels a bit"},
    {"glyphTable", "Glyphs",
     "The glyphs from the offset, each table row's address beside it. The arrow keys move the current pixel, "
     "Space flips it."},
    {"glyphSideScrollBar", "Glyph pixels across"},
    {"glyphRowScrollBar", "Glyph pixels down"},
    {"glyphScrollBar", "Table rows", "Moves the glyphs by table rows"},
    {"overview", "Overview", "The whole image, the part shown framed; its value is the offset"},
    {"countBox", "Glyph count", "How many glyphs an export or an import takes; shown: those shown"},
    {"fontStartButton", nullptr, "The font starts at the table's offset"},
    {"firstCodeBox", "First code", "The code of the font's first glyph, in hexadecimal"},
    {"goToBox", "Go to a character", "A character, or its code as 0x41 or U+0141"},
    {"previewBox", "Preview text", "Text to draw with the font's glyphs"},
    {"previewArea", "Preview"},
    {"preview", "Preview", "The preview text drawn with the font's glyphs"},
    {"findFontsButton", nullptr, "Searches the image for fonts and lists where they may lie"},
    {"gfxBox", nullptr, "C headers in Adafruit GFX's form too"},
    {"exportButton", nullptr, "Writes the glyphs to a PNG picture, or the font to a BDF, PSF2 or C header file"},
    {"importButton", nullptr, "Reads glyphs from a PNG picture, or a BDF, PCF or PSF font, into the image"},
};

template <typename Control>
Control* named(Control* control, const char* name)
{
    control->setObjectName(QLatin1StringView(name));
    return control;
}

// A caption before its control, which names it for a screen reader too.
QLabel* captionOf(QWidget* control, const QString& caption)
{
    auto* label = new QLabel(caption);
    label->setBuddy(control);
    return label;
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
      gfxBox_(named(new QCheckBox(QStringLiteral("Adafruit GFX")), "gfxBox")),
      fontStartButton_(named(new QPushButton(QStringLiteral("Font start")), "fontStartButton")),
      firstCodeBox_(named(new QLineEdit, "firstCodeBox")), goToBox_(named(new QLineEdit, "goToBox")),
      codeNote_(messageLine("codeNote")), previewBox_(named(new QLineEdit, "previewBox")),
      previewArea_(named(new QScrollArea, "previewArea")), preview_(named(new GlyphPreviewWidget(editor), "preview")),
      findFontsButton_(named(new QPushButton, "findFontsButton")),
      exportDialog_(FileDialog::Kind::Save, QStringLiteral("Export glyphs ..."), ExportFilter, PictureExtension, this),
      importDialog_(FileDialog::Kind::Open, QStringLiteral("Import ..."), ImportFilter, PictureExtension, this),
      fontFinder_(new FontFinderWindow(
          editor, [this](const FontCandidate& candidate) { showFont(candidate); }, this)),
      subscription_(editor, *this)
{
    setObjectName(QStringLiteral("glyphWindow"));
    setWindowTitle(QStringLiteral("Glyphs"));
    setFont(windowFont());
    resize(640, 700);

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
    exportButton_->setText(QStringLiteral("Export..."));
    exportButton_->setToolTip(QStringLiteral("A PNG of the glyphs shown or counted, or the layout's font as a BDF, "
                                             "PSF2 or C header file, by the file's extension"));
    firstCodeBox_->setToolTip(QStringLiteral("The code of the font's first glyph, in hexadecimal"));
    goToBox_->setToolTip(
        QStringLiteral("A character, or its code as 0x41 or U+0141 (%1)").arg(shownKeys(KeyCommand::GoToCharacter)));
    for (QLineEdit* field : {firstCodeBox_, goToBox_})
        field->setMaximumWidth(field->fontMetrics().horizontalAdvance(QLatin1Char('0')) * CodeFieldCharacters +
                               2 * field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 8);
    previewBox_->setText(QStringLiteral("Hello 123"));
    previewBox_->setMaxLength(256);
    preview_->setText(previewBox_->text());
    preview_->setZoom(DefaultZoom);
    previewArea_->setWidget(preview_);
    previewArea_->setWidgetResizable(false);
    // It only shows the text; the field beside it takes the keys.
    previewArea_->setFocusPolicy(Qt::NoFocus);
    previewArea_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    importButton_->setText(QStringLiteral("Import..."));
    importButton_->setToolTip(QStringLiteral("A PNG of glyphs, or a font file (BDF, PCF, PSF) written at its codes, "
                                             "by the file's extension"));
    findFontsButton_->setText(QStringLiteral("Find fonts"));

    auto* top = new QHBoxLayout;
    top->addWidget(captionOf(layoutBox_, QStringLiteral("Layout:")));
    top->addWidget(layoutBox_, 1);
    top->addWidget(captionOf(zoomBox_, QStringLiteral("Zoom:")));
    top->addWidget(zoomBox_);
    // It proposes layouts, beside the field that holds one.
    top->addWidget(findFontsButton_);
    auto* codes = new QHBoxLayout;
    codes->addWidget(fontStartButton_);
    codes->addWidget(captionOf(firstCodeBox_, QStringLiteral("First code:")));
    codes->addWidget(firstCodeBox_);
    codes->addWidget(captionOf(goToBox_, QStringLiteral("Go to:")));
    codes->addWidget(goToBox_);
    codes->addWidget(captionOf(previewBox_, QStringLiteral("Preview:")));
    codes->addWidget(previewBox_, 1);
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
    bottom->addWidget(captionOf(countBox_, QStringLiteral("Glyphs:")));
    bottom->addWidget(countBox_);
    bottom->addStretch(1);
    bottom->addWidget(gfxBox_);
    bottom->addWidget(exportButton_);
    bottom->addWidget(importButton_);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(top);
    whole->addWidget(layoutError_);
    whole->addLayout(codes);
    whole->addWidget(codeNote_);
    whole->addLayout(body, 1);
    whole->addWidget(previewArea_);
    whole->addWidget(readOnlyNote_);
    whole->addLayout(bottom);

    nameControls(*this, Names);
    // Through every control that takes the focus, the table's scroll bars and
    // the overview being the mouse's.
    const std::array<QWidget*, 12> tabOrder{layoutBox_,    zoomBox_, findFontsButton_, fontStartButton_,
                                            firstCodeBox_, goToBox_, previewBox_,      table_,
                                            countBox_,     gfxBox_,  exportButton_,    importButton_};
    for (std::size_t next = 1; next < tabOrder.size(); ++next)
        setTabOrder(tabOrder[next - 1], tabOrder[next]);
    takeLayoutText(layoutBox_->currentText());
    exportButton_->setEnabled(editor_.hasImage());
    importButton_->setEnabled(editor_.hasImage());
    findFontsButton_->setEnabled(editor_.hasImage());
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
    connect(zoomBox_, &QSpinBox::valueChanged, this, guard([this](int zoom) {
                table_->setZoom(zoom);
                preview_->setZoom(zoom);
                fitPreview();
            }));
    connect(fontStartButton_, &QPushButton::clicked, this,
            guard([this](bool) { editLayout([this](GlyphLayout& layout) { layout.start = editor_.offset(); }); }));
    connect(firstCodeBox_, &QLineEdit::editingFinished, this, guard([this] { takeFirstCode(); }));
    connect(goToBox_, &QLineEdit::returnPressed, this, guard([this] { goToCharacter(); }));
    connect(previewBox_, &QLineEdit::textChanged, this,
            guard([this](const QString& text) { preview_->setText(text); }));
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
    connect(findFontsButton_, &QPushButton::clicked, this, guard([this](bool) { fontFinder_->search(); }));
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
    connect(keyShortcut(KeyCommand::FindFonts, *this), &QShortcut::activated, this, guard([this] {
                if (editor_.hasImage())
                    fontFinder_->search();
            }));
    const auto page = [this](KeyCommand command, std::int64_t direction) {
        connect(keyShortcut(command, *this), &QShortcut::activated, this, guard([this, direction] {
                    moveBy(direction * table_->table().wholeRows() * table_->table().rowBytes());
                }));
    };
    page(KeyCommand::PageUp, -1);
    page(KeyCommand::PageDown, 1);
    connect(keyShortcut(KeyCommand::GoToCharacter, *this), &QShortcut::activated, this, guard([this] {
                goToBox_->setFocus(Qt::ShortcutFocusReason);
                goToBox_->selectAll();
            }));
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
        setGeometry(
            besideOwner(size(), frameMargins(owner), owner.frameGeometry(), owner.screen()->availableGeometry()));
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
    findFontsButton_->setEnabled(true);
    showOffset();
    overview_->showImage();
    fitToTable();
    table_->frameGlyph(std::nullopt);
    table_->showAnew();
    preview_->showBytes();
}

void GlyphWindow::bytesChanged(std::size_t first, std::size_t end)
{
    overview_->showBytes(first, end);
    table_->repaintBytes(first, end);
    preview_->showBytes();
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
    if (!parsed.layout)
        return;
    table_->setGlyphLayout(*parsed.layout);
    preview_->setGlyphLayout(*parsed.layout);
    fitPreview();
    firstCodeBox_->setText(QString::number(static_cast<unsigned>(parsed.layout->first), 16).toUpper());
}

// As high as the line and its scroll bar, up to a height the table can spare.
void GlyphWindow::fitPreview()
{
    const int frame = 2 * previewArea_->frameWidth();
    const int bar = previewArea_->horizontalScrollBar()->sizeHint().height();
    const int height = std::min(PreviewHeight, preview_->sizeHint().height() + frame + bar);
    if (height == previewArea_->height() && previewArea_->minimumHeight() == height)
        return;
    previewArea_->setFixedHeight(height);
    // The table takes the rest at once, not at the next pass of the event
    // loop, so that its rows are right for whatever comes next.
    if (layout())
        layout()->activate();
}

void GlyphWindow::editLayout(const std::function<void(GlyphLayout&)>& change)
{
    ParsedLayout parsed = parseGlyphLayout(layoutBox_->currentText().toStdString());
    if (parsed.layout) {
        change(*parsed.layout);
        parsed = parseGlyphLayout(glyphLayoutText(*parsed.layout));
    }
    if (!parsed.layout) {
        layoutError_->setText(QString::fromStdString(parsed.error) + QLatin1Char('.'));
        return;
    }
    const QString text = QString::fromStdString(glyphLayoutText(*parsed.layout));
    layoutBox_->setEditText(text);
    takeLayoutText(text);
}

// The field takes a code as every code is written, with or without its 0x
// or U+; what the layout keeps shows again in it.
void GlyphWindow::takeFirstCode()
{
    QString typed = firstCodeBox_->text().trimmed();
    if (typed.startsWith(QLatin1String("U+"), Qt::CaseInsensitive))
        typed.remove(0, 2);
    // One glyph, so that the code alone is judged here and the font's range
    // by the whole layout.
    const ParsedLayout code = parseGlyphLayout(QStringLiteral("first=%1,glyphs=1").arg(typed).toStdString());
    if (!code.layout) {
        layoutError_->setText(QString::fromStdString(code.error) + QLatin1Char('.'));
        return;
    }
    editLayout([&code](GlyphLayout& layout) { layout.first = code.layout->first; });
}

void GlyphWindow::goToCharacter()
{
    const QString typed = goToBox_->text();
    const auto code = codeNamed(typed.toStdString());
    if (!code) {
        codeNote_->setText(
            QStringLiteral("'%1' is no character or code: type one character, or its code as 0x41 or U+0141.")
                .arg(typed));
        return;
    }
    const GlyphLayout& layout = table_->table().layout;
    const FontGlyphs font = viewedFont(layout);
    const QString name = QString::fromStdString(codeText(*code));
    const auto glyph = glyphOfCode(font, *code);
    if (!glyph) {
        codeNote_->setText(QStringLiteral("%1 is outside the font: its codes are %2 to %3.")
                               .arg(name, QString::fromStdString(codeText(font.code(0))),
                                    QString::fromStdString(codeText(font.code(font.count - 1)))));
        return;
    }
    const std::int64_t offset = font.offset(*glyph);
    if (!glyphInImage(font, *glyph, editor_.bytes().size())) {
        codeNote_->setText(QStringLiteral("The glyph of %1, at %2, lies past the image's end.")
                               .arg(name, QString::number(offset, 16).toUpper()));
        return;
    }
    codeNote_->clear();
    table_->frameGlyph(offset);
    // Near the image's end the offset goes back by whole glyphs, so that the
    // table still shows the glyph where it starts.
    const auto last = static_cast<std::int64_t>(editor_.offsetRange().max());
    const std::int64_t back = offset > last ? (offset - last + layout.next - 1) / layout.next : 0;
    editor_.moveTo(static_cast<double>(std::max<std::int64_t>(offset - back * layout.next, 0)));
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
    if (!exportDialog_.execute())
        return;
    const QString path = exportDialog_.fileName();
    const auto type = glyphFileTypeOf(path.toStdString());
    if (!type) {
        showPlainMessage(QString::fromStdString(unknownTypeRefusal(QDir::toNativeSeparators(path).toStdString())));
        return;
    }
    if (*type != GlyphFileType::Png) {
        exportFontFile(*type, path);
        return;
    }
    const GlyphSheet glyphs = sheet();
    if (const auto tooLarge = sheetTooLarge(glyphs)) {
        showPlainMessage(QString::fromStdString(*tooLarge));
        return;
    }
    SheetExport written;
    {
        const BusyCursor busy;
        written = exportGlyphSheet(glyphs, editor_.bytes(), QStringLiteral("the image"), localPath(path), files_);
    }
    if (!written.refusal.isEmpty())
        showPlainMessage(written.refusal);
    else
        reportOutcome(written.outcome);
}

// The layout's font, whatever the table shows or the count says.
void GlyphWindow::exportFontFile(GlyphFileType type, const QString& path)
{
    FontExport written;
    {
        const BusyCursor busy;
        written = exportFont(viewedFont(table_->table().layout), editor_.bytes(), "the image", type,
                             {gfxBox_->isChecked()}, localPath(path), files_);
    }
    if (written.refusal)
        showPlainMessage(QString::fromStdString(*written.refusal));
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
        // A font's codes say where its glyphs go, by the code map the table
        // labels them with. With the glyphs shown, a picture's shape says
        // which: the table's may have changed since the export.
        if (isFontFileName(path))
            taken = planFontFileImport(layout, viewedFont(layout).start, path, editor_.bytes(), imageName, files_);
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

void GlyphWindow::showFont(const FontCandidate& candidate)
{
    const QString text = QString::fromStdString(glyphLayoutText(candidate.layout));
    layoutBox_->setEditText(text);
    takeLayoutText(text);
    editor_.moveTo(static_cast<double>(candidate.offset));
    bringForward();
}
