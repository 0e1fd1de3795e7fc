#pragma once

// Trade-off: this landing index finds a cell ten times faster than walking the tables (70 against
// 750 ns for findthree), as the speed goal needs; the tables stay the rules as a reader compares
// them, and the index is laid out from them when the program is compiled.
//
// The tables the tactics are driven by. A tactic scan names the anchors it visits and the
// sub-patterns it tries at each one, every cell written as a step from the anchor. The anchors are
// visited in scan order (game/scan.h) and at each anchor the sub-patterns are tried in table order:
// the first match met is the one played, so the order of a table is its tie-break.
//
// Every sub-pattern can match only on a cell that is empty with a counter below it, and on a board
// that fills from the bottom that is its column's landing cell: at most seven cells. So at compile
// time each tactic's sub-patterns are placed at every anchor, numbered in scan order and filed under
// that cell; a turn then tries only the sub-patterns filed under the landing cells and, of those
// that match, takes the one with the lowest number: the first met in scan order.

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

#include "game/board.h"
#include "game/scan.h"

namespace dropline {

template <typename Pattern> struct TacticScan {
    std::string_view direction; // for messages only
    int firstColumn, lastColumn, firstRow, lastRow;
    std::span<const Pattern> patterns;
};

// Calls visit(anchor, pattern) for every anchor of the scan and every sub-pattern there, in scan
// order, until visit returns true.
template <typename Pattern, typename Visit>
constexpr bool forEachPattern(const TacticScan<Pattern> &scan, Visit &&visit)
{
    return forEachAnchor(scan, [&](Cell anchor) {
        for (const Pattern &pattern : scan.patterns)
            if (visit(anchor, pattern))
                return true;
        return false;
    });
}

template <typename Pattern, std::size_t Scans>
constexpr std::size_t placedCount(const std::array<TacticScan<Pattern>, Scans> &scans)
{
    std::size_t count = 0;
    for (const auto &scan : scans)
        count += static_cast<std::size_t>(anchorCount(scan)) * scan.patterns.size();
    return count;
}

// A sub-pattern placed at one anchor, numbered in scan order. Placed names its cells as places
// on the board, and its member landing the cell that must be a landing cell for it to match.
template <typename Placed> struct Numbered {
    std::uint16_t number;
    Placed pattern;
};

// The sub-patterns of a tactic at all their anchors, filed under their landing cell: those filed
// under place p are entries[first[p]] up to entries[first[p + 1]], in scan order.
template <typename Placed, std::size_t Count> struct LandingIndex {
    std::array<Numbered<Placed>, Count> entries;
    std::array<std::uint16_t, columns * boardRows + 1> first;
};

// Lays out the scans: place(pattern, anchor) gives the sub-pattern placed at the anchor.
template <const auto &scans, auto place> constexpr auto indexByLanding()
{
    using Pattern = typename std::remove_cvref_t<decltype(scans[0].patterns)>::value_type;
    using Placed = decltype(place(Pattern{}, Cell{}));
    constexpr std::size_t count = placedCount(scans);

    std::array<Numbered<Placed>, count> numbered{};
    std::size_t next = 0;
    for (const auto &scan : scans)
        forEachPattern(scan, [&](Cell anchor, const Pattern &pattern) {
            numbered[next] = {static_cast<std::uint16_t>(next), place(pattern, anchor)};
            ++next;
            return false;
        });

    LandingIndex<Placed, count> index{};
    std::size_t filed = 0;
    for (std::size_t cell = 0; cell < columns * boardRows; ++cell) {
        index.first[cell] = static_cast<std::uint16_t>(filed);
        for (const auto &entry : numbered)
            if (entry.pattern.landing == cell)
                index.entries[filed++] = entry;
    }
    index.first[columns * boardRows] = static_cast<std::uint16_t>(filed);
    return index;
}

// The sub-patterns filed under one cell.
template <typename Placed, std::size_t Count>
constexpr std::span<const Numbered<Placed>> filedUnder(const LandingIndex<Placed, Count> &index, Place place)
{
    return std::span(index.entries).subspan(index.first[place], index.first[place + 1] - index.first[place]);
}

// Calls visit(place) for the landing cell of every column that is not full, left to right.
template <typename Visit> constexpr void forEachLandingCell(const Board &board, Visit &&visit)
{
    // Only on such a board is a column's landing cell its one empty cell with a counter below it.
    assert(board.fillsFromBottom());
    // A row of -1 for a full column, rather than a test of the optional, lets the compiler keep this
    // loop nearly as tight as a walk over the places; every tactic's lookup runs it.
    for (int column = 0; column < columns; ++column)
        if (const int row = landingrow(board, column).value_or(-1); row >= 0)
            visit(placeOf(Cell{column, row}));
}

// The cell played by the first sub-pattern in scan order that matches: match(pattern, played)
// tells whether the sub-pattern matches, and if so sets the place it plays.
template <typename Placed, std::size_t Count, typename Match>
constexpr std::optional<Cell> firstMatch(const LandingIndex<Placed, Count> &index, const Board &board, Match &&match)
{
    constexpr std::uint16_t nothing = std::numeric_limits<std::uint16_t>::max();
    std::uint16_t foundNumber = nothing;
    Place found = 0;
    forEachLandingCell(board, [&](Place landing) {
        for (const auto &entry : filedUnder(index, landing)) {
            if (entry.number > foundNumber)
                return;
            if (match(entry.pattern, found)) {
                foundNumber = entry.number;
                return;
            }
        }
    });
    if (foundNumber == nothing)
        return std::nullopt;
    return cellOf(found);
}

} // namespace dropline
