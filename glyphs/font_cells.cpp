#include "glyphs/font_cells.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <optional>
#include <tuple>
#include <vector>

namespace {

constexpr int LargestCellBytes = 128; // 4 bytes × 32 rows
// A window must hold this many cells of a size for the size to be measured.
constexpr std::int64_t FewestCells = 8;
// Sizes whose bytes repeat no more than noise does are not looked at further.
constexpr double LeastStructure = 3.0;
// A period shows less over fewer cells: small cells (fonts of 5 to 8 pixels,
// rows of one byte or pages) need less in a window of few, as many points of
// structure as there are this many cells, so that a font of a few dozen
// glyphs alone in its region is looked at.
constexpr int SmallCellBytes = 8;
constexpr double CellsPerStructure = 40;
constexpr int SizesLookedAt = 3;
constexpr std::int64_t GlyphsForJudging = 256;
constexpr std::int64_t FewestGlyphs = 12;
// The share of a font's cell below its baseline, and how much nearer to it
// one boundary's share must be than another's to tell them apart (rows).
constexpr double DescentShare = 0.2;
constexpr double DescentTold = 0.25;
// Halves of a cell that spread their ink this differently are one glyph's.
constexpr double HalvesUnlike = 0.25;
// Rows whose strokes cross the seams between their bytes this share more
// often one way round than the other are that way round.
constexpr double SeamsApart = 0.5;
// Glyphs heavier on one side by this share of their pixels have their stems
// there.
constexpr double StemsLean = 0.01;
// How many glyphs longer one reading's run of glyphs on one top and bottom
// line must be than its transposed reading's to be taken for the font's.
constexpr int RunsApart = 1;

using Glyph = std::array<std::uint32_t, 32>; // bit x of row y is pixel (x, y)

// A glyph cell: rows of 1 to 4 bytes, or pages of one byte a column. Flipped
// rows take bit 0 as the leftmost pixel; flipped pages bit 7 as the top.
struct Cell {
    bool pages = false;
    int rowBytes = 1;
    int pageCount = 1;
    int columns = 8; // pages' width
    int rows = 8;    // rows' height
    bool flipped = false;

    int bytes() const { return pages ? columns * pageCount : rowBytes * rows; }
    int width() const { return pages ? columns : 8 * rowBytes; }
    int height() const { return pages ? 8 * pageCount : rows; }
};

constexpr std::array<std::uint8_t, 256> reversedBytes = [] {
    std::array<std::uint8_t, 256> table{};
    for (int byte = 0; byte < 256; ++byte)
        for (int bit = 0; bit < 8; ++bit)
            if ((byte >> bit & 1) != 0)
                table[static_cast<std::size_t>(byte)] |= static_cast<std::uint8_t>(0x80 >> bit);
    return table;
}();

Glyph decode(const Cell& cell, const std::uint8_t* at)
{
    Glyph glyph{};
    if (cell.pages) {
        for (int page = 0; page < cell.pageCount; ++page)
            for (int x = 0; x < cell.columns; ++x) {
                const std::uint8_t byte = at[page * cell.columns + x];
                for (int bit = 0; bit < 8; ++bit)
                    if ((byte >> bit & 1) != 0)
                        glyph[static_cast<std::size_t>(page) * 8 +
                              static_cast<std::size_t>(cell.flipped ? 7 - bit : bit)] |= 1u << x;
            }
        return glyph;
    }
    for (int y = 0; y < cell.rows; ++y)
        for (int part = 0; part < cell.rowBytes; ++part) {
            const std::uint8_t byte = at[y * cell.rowBytes + part];
            glyph[static_cast<std::size_t>(y)] |= std::uint32_t{cell.flipped ? byte : reversedBytes[byte]}
                                                  << (8 * part);
        }
    return glyph;
}

// Calls `use` with each of `count` glyphs of the cell from `offset` on that
// lies within the bytes, in order, and returns how many there were.
template <typename Use>
std::int64_t forEachGlyph(const Cell& cell, std::span<const std::uint8_t> bytes, std::int64_t offset,
                          std::int64_t count, Use use)
{
    std::int64_t glyphs = 0;
    for (std::int64_t index = 0; index < count; ++index) {
        const std::int64_t at = offset + index * cell.bytes();
        if (at < 0)
            continue;
        if (at + cell.bytes() > static_cast<std::int64_t>(bytes.size()))
            break;
        use(decode(cell, bytes.data() + at));
        ++glyphs;
    }
    return glyphs;
}

// What a run of glyphs of one cell shows.
struct Measures {
    std::int64_t glyphs = 0;
    std::int64_t blank = 0;
    double density = 0; // the share of the cell's pixels that are set
    // How alike neighbouring rows are, and neighbouring columns: of the pixels
    // of the line of a pair with fewer, the share set in the other too. A pair
    // across two glyphs is as alike as chance makes it, so a cell cut in the
    // wrong place, or one of two glyphs, has such a pair and scores less.
    double vertical = 0;
    double horizontal = 0;
    // How alike each row is to the next, as above for one pair; none where
    // either has hardly a pixel set.
    std::array<std::optional<double>, 32> rowsAlike{};
    std::array<std::int64_t, 32> rowsInked{}; // glyphs with a pixel set in the row
    std::array<std::int64_t, 32> columnsInked{};
    double distinct = 0;     // of the glyphs that are not blank, the share that differ
    double bottomShared = 0; // of those, the largest share whose lowest set row is one
    double topShared = 0;
    double descended = 0;     // of those, the share whose lowest set row is below the most shared one
    double leftHeavy = 0;     // set pixels left of each glyph's middle less those right of it, per set pixel
    int alignedRun = 0;       // the longest run of glyphs of one top and one bottom row, none blank
    bool constantRow = false; // one row the same, and not blank, in most glyphs

    double coherence() const { return (vertical + horizontal) / 2; }
    // Whether the font's pixels run more up and down than across, as
    // letters' stems do.
    double upright() const { return vertical - horizontal; }
};

// How alike each line is to the next: the pixels set in both against those of
// the line with fewer (a stroke goes on from the baseline into a descender),
// over the pairs whose lines both have pixels set.
double pairsAlike(const std::array<std::int64_t, 32>& ink, const std::array<std::int64_t, 32>& both, int lines)
{
    std::int64_t shared = 0, fewer = 0;
    for (int line = 0; line + 1 < lines; ++line) {
        const auto one = ink[static_cast<std::size_t>(line)], next = ink[static_cast<std::size_t>(line) + 1];
        if (one == 0 || next == 0)
            continue;
        shared += both[static_cast<std::size_t>(line)];
        fewer += std::min(one, next);
    }
    return fewer == 0 ? 0 : static_cast<double>(shared) / static_cast<double>(fewer);
}

Measures measure(const Cell& cell, std::span<const std::uint8_t> bytes, std::int64_t offset, std::int64_t count)
{
    Measures m;
    const int width = cell.width(), height = cell.height();
    std::int64_t ink = 0;
    std::array<std::int64_t, 32> rowInk{}, columnInk{}, rowPairs{}, columnPairs{};
    std::vector<Glyph> seen;
    std::array<std::int64_t, 33> bottoms{}, tops{};
    std::array<std::map<std::uint32_t, std::int64_t>, 32> rowValues;
    std::pair<int, int> runSpan{-1, -1};
    int run = 0;
    std::int64_t heavy = 0;
    m.glyphs = forEachGlyph(cell, bytes, offset, count, [&](const Glyph& glyph) {
        int top = -1, bottom = -1;
        std::uint32_t columns = 0;
        for (int y = 0; y < height; ++y) {
            const std::uint32_t row = glyph[static_cast<std::size_t>(y)];
            if (row == 0)
                continue;
            ink += std::popcount(row);
            rowInk[static_cast<std::size_t>(y)] += std::popcount(row);
            if (y + 1 < height)
                rowPairs[static_cast<std::size_t>(y)] += std::popcount(row & glyph[static_cast<std::size_t>(y) + 1]);
            for (std::uint32_t bits = row; bits != 0; bits &= bits - 1) {
                const auto x = static_cast<std::size_t>(std::countr_zero(bits));
                ++columnInk[x];
                columnPairs[x] += x + 1 < 32 && (row >> (x + 1) & 1) != 0 ? 1 : 0;
            }
            ++m.rowsInked[static_cast<std::size_t>(y)];
            columns |= row;
            top = top < 0 ? y : top;
            bottom = y;
        }
        if (top < 0) {
            ++m.blank;
            run = 0;
            return;
        }
        for (int x = 0; x < width; ++x)
            m.columnsInked[static_cast<std::size_t>(x)] += (columns >> x & 1) != 0 ? 1 : 0;
        const int left = std::countr_zero(columns), right = 31 - std::countl_zero(columns);
        for (int y = top; y <= bottom; ++y) {
            const std::uint32_t row = glyph[static_cast<std::size_t>(y)];
            for (int x = left; x <= right; ++x)
                if ((row >> x & 1) != 0)
                    heavy += 2 * x < left + right ? 1 : 2 * x > left + right ? -1 : 0;
            if (row != 0)
                ++rowValues[static_cast<std::size_t>(y)][row];
        }
        ++bottoms[static_cast<std::size_t>(bottom)];
        ++tops[static_cast<std::size_t>(top)];
        run = std::pair{top, bottom} == runSpan ? run + 1 : 1;
        runSpan = {top, bottom};
        m.alignedRun = std::max(m.alignedRun, run);
        seen.push_back(glyph);
    });
    const auto inked = static_cast<std::int64_t>(seen.size());
    if (m.glyphs == 0 || inked == 0)
        return m;
    m.density = static_cast<double>(ink) / static_cast<double>(m.glyphs * width * height);
    m.vertical = pairsAlike(rowInk, rowPairs, height);
    for (int y = 0; y + 1 < height; ++y) {
        const auto one = rowInk[static_cast<std::size_t>(y)], next = rowInk[static_cast<std::size_t>(y) + 1];
        // Lines that a glyph or two of other bytes alone set say nothing.
        if (std::min(one, next) > 2 + m.glyphs / 20)
            m.rowsAlike[static_cast<std::size_t>(y)] =
                static_cast<double>(rowPairs[static_cast<std::size_t>(y)]) / static_cast<double>(std::min(one, next));
    }
    m.horizontal = pairsAlike(columnInk, columnPairs, width);
    m.leftHeavy = static_cast<double>(heavy) / static_cast<double>(ink);
    std::sort(seen.begin(), seen.end());
    m.distinct = static_cast<double>(std::unique(seen.begin(), seen.end()) - seen.begin()) / static_cast<double>(inked);
    const auto baseline = std::max_element(bottoms.begin(), bottoms.end());
    m.bottomShared = static_cast<double>(*baseline) / static_cast<double>(inked);
    m.descended =
        static_cast<double>(std::accumulate(baseline + 1, bottoms.end(), std::int64_t{0})) / static_cast<double>(inked);
    m.topShared = static_cast<double>(*std::max_element(tops.begin(), tops.end())) / static_cast<double>(inked);
    for (const auto& values : rowValues)
        for (const auto& [value, times] : values)
            m.constantRow = m.constantRow || (inked >= 8 && times * 5 >= inked * 4);
    return m;
}

// Cells of a run of glyphs are all the same size: how much more the bytes at
// each place within cells of `size` bytes differ from place to place than
// chance would make them (how often a byte is zero, how many bits are set),
// near 1 for bytes with no such period. A cell of twice the size scores about
// half as much, so the true size stands out.
double periodStructure(std::span<const std::uint8_t> window, int size)
{
    const auto cells = static_cast<std::int64_t>(window.size()) / size;
    std::array<std::int64_t, LargestCellBytes> zeros{}, bits{};
    std::int64_t allZeros = 0, allBits = 0, allSquares = 0;
    for (std::int64_t at = 0; at < cells * size; ++at) {
        const auto place = static_cast<std::size_t>(at % size);
        const std::uint8_t byte = window[static_cast<std::size_t>(at)];
        const int set = std::popcount(byte);
        zeros[place] += byte == 0 ? 1 : 0;
        bits[place] += set;
        allZeros += byte == 0 ? 1 : 0;
        allBits += set;
        allSquares += std::int64_t{set} * set;
    }
    const double n = static_cast<double>(cells), total = n * size;
    const double zeroShare = static_cast<double>(allZeros) / total;
    const double meanBits = static_cast<double>(allBits) / total;
    const double bitsSpread = static_cast<double>(allSquares) / total - meanBits * meanBits;
    double zeroScore = 0, bitsScore = 0;
    for (int place = 0; place < size; ++place) {
        const double z = static_cast<double>(zeros[static_cast<std::size_t>(place)]) - n * zeroShare;
        const double b = static_cast<double>(bits[static_cast<std::size_t>(place)]) - n * meanBits;
        zeroScore += z * z / (n * zeroShare * (1 - zeroShare) + 1e-9);
        bitsScore += b * b / (n * bitsSpread + 1e-9);
    }
    return (zeroScore + bitsScore) / (2 * size);
}

std::vector<Cell> cellsOfSize(int size)
{
    std::vector<Cell> cells;
    for (int rowBytes = 1; rowBytes <= 4; ++rowBytes)
        if (size % rowBytes == 0 && size / rowBytes >= 5 && size / rowBytes <= 32)
            cells.push_back({false, rowBytes, 1, 8, size / rowBytes, false});
    for (int pageCount = 1; pageCount <= 4; ++pageCount)
        if (size % pageCount == 0 && size / pageCount >= 5 && size / pageCount <= 16)
            cells.push_back({true, 1, pageCount, size / pageCount, 8, false});
    return cells;
}

// How many of `lines` lines at either end, before the first and after the
// last, hardly any of the glyphs sets (those of other bytes at the window's
// ends may set a pixel or two).
std::pair<int, int> blankEnds(const std::array<std::int64_t, 32>& inked, int lines, std::int64_t glyphs)
{
    const std::int64_t stray = 2 + glyphs / 50;
    int before = 0, after = 0;
    while (before < lines && inked[static_cast<std::size_t>(before)] <= stray)
        ++before;
    while (after < lines && inked[static_cast<std::size_t>(lines - 1 - after)] <= stray)
        ++after;
    return {before, after};
}

// How well a cell from an offset draws glyphs rather than noise: strokes run
// on through neighbouring pixels, upright more than across, in cells taller
// than wide, whose glyphs stand on one baseline.
double drawingScore(const Cell& cell, const Measures& m)
{
    if (m.glyphs - m.blank < 4)
        return -1;
    // Strokes cross from one page into the next as they go on from row to
    // row within a page; pages of two glyphs meet as chance has it.
    for (int page = 1; cell.pages && page < cell.pageCount; ++page)
        if (m.rowsAlike[static_cast<std::size_t>(8 * page - 1)].value_or(0) < 0.6 * m.vertical)
            return 0;
    // Letters stand on a baseline that a few descend below (g, j, p, q, y).
    const bool descenders = m.bottomShared >= 0.5 && m.descended >= 0.04 && m.descended <= 0.2;
    // Rows are padded to whole bytes on their right: blank columns on the
    // left are another row's padding, read from the wrong byte.
    const auto [leading, trailing] = blankEnds(m.columnsInked, cell.width(), m.glyphs);
    const bool paddedLeft = !cell.pages && leading > trailing + 1;
    // Digits and capitals in a row stand on one top and one bottom line; a
    // cell of two glyphs' rows read as columns does not.
    const double aligned = 0.005 * std::min(m.alignedRun, 20);
    return m.coherence() + 0.1 * m.upright() + 0.1 * m.bottomShared + (descenders ? 0.05 : 0) + aligned -
           (paddedLeft ? 0.05 : 0) - (cell.width() > cell.height() + 2 ? 0.05 : 0);
}

struct Choice {
    Cell cell;
    std::int64_t offset = 0;
    double score = -2;
};

// Each size's period structure beyond what its divisors' explain: a cell's
// rows of two bytes make every even size score, and pages of one width every
// multiple of it, so that the cell's own size stands out only so.
std::vector<std::pair<double, int>> cellSizes(std::span<const std::uint8_t> window)
{
    std::array<double, LargestCellBytes + 1> structure{};
    for (int size = 1; size <= LargestCellBytes; ++size)
        if (static_cast<std::int64_t>(window.size()) / size >= FewestCells)
            structure[static_cast<std::size_t>(size)] = periodStructure(window, size);
    std::vector<std::pair<double, int>> sizes;
    for (int size = 5; size <= LargestCellBytes; ++size) {
        if (cellsOfSize(size).empty() || static_cast<std::int64_t>(window.size()) / size < FewestCells)
            continue;
        double explained = 1;
        for (int divisor = 1; divisor < size; ++divisor)
            if (size % divisor == 0)
                explained = std::max(explained, structure[static_cast<std::size_t>(divisor)] * divisor / size);
        sizes.emplace_back(structure[static_cast<std::size_t>(size)] - explained, size);
    }
    std::sort(sizes.rbegin(), sizes.rend());
    return sizes;
}

void placeBoundary(Choice& choice, std::span<const std::uint8_t> bytes, std::int64_t glyphs);

// The cells of a size that its bytes' period suggests: those of that many
// bytes, and pages of that many columns stacked, whose pages are alike in
// their bytes' period as the rows of a glyph's top and bottom are.
std::vector<Cell> cellsToTry(int size)
{
    std::vector<Cell> cells = cellsOfSize(size);
    if (size <= 16)
        for (int pageCount = 2; pageCount <= 4; ++pageCount)
            cells.push_back({true, 1, pageCount, size, 8, false});
    return cells;
}

// The offsets from the window's start worth comparing for a cell: each byte
// of a row, as whole rows turned round are the boundary's to place, and so
// are a page's columns; for pages of more than one byte, each page after the
// columns' boundary, which a page as a glyph of its own finds.
std::vector<std::int64_t> offsetsToTry(const Cell& cell, std::span<const std::uint8_t> bytes, ByteRegion window,
                                       std::int64_t glyphs)
{
    const auto begin = static_cast<std::int64_t>(window.begin);
    std::vector<std::int64_t> offsets;
    if (!cell.pages) {
        for (int phase = 0; phase < cell.rowBytes; ++phase) {
            Choice rows{cell, begin + phase, 0};
            placeBoundary(rows, bytes, glyphs);
            offsets.push_back(rows.offset);
        }
        return offsets;
    }
    Choice columns{Cell{true, 1, 1, cell.columns, 8, false}, begin, 0};
    placeBoundary(columns, bytes, glyphs * cell.pageCount);
    const std::int64_t first = begin + (columns.offset - begin + cell.columns) % cell.columns;
    for (int page = 0; page < cell.pageCount; ++page)
        offsets.push_back(first + std::int64_t{page} * cell.columns);
    return offsets;
}

// The window's glyphs of a cell, but for its first and last, which may be
// partly other bytes.
std::int64_t glyphsIn(const Cell& cell, ByteRegion window)
{
    return static_cast<std::int64_t>(window.end - window.begin) / cell.bytes() - 2;
}

Measures measuredIn(const Choice& choice, std::span<const std::uint8_t> bytes, ByteRegion window)
{
    return measure(choice.cell, bytes, choice.offset + choice.cell.bytes(), glyphsIn(choice.cell, window));
}

// Keeps in `best` whichever draws best of it and the cell from each offset
// worth trying, either way round.
void tryCell(Cell cell, std::span<const std::uint8_t> bytes, ByteRegion window, std::optional<Choice>& best)
{
    for (const std::int64_t offset : offsetsToTry(cell, bytes, window, glyphsIn(cell, window)))
        for (const bool flipped : {false, true}) {
            cell.flipped = flipped;
            const double score = drawingScore(cell, measuredIn(Choice{cell, offset, 0}, bytes, window));
            if (!best || score > best->score + 1e-9)
                best = Choice{cell, offset, score};
        }
}

std::optional<Choice> bestCell(std::span<const std::uint8_t> bytes, ByteRegion window)
{
    const auto sizes = cellSizes(bytes.subspan(window.begin, window.end - window.begin));
    std::optional<Choice> best;
    for (std::size_t rank = 0; rank < sizes.size() && rank < SizesLookedAt; ++rank) {
        const auto [structure, size] = sizes[rank];
        const double cells = static_cast<double>(window.end - window.begin) / size;
        if (structure < (size <= SmallCellBytes ? std::min(LeastStructure, cells / CellsPerStructure) : LeastStructure))
            continue;
        for (const Cell& cell : cellsToTry(size))
            tryCell(cell, bytes, window, best);
    }
    return best;
}

// The cell that reads the same bytes turned on their diagonal, for cells no
// larger one way than the other: rows of one byte and pages one byte tall,
// each line of one the other's column.
std::optional<Cell> transposed(const Cell& cell)
{
    if (cell.pages && cell.pageCount == 1 && cell.columns <= 8)
        return Cell{false, 1, 1, 8, cell.columns, false};
    if (!cell.pages && cell.rowBytes == 1 && cell.rows <= 8)
        return Cell{true, 1, 1, cell.rows, 8, false};
    return std::nullopt;
}

// A font and its glyphs turned on their diagonal draw strokes alike; the
// font's own reading is the one that stands more glyphs in a row (digits,
// capitals) on one top and one bottom line.
void chooseReading(Choice& choice, std::span<const std::uint8_t> bytes, ByteRegion window)
{
    const auto twin = transposed(choice.cell);
    if (!twin)
        return;
    std::optional<Choice> other;
    tryCell(*twin, bytes, window, other);
    if (other && other->score > 0 &&
        measuredIn(*other, bytes, window).alignedRun > measuredIn(choice, bytes, window).alignedRun + RunsApart)
        choice = *other;
}

// How often strokes cross the seams between a row's bytes: the font's way
// round, as often as between any two columns inside a glyph; the other way,
// a seam joins columns eight apart, often a glyph's margins.
std::int64_t strokesOverSeams(const Cell& cell, std::span<const std::uint8_t> bytes, std::int64_t offset,
                              std::int64_t glyphs)
{
    std::int64_t crossings = 0;
    forEachGlyph(cell, bytes, offset, glyphs, [&](const Glyph& glyph) {
        for (int y = 0; y < cell.height(); ++y)
            for (int seam = 8; seam < cell.width(); seam += 8)
                crossings += (glyph[static_cast<std::size_t>(y)] >> (seam - 1) & 3) == 3 ? 1 : 0;
    });
    return crossings;
}

// Which way round the cell's bits go: for rows of several bytes, the way
// whose strokes cross the seams between them far more often; else the way
// that puts blank padding to the right or at the bottom; else the way that
// draws better; else, where the two readings draw equally well (one byte a
// row or a page, where one is the other's mirror image), letters' stems to
// the left and their baseline shared at the bottom. A single blank column
// on one side of rows of one byte may be the font's own margin rather than
// padding: there the stems, where they lean one way, tell first.
void chooseBitOrder(Choice& choice, std::span<const std::uint8_t> bytes, std::int64_t glyphs)
{
    Cell plainCell = choice.cell, flipped = choice.cell;
    plainCell.flipped = false;
    flipped.flipped = true;
    const Measures plain = measure(plainCell, bytes, choice.offset, glyphs);
    const Measures other = measure(flipped, bytes, choice.offset, glyphs);
    const auto paddingAfter = [&](const Measures& m) {
        const auto [before, after] = choice.cell.pages ? blankEnds(m.rowsInked, choice.cell.height(), m.glyphs)
                                                       : blankEnds(m.columnsInked, choice.cell.width(), m.glyphs);
        return after - before;
    };
    const int plainPadding = paddingAfter(plain), otherPadding = paddingAfter(other);
    const bool mirrored = !choice.cell.pages && choice.cell.rowBytes == 1;
    const bool stemsTell =
        mirrored && std::abs(plainPadding - otherPadding) <= 2 && std::abs(plain.leftHeavy) >= StemsLean;
    const double plainScore = drawingScore(plainCell, plain), otherScore = drawingScore(flipped, other);
    bool flip = false;
    const auto plainSeams = static_cast<double>(strokesOverSeams(plainCell, bytes, choice.offset, glyphs));
    const auto otherSeams = static_cast<double>(strokesOverSeams(flipped, bytes, choice.offset, glyphs));
    if (!choice.cell.pages && std::abs(plainSeams - otherSeams) > SeamsApart * std::max(plainSeams, otherSeams))
        flip = otherSeams > plainSeams;
    else if (!stemsTell && plainPadding != otherPadding)
        flip = otherPadding > plainPadding;
    else if (!stemsTell && std::abs(plainScore - otherScore) > 1e-3)
        flip = otherScore > plainScore;
    else if (choice.cell.pages)
        flip = plain.topShared > plain.bottomShared;
    else
        flip = plain.leftHeavy < 0;
    choice.cell = flip ? flipped : plainCell;
}

// Of the lines in cells of `lines` lines from `first`, the one that is a
// cell's lowest set line most often: the baseline of rows.
int lowestRowMostSet(const std::vector<bool>& inked, int first, int lines)
{
    std::vector<std::int64_t> lowest(static_cast<std::size_t>(lines));
    for (auto start = static_cast<std::size_t>(first); start + static_cast<std::size_t>(lines) <= inked.size();
         start += static_cast<std::size_t>(lines))
        for (int line = lines - 1; line >= 0; --line)
            if (inked[start + static_cast<std::size_t>(line)]) {
                ++lowest[static_cast<std::size_t>(line)];
                break;
            }
    return static_cast<int>(std::max_element(lowest.begin(), lowest.end()) - lowest.begin());
}

// Where one glyph ends and the next begins: a cell cut elsewhere holds a
// piece of a neighbour (a descender, an accent, the left of a letter) apart
// from the glyph by blank lines, so the boundary goes where the fewest cells
// have a blank line between set ones. Among such places, as blank margins
// turn round without making gaps, a row boundary goes where it breaks the
// fewest strokes, where the baseline falls as in most fonts, and a page one
// byte tall after the column that the fewest glyphs set, so that a blank
// column is a glyph's right margin.
void placeBoundary(Choice& choice, std::span<const std::uint8_t> bytes, std::int64_t glyphs)
{
    const Cell& cell = choice.cell;
    if (cell.pages && cell.pageCount > 1)
        return;
    const int lineBytes = cell.pages ? 1 : cell.rowBytes;
    const int lines = cell.bytes() / lineBytes;
    const std::int64_t available =
        std::min(glyphs * lines, (static_cast<std::int64_t>(bytes.size()) - choice.offset) / lineBytes);
    std::vector<bool> inked(static_cast<std::size_t>(std::max<std::int64_t>(0, available)));
    std::vector<std::int64_t> inkedAt(static_cast<std::size_t>(lines));
    for (std::int64_t line = 0; line < available; ++line) {
        const auto* at = bytes.data() + choice.offset + line * lineBytes;
        inked[static_cast<std::size_t>(line)] =
            std::any_of(at, at + lineBytes, [](std::uint8_t byte) { return byte != 0; });
        inkedAt[static_cast<std::size_t>(line % lines)] += inked[static_cast<std::size_t>(line)] ? 1 : 0;
    }
    const auto inkOf = [&](int line) { return inkedAt[static_cast<std::size_t>((line % lines + lines) % lines)]; };
    std::vector<std::int64_t> gapsAt, marginsAt;
    for (int first = 0; first < lines; ++first) {
        std::int64_t gaps = 0;
        for (std::int64_t start = first; start + lines <= available; start += lines) {
            int state = 0; // 0 before any set line, 1 in set lines, 2 in blank lines after them
            for (std::int64_t line = start; line < start + lines; ++line) {
                if (inked[static_cast<std::size_t>(line)]) {
                    gaps += state == 2 ? 1 : 0;
                    state = state == 2 ? 1 : std::max(state, 1);
                } else if (state == 1) {
                    state = 2;
                }
            }
        }
        gapsAt.push_back(gaps);
        // Rows: the strokes the cut breaks, set lines on both sides of it.
        std::int64_t broken = 0;
        for (std::int64_t start = first + lines; start < available; start += lines)
            broken += inked[static_cast<std::size_t>(start) - 1] && inked[static_cast<std::size_t>(start)] ? 1 : 0;
        marginsAt.push_back(cell.pages ? 2 * inkOf(first - 1) + inkOf(first) : broken);
    }
    // Lines drawn twice (a font drawn larger) come in identical pairs from a
    // glyph's edge: a cut goes between pairs, never inside one.
    std::array<std::int64_t, 2> pairs{}, identical{};
    for (std::int64_t line = 0; line + 1 < available; ++line)
        if (inked[static_cast<std::size_t>(line)]) {
            const auto* at = bytes.data() + choice.offset + line * lineBytes;
            ++pairs[static_cast<std::size_t>(line % 2)];
            identical[static_cast<std::size_t>(line % 2)] += std::equal(at, at + lineBytes, at + lineBytes) ? 1 : 0;
        }
    int pairedFrom = -1;
    for (int parity = 0; parity < 2 && lines % 2 == 0; ++parity)
        if (pairs[static_cast<std::size_t>(parity)] > 0 &&
            identical[static_cast<std::size_t>(parity)] * 20 >= pairs[static_cast<std::size_t>(parity)] * 19)
            pairedFrom = parity;
    const auto cutsPair = [&](int first) { return pairedFrom >= 0 && first % 2 != pairedFrom; };
    // A glyph or two more with a gap, or a line a few more glyphs set, is
    // what the font's own glyphs make anywhere (a colon, an accent): places
    // that close to the best are as good as it.
    const std::int64_t cells = available / lines;
    std::int64_t fewestGaps = std::numeric_limits<std::int64_t>::max();
    for (int first = 0; first < lines; ++first)
        if (!cutsPair(first))
            fewestGaps = std::min(fewestGaps, gapsAt[static_cast<std::size_t>(first)]);
    std::int64_t leastMargins = std::numeric_limits<std::int64_t>::max();
    for (int first = 0; first < lines; ++first)
        if (!cutsPair(first) && gapsAt[static_cast<std::size_t>(first)] <= fewestGaps + cells / 50)
            leastMargins = std::min(leastMargins, marginsAt[static_cast<std::size_t>(first)]);
    const auto asGood = [&](int first) {
        return !cutsPair(first) && gapsAt[static_cast<std::size_t>(first)] <= fewestGaps + cells / 50 &&
               marginsAt[static_cast<std::size_t>(first)] <= leastMargins + cells / 25 + 1;
    };
    // Of those, rows go where those below the baseline make about a fifth of
    // the cell, as in most fonts, unless that tells two places hardly apart;
    // then, as pages do, where the fewest strokes are broken and the fewest
    // glyphs set the lines on either side.
    const double descent = DescentShare * lines;
    const auto below = [&](int first) { return lines - 1 - lowestRowMostSet(inked, first, lines); };
    const auto sides = [&](int first) {
        return std::pair{marginsAt[static_cast<std::size_t>(first)], inkOf(first - 1) + inkOf(first)};
    };
    int bestFirst = -1;
    for (int first = 0; first < lines; ++first) {
        if (!asGood(first))
            continue;
        const double nearer =
            cell.pages || bestFirst < 0 ? 0 : std::abs(below(first) - descent) - std::abs(below(bestFirst) - descent);
        if (bestFirst < 0 || nearer < -DescentTold || (nearer <= DescentTold && sides(first) < sides(bestFirst)))
            bestFirst = first;
    }
    if (bestFirst > lines / 2)
        bestFirst -= lines;
    choice.offset += static_cast<std::int64_t>(bestFirst) * lineBytes;
    if (choice.offset < 0)
        choice.offset += cell.bytes(); // the same boundary, a glyph on
}

// How differently the top and the bottom half of a cell's glyphs spread
// their ink over their rows, from 0 (alike) to 1: a glyph's top and bottom
// differ (capitals' tops, the baseline, descenders), while two glyphs one on
// the other, a cell of twice the font's, are alike.
double halvesDiffer(const Cell& cell, std::span<const std::uint8_t> bytes, std::int64_t offset, std::int64_t glyphs)
{
    const int half = cell.height() / 2;
    std::array<std::int64_t, 16> top{}, bottom{};
    std::int64_t topInk = 0, bottomInk = 0;
    forEachGlyph(cell, bytes, offset, glyphs, [&](const Glyph& glyph) {
        for (int y = 0; y < half; ++y) {
            const int upper = std::popcount(glyph[static_cast<std::size_t>(y)]);
            const int lower = std::popcount(glyph[static_cast<std::size_t>(y) + static_cast<std::size_t>(half)]);
            top[static_cast<std::size_t>(y)] += upper;
            bottom[static_cast<std::size_t>(y)] += lower;
            topInk += upper;
            bottomInk += lower;
        }
    });
    if (topInk == 0 || bottomInk == 0)
        return 1;
    double apart = 0;
    for (int y = 0; y < half; ++y)
        apart += std::abs(static_cast<double>(top[static_cast<std::size_t>(y)]) / static_cast<double>(topInk) -
                          static_cast<double>(bottom[static_cast<std::size_t>(y)]) / static_cast<double>(bottomInk));
    return apart / 2;
}

std::optional<Cell> halved(Cell cell)
{
    if (cell.pages ? cell.pageCount % 2 != 0 : cell.rows % 2 != 0 || cell.rows < 10)
        return std::nullopt;
    (cell.pages ? cell.pageCount : cell.rows) /= 2;
    return cell;
}

std::optional<Cell> doubled(Cell cell)
{
    if (cell.pages ? cell.pageCount > 2 : cell.rows > 16)
        return std::nullopt;
    (cell.pages ? cell.pageCount : cell.rows) *= 2;
    return cell;
}

// The cell of the font, not of two glyphs one on the other nor of half a
// glyph: halves of a cell that spread their ink alike are glyphs of their
// own, and cells that spread it unlike their neighbours are halves of one.
void chooseHeight(Choice& choice, std::span<const std::uint8_t> bytes, std::int64_t glyphs)
{
    for (auto half = halved(choice.cell); half; half = halved(choice.cell)) {
        if (halvesDiffer(choice.cell, bytes, choice.offset, glyphs) >= HalvesUnlike)
            return;
        choice.cell = *half;
        glyphs *= 2;
    }
    const auto twice = doubled(choice.cell);
    if (!twice || halvesDiffer(*twice, bytes, choice.offset, glyphs / 2) < HalvesUnlike)
        return;
    // Which of two neighbouring cells is a glyph's top: the one whose strokes
    // go on into the next.
    std::optional<Choice> best;
    for (const std::int64_t offset : {choice.offset, choice.offset + choice.cell.bytes()}) {
        const double score = drawingScore(*twice, measure(*twice, bytes, offset, glyphs / 2));
        if (!best || score > best->score)
            best = Choice{*twice, offset, score};
    }
    choice = *best;
}

// How often the glyphs around the chosen one set each pixel. Those that
// hardly any sets are clear (the font's margins and padding): a glyph of the
// font leaves them clear, too.
struct FontPixels {
    Glyph clear{};
    std::array<std::array<double, 32>, 32> shares{};
    double density = 0;
};

FontPixels fontPixels(const Cell& cell, std::span<const std::uint8_t> bytes, std::int64_t offset, std::int64_t glyphs)
{
    std::array<std::array<std::int64_t, 32>, 32> set{};
    std::int64_t ink = 0;
    const std::int64_t counted = forEachGlyph(cell, bytes, offset, glyphs, [&](const Glyph& glyph) {
        for (std::size_t y = 0; y < glyph.size(); ++y)
            for (std::uint32_t bits = glyph[y]; bits != 0; bits &= bits - 1, ++ink)
                ++set[y][static_cast<std::size_t>(std::countr_zero(bits))];
    });
    FontPixels pixels;
    if (counted == 0)
        return pixels;
    pixels.density = static_cast<double>(ink) / static_cast<double>(counted * cell.width() * cell.height());
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x) {
            const auto times = set[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            if (times * 50 <= counted)
                pixels.clear[static_cast<std::size_t>(y)] |= 1u << x;
            pixels.shares[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] =
                static_cast<double>(times) / static_cast<double>(counted);
        }
    return pixels;
}

// Whether a glyph may be one of the font's: it leaves its clear pixels clear
// (but for one) and is not mostly set.
bool fitsFont(const Cell& cell, const Glyph& clear, const Glyph& glyph)
{
    int set = 0, strays = 0;
    for (std::size_t y = 0; y < glyph.size(); ++y) {
        strays += std::popcount(glyph[y] & clear[y]);
        set += std::popcount(glyph[y]);
    }
    return strays <= 1 && set * 4 <= cell.width() * cell.height() * 3;
}

// Whether a glyph sets its pixels where the font's glyphs do, more than
// bytes with as many pixels set anywhere would: the odds of its pixels under
// how often the font sets each against under the font's density alone.
bool placedAsFont(const Cell& cell, const FontPixels& pixels, const Glyph& glyph)
{
    const double density = std::clamp(pixels.density, 0.02, 0.98);
    double odds = 0;
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x) {
            const double share =
                std::clamp(pixels.shares[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)], 0.02, 0.98);
            odds += (glyph[static_cast<std::size_t>(y)] >> x & 1) != 0 ? std::log(share / density)
                                                                       : std::log((1 - share) / (1 - density));
        }
    return odds > 0;
}

bool blankGlyph(const Cell& cell, const std::uint8_t* at)
{
    return std::all_of(at, at + cell.bytes(), [](std::uint8_t byte) { return byte == 0; });
}

// The run of glyphs that fit the font around the window's middle within the
// region, less the blank glyphs at either end: the first and the number of
// glyphs. One glyph that does not fit, between two that do, is the font's.
// The font's pixels are learnt from `glyphs` glyphs from the choice's offset,
// less those at either end when `skipEdges` (a window's glyphs, which at a
// region's edges may be the bytes around the font and would set pixels that
// the font leaves clear).
std::pair<std::int64_t, std::int64_t> fontExtent(const Choice& choice, std::span<const std::uint8_t> bytes,
                                                 ByteRegion region, std::int64_t glyphs, bool skipEdges)
{
    const Cell& cell = choice.cell;
    const std::int64_t edgeGlyphs = (static_cast<std::int64_t>(RegionEdgeBytes) + cell.bytes() - 1) / cell.bytes();
    const std::int64_t skipped = skipEdges ? std::min(edgeGlyphs, glyphs / 4) : 0;
    const FontPixels pixels = fontPixels(cell, bytes, choice.offset + skipped * cell.bytes(), glyphs - 2 * skipped);
    const std::int64_t step = cell.bytes();
    const auto begin = static_cast<std::int64_t>(region.begin), end = static_cast<std::int64_t>(region.end);
    // At the region's edges, where other bytes may lie, a glyph must also set
    // its pixels where the font's do: a font that sets most of its pixels
    // somewhere leaves few clear.
    const auto edge = static_cast<std::int64_t>(RegionEdgeBytes);
    const auto fits = [&](std::int64_t at) {
        if (at < begin || at + step > end)
            return false;
        const Glyph glyph = decode(cell, bytes.data() + at);
        return fitsFont(cell, pixels.clear, glyph) &&
               ((at >= begin + edge && at + step <= end - edge) || placedAsFont(cell, pixels, glyph));
    };
    // How far the run goes on from `from` in steps of `step` (negative
    // backwards), passing over one glyph that does not fit.
    const auto runOn = [&](std::int64_t from, std::int64_t by) {
        for (;;) {
            if (fits(from + by))
                from += by;
            else if (fits(from + 2 * by))
                from += 2 * by;
            else
                return from;
        }
    };
    // From the window's middle, which the font's glyphs fill rather than its
    // edges, where other bytes may lie.
    const std::int64_t middle = choice.offset + glyphs / 2 * step;
    std::int64_t first = runOn(middle, -step);
    std::int64_t last = runOn(middle - step, step) + step; // one past
    while (first < last && blankGlyph(cell, bytes.data() + first))
        first += step;
    while (last > first && blankGlyph(cell, bytes.data() + last - step))
        last -= step;
    return {first, (last - first) / step};
}

// How much a run of glyphs looks like a font rather than other bytes with a
// period, from 0 to 1: strokes, a blank frame shared by every glyph, glyphs
// alike in height and baseline in a row (digits, capitals), a blank space,
// mostly distinct glyphs, many of them; no row the same in most glyphs, as in
// tables of numbers.
double fontLikeness(const Cell& cell, const Measures& m)
{
    int blankLines = 0;
    for (int y = 0; y < cell.height(); ++y)
        blankLines += m.rowsInked[static_cast<std::size_t>(y)] == 0 ? 1 : 0;
    for (int x = 0; x < cell.width(); ++x)
        blankLines += m.columnsInked[static_cast<std::size_t>(x)] == 0 ? 1 : 0;
    const double z = -4.5 + 8 * std::clamp(m.coherence(), 0.0, 0.6) + (blankLines > 0 ? 1.0 : 0.0) +
                     std::min(m.alignedRun, 10) / 5.0 + 2 * (m.distinct - 0.5) + (m.blank > 0 ? 0.5 : 0.0) +
                     (m.glyphs >= 100 ? 0.5 : 0.0) - (m.constantRow ? 3.0 : 0.0) -
                     (m.density < 0.04 || m.density > 0.6 ? 2.0 : 0.0);
    return 1 / (1 + std::exp(-z));
}

GlyphLayout layoutOf(const Cell& cell, const Measures& m)
{
    // Columns and rows that no glyph sets, past the last that one does, are
    // padding: the layout leaves them out, keeping each row's or page's bytes.
    int width = cell.width(), height = cell.height();
    if (cell.pages) {
        while (height > 8 * (cell.pageCount - 1) + 1 && height > 5 &&
               m.rowsInked[static_cast<std::size_t>(height - 1)] == 0)
            --height;
    } else {
        while (width > 8 * (cell.rowBytes - 1) + 1 && width > 5 &&
               m.columnsInked[static_cast<std::size_t>(width - 1)] == 0)
            --width;
    }
    GlyphLayout layout;
    layout.width = width;
    layout.height = height;
    layout.pages = cell.pages;
    if (!cell.pages)
        layout.unitBits = 8;
    layout.msbFirst = cell.pages ? cell.flipped : !cell.flipped;
    layout.stride = cell.pages ? cell.columns : cell.rowBytes;
    layout.next = cell.bytes();
    return layout;
}

} // namespace

std::optional<FontCandidate> fontInWindow(std::span<const std::uint8_t> bytes, ByteRegion region, ByteRegion window)
{
    auto choice = bestCell(bytes, window);
    if (!choice || choice->score <= 0)
        return std::nullopt;
    // The window may hold other bytes beside the font: the bit order and the
    // boundary are read from the run of glyphs that fit, and the run found
    // again from those.
    const auto toWindowEnd = [&] {
        return std::max<std::int64_t>(1,
                                      (static_cast<std::int64_t>(window.end) - choice->offset) / choice->cell.bytes());
    };
    chooseHeight(*choice, bytes, toWindowEnd());
    chooseReading(*choice, bytes, window);
    auto [first, glyphs] = fontExtent(*choice, bytes, region, toWindowEnd(), true);
    if (glyphs < FewestGlyphs)
        return std::nullopt;
    choice->offset = first;
    chooseBitOrder(*choice, bytes, glyphs);
    placeBoundary(*choice, bytes, glyphs);
    std::tie(first, glyphs) = fontExtent(*choice, bytes, region, glyphs, false);
    if (glyphs < FewestGlyphs)
        return std::nullopt;
    const Measures m = measure(choice->cell, bytes, first, std::min(glyphs, GlyphsForJudging));
    return FontCandidate{first, layoutOf(choice->cell, m), glyphs, fontLikeness(choice->cell, m)};
}
