#pragma once

#include "navigation/offset_range.h"

#include <QWidget>

#include <functional>

class QLineEdit;

// A hexadecimal spin edit over an offset range. Its text shows the position in
// upper-case hexadecimal, zero-padded to the width of the range's largest value.
class ComboSpinEdit : public QWidget {
    Q_OBJECT

public:
    explicit ComboSpinEdit(QWidget* parent = nullptr);

    const OffsetRange& Range() const { return range_; }
    double Position() const { return range_.Position(); }
    void SetPosition(double value) { range_.SetPosition(value); }
    void SetMax(double value);

    QString Text() const;

    // Called after every change of the position, before SetPosition returns.
    std::function<void()> OnChange;

private:
    void showPosition();

    OffsetRange range_;
    QLineEdit* editor_;
};
