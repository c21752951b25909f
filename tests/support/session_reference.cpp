/*
 * Replays a user's actions on plain data and answers what the window should then show. Apart from
 * load, every move of the offset goes through setPosition, which clamps it and drops the found
 * bytes when it changes. Edits are XOR flips kept in a history, so undo and redo both apply the
 * same flip once more. WordGridOracle says which byte and bit a cell shows, and the pattern
 * reference parses and finds the search text.
 */
#include "tests/support/session_reference.h"

#include "tests/support/pattern_reference.h"
#include "tests/support/word_grid_oracle.h"

#include <algorithm>

namespace {

constexpr std::int64_t ViewBytes = 120;
constexpr std::int64_t WheelBytes = 8;
constexpr std::int64_t HoldBytes = 24;

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Any cell but the header row's and the address column's.
bool isData(SessionReference::Cell cell)
{
    return cell.col >= 1 && cell.row >= 1;
}

} // namespace

void SessionReference::load(std::vector<std::uint8_t> bytes)
{
    image = std::move(bytes);
    loadedImage = image;
    history.clear();
    done = 0;
    const auto size = static_cast<std::int64_t>(image.size());
    // Images shorter than the view stay at offset 0.
    max = size > ViewBytes ? size - ViewBytes : 0;
    // The offset survives a load as far as the new image allows: with 200 bytes max is 80, so an
    // offset of 100 becomes 80.
    position = std::min(position, max);
    loaded = true;
    readOnly = true;
    lastFound.reset(); // another image: the search starts from the offset
}

void SessionReference::setPosition(std::int64_t value)
{
    // A move that the clamp swallows, such as a step up from 0, is no change and keeps lastFound.
    const std::int64_t moved = std::clamp<std::int64_t>(value, 0, max);
    if (moved != position)
        lastFound.reset();
    position = moved;
}

// With direction +1, no large steps add 1 and three add 72, each clamped on its own.
void SessionReference::hold(int direction, int largeSteps)
{
    if (largeSteps == 0)
        step(direction);
    for (int large = 0; large < largeSteps; ++large)
        step(HoldBytes * direction);
}

void SessionReference::wheel(int notches)
{
    // Turning away lowers the offset: two notches from 100 lead to 84.
    step(-WheelBytes * notches);
}

void SessionReference::typeOffset(const std::string& typed)
{
    std::string digits;
    // Other characters are skipped and do not end the number: "1x2G" leaves "12", offset 18. Eight
    // digits at most also keep stoull from overflowing.
    for (const char c : typed)
        if (isHexDigit(c) && digits.size() < 8)
            digits += c;
    if (!digits.empty())
        setPosition(static_cast<std::int64_t>(std::stoull(digits, nullptr, 16)));
}

void SessionReference::pressGrid(std::optional<Cell> cell, bool leftButton)
{
    if (!loaded) // the grid takes no presses until an image is shown
        return;
    if (!leftButton)
        return;
    // This comes before the read only check, so the current cell moves in that mode too. A press
    // elsewhere leaves it in place, and the flip below then uses the old cell.
    if (cell && isData(*cell))
        current = *cell;
    if (readOnly || !WordGridOracle::isPixelCell(current.col, current.row))
        return;
    const std::int64_t index = *WordGridOracle::byteIndex(position, current.col, current.row);
    const int bit = *WordGridOracle::bitOf(current.col, current.row);
    // A short image leaves pixel cells without a byte, and these have nothing to flip.
    if (index >= static_cast<std::int64_t>(image.size()))
        return;
    const Flip flip{static_cast<std::size_t>(index), static_cast<std::uint8_t>(1u << bit)};
    image[flip.index] ^= flip.bits;
    history.resize(done); // what could be redone goes
    history.push_back(flip);
    // With three flips and one undone, `done` was 2: the third is dropped, the new one takes its
    // place and `done` is 3 again.
    done = history.size();
}

void SessionReference::undo()
{
    if (readOnly || done == 0)
        return;
    // `done` is the count of flips in force, so the last of them is at done - 1 and the next to
    // redo at done.
    const Flip& flip = history[--done];
    image[flip.index] ^= flip.bits;
    showByte(static_cast<std::int64_t>(flip.index));
}

void SessionReference::redo()
{
    if (readOnly || done == history.size())
        return;
    const Flip& flip = history[done++];
    image[flip.index] ^= flip.bits;
    showByte(static_cast<std::int64_t>(flip.index));
}

void SessionReference::showByte(std::int64_t index)
{
    // A byte in view moves nothing, one before it becomes the first shown, and one after it the
    // last: from offset 0, byte 130 gives 11, and the view covers 11 to 130.
    if (index < position)
        setPosition(index);
    else if (index >= position + ViewBytes)
        setPosition(index - ViewBytes + 1);
}

bool SessionReference::cellMarked(int col, int row) const
{
    const auto index = WordGridOracle::byteIndex(position, col, row);
    if (!showsChanges || !index || *index >= static_cast<std::int64_t>(image.size()))
        return false;
    const auto byte = static_cast<std::size_t>(*index);
    // Both images have the same size, as edits only flip bits in place. A byte gone from 0F to 0E
    // marks its hexadecimal cell and the pixel of bit 0, not the other seven.
    const int changed = image[byte] ^ loadedImage[byte];
    const auto bit = WordGridOracle::bitOf(col, row);
    return bit ? ((changed >> *bit) & 1) != 0 : changed != 0;
}

void SessionReference::pressGridAgain(bool leftButton)
{
    pressGrid(std::nullopt, leftButton);
}

void SessionReference::dragInGrid(std::optional<Cell> from, const std::vector<std::optional<Cell>>& over)
{
    // The press must come first, as it flips the cell under it before the moves change `current`.
    // Begun off the data cells, it can still flip the old current cell, but the moves then count
    // for nothing.
    pressGrid(from, true);
    if (!loaded || !from || !isData(*from))
        return;
    for (const auto& cell : over)
        if (cell && isData(*cell))
            current = *cell;
}

void SessionReference::holdGridKey(GridKey key, int repeats)
{
    // The count includes the first press, so 0 repeats still move once.
    for (int press = 0; press <= repeats; ++press)
        pressGridKey(key);
}

void SessionReference::pressGridKey(GridKey key)
{
    if (!loaded)
        return;
    Cell moved = current;
    switch (key) {
    case GridKey::Left:
        --moved.col;
        break;
    case GridKey::Right:
        ++moved.col;
        break;
    case GridKey::Up:
        --moved.row;
        break;
    case GridKey::Down:
        ++moved.row;
        break;
    case GridKey::PageUp:
        moved.row -= Rows;
        break;
    case GridKey::PageDown:
        moved.row += Rows;
        break;
    case GridKey::Home:
        moved.col = 1;
        break;
    case GridKey::End:
        moved.col = Columns - 1;
        break;
    }
    // The moves above may leave the grid and are brought back here: from row 5, PageUp gives -25
    // and ends at 1, PageDown gives 35 and ends at 30.
    current = {std::clamp(moved.col, 1, Columns - 1), std::clamp(moved.row, 1, Rows)};
}

void SessionReference::typeFindText(std::string text)
{
    findText = std::move(text);
    lastFound.reset();
}

bool SessionReference::find(bool forward)
{
    if (findText.empty() && !findBarShown) {
        findBarShown = true;
        return true;
    }
    findBarShown = true;
    const ReferenceParse parsed = parseByTheRules(findText);
    if (!parsed.pattern) {
        findMessage = parsed.message;
        return false;
    }
    // Forward the match at the offset counts, or the one after the last match;
    // backward only those before either.
    const std::size_t from = lastFound ? lastFound->index + (forward ? 1 : 0) : static_cast<std::size_t>(position);
    const auto match = scanForMatch(image, *parsed.pattern, from, forward);
    lastFound.reset();
    if (!match) {
        findMessage = "Not found.";
        return false;
    }
    // Moving may clear lastFound, so it is set only afterwards. A match past max leaves the offset
    // at max, which is why the next search goes on from the match's index and not from the offset.
    setPosition(static_cast<std::int64_t>(match->index));
    lastFound = FoundAt{match->index, parsed.pattern->size()};
    const std::string at = WordGridOracle::hex(match->index, 8);
    findMessage = !match->wrapped ? "Found at " + at + "."
                  : forward       ? "Past the end, on from the start: found at " + at + "."
                                  : "Past the start, on from the end: found at " + at + ".";
    return false;
}

bool SessionReference::cellFound(int col, int row) const
{
    // The end is exclusive: a match of 4 bytes at 16 frames bytes 16 to 19. Cells that show no
    // byte have no index and are never framed.
    const auto index = WordGridOracle::byteIndex(position, col, row);
    return lastFound && index && *index >= static_cast<std::int64_t>(lastFound->index) &&
           *index < static_cast<std::int64_t>(lastFound->index + lastFound->size);
}

void SessionReference::addFavorite(const std::string& field)
{
    // An empty name is remembered too, though it adds no favourite.
    lastName = field;
    if (field.empty())
        return;
    favorites.push_back({position, field});
    chosen = static_cast<int>(favorites.size()) - 1;
    favoritesText = favouriteEntry(chosen);
}

// `index` must be that of an existing favourite. Favourites outlive a load, so an offset saved in
// a larger image may be clamped to max.
void SessionReference::chooseFavorite(int index)
{
    chosen = index;
    favoritesText = favouriteEntry(index);
    setPosition(favorites[static_cast<std::size_t>(index)].offset);
}

void SessionReference::editFavorites(const std::string& text)
{
    chosen = -1;
    favoritesText = text;
}

std::string SessionReference::cellText(int col, int row) const
{
    return loaded ? WordGridOracle::cellText(image, position, col, row) : "";
}

std::string SessionReference::offsetText(bool focused) const
{
    // With max 80, hexadecimal 50, offset 5 reads "05", or "5" while focused.
    const int digits = focused ? 1 : static_cast<int>(WordGridOracle::hex(static_cast<std::uint64_t>(max), 1).size());
    return WordGridOracle::hex(static_cast<std::uint64_t>(position), digits);
}

std::string SessionReference::favouriteEntry(int index) const
{
    const Favorite& favorite = favorites[static_cast<std::size_t>(index)];
    // Offset 255 named "A" reads "000000FF: A".
    return WordGridOracle::hex(static_cast<std::uint64_t>(favorite.offset), 8) + ": " + favorite.name;
}
