#include "app/main_window.h"

#include "app/control_names.h"
#include "app/edit_keys.h"
#include "app/file_drop_filter.h"
#include "app/file_messages.h"
#include "app/find_bar.h"
#include "app/glyph_window.h"
#include "app/key_list_window.h"
#include "app/key_table.h"
#include "app/local_path.h"
#include "app/name_dialog.h"
#include "app/placed_control.h"
#include "app/screen_fit.h"
#include "app/window_font.h"
#include "app/window_layout.h"
#include "view/grid_layout.h"
#include "view/word_view.h"
#include "widgets/application_title.h"
#include "widgets/busy_cursor.h"
#include "widgets/editable_combo_box.h"
#include "widgets/grid_widget.h"
#include "widgets/guarded.h"
#include "widgets/hex_spin_box.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSizeGrip>
#include <QStatusBar>
#include <QWheelEvent>

#include <utility>

namespace {

using MainWindowLayout::Controls;

constexpr QLatin1StringView ImageFilter("*.auc|*.auc|*.bin|*.bin|*.*|*.*");
constexpr QLatin1StringView ImageExtension("auc");
constexpr int FavouriteItemHeight = 13;

// The captions name the buttons and the check boxes.
constexpr ControlName Names[] = {
    {"grid", "Words",
     "The image from the offset, a 32-bit word a row: its address, its four bytes in hexadecimal and its 32 "
     "pixels from byte +3 down. Space flips the current pixel."},
    {"statusBar", "Status"},
    {"viewPanel", "View"},
    {"offsetBox", "Offset", "The first byte shown, in hexadecimal"},
    {"favouritesBox", "Session Favorites", "The offsets added in this session: choosing one shows it"},
    {"addButton", nullptr, "Adds the offset to the favourites under a name"},
    {"pixelModeBox", nullptr, "Pixels as black and white squares rather than binary digits"},
    {"readOnlyBox", nullptr, "While it is on, pixels do not flip"},
    {"filePanel", "File"},
    {"loadButton", nullptr, "Opens an image file in place of this one"},
    {"saveAsButton", nullptr, "Writes the whole image under a new name"},
};

// A panel with a raised inner and a lowered outer bevel.
QFrame* makePanel(QWidget* parent, const char* name)
{
    auto* panel = makeControl<QFrame>(parent, Controls, name);
    panel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    return panel;
}

// The file operations show the busy cursor while they run, and not over the
// dialogs and messages around them.
template <typename Work>
FileOutcome whileBusy(Work work)
{
    const BusyCursor busy;
    return work();
}

} // namespace

MainWindow::MainWindow(FileAccess& files, QWidget* parent)
    : QWidget(parent), files_(files), editor_(files),
      grid_(makeControl<GridWidget>(this, Controls, "grid", gridSource_)),
      statusBar_(makeControl<QStatusBar>(this, Controls, "statusBar")), viewPanel_(makePanel(this, "viewPanel")),
      pixelModeBox_(makeControl<QCheckBox>(viewPanel_, Controls, "pixelModeBox")),
      offsetBox_(makeControl<HexSpinBox>(viewPanel_, Controls, "offsetBox")),
      readOnlyBox_(makeControl<QCheckBox>(viewPanel_, Controls, "readOnlyBox")),
      favouritesBox_(makeControl<EditableComboBox>(viewPanel_, Controls, "favouritesBox")),
      addButton_(makeControl<QPushButton>(viewPanel_, Controls, "addButton")), filePanel_(makePanel(this, "filePanel")),
      saveAsButton_(makeControl<QPushButton>(filePanel_, Controls, "saveAsButton")),
      loadButton_(makeControl<QPushButton>(filePanel_, Controls, "loadButton")), nameDialog_(new NameDialog(this)),
      findBar_(new FindBar(editor_, this)),
      saveDialog_(FileDialog::Kind::Save, QStringLiteral("Save file ..."), ImageFilter, ImageExtension, this),
      openDialog_(FileDialog::Kind::Open, QStringLiteral("Open file ..."), ImageFilter, ImageExtension, this),
      subscription_(editor_, *this)
{
    setWindowTitle(applicationTitle());
    setFont(windowFont());
    move(MainWindowLayout::Place);
    resize(MainWindowLayout::Client);
    makeControl<QLabel>(viewPanel_, Controls, "offsetLabel")->setBuddy(offsetBox_);

    statusBar_->setSizeGripEnabled(true);
    statusBar_->findChild<QSizeGrip*>()->setAccessibleName(QStringLiteral("Size grip"));
    favouritesBox_->setItemHeight(FavouriteItemHeight);
    favouritesBox_->setEditText(QString::fromUtf8(controlPlace(Controls, "favouritesBox").caption));

    setTabOrder(grid_, pixelModeBox_);
    setTabOrder(pixelModeBox_, offsetBox_);
    setTabOrder(offsetBox_, readOnlyBox_);
    setTabOrder(readOnlyBox_, favouritesBox_);
    setTabOrder(favouritesBox_, addButton_);
    setTabOrder(addButton_, saveAsButton_);
    setTabOrder(saveAsButton_, loadButton_);

    // The window's own, fitted to the captions once.
    grid_->setFont(font());
    // What the document holds at the start; it has no favourites yet.
    showOffset();
    readOnlyChanged();
    pixelModeChanged();
    grid_->setEnabled(editor_.hasImage());
    nameControls(*this, Names);
    bindEvents();
    bindKeys();
    fitOnScreenWhenShown(*this);
}

// The controls outlive the window's own members, so nothing they report while
// they are taken down may reach the editor.
MainWindow::~MainWindow()
{
    for (QObject* control : findChildren<QObject*>())
        disconnect(control, nullptr, this, nullptr);
    favouritesBox_->removeEventFilter(this);
    // Its overview may still be counting the editor's bytes on a thread of its
    // own, which only its going stops.
    delete glyphWindow_;
}

void MainWindow::bindEvents()
{
    connect(grid_, &GridWidget::pressed, this,
            guard([this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint) { flipPixel(button); }));
    // The grid takes the wheel's notches itself, so its current cell stays
    // where it is; over the rest of the window they reach wheelEvent.
    connect(grid_, &GridWidget::wheelTurned, this, guard([this](int notches) { turnWheel(notches); }));
    connect(offsetBox_, &HexSpinBox::positionRequested, this,
            guard([this](double position) { editor_.moveTo(position); }));
    // The favourites box would step through its entries, and would take the
    // focus, answering the next key with the conversion error.
    favouritesBox_->installEventFilter(this);
    favouritesBox_->setFocusPolicy(Qt::StrongFocus);
    // After an edit of the box's text no favourite is chosen, which the editor
    // refuses with the conversion error.
    connect(favouritesBox_, &EditableComboBox::userChanged, this,
            guard([this] { editor_.goToFavourite(favouritesBox_->currentIndex()); }));
    connect(addButton_, &QPushButton::clicked, this, guard([this](bool) { addFavourite(); }));
    connect(pixelModeBox_, &QCheckBox::toggled, this, guard([this](bool on) { editor_.setBlackAndWhite(on); }));
    connect(readOnlyBox_, &QCheckBox::toggled, this, guard([this](bool on) { editor_.setReadOnly(on); }));
    connect(saveAsButton_, &QPushButton::clicked, this, guard([this](bool) { saveAs(); }));
    connect(loadButton_, &QPushButton::clicked, this, guard([this](bool) { load(); }));
    connect(new FileDropFilter(*this), &FileDropFilter::fileDropped, this, &MainWindow::loadFileLater);
}

// Space on the grid flips its current pixel as a left click does, once
// however long it is held; Ctrl+G shows the glyph window. Undo, redo and the
// marks have their keys wherever the focus is in the window, and so have the
// keys both windows share.
void MainWindow::bindKeys()
{
    auto* flip = keyShortcut(KeyCommand::FlipPixel, *grid_);
    flip->setContext(Qt::WidgetShortcut);
    flip->setAutoRepeat(false);
    connect(flip, &QShortcut::activated, this, guard([this] { flipPixel(Qt::LeftButton); }));
    bindEditKeys(*this, editor_,
                 [this](const ChangedBytes& changed) { editor_.showByte(changed.first, GridLayout::ViewBytes); });
    connect(keyShortcut(KeyCommand::ShowGlyphs, *this), &QShortcut::activated, this,
            guard([this] { showGlyphWindow(); }));
    bindSharedKeys(*this);
}

// Load, Save As, Find and the list of keys work in `window` as in this one,
// through this window's dialogs and its one find bar and list.
void MainWindow::bindSharedKeys(QWidget& window)
{
    const auto bind = [this, &window](KeyCommand command, auto handler) {
        connect(keyShortcut(command, window), &QShortcut::activated, this, guard(std::move(handler)));
    };
    bind(KeyCommand::Load, [this] { load(); });
    bind(KeyCommand::SaveAs, [this] { saveAs(); });
    bind(KeyCommand::Find, [this] { findBar_->openForTyping(); });
    bind(KeyCommand::FindNext, [this] { findBar_->findNext(); });
    bind(KeyCommand::FindPrevious, [this] { findBar_->findPrevious(); });
    bind(KeyCommand::ListKeys, [this] { showKeyList(); });
}

void MainWindow::imageReplaced()
{
    showOffset();
    grid_->setEnabled(true);
    shownOffset_ = editor_.offset();
    grid_->showAnew();
}

void MainWindow::bytesChanged(std::size_t, std::size_t)
{
    refreshView();
}

void MainWindow::offsetMoved()
{
    showOffset();
    refreshView();
}

void MainWindow::readOnlyChanged()
{
    readOnlyBox_->setChecked(editor_.readOnly());
}

void MainWindow::pixelModeChanged()
{
    pixelModeBox_->setChecked(editor_.blackAndWhite());
    refreshView();
}

void MainWindow::marksChanged()
{
    refreshView();
}

void MainWindow::foundChanged()
{
    refreshView();
}

void MainWindow::favouriteAdded()
{
    const auto& favourites = editor_.favourites();
    for (auto entry = favourites.begin() + favouritesBox_->count(); entry != favourites.end(); ++entry)
        favouritesBox_->addItem(QString::fromStdString(*entry));
    favouritesBox_->setCurrentIndex(favouritesBox_->count() - 1);
}

void MainWindow::showOffset()
{
    const OffsetRange& range = editor_.offsetRange();
    offsetBox_->showPosition(range.position(), range.min(), range.max());
}

// Rows moved since the last refresh are moved on the screen too, and only the
// ones that came in are painted. Before the first load the grid shows nothing
// to refresh.
void MainWindow::refreshView()
{
    if (!editor_.hasImage())
        return;
    grid_->refresh(rowsMoved(shownOffset_, editor_.offset()));
    shownOffset_ = editor_.offset();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == favouritesBox_ && event->type() == QEvent::Wheel) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::wheelEvent(QWheelEvent* event)
{
    const int notches = wheelSteps_.add(event->angleDelta().y());
    guarded([this, notches] { turnWheel(notches); });
    event->accept();
}

// The notches of one turn are one move: each step is clamped where the one
// before it was, so they end where their sum does.
void MainWindow::turnWheel(int notches)
{
    if (notches != 0)
        editor_.moveTo(editor_.offsetRange().position() - double{GridLayout::WheelStepBytes} * notches);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const MainWindowLayout::FlowedPlaces flowed = MainWindowLayout::flowedPlaces(size());
    filePanel_->setGeometry(flowed.filePanel);
    grid_->setGeometry(flowed.grid);
    const QRect statusBar = controlPlace(Controls, "statusBar").place;
    statusBar_->setGeometry(0, height() - statusBar.height(), width(), statusBar.height());
}

void MainWindow::load()
{
    if (openDialog_.execute())
        loadFile(openDialog_.fileName());
}

void MainWindow::loadFile(const QString& fileName)
{
    reportOutcome(whileBusy([&] { return editor_.load(localPath(fileName)); }));
}

// The program a file was dropped from waits for the drop to end, which a
// message would hold up.
void MainWindow::loadFileLater(const QString& fileName)
{
    QMetaObject::invokeMethod(
        this, [this, fileName] { guarded([&] { loadFile(fileName); }); }, Qt::QueuedConnection);
}

void MainWindow::saveAs()
{
    if (saveDialog_.execute())
        reportOutcome(whileBusy([&] { return editor_.saveAs(localPath(saveDialog_.fileName())); }));
}

// The view names the byte and bit of the grid's current cell.
void MainWindow::flipPixel(Qt::MouseButton button)
{
    if (button != Qt::LeftButton)
        return;
    if (const auto bit = gridSource_.bitAt(grid_->currentCol(), grid_->currentRow()))
        editor_.flipBit(bit->index, bit->bit);
}

// The glyph window is made the first time it is asked for, so that a session
// without it pays nothing for it; it brings itself up to date with the editor.
void MainWindow::showGlyphWindow()
{
    if (!glyphWindow_) {
        glyphWindow_ = new GlyphWindow(editor_, files_, this);
        bindSharedKeys(*glyphWindow_);
    }
    glyphWindow_->bringForward();
}

// The list of keys, like the glyph window, is made the first time it is
// asked for.
void MainWindow::showKeyList()
{
    if (!keyList_)
        keyList_ = new KeyListWindow(this);
    keyList_->showOverActiveWindow();
}

// A favourite for the current offset, under a name asked for. However the
// dialog closed, a name in its field is taken.
void MainWindow::addFavourite()
{
    editor_.addFavourite(nameDialog_->askName().toStdString());
}
