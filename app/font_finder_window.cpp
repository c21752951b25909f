/*
 * Runs a search for fonts over the editor's image, lists what it finds and hands the chosen
 * candidate to a callback. search() clears the last result and starts the search, whose result is
 * queued to the window's event loop, where take() fills the list. A timer moves the progress bar
 * until the search ends, is cancelled or loses its image to a load. The list's rows and the
 * candidates in found_ are filled and cleared together, so a row's number is its candidate's
 * index.
 */
#include "app/font_finder_window.h"

#include "app/font_listing.h"
#include "app/glyph_picture.h"
#include "app/window_font.h"
#include "widgets/guarded.h"
#include "widgets/toolbar_frame.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>

namespace {

constexpr int ProgressSteps = 1000;
constexpr std::int64_t PictureGlyphs = 8;
constexpr int PictureHeight = 24;

// The order is that of the header labels, and Offset to Confidence follow the fields of fontLine,
// so that take() can copy them by number. Columns, at the end, is the count of the others.
enum Column { Picture, Offset, Layout, Glyphs, Confidence, Likely, Columns };

// Hands the control back with its own type, so that a member can be created and named within the
// constructor's initialiser list.
template <typename Control>
Control* named(Control* control, const char* name, const QString& accessible)
{
    control->setObjectName(QLatin1StringView(name));
    control->setAccessibleName(accessible);
    return control;
}

// The candidate's first glyphs side by side, as an export draws them, scaled to
// the list's rows.
QIcon firstGlyphs(const FontCandidate& candidate, std::span<const std::uint8_t> image)
{
    GlyphSheet sheet;
    sheet.layout = candidate.layout;
    sheet.offset = candidate.offset;
    // As many columns as glyphs puts them all on one line: a candidate of 3 glyphs gives 3
    // columns, one of 256 gives 8.
    sheet.count = std::min(candidate.glyphs, PictureGlyphs);
    sheet.columns = sheet.count;
    const QImage picture = glyphPicture(sheet, image);
    if (picture.isNull())
        return {};
    // The width follows in proportion: a picture of 64 by 16 pixels becomes 96 by 24.
    return QIcon(QPixmap::fromImage(picture.scaledToHeight(PictureHeight)));
}

} // namespace

FontFinderWindow::FontFinderWindow(ImageEditor& editor, Chosen chosen, QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      editor_(editor), chosen_(std::move(chosen)),
      status_(named(new QLabel, "fontSearchStatus", QStringLiteral("Search status"))),
      progress_(named(new QProgressBar, "fontSearchProgress", QStringLiteral("Search progress"))),
      cancelButton_(named(new QPushButton(QStringLiteral("Cancel")), "cancelFontSearchButton",
                          QStringLiteral("Cancel the search"))),
      candidates_(named(new QTreeWidget, "fontCandidates", QStringLiteral("Font candidates"))),
      useButton_(
          named(new QPushButton(QStringLiteral("Use")), "useFontButton", QStringLiteral("Use the chosen candidate"))),
      ticker_(new QTimer(this)), subscription_(editor, *this), search_(editor)
{
    setObjectName(QStringLiteral("fontFinder"));
    setWindowTitle(QStringLiteral("Find fonts"));
    setFont(windowFont());
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(720, 420);

    progress_->setRange(0, ProgressSteps);
    candidates_->setColumnCount(Columns);
    candidates_->setHeaderLabels({QStringLiteral("First glyphs"), QStringLiteral("Offset"), QStringLiteral("Layout"),
                                  QStringLiteral("Glyphs"), QStringLiteral("Confidence"), QStringLiteral("Likely")});
    candidates_->setRootIsDecorated(false);
    // Room for eight square glyphs, 192 by 24 pixels; Qt shrinks a wider picture to fit.
    candidates_->setIconSize(QSize(static_cast<int>(PictureGlyphs) * PictureHeight, PictureHeight));
    candidates_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The list has no current item yet; the currentItemChanged handler below enables the button
    // once it has one.
    useButton_->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(progress_, 1);
    buttons->addWidget(cancelButton_);
    buttons->addWidget(useButton_);
    // The controls were created without a parent; this layout and the one inside it make them the
    // dialog's children, which it deletes.
    auto* whole = new QVBoxLayout(this);
    whole->addWidget(status_);
    whole->addWidget(candidates_, 1);
    whole->addLayout(buttons);

    ticker_->setInterval(100);
    connect(ticker_, &QTimer::timeout, this, [this] { showProgress(); });
    connect(cancelButton_, &QPushButton::clicked, this, guard([this](bool) { cancel(); }));
    connect(useButton_, &QPushButton::clicked, this, guard([this](bool) { choose(); }));
    connect(candidates_, &QTreeWidget::itemActivated, this, guard([this](QTreeWidgetItem*, int) { choose(); }));
    connect(candidates_, &QTreeWidget::currentItemChanged, this,
            guard([this](QTreeWidgetItem* current, QTreeWidgetItem*) { useButton_->setEnabled(current != nullptr); }));
}

FontFinderWindow::~FontFinderWindow()
{
    // The search's callback uses this window, so the search stops before any part of the window
    // goes.
    search_.stop();
}

void FontFinderWindow::search()
{
    found_.clear();
    candidates_->clear();
    status_->setText(QStringLiteral("Searching the image for fonts..."));
    progress_->setValue(0);
    cancelButton_->setEnabled(true);
    show();
    raise();
    activateWindow();
    // The queued call runs take() from the window's own event loop, wherever the callback itself
    // is called, and Qt drops it if the window is gone by then.
    search_.start([this](FontSearchResult result) {
        QMetaObject::invokeMethod(
            this, [this, result = std::move(result)] { take(result); }, Qt::QueuedConnection);
    });
    ticker_->start();
}

// A toolbar's frame, without the minimise and maximise buttons; search
// activates it.
bool FontFinderWindow::event(QEvent* event)
{
    askForToolbarFrame(*this, *event);
    return QDialog::event(event);
}

void FontFinderWindow::imageReplaced()
{
    // With no search running and no candidates listed nothing is out of date, so the status text
    // stays.
    if (!search_.running() && found_.empty())
        return;
    search_.stop();
    ticker_->stop();
    found_.clear();
    candidates_->clear();
    cancelButton_->setEnabled(false);
    progress_->setValue(0);
    status_->setText(QStringLiteral("Another image was loaded: Find fonts searches it."));
}

void FontFinderWindow::take(const FontSearchResult& result)
{
    // The result waited in the event queue, where a cancel, a load or a new search may have
    // overtaken it; one that is no longer current must not fill the list.
    if (!search_.isCurrent(result))
        return;
    search_.finish();
    ticker_->stop();
    // The timer's last tick may have come well before the end, so the bar is filled here.
    progress_->setValue(ProgressSteps);
    cancelButton_->setEnabled(false);
    found_ = result.candidates;
    const auto likely = std::count_if(found_.begin(), found_.end(), [](const FontCandidate& candidate) {
        return candidate.confidence >= LikelyFont;
    });
    status_->setText(
        found_.empty()
            ? QStringLiteral("No font found in the image.")
            : QStringLiteral("%1 candidates, %2 likely: choose one to show it.").arg(found_.size()).arg(likely));
    for (const FontCandidate& candidate : found_) {
        // The fields match the columns after the picture: column 1, the offset, takes field 0, and
        // column 4, the confidence, takes field 3. A change to the fields of fontLine must be made
        // in the columns too.
        const QStringList fields = fontLine(candidate).split(QLatin1Char('\t'));
        auto* item = new QTreeWidgetItem(candidates_);
        item->setIcon(Picture, firstGlyphs(candidate, editor_.bytes()));
        for (int column = Offset; column <= Confidence; ++column)
            item->setText(column, fields[column - Offset]);
        item->setText(Likely, candidate.confidence >= LikelyFont ? QStringLiteral("likely") : QString());
    }
    // Making the first candidate current also enables Use, through currentItemChanged.
    if (!found_.empty())
        candidates_->setCurrentItem(candidates_->topLevelItem(0));
}

void FontFinderWindow::cancel()
{
    // search() has emptied the list already, so a cancelled search leaves no candidates in it.
    search_.stop();
    ticker_->stop();
    cancelButton_->setEnabled(false);
    status_->setText(QStringLiteral("Search cancelled."));
}

void FontFinderWindow::choose()
{
    // Without a current item Qt gives -1, and nothing is chosen.
    const int row = candidates_->indexOfTopLevelItem(candidates_->currentItem());
    if (row >= 0 && row < static_cast<int>(found_.size()))
        chosen_(found_[static_cast<std::size_t>(row)]);
}

void FontFinderWindow::showProgress()
{
    // A progress of 0.25 sets the bar to 250 of its 1000 steps.
    progress_->setValue(static_cast<int>(std::lround(search_.progress() * ProgressSteps)));
}
