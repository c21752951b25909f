#include "app/window_layout.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace MainWindowLayout {

namespace {

// The least room between the view panel and the file panel beside it, and
// between two panels one below the other.
constexpr int PanelGap = 4;

} // namespace

FlowedPlaces flowedPlaces(QSize client)
{
    const QRect view = controlPlace(Controls, "viewPanel").place;
    const QRect file = controlPlace(Controls, "filePanel").place;
    const QRect grid = controlPlace(Controls, "grid").place;
    const int rightMargin = Client.width() - (file.x() + file.width());
    FlowedPlaces flowed{file, grid};
    const int shiftedLeft = std::min(file.x(), client.width() - rightMargin - file.width());
    if (shiftedLeft >= view.right() + 1 + PanelGap) {
        flowed.filePanel.moveLeft(shiftedLeft);
    } else {
        flowed.filePanel.moveTopLeft({view.x(), view.bottom() + 1 + PanelGap});
        flowed.grid.moveTop(grid.y() + flowed.filePanel.bottom() - view.bottom());
    }
    flowed.grid.setWidth(client.width() - Client.width() + grid.width());
    flowed.grid.setBottom(client.height() - Client.height() + grid.bottom());
    return flowed;
}

} // namespace MainWindowLayout

const ControlPlace& controlPlace(std::span<const ControlPlace> places, const char* name)
{
    const auto found = std::find_if(places.begin(), places.end(),
                                    [name](const ControlPlace& place) { return std::strcmp(place.name, name) == 0; });
    if (found == places.end())
        throw std::logic_error(std::string("no place for ") + name);
    return *found;
}
