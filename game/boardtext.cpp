/*
 * Converts boards and danger maps to and from text of six lines of seven characters, top row
 * first. Both parsers rely on splitRows to settle the shape first, so their row and column
 * indexing stays in range, and they return nothing on bad text, not a partly filled result. Text
 * written from a board that obeys gravity parses back to an equal board.
 */
#include "boardtext.h"

#include <array>

namespace dropline {

namespace {

// The six rows of the text, or none when it does not hold exactly six rows of seven characters.
std::optional<std::array<std::string_view, rows>> splitRows(std::string_view text)
{
    // These views point into the caller's text, so they are valid only as long as it is.
    std::array<std::string_view, rows> lines;
    int count = 0;
    std::size_t position = 0;
    while (position < text.size()) {
        std::size_t end = text.find('\n', position);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(position, end - position);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t' || line.front() == '\r'))
            line.remove_prefix(1);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
            line.remove_suffix(1);
        // Blank lines are skipped wherever they stand and do not count as rows.
        if (!line.empty()) {
            // Testing the count before the store keeps a seventh row from being written past the
            // array.
            if (count == rows || line.size() != columns)
                return std::nullopt;
            lines[count++] = line;
        }
        // Without a final newline, end is text.size(), so this steps past it and the loop stops.
        position = end + 1;
    }
    if (count != rows)
        return std::nullopt;
    return lines;
}

} // namespace

std::optional<Board> boardFromText(std::string_view text)
{
    const auto lines = splitRows(text);
    if (!lines)
        return std::nullopt;
    Board board;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            switch ((*lines)[row][column]) {
            case '.':
                break;
            case 'R':
                board.set(column, row, red);
                break;
            case 'Y':
                board.set(column, row, yellow);
                break;
            default:
                return std::nullopt;
            }
        }
    // Gravity can be judged only now: rows arrive from the top, so a counter is set before the one
    // beneath it.
    if (!board.fillsFromBottom())
        return std::nullopt;
    return board;
}

std::optional<DangerMap> dangerFromText(std::string_view text)
{
    const auto lines = splitRows(text);
    if (!lines)
        return std::nullopt;
    DangerMap danger;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            switch ((*lines)[row][column]) {
            case '0':
                break;
            case '1':
                danger.mark(column, row);
                break;
            default:
                return std::nullopt;
            }
        }
    return danger;
}

std::string rowText(const Board &board, int row)
{
    std::string line;
    for (int column = 0; column < columns; ++column) {
        const std::int16_t value = board.at(column, row);
        // Rows 6 and 7 would print as RRRRRRR, because the floor holds the red value.
        line += value == red ? 'R' : value == yellow ? 'Y' : '.';
    }
    return line;
}

std::string rowText(const DangerMap &danger, int row)
{
    std::string line;
    for (int column = 0; column < columns; ++column)
        line += danger.marked(column, row) ? '1' : '0';
    return line;
}

std::string toText(const Board &board)
{
    std::string text;
    // Newlines go only between rows: 6 * 7 + 5 = 47 characters.
    for (int row = 0; row < rows; ++row)
        text += rowText(board, row) + (row + 1 < rows ? "\n" : "");
    return text;
}

std::string toText(const DangerMap &danger)
{
    std::string text;
    for (int row = 0; row < rows; ++row)
        text += rowText(danger, row) + (row + 1 < rows ? "\n" : "");
    return text;
}

} // namespace dropline
