/*
 * Serves the glyph table to assistive technology as a tree of table, glyphs and pixels. Qt gets
 * the table's interface from the factory; glyphs and pixels are made as they are asked for,
 * registered with Qt, and found again by id in two maps. Nothing but the bit last told is stored
 * of what they show: the rest is read from the widget at each question. The tell functions compare
 * with that bit or send a model change, and a reset empties both maps. install() has to run before
 * Qt first asks for a table's interface.
 */
#include "widgets/glyph_table_accessible.h"

#include "base/conversions.h"
#include "widgets/glyph_table_widget.h"

#include <QWindow>

#include <utility>
#include <vector>

namespace {

// Qt calls this with the class name of the object and then of its base classes, and takes the
// first interface it gets. Answering to this one name leaves the others to other factories. Qt
// owns the interface returned.
QAccessibleInterface* glyphTableFactory(const QString& key, QObject* object)
{
    auto* table = qobject_cast<GlyphTableWidget*>(object);
    if (table == nullptr || key != QLatin1StringView(GlyphTableWidget::staticMetaObject.className()))
        return nullptr;
    return new GlyphTableAccessible(*table);
}

// On the screen, as assistive technology takes rectangles.
QRect onScreen(const QWidget& widget, const QRect& rect)
{
    return {widget.mapToGlobal(rect.topLeft()), rect.size()};
}

// Qt takes a pointer to an event it may change, which a temporary cannot give; here the temporary
// has a name and lives through the call.
void tell(QAccessibleEvent&& event)
{
    QAccessible::updateAccessibility(&event);
}

} // namespace

GlyphTableAccessible::GlyphTableAccessible(GlyphTableWidget& table) : QAccessibleWidget(&table, QAccessible::Table) {}

// The glyphs and pixels belong to Qt's registry, not to the maps, and would stay there after the
// table's interface has gone.
GlyphTableAccessible::~GlyphTableAccessible()
{
    dropAll();
}

void GlyphTableAccessible::install()
{
    // The static's initialiser runs at the first call only, so further calls do not install the
    // factory again.
    static const bool installed = [] {
        QAccessible::installFactory(glyphTableFactory);
        return true;
    }();
    static_cast<void>(installed);
}

GlyphTableAccessible* GlyphTableAccessible::of(GlyphTableWidget& table)
{
    // Asking Qt for the interface would make it, so this test comes first. Callers take null as
    // nothing to tell.
    if (!QAccessible::isActive())
        return nullptr;
    return dynamic_cast<GlyphTableAccessible*>(QAccessible::queryAccessibleInterface(&table));
}

GlyphTableWidget& GlyphTableAccessible::table() const
{
    // The constructor takes no other kind of widget, so the cast holds.
    return *static_cast<GlyphTableWidget*>(widget());
}

// A pixel for which the widget has no bit counts as clear.
bool GlyphTableAccessible::isSet(std::int64_t glyph, int x, int y) const
{
    return table().isSet(glyph, x, y).value_or(false);
}

void GlyphTableAccessible::tellCurrentPixel(GlyphTableWidget& table)
{
    GlyphTableAccessible* glyphs = of(table);
    if (glyphs == nullptr || !table.hasFocus())
        return;
    const GlyphTable::Hit at = table.current();
    // The pixel is made here if nobody has asked for it, and from then on tellBytesChanged()
    // watches it too.
    tell(QAccessibleEvent(glyphs->pixel(at.glyph, at.x, at.y), QAccessible::Focus));
}

// Compares each pixel made with the bit last told and reports those that differ. Pixels nobody
// asked for are not looked at.
void GlyphTableAccessible::tellBytesChanged(GlyphTableWidget& table)
{
    GlyphTableAccessible* glyphs = of(table);
    if (glyphs == nullptr)
        return;
    const int width = table.table().layout.width;
    // Told after the loop: a listener may ask for pixels, which adds to them.
    std::vector<QAccessibleInterface*> flipped;
    for (auto& [glyph, pixels] : glyphs->pixels_) {
        for (auto& [index, made] : pixels) {
            // Undoes the index pixel() made: at width 8, index 43 is x 3, y 5. This holds only
            // while the layout has the width the indexes were made with, so another shape must go
            // through tellShownAnew() first.
            const bool set = glyphs->isSet(glyph, index % width, index / width);
            if (std::exchange(made.set, set) != set)
                flipped.push_back(QAccessible::accessibleInterface(made.id));
        }
    }
    QAccessible::State checked;
    // The event names the state that changed, not its new value; the listener reads that from the
    // pixel's state().
    checked.checked = true;
    for (QAccessibleInterface* pixel : flipped)
        tell(QAccessibleStateChangeEvent(pixel, checked));
}

// Reports the whole table as changed and keeps the interfaces, which now stand for other glyphs at
// the same places. The stored bits are then brought up to date, or the next tellBytesChanged()
// would report the move as flipped pixels.
void GlyphTableAccessible::tellGlyphsMoved(GlyphTableWidget& table)
{
    if (GlyphTableAccessible* glyphs = of(table)) {
        QAccessibleTableModelChangeEvent moved(&table, QAccessibleTableModelChangeEvent::DataChanged);
        moved.setFirstRow(0);
        moved.setLastRow(glyphs->rowCount() - 1);
        moved.setFirstColumn(0);
        moved.setLastColumn(glyphs->columnCount() - 1);
        tell(std::move(moved));
        // What the pixels made show is told as they are asked again.
        for (auto& [glyph, pixels] : glyphs->pixels_)
            for (auto& [index, made] : pixels)
                made.set = glyphs->isSet(glyph, index % table.table().layout.width, index / table.table().layout.width);
    }
}

// Qt hands the reset to the table before anyone hears of it, which drops what
// was made.
void GlyphTableAccessible::tellShownAnew(GlyphTableWidget& table)
{
    if (of(table) != nullptr)
        tell(QAccessibleTableModelChangeEvent(&table, QAccessibleTableModelChangeEvent::ModelReset));
}

std::size_t GlyphTableAccessible::made() const
{
    std::size_t count = glyphs_.size();
    for (const auto& [glyph, pixels] : pixels_)
        count += pixels.size();
    return count;
}

// Qt deletes an interface as its id is given back, so pointers handed out earlier must not be used
// after this.
void GlyphTableAccessible::dropAll()
{
    for (const auto& [glyph, pixels] : pixels_)
        for (const auto& [index, made] : pixels)
            QAccessible::deleteAccessibleInterface(made.id);
    pixels_.clear();
    for (const auto& [glyph, id] : glyphs_)
        QAccessible::deleteAccessibleInterface(id);
    glyphs_.clear();
}

// Gives null outside the glyphs shown or the layout, before the map is touched, so a bad question
// leaves no entry behind.
QAccessibleInterface* GlyphTableAccessible::pixel(std::int64_t glyph, int x, int y) const
{
    const GlyphLayout& layout = table().table().layout;
    if (glyph < 0 || glyph >= table().table().shownGlyphs() || x < 0 || x >= layout.width || y < 0 ||
        y >= layout.height)
        return nullptr;
    auto& made = pixels_[glyph];
    const int index = y * layout.width + x;
    if (const auto found = made.find(index); found != made.end())
        return QAccessible::accessibleInterface(found->second.id);
    auto* pixel = new GlyphPixelAccessible(table(), glyph, x, y);
    // The bit at the making is the first that tellBytesChanged() compares with.
    made.emplace(index, MadePixel{QAccessible::registerAccessibleInterface(pixel), isSet(glyph, x, y)});
    return pixel;
}

void* GlyphTableAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The table interface is a second base class, at another address than the object's start. The
    // cast must come before the pointer turns into void*.
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

int GlyphTableAccessible::childCount() const
{
    return static_cast<int>(table().table().shownGlyphs());
}

// A valid index always gives a glyph: Qt's AT-SPI adaptor takes what it is given.
QAccessibleInterface* GlyphTableAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // The same index has to give the same object each time: the indexOfChild() functions compare
    // parents by pointer.
    if (const auto found = glyphs_.find(index); found != glyphs_.end())
        return QAccessible::accessibleInterface(found->second);
    auto* glyph = new GlyphCellAccessible(table(), index);
    glyphs_.emplace(index, QAccessible::registerAccessibleInterface(glyph));
    return glyph;
}

int GlyphTableAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const auto* glyph = dynamic_cast<const GlyphCellAccessible*>(child);
    // A glyph of another table has the right type but another parent, and is no child here.
    if (glyph == nullptr || glyph->table() != this)
        return -1;
    return static_cast<int>(glyph->glyph());
}

// Takes a place on the screen and gives the glyph there, or null where hitAt() finds none. The
// glyph's own childAt() goes on to the pixel.
QAccessibleInterface* GlyphTableAccessible::childAt(int x, int y) const
{
    const QPoint at = table().mapFromGlobal(QPoint(x, y));
    const auto hit = table().table().hitAt(at.x(), at.y());
    return hit ? child(static_cast<int>(hit->glyph)) : nullptr;
}

QAccessibleInterface* GlyphTableAccessible::focusChild() const
{
    if (!table().hasFocus())
        return nullptr;
    // The glyph that holds the current pixel; the pixel shows the focus in its own state().
    return child(static_cast<int>(table().current().glyph));
}

QAccessibleInterface* GlyphTableAccessible::cellAt(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    // Glyphs run along the rows: with 4 columns, row 2, column 1 is glyph 9. Where the last row is
    // not full, child() gives null for the places past the last glyph.
    return child(row * columnCount() + column);
}

QString GlyphTableAccessible::rowDescription(int row) const
{
    // A row goes by the address of its first glyph.
    QAccessibleInterface* first = cellAt(row, 0);
    return first != nullptr ? first->text(QAccessible::Name) : QString();
}

int GlyphTableAccessible::columnCount() const
{
    return table().table().columns();
}

int GlyphTableAccessible::rowCount() const
{
    return table().table().rows();
}

void GlyphTableAccessible::modelChange(QAccessibleTableModelChangeEvent* event)
{
    // Any other change, such as the one tellGlyphsMoved() sends, leaves the interfaces in place.
    if (event->modelChangeType() == QAccessibleTableModelChangeEvent::ModelReset)
        dropAll();
}

// The number is a place among the glyphs shown, not an address, so what it stands for moves with
// the image's offset. The widget is held weakly, and isValid() turns false once it is gone.
GlyphCellAccessible::GlyphCellAccessible(GlyphTableWidget& table, std::int64_t glyph) : table_(&table), glyph_(glyph) {}

void* GlyphCellAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
}

QWindow* GlyphCellAccessible::window() const
{
    // A child widget often has no native window of its own, so the top-level one's is given; it is
    // null until that window is created.
    return table_->window()->windowHandle();
}

QAccessibleInterface* GlyphCellAccessible::parent() const
{
    // Asked for each time, not stored. Qt keeps one interface a widget, so the pointer can be
    // compared.
    return QAccessible::queryAccessibleInterface(table_.data());
}

QAccessibleInterface* GlyphCellAccessible::table() const
{
    return parent();
}

// Turns an index into x and y, as 43 at width 8 into x 3, y 5. An index out of range, negative
// ones included, fails the checks in pixel() and gives null.
QAccessibleInterface* GlyphCellAccessible::child(int index) const
{
    const int width = table_->table().layout.width;
    return static_cast<GlyphTableAccessible*>(parent())->pixel(glyph_, index % width, index / width);
}

int GlyphCellAccessible::childCount() const
{
    return table_->table().layout.width * table_->table().layout.height;
}

int GlyphCellAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const auto* pixel = dynamic_cast<const GlyphPixelAccessible*>(child);
    // The glyph's number alone would also match a pixel of another table, so the parent is
    // compared as well.
    if (pixel == nullptr || pixel->glyph() != glyph_ || pixel->parent() != this)
        return -1;
    return pixel->y() * table_->table().layout.width + pixel->x();
}

QAccessibleInterface* GlyphCellAccessible::childAt(int x, int y) const
{
    const QPoint at = table_->mapFromGlobal(QPoint(x, y));
    const auto hit = table_->table().hitAt(at.x(), at.y());
    // The hit may lie in a neighbouring glyph, which is not this one's to answer for.
    if (!hit || hit->glyph != glyph_)
        return nullptr;
    return child(hit->y * table_->table().layout.width + hit->x);
}

// Its first byte's address, as the address column shows a row's.
QString GlyphCellAccessible::text(QAccessible::Text type) const
{
    const ImageState& image = table_->image();
    // With an offset of 256 and glyphs 16 bytes apart, glyph 3 is at 304. A glyph that starts at
    // or past the image's end has no name.
    const std::int64_t address = image.offset() + glyph_ * table_->table().layout.next;
    if (type != QAccessible::Name || !image.hasImage() || address >= static_cast<std::int64_t>(image.bytes().size()))
        return {};
    return QString::fromStdString(hexText(static_cast<std::uint32_t>(address), 8));
}

QRect GlyphCellAccessible::rect() const
{
    const GlyphTable& shown = table_->table();
    return onScreen(*table_,
                    QRect(shown.glyphX(glyph_), shown.glyphY(glyph_), shown.glyphWidth(), shown.glyphHeight()));
}

QAccessible::State GlyphCellAccessible::state() const
{
    QAccessible::State state;
    state.disabled = !table_->isEnabled();
    return state;
}

// The reverse of cellAt(): with 4 columns, glyph 9 is in column 1, row 2.
int GlyphCellAccessible::columnIndex() const
{
    return static_cast<int>(glyph_ % table_->table().columns());
}

int GlyphCellAccessible::rowIndex() const
{
    return static_cast<int>(glyph_ / table_->table().columns());
}

GlyphPixelAccessible::GlyphPixelAccessible(GlyphTableWidget& table, std::int64_t glyph, int x, int y)
    : table_(&table), glyph_(glyph), x_(x), y_(y)
{
}

QWindow* GlyphPixelAccessible::window() const
{
    return table_->window()->windowHandle();
}

QAccessibleInterface* GlyphPixelAccessible::parent() const
{
    // The table makes the glyph if only its pixel was asked for so far, and gives the same one
    // after that.
    return QAccessible::queryAccessibleInterface(table_.data())->child(static_cast<int>(glyph_));
}

// Its place in the glyph and its bit: "x 3, y 5, set".
QString GlyphPixelAccessible::text(QAccessible::Text type) const
{
    if (type != QAccessible::Name)
        return {};
    const auto set = table_->isSet(glyph_, x_, y_);
    // A pixel without a bit gets no name, rather than one that calls it clear.
    if (!set)
        return {};
    return QStringLiteral("x %1, y %2, %3").arg(x_).arg(y_).arg(*set ? QStringLiteral("set") : QStringLiteral("clear"));
}

QRect GlyphPixelAccessible::rect() const
{
    return onScreen(*table_, table_->pixelRect(glyph_, x_, y_));
}

QAccessible::State GlyphPixelAccessible::state() const
{
    QAccessible::State state;
    const auto set = table_->isSet(glyph_, x_, y_);
    // A pixel without a bit is disabled, which tells it apart from a clear one. The bit is read
    // from the widget, not from the one stored for telling, so a listener told of a change finds
    // the new value here.
    state.disabled = !table_->isEnabled() || !set;
    state.checkable = true;
    state.checked = set.value_or(false);
    state.focusable = true;
    const GlyphTable::Hit current = table_->current();
    // One pixel at most has the focus: the current one, and only while the table itself has it.
    state.focused = table_->hasFocus() && current.glyph == glyph_ && current.x == x_ && current.y == y_;
    return state;
}
