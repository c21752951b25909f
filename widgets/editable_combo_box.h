#pragma once

#include <QComboBox>

// A combo box with an edit field over a list that only the program fills. The
// user picks an item from the list or edits the text, and userChanged reports
// each of these; nothing the program does reports. After an edit no item is
// selected, and the text stays as typed. A chosen item shows from its start.
class EditableComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit EditableComboBox(QWidget* parent = nullptr);

    // The height of every item in the drop-down list, in pixels.
    void setItemHeight(int height);

signals:
    void userChanged();

private:
    void deselectKeepingText();
};
