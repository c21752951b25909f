/*
 * Finds a control's place by comparing the text of names, not pointers; the reference returned
 * points into the caller's array, which must outlive it.
 */
#include "app/window_layout.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

const ControlPlace& controlPlace(std::span<const ControlPlace> places, const char* name)
{
    const auto found = std::find_if(places.begin(), places.end(),
                                    [name](const ControlPlace& place) { return std::strcmp(place.name, name) == 0; });
    if (found == places.end())
        throw std::logic_error(std::string("no place for ") + name);
    return *found;
}
