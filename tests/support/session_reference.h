#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the editor's window must hold and show after each thing a user does,
// worked out from the editor's rules alone, without its code: the image, the
// offset and its range, the grid's current cell and texts, the two check boxes,
// the favourites, the changes that undo and redo take back and do again, the
// marks of the bits changed since the load, the find bar and the frame of the
// bytes it found.
class SessionReference {
public:
    static constexpr int Rows = 30;    // data rows, 1 to 30
    static constexpr int Columns = 41; // 0 to 40

    struct Cell {
        int col;
        int row;
    };

    // A file read whole: every load shows the image and turns read only mode on.
    void load(std::vector<std::uint8_t> bytes);

    // The offset control's rule: clamped into 0 ... max, and only a change
    // counts; a change takes the frame of the bytes found away.
    void setPosition(std::int64_t value);
    void step(std::int64_t amount) { setPosition(position + amount); }
    // An arrow of the offset box, or the Up or Down key in it, held in the
    // direction +1 or -1: let go before the delay, one step of 1 on release;
    // held past it, a step of 24 at the delay and at each repeat of the hold
    // (`largeSteps` in all) and none on release. The system's own repeats of a
    // held key count for nothing.
    void hold(int direction, int largeSteps);
    // One notch of the wheel: away from the user moves up by two rows.
    void wheel(int notches);
    // The hexadecimal digits typed into the offset box, which takes at most
    // eight of them; an empty box keeps the offset.
    void typeOffset(const std::string& typed);

    // A mouse press on the grid, on a cell or elsewhere (`cell` empty: beyond
    // the last column or row). Only the left button moves the current cell and
    // only onto a data cell; the press then flips the current cell's pixel.
    void pressGrid(std::optional<Cell> cell, bool leftButton);
    // The second press of a double click is reported like a press but moves
    // nothing, so with the left button it flips the current pixel again.
    void pressGridAgain(bool leftButton);
    // A press of the left button on `from`, then moves over `over` before the
    // release. Only the press flips; the current cell follows the pointer over
    // the data cells when the press began on one, and moves are no presses.
    void dragInGrid(std::optional<Cell> from, const std::vector<std::optional<Cell>>& over);

    enum class GridKey { Left, Right, Up, Down, PageUp, PageDown, Home, End };
    // Keys move the current cell within the data cells, and never edit. A page
    // is the 30 data rows, which all show.
    void pressGridKey(GridKey key);
    // A key held down: its first press and each repeat of it move once.
    void holdGridKey(GridKey key, int repeats);

    // Undo and redo, refused in read only mode: a change is one flip. The view
    // moves the least it must to show the byte changed.
    void undo();
    void redo();
    void toggleMarks() { showsChanges = !showsChanges; }
    // Whether a data cell is marked: with the marks on, a pixel whose bit, or
    // a hexadecimal cell whose byte, differs from what the load read.
    bool cellMarked(int col, int row) const;

    // Find. Ctrl+F shows the bar; Esc hides it. Typing over the field's
    // selected text is another search, which starts from the offset again, and
    // takes the frame of the bytes found away.
    void openFindBar() { findBarShown = true; }
    void closeFindBar() { findBarShown = false; }
    void typeFindText(std::string text);
    // Return or F3 (forwards), Shift+F3 (backwards). With nothing typed and the
    // bar hidden, it only opens the bar for typing, and says so (true).
    bool find(bool forward);
    // Whether a data cell is framed as found: a hexadecimal or pixel cell
    // whose byte the last search found, while the view stays where it went.
    bool cellFound(int col, int row) const;

    // The name dialog closed with `field` in its name field, however it closed.
    void addFavorite(const std::string& field);
    void chooseFavorite(int index);
    // Typing into the favourites box chooses nothing.
    void editFavorites(const std::string& text);

    // The text the grid shows in a data cell.
    std::string cellText(int col, int row) const;
    // The offset box's text, padded to the digits of the maximum unless focused.
    std::string offsetText(bool focused) const;
    std::string favouriteEntry(int index) const;

    std::vector<std::uint8_t> image;
    std::vector<std::uint8_t> loadedImage; // as the load read it
    bool loaded = false; // the grid is enabled from the first load on
    std::int64_t position = 0;
    std::int64_t max = 1;
    Cell current{1, 1};
    bool readOnly = true;
    bool blackAndWhite = true;

    struct Favorite {
        std::int64_t offset;
        std::string name;
    };
    std::vector<Favorite> favorites;
    int chosen = -1;
    std::string favoritesText = "Session Favorites";
    std::string lastName; // the name dialog keeps it

    // A flip: the byte and the bits it flipped.
    struct Flip {
        std::size_t index;
        std::uint8_t bits;
    };
    std::vector<Flip> history; // every change since the load, in order
    std::size_t done = 0;      // the changes of the history in force
    bool showsChanges = false;
    bool findBarShown = false;
    std::string findText;
    std::string findMessage = "Bytes in hexadecimal, ?? for any. F3: next, Shift+F3: previous.";
    // The bytes the last search found, framed while the view stays where that
    // search left it: the next search goes on from them.
    struct FoundAt {
        std::size_t index;
        std::size_t size;
    };
    std::optional<FoundAt> lastFound;
    // The file dialogs keep the name chosen last, whether it loaded or saved or not.
    std::string openName;
    std::string saveName;

private:
    void showByte(std::int64_t index);
};
