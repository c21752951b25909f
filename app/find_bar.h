#pragma once

#include "navigation/find_session.h"
#include "widgets/opener.h"

#include <QDialog>

#include <cstddef>
#include <cstdint>
#include <optional>

class ImageEditor;
class QLabel;
class QLineEdit;

// The small window that finds bytes in the image: bytes in hexadecimal in its
// field, ?? for any byte. Return or F3 moves the view to the next match, the
// first at the offset or after it; Shift+F3 to the previous one, the last
// before it. The views frame the match until the view moves, another text is
// typed or the next search, which goes on from it while it is framed. Its
// message tells where the match is, that the search went on past the image's
// end (or start), that there is none, or what is wrong with the text. It stays
// over its owner and holds nothing up; its owner binds the keys that open it
// and find from the windows. Esc closes it and gives the focus back to the
// control that had it in the window it was opened from. Its object name is
// findBar, its controls' findField and findMessage.
class FindBar : public QDialog {
    Q_OBJECT

public:
    FindBar(ImageEditor& editor, QWidget* owner);

    // Shows the bar and puts the focus in its field, its text selected.
    void openForTyping();
    // Moves to the next match, or the previous one, showing the bar without
    // taking the focus; with no text in the field yet, opens it for typing.
    void findNext();
    void findPrevious();

protected:
    bool event(QEvent* event) override;
    void reject() override;

private:
    using Direction = FindSession::Direction;
    void find(Direction direction);
    std::optional<PatternMatch> moveToMatch(const BytePattern& pattern, Direction direction);
    void showOverOwner();

    ImageEditor& editor_;
    QLineEdit* field_;
    QLabel* message_;
    Opener opener_;
};
