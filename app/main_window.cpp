#include "app/main_window.h"

#include "app/name_dialog.h"
#include "app/placed_control.h"
#include "document/image_files.h"
#include "view/grid_layout.h"
#include "view/word_view.h"
#include "widgets/application_title.h"
#include "widgets/classic_font.h"
#include "widgets/editable_combo_box.h"
#include "widgets/grid_widget.h"
#include "widgets/guarded.h"
#include "widgets/hex_spin_box.h"
#include "widgets/message_boxes.h"

#include <QApplication>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QUrl>
#include <QWheelEvent>

#include <optional>

namespace {

constexpr QLatin1StringView ImageFilter("*.auc|*.auc|*.bin|*.bin|*.*|*.*");
constexpr QLatin1StringView ImageExtension("auc");

// The window's client area as it was laid out; the grid keeps its distance to
// the right and bottom edges when the window is resized.
constexpr int ClientWidth = 761;
constexpr int ClientHeight = 557;
constexpr QRect GridPlace{0, 56, 760, 484};
constexpr int GridRightGap = ClientWidth - GridPlace.x() - GridPlace.width();
constexpr int GridBottomGap = ClientHeight - GridPlace.y() - GridPlace.height();
constexpr int StatusBarHeight = 20;

GridShape wordGridShape()
{
    using namespace GridLayout;
    return {ColCount, RowCount, FixedCols, FixedRows, DefaultColWidth, DefaultRowHeight};
}

// A panel with a raised inner and a lowered outer bevel.
QFrame* makePanel(QWidget* parent, const QRect& place)
{
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    panel->setGeometry(place);
    return panel;
}

void report(FileOutcome outcome)
{
    const FileMessage message = messageFor(outcome);
    const QString text = QString::fromUtf8(message.text.data(), static_cast<qsizetype>(message.text.size()));
    switch (message.box) {
    case FileMessage::Box::None:
        break;
    case FileMessage::Box::Plain:
        showPlainMessage(text);
        break;
    case FileMessage::Box::Titled:
        showTitledMessage(text);
        break;
    }
}

// A name as the file layer takes it: the system's bytes on Linux, UTF-8 on
// Windows, where the layer hands it on as UTF-16 rather than through the
// ANSI code page, which may not hold it.
std::string localPath(const QString& fileName)
{
#ifdef Q_OS_WIN
    return fileName.toStdString();
#else
    return QFile::encodeName(fileName).toStdString();
#endif
}

// The file a drag brings, when it brings exactly one file of this computer and
// may leave it where it is. While a dialog is up nothing may be loaded.
std::optional<QString> droppableFile(const QDropEvent& event)
{
    const QMimeData* data = event.mimeData();
    if (QApplication::activeModalWidget() || !event.possibleActions().testFlag(Qt::CopyAction) || !data ||
        !data->hasUrls())
        return std::nullopt;
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return std::nullopt;
    QString path = urls.front().toLocalFile();
    if (QFileInfo(path).isDir())
        return std::nullopt;
    return path;
}

// Windows's key scheme, which the offscreen platform reports as well, has no
// keys for Save As; every desktop scheme on Linux has this one.
QList<QKeySequence> saveAsKeys()
{
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::SaveAs);
    if (keys.isEmpty())
        keys.append(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    return keys;
}

} // namespace

MainWindow::MainWindow(FileAccess& files, QWidget* parent)
    : QWidget(parent), editor_(files), grid_(new GridWidget(wordGridShape(), this)), statusBar_(new QStatusBar(this)),
      viewPanel_(makePanel(this, {4, 4, 501, 49})),
      pixelModeBox_(makeControl<QCheckBox>(viewPanel_, {391, 6, 81, 16}, "b&&w / bin")),
      offsetBox_(makeControl<HexSpinBox>(viewPanel_, {48, 14, 95, 20})),
      readOnlyBox_(makeControl<QCheckBox>(viewPanel_, {391, 26, 97, 16}, "read only mode")),
      favouritesBox_(makeControl<EditableComboBox>(viewPanel_, {199, 14, 185, 21})),
      addButton_(makeControl<QPushButton>(viewPanel_, {148, 14, 44, 21}, "Add")),
      filePanel_(makePanel(this, {536, 4, 197, 49})),
      saveAsButton_(makeControl<QPushButton>(filePanel_, {107, 11, 75, 25}, "Save As")),
      loadButton_(makeControl<QPushButton>(filePanel_, {14, 11, 75, 25}, "Load")), nameDialog_(new NameDialog(this)),
      saveDialog_(FileDialog::Kind::Save, QStringLiteral("Save file ..."), ImageFilter, ImageExtension, this),
      openDialog_(FileDialog::Kind::Open, QStringLiteral("Open file ..."), ImageFilter, ImageExtension, this)
{
    setWindowTitle(applicationTitle());
    setFont(classicFont());
    move(287, 229);
    resize(ClientWidth, ClientHeight);
    makeControl<QLabel>(viewPanel_, {8, 17, 34, 13}, "Offset :")->setObjectName(QStringLiteral("offsetLabel"));

    grid_->setObjectName(QStringLiteral("grid"));
    statusBar_->setObjectName(QStringLiteral("statusBar"));
    viewPanel_->setObjectName(QStringLiteral("viewPanel"));
    filePanel_->setObjectName(QStringLiteral("filePanel"));
    offsetBox_->setObjectName(QStringLiteral("offsetBox"));
    favouritesBox_->setObjectName(QStringLiteral("favouritesBox"));
    addButton_->setObjectName(QStringLiteral("addButton"));
    pixelModeBox_->setObjectName(QStringLiteral("pixelModeBox"));
    readOnlyBox_->setObjectName(QStringLiteral("readOnlyBox"));
    loadButton_->setObjectName(QStringLiteral("loadButton"));
    saveAsButton_->setObjectName(QStringLiteral("saveAsButton"));

    statusBar_->setSizeGripEnabled(true);
    pixelModeBox_->setChecked(true);
    readOnlyBox_->setChecked(editor_.readOnly());
    favouritesBox_->setItemHeight(13);
    favouritesBox_->setEditText(QStringLiteral("Session Favorites"));

    setTabOrder(grid_, pixelModeBox_);
    setTabOrder(pixelModeBox_, offsetBox_);
    setTabOrder(offsetBox_, readOnlyBox_);
    setTabOrder(readOnlyBox_, favouritesBox_);
    setTabOrder(favouritesBox_, addButton_);
    setTabOrder(addButton_, saveAsButton_);
    setTabOrder(saveAsButton_, loadButton_);

    setUpGrid();
    bindEvents();
    bindKeys();
    setAcceptDrops(true);
    takeDropsOverControls();
}

// The controls outlive the window's own members, so nothing they report while
// they are taken down may reach a handler.
MainWindow::~MainWindow()
{
    offsetBox_->onChange = nullptr;
    favouritesBox_->onChange = nullptr;
    grid_->textOf = nullptr;
    grid_->fillOf = nullptr;
    grid_->rowKeyOf = nullptr;
    grid_->onMouseDown = nullptr;
    grid_->onWheelDown = nullptr;
    grid_->onWheelUp = nullptr;
    for (QWidget* control : findChildren<QWidget*>())
        control->removeEventFilter(this);
}

// The grid shows the editor's image at its offset, read afresh at every paint.
void MainWindow::setUpGrid()
{
    using namespace GridLayout;
    for (int col = 0; col < ColCount; ++col)
        grid_->setColWidth(col, columnWidth(col));
    grid_->setFont(classicFont());
    grid_->setEnabled(false);
    grid_->textOf = [this](int col, int row) {
        const CellText text = cellText(editor_.bytes(), editor_.offset(), col, row);
        return QString::fromLatin1(text.view().data(), static_cast<qsizetype>(text.view().size()));
    };
    grid_->fillOf = [this](int col, int row, GridDrawState) -> std::optional<QColor> {
        const auto fill =
            pixelFill(editor_.bytes(), editor_.offset(), col, row, pixelModeBox_->isChecked(), grid_->isEnabled());
        if (!fill)
            return std::nullopt;
        switch (*fill) {
        case PixelFill::White:
            return QColor(Qt::white);
        case PixelFill::Black:
            return QColor(Qt::black);
        case PixelFill::Face:
            break;
        }
        return grid_->palette().color(QPalette::Active, QPalette::Button);
    };
    grid_->rowKeyOf = [this](int row) {
        return rowKey(editor_.bytes(), editor_.offset(), row, pixelModeBox_->isChecked(), grid_->isEnabled());
    };
}

// Rows moved since the last refresh are moved on the screen too, and only the
// ones that came in are painted.
void MainWindow::refreshView()
{
    grid_->refresh(rowsMoved(shownOffset_, editor_.offset()));
    shownOffset_ = editor_.offset();
}

void MainWindow::bindEvents()
{
    grid_->onMouseDown = guard([this](Qt::MouseButton button, Qt::KeyboardModifiers, int, int) { flipPixel(button); });
    offsetBox_->onChange = guard([this] { editor_.moveTo(offsetBox_->position()); });
    editor_.onOffsetChange = [this] { showOffset(); };
    // The grid takes the wheel's steps itself, so its current cell stays where
    // it is; the rest of the window passes them on to wheelEvent.
    grid_->onWheelDown = [this] {
        guarded([this] { editor_.turnWheel(-1); });
        return true;
    };
    grid_->onWheelUp = [this] {
        guarded([this] { editor_.turnWheel(1); });
        return true;
    };
    // The favourites box would step through its entries, and would take the
    // focus, answering the next key with the conversion error.
    favouritesBox_->installEventFilter(this);
    favouritesBox_->setFocusPolicy(Qt::StrongFocus);
    favouritesBox_->onChange = guard([this] { goToFavourite(); });
    connect(addButton_, &QPushButton::clicked, this, guard([this](bool) { addFavourite(); }));
    // Switches pixel cells between squares and digits.
    connect(pixelModeBox_, &QCheckBox::clicked, this, guard([this](bool) { refreshView(); }));
    connect(readOnlyBox_, &QCheckBox::toggled, this, [this](bool on) { editor_.setReadOnly(on); });
    connect(saveAsButton_, &QPushButton::clicked, this, guard([this](bool) { saveAs(); }));
    connect(loadButton_, &QPushButton::clicked, this, guard([this](bool) { load(); }));
}

// Load and Save As have their standard keys wherever the focus is in the
// window; Space on the grid flips its current pixel as a left click does, once
// however long it is held.
void MainWindow::bindKeys()
{
    auto* open = new QShortcut(this);
    open->setKeys(QKeySequence::Open);
    connect(open, &QShortcut::activated, this, guard([this] { load(); }));
    auto* saveAsKey = new QShortcut(this);
    saveAsKey->setKeys(saveAsKeys());
    connect(saveAsKey, &QShortcut::activated, this, guard([this] { saveAs(); }));
    auto* flip = new QShortcut(QKeySequence(Qt::Key_Space), grid_);
    flip->setContext(Qt::WidgetShortcut);
    flip->setAutoRepeat(false);
    connect(flip, &QShortcut::activated, this, guard([this] { flipPixel(Qt::LeftButton); }));
}

// The edit fields take drops of their own and would take a file's name as
// text; a file dragged over them is the window's. The name dialog's field
// keeps its own.
void MainWindow::takeDropsOverControls()
{
    for (QWidget* control : findChildren<QWidget*>()) {
        if (control->acceptDrops() && control->window() == this)
            control->installEventFilter(this);
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == favouritesBox_ && event->type() == QEvent::Wheel) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    }
    // A drag the window does not take goes on to the control, which may take its text.
    const QEvent::Type type = event->type();
    if (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop)
        return takeFileDrag(static_cast<QDropEvent&>(*event));
    return QWidget::eventFilter(watched, event);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    takeFileDrag(*event);
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event)
{
    takeFileDrag(*event);
}

void MainWindow::dropEvent(QDropEvent* event)
{
    takeFileDrag(*event);
}

// A drag that is taken is taken as a copy: a move would have the program the
// file came from delete it. Its drop loads the file.
bool MainWindow::takeFileDrag(QDropEvent& event)
{
    const auto file = droppableFile(event);
    if (!file) {
        event.ignore();
        return false;
    }
    event.setDropAction(Qt::CopyAction);
    event.accept();
    if (event.type() == QEvent::Drop)
        loadFileLater(*file);
    return true;
}

void MainWindow::wheelEvent(QWheelEvent* event)
{
    const int notches = wheelSteps_.add(event->angleDelta().y());
    guarded([this, notches] { editor_.turnWheel(notches); });
    event->accept();
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    grid_->setGeometry(GridPlace.x(), GridPlace.y(), width() - GridPlace.x() - GridRightGap,
                       height() - GridPlace.y() - GridBottomGap);
    statusBar_->setGeometry(0, height() - StatusBarHeight, width(), StatusBarHeight);
}

void MainWindow::load()
{
    if (openDialog_.execute())
        loadFile(openDialog_.fileName());
}

void MainWindow::loadFile(const QString& fileName)
{
    const FileOutcome outcome = editor_.load(localPath(fileName));
    report(outcome);
    if (outcome != FileOutcome::Done)
        return;
    offsetBox_->setMax(editor_.offsetRange().max());
    grid_->setEnabled(true);
    readOnlyBox_->setChecked(editor_.readOnly());
    refreshView();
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
        report(editor_.saveAs(localPath(saveDialog_.fileName())));
}

void MainWindow::flipPixel(Qt::MouseButton button)
{
    if (button == Qt::LeftButton && editor_.flipPixel(grid_->currentCol(), grid_->currentRow()))
        refreshView();
}

// The editor's offset moved: the box follows (a box that moved itself is
// already there), and the grid shows the image from there once it shows one.
void MainWindow::showOffset()
{
    offsetBox_->setPosition(editor_.offset());
    if (editor_.showsImage())
        refreshView();
}

// A favourite for the current offset, under a name asked for.
void MainWindow::addFavourite()
{
    // However the dialog closed, a name in its field is taken.
    if (!editor_.addFavourite(nameDialog_->askName().toStdString()))
        return;
    favouritesBox_->addItem(QString::fromStdString(editor_.favourites().back()));
    favouritesBox_->setCurrentIndex(favouritesBox_->count() - 1);
}

// After an edit of the box's text no favourite is chosen, which the editor
// refuses with the conversion error.
void MainWindow::goToFavourite()
{
    editor_.goToFavourite(favouritesBox_->currentIndex());
}
