#pragma once

#include "tests/support/main_window_fixture.h"
#include "tests/support/name_dialog.h"

#include <QAbstractItemView>

// Adds favourites through the real window and its name dialog.
class WithFavourites : public MainWindowTest {
protected:
    EditableComboBox& favorites() { return *ui().favouritesBox; }
    void setOffset(int offset) { ui().offsetBox->requestPosition(offset); }

    void add(ModalAnswers::Answer inDialog)
    {
        answers.then(std::move(inDialog));
        QTest::mouseClick(ui().addButton, Qt::LeftButton);
        activateAgain();
    }
    void add(const QString& name) { add(typeNameAndOk(name)); }

    QStringList entries()
    {
        QStringList texts;
        for (int index = 0; index < favorites().count(); ++index)
            texts << favorites().itemText(index);
        return texts;
    }

    // Picks an entry from the drop-down list with the mouse.
    void choose(int index)
    {
        favorites().showPopup();
        QAbstractItemView* list = favorites().view();
        ASSERT_TRUE(list->isVisible());
        const QModelIndex entry = list->model()->index(index, 0);
        list->scrollTo(entry); // a long list shows only some of its entries
        const QRect item = list->visualRect(entry);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
        ASSERT_FALSE(list->isVisible());
        // The closed drop-down hands the activation back to no one here.
        activateAgain();
    }
};
