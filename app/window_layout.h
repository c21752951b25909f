#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <span>

// Where the windows' controls were laid out: the one statement of it, which
// the windows place their controls by and the tests check them against.

// A control by its object name, at its place in its parent: the panel of that
// object name, or with none the window itself. A control with a caption (the
// favourites box: its first text) gives it room of this width, which the
// window's face must fit it in: the label's own width, or where the room
// depends on the style, the width the bitmap face gives the caption.
struct ControlPlace {
    const char* name;
    const char* panel;
    QRect place;
    const char* caption = nullptr; // with "&&" for a shown "&"
    int captionRoom = 0;
};

// The entry named `name` in `places`; a name not there is a fault of the
// program.
const ControlPlace& controlPlace(std::span<const ControlPlace> places, const char* name);

namespace MainWindowLayout {

// Where the window's frame starts on the screen, and the size of its client
// area; the grid keeps its distance to the client area's right and bottom
// edges when the window is resized, and the status bar stays along the bottom.
inline constexpr QPoint Place{287, 229};
inline constexpr QSize Client{761, 557};

inline constexpr ControlPlace Controls[] = {
    {"viewPanel", nullptr, {4, 4, 501, 49}},
    {"offsetLabel", "viewPanel", {8, 17, 34, 13}, "Offset :", 34},
    {"offsetBox", "viewPanel", {48, 14, 95, 20}},
    {"addButton", "viewPanel", {148, 14, 44, 21}, "Add", 0},
    {"favouritesBox", "viewPanel", {199, 14, 185, 21}, "Session Favorites", 83},
    {"pixelModeBox", "viewPanel", {391, 6, 81, 16}, "b&&w / bin", 45},
    {"readOnlyBox", "viewPanel", {391, 26, 97, 16}, "read only mode", 72},
    {"filePanel", nullptr, {536, 4, 197, 49}},
    {"loadButton", "filePanel", {14, 11, 75, 25}, "Load", 0},
    {"saveAsButton", "filePanel", {107, 11, 75, 25}, "Save As", 40},
    {"grid", nullptr, {0, 56, 760, 484}},
    {"statusBar", nullptr, {0, 537, 761, 20}},
};

// Where the file panel and the grid go in a client area of `client`: as laid
// out while the window is as wide as laid out. In a narrower one the file
// panel moves left as far as it must to show whole, no nearer to the view
// panel than it may; narrower still, it goes below the view panel, and the
// grid below both. The grid keeps its distance to the right and bottom edges
// and scrolls what it cannot show.
struct FlowedPlaces {
    QRect filePanel;
    QRect grid;
};
FlowedPlaces flowedPlaces(QSize client);

} // namespace MainWindowLayout

namespace NameDialogLayout {

// The client area, inside an outer size of 204 × 100.
inline constexpr QSize Client{196, 73};

inline constexpr ControlPlace Controls[] = {
    {"nameLabel", nullptr, {8, 12, 34, 13}, "Name :", 34},
    {"nameField", nullptr, {52, 8, 141, 21}},
    {"okButton", nullptr, {8, 40, 73, 25}, "OK", 0},
    {"cancelButton", nullptr, {116, 40, 73, 25}, "Cancel", 33},
};

} // namespace NameDialogLayout
