#pragma once

#include <QComboBox>
#include <QString>

#include <span>

// A text the user may choose, with a name that says what it is.
struct NamedText {
    QString name;
    QString text;
};

// An editable combo box whose field takes texts a reader parses, offering
// some: its drop-down list shows each one's name beside its text, as wide as
// that needs, and a choice puts the text alone into the field, which also
// completes from the texts.
class NamedTextComboBox : public QComboBox {
    Q_OBJECT

public:
    // The items must outlive the box.
    explicit NamedTextComboBox(std::span<const NamedText> items, QWidget* parent = nullptr);

    void showPopup() override;
};
