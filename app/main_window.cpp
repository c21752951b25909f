#include "app/main_window.h"

#include "app/name_dialog.h"
#include "app/placed_control.h"
#include "document/image_files.h"
#include "navigation/favourite_entry.h"
#include "navigation/wheel_step.h"
#include "view/grid_layout.h"
#include "view/grid_view.h"
#include "view/pixel_editor.h"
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
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QUrl>
#include <QWheelEvent>

#include <cstdlib>
#include <optional>

TForm1* Form1 = nullptr;

namespace {

const QString ImageFilter = QStringLiteral("*.auc|*.auc|*.bin|*.bin|*.*|*.*");
const QString ImageExtension = QStringLiteral("auc");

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
    case FileMessage::Box::MessageBox:
        MessageBox(text);
        break;
    case FileMessage::Box::ShowMessage:
        ShowMessage(text);
        break;
    }
}

std::string localPath(const QString& fileName)
{
    return QFile::encodeName(fileName).toStdString();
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

TForm1::TForm1(FileAccess& files, QWidget* parent)
    : QWidget(parent), StringGrid1(new StringGridWidget(wordGridShape(), this)), StatusBar1(new QStatusBar(this)),
      Panel1(makePanel(this, {4, 4, 501, 49})),
      CheckBox1(makeControl<QCheckBox>(Panel1, {391, 6, 81, 16}, "b&&w / bin")),
      ComboSpinEdit1(makeControl<ComboSpinEdit>(Panel1, {48, 14, 95, 20})),
      Label1(makeControl<QLabel>(Panel1, {8, 17, 34, 13}, "Offset :")),
      CheckBox2(makeControl<QCheckBox>(Panel1, {391, 26, 97, 16}, "read only mode")),
      ComboBox1(makeControl<ComboBox>(Panel1, {199, 14, 185, 21})),
      Button3(makeControl<QPushButton>(Panel1, {148, 14, 44, 21}, "Add")),
      SaveDialog1(FileDialog::Kind::Save, QStringLiteral("Save file ..."), ImageFilter, ImageExtension, this),
      OpenDialog1(FileDialog::Kind::Open, QStringLiteral("Open file ..."), ImageFilter, ImageExtension, this),
      Panel2(makePanel(this, {536, 4, 197, 49})),
      Button1(makeControl<QPushButton>(Panel2, {107, 11, 75, 25}, "Save As")),
      Button2(makeControl<QPushButton>(Panel2, {14, 11, 75, 25}, "Load")), files_(files), cells_(*StringGrid1)
{
    setWindowTitle(applicationTitle());
    setFont(classicFont());
    move(287, 229);
    resize(ClientWidth, ClientHeight);

    StringGrid1->setFont(classicFont());
    StringGrid1->setEnabled(false);
    StatusBar1->setSizeGripEnabled(true);
    CheckBox1->setChecked(true);
    CheckBox2->setChecked(true);
    ComboBox1->SetItemHeight(13);
    ComboBox1->setEditText(QStringLiteral("Session Favorites"));

    setTabOrder(StringGrid1, CheckBox1);
    setTabOrder(CheckBox1, ComboSpinEdit1);
    setTabOrder(ComboSpinEdit1, CheckBox2);
    setTabOrder(CheckBox2, ComboBox1);
    setTabOrder(ComboBox1, Button3);
    setTabOrder(Button3, Button1);
    setTabOrder(Button1, Button2);

    bindEvents();
    bindKeys();
    setAcceptDrops(true);
    takeDropsOverControls();
    FormCreate();
}

// The controls outlive the form's own members, so nothing they report while
// they are taken down may reach a handler.
TForm1::~TForm1()
{
    ComboSpinEdit1->OnChange = nullptr;
    ComboBox1->OnChange = nullptr;
    StringGrid1->OnDrawCell = nullptr;
    StringGrid1->OnMouseDown = nullptr;
    StringGrid1->OnMouseWheelDown = nullptr;
    StringGrid1->OnMouseWheelUp = nullptr;
    for (QWidget* control : findChildren<QWidget*>())
        control->removeEventFilter(this);
}

void TForm1::bindEvents()
{
    StringGrid1->OnDrawCell =
        guard([this](int col, int row, const QRect& rect, GridDrawState) { StringGrid1DrawCell(col, row, rect); });
    StringGrid1->OnMouseDown =
        guard([this](Qt::MouseButton button, Qt::KeyboardModifiers, int, int) { StringGrid1MouseDown(button); });
    ComboSpinEdit1->OnChange = guard([this] { ComboSpinEdit1Change(); });
    // The grid takes the wheel's steps itself, so its current cell stays where
    // it is; the rest of the window passes them on to wheelEvent.
    StringGrid1->OnMouseWheelDown = [this] {
        takeWheelSteps(-1);
        return true;
    };
    StringGrid1->OnMouseWheelUp = [this] {
        takeWheelSteps(1);
        return true;
    };
    // The favourites box would step through its entries.
    ComboBox1->installEventFilter(this);
    ComboBox1->OnChange = guard([this] { ComboBox1Change(); });
    connect(Button3, &QPushButton::clicked, this, guard([this](bool) { Button3Click(); }));
    connect(CheckBox1, &QCheckBox::clicked, this, guard([this](bool) { CheckBox1Click(); }));
    connect(Button1, &QPushButton::clicked, this, guard([this](bool) { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, guard([this](bool) { Button2Click(); }));
}

// Load and Save As have their standard keys wherever the focus is in the
// window; Space on the grid flips its current pixel as a left click does, once
// however long it is held.
void TForm1::bindKeys()
{
    auto* open = new QShortcut(this);
    open->setKeys(QKeySequence::Open);
    connect(open, &QShortcut::activated, this, guard([this] { Button2Click(); }));
    auto* saveAs = new QShortcut(this);
    saveAs->setKeys(saveAsKeys());
    connect(saveAs, &QShortcut::activated, this, guard([this] { Button1Click(); }));
    auto* flip = new QShortcut(QKeySequence(Qt::Key_Space), StringGrid1);
    flip->setContext(Qt::WidgetShortcut);
    flip->setAutoRepeat(false);
    connect(flip, &QShortcut::activated, this, guard([this] { StringGrid1MouseDown(Qt::LeftButton); }));
}

// The edit fields take drops of their own and would take a file's name as
// text; a file dragged over them is the window's.
void TForm1::takeDropsOverControls()
{
    for (QWidget* control : findChildren<QWidget*>()) {
        if (control->acceptDrops())
            control->installEventFilter(this);
    }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ComboBox1 && event->type() == QEvent::Wheel) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    }
    // A drag the window does not take goes on to the control, which may take its text.
    const QEvent::Type type = event->type();
    if (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop)
        return takeFileDrag(static_cast<QDropEvent&>(*event));
    return QWidget::eventFilter(watched, event);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    takeFileDrag(*event);
}

void TForm1::dragMoveEvent(QDragMoveEvent* event)
{
    takeFileDrag(*event);
}

void TForm1::dropEvent(QDropEvent* event)
{
    takeFileDrag(*event);
}

// A drag that is taken is taken as a copy: a move would have the program the
// file came from delete it. Its drop loads the file.
bool TForm1::takeFileDrag(QDropEvent& event)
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

void TForm1::wheelEvent(QWheelEvent* event)
{
    takeWheelSteps(wheelSteps_.Add(event->angleDelta().y()));
    event->accept();
}

// Whole wheel steps: negative toward the user, positive away from them.
void TForm1::takeWheelSteps(int steps)
{
    for (int step = 0; step < std::abs(steps); ++step)
        guarded([this, steps] { steps < 0 ? FormMouseWheelDown() : FormMouseWheelUp(); });
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    StringGrid1->setGeometry(GridPlace.x(), GridPlace.y(), width() - GridPlace.x() - GridRightGap,
                             height() - GridPlace.y() - GridBottomGap);
    StatusBar1->setGeometry(0, height() - StatusBarHeight, width(), StatusBarHeight);
}

void TForm1::FormCreate()
{
    setUpGridHeader(cells_);
}

void TForm1::RefreshView()
{
    ::RefreshView(cells_, Image.bytes(), ComboSpinEdit1->Range().Offset());
}

// Load
void TForm1::Button2Click()
{
    if (OpenDialog1.Execute())
        loadFile(OpenDialog1.FileName());
}

void TForm1::loadFile(const QString& fileName)
{
    const FileOutcome outcome = loadImage(Image, localPath(fileName), files_, [this](std::int32_t largestOffset) {
        ComboSpinEdit1->SetMax(largestOffset);
    });
    report(outcome);
    if (outcome != FileOutcome::Done)
        return;
    StringGrid1->setEnabled(true);
    CheckBox2->setChecked(true);
    RefreshView();
}

// The program a file was dropped from waits for the drop to end, which a
// message would hold up.
void TForm1::loadFileLater(const QString& fileName)
{
    QMetaObject::invokeMethod(
        this, [this, fileName] { guarded([&] { loadFile(fileName); }); }, Qt::QueuedConnection);
}

// Save As
void TForm1::Button1Click()
{
    if (SaveDialog1.Execute())
        report(saveImage(Image, localPath(SaveDialog1.FileName()), files_));
}

void TForm1::StringGrid1DrawCell(int ACol, int ARow, const QRect& Rect)
{
    const auto fill = pixelFill(ACol, ARow, StringGrid1->Cells(ACol, ARow).toStdString(), CheckBox1->isChecked(),
                                StringGrid1->isEnabled());
    if (!fill)
        return;
    GridCanvas& canvas = StringGrid1->Canvas();
    canvas.Brush.Color = QColor(fill->red, fill->green, fill->blue);
    canvas.FillRect(Rect);
}

void TForm1::StringGrid1MouseDown(Qt::MouseButton Button)
{
    if (Button != Qt::LeftButton || CheckBox2->isChecked())
        return;
    flipCurrentPixel(cells_, Image.bytes(), ComboSpinEdit1->Range().Offset());
}

// Switches pixel cells between squares and digits; the texts stay as they are.
void TForm1::CheckBox1Click()
{
    StringGrid1->Refresh();
}

void TForm1::ComboSpinEdit1Change()
{
    if (StringGrid1->isEnabled())
        RefreshView();
}

// The wheel turned toward the user.
void TForm1::FormMouseWheelDown()
{
    ComboSpinEdit1->SetPosition(ComboSpinEdit1->Position() + WheelStepBytes);
}

// The wheel turned away from the user.
void TForm1::FormMouseWheelUp()
{
    ComboSpinEdit1->SetPosition(ComboSpinEdit1->Position() - WheelStepBytes);
}

// Add: a favourite for the current offset, under a name asked for.
void TForm1::Button3Click()
{
    Form2->ShowModal();
    // However the dialog closed, a name in its field is taken.
    const QString name = Form2->Edit1->text();
    if (name.isEmpty())
        return;
    const std::int32_t offset = ComboSpinEdit1->Range().Offset();
    ComboBox1->addItem(QString::fromStdString(favoriteEntry(offset, name.toStdString())));
    ++FavoriteCount;
    ComboBox1->setCurrentIndex(FavoriteCount - 1);
}

// Jumps to the offset of the chosen favourite. After an edit of the text no
// favourite is chosen, and the empty offset text raises the conversion error.
void TForm1::ComboBox1Change()
{
    const QString entry = ComboBox1->itemText(ComboBox1->currentIndex());
    ComboSpinEdit1->SetPosition(favoriteOffset(entry.toStdString()));
}
