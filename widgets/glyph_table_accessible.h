#pragma once

#include "widgets/unselectable_table.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

#include <cstdint>
#include <unordered_map>

class GlyphTableWidget;

// The glyph table as assistive technology reads it: a table of the glyphs
// shown, each a cell named by its address, whose children are its pixels, each
// a check box set as its bit is. As with the grid, an interface is made when
// first asked for and kept for its place, whatever the table shows there,
// until the image is replaced or the table takes another shape; nothing is
// made or told while no assistive technology reads the table.
class GlyphTableAccessible final : public QAccessibleWidget, public UnselectableTable {
public:
    explicit GlyphTableAccessible(GlyphTableWidget& table);
    ~GlyphTableAccessible() override;
    GlyphTableAccessible(const GlyphTableAccessible&) = delete;
    GlyphTableAccessible& operator=(const GlyphTableAccessible&) = delete;

    // Installs, once, the factory that gives each glyph table its interface.
    static void install();

    // What the table tells while assistive technology reads it: the current
    // pixel moved or the table took the focus (the pixel takes the focus);
    // bytes changed (each pixel made whose bit changed says so); the offset
    // moved (a model change: the glyphs shown are others); the image or the
    // table's shape is another (every interface made is dropped).
    static void tellCurrentPixel(GlyphTableWidget& table);
    static void tellBytesChanged(GlyphTableWidget& table);
    static void tellGlyphsMoved(GlyphTableWidget& table);
    static void tellShownAnew(GlyphTableWidget& table);

    // The pixel of glyph `glyph` of those shown, made if it is not yet.
    QAccessibleInterface* pixel(std::int64_t glyph, int x, int y) const;

    // The glyphs and pixels made so far.
    std::size_t made() const;

    // QAccessibleInterface
    void* interface_cast(QAccessible::InterfaceType type) override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // QAccessibleTableInterface, beside the selection UnselectableTable answers
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int row) const override;
    int columnCount() const override;
    int rowCount() const override;
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

private:
    // A pixel made, and whether its bit was set when last told.
    struct MadePixel {
        QAccessible::Id id;
        bool set;
    };

    static GlyphTableAccessible* of(GlyphTableWidget& table);
    GlyphTableWidget& table() const;
    bool isSet(std::int64_t glyph, int x, int y) const;
    void dropAll();

    mutable std::unordered_map<std::int64_t, QAccessible::Id> glyphs_;
    // By glyph, then by y * width + x.
    mutable std::unordered_map<std::int64_t, std::unordered_map<int, MadePixel>> pixels_;
};

// One glyph of those shown: its pixels are its children.
class GlyphCellAccessible final : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    GlyphCellAccessible(GlyphTableWidget& table, std::int64_t glyph);

    std::int64_t glyph() const { return glyph_; }

    // QAccessibleInterface
    void* interface_cast(QAccessible::InterfaceType type) override;
    bool isValid() const override { return !table_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;

    // QAccessibleTableCellInterface
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override;
    int rowIndex() const override;
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

private:
    QPointer<GlyphTableWidget> table_;
    std::int64_t glyph_;
};

// One pixel of a glyph, a check box set as its bit is.
class GlyphPixelAccessible final : public QAccessibleInterface {
public:
    GlyphPixelAccessible(GlyphTableWidget& table, std::int64_t glyph, int x, int y);

    std::int64_t glyph() const { return glyph_; }
    int x() const { return x_; }
    int y() const { return y_; }

    bool isValid() const override { return !table_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::CheckBox; }
    QAccessible::State state() const override;

private:
    QPointer<GlyphTableWidget> table_;
    std::int64_t glyph_;
    int x_;
    int y_;
};
