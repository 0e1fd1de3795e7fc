/*
 * Turns drawings of boards and danger maps into grids and back. Reading has two stages: splitRows
 * checks the shape and gives trimmed views of the rows, then gridFromText hands each character to
 * a reader that knows the grid's alphabet. A failure at either stage comes back as an empty
 * optional. Writing builds one row at a time and joins the rows with newlines, none after the
 * last.
 */
#include "boardtext.h"

#include <array>

namespace dropline {

namespace {

// The six rows of the text, or none when it does not hold exactly six rows of seven characters.
std::optional<std::array<std::string_view, rows>> splitRows(std::string_view text)
{
    // These views point into the caller's text, so they are good only while that text lives.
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
        // Blank lines are skipped, so a drawing may begin or end with a newline.
        if (!line.empty()) {
            // Testing the count first keeps a seventh line from being written past the end of the
            // array.
            if (count == rows || line.size() != columns)
                return std::nullopt;
            lines[count++] = line;
        }
        // After a last line without a newline, this is one past the size, which ends the loop.
        position = end + 1;
    }
    if (count != rows)
        return std::nullopt;
    return lines;
}

// The grid the six rows draw: read(grid, character, column, row) puts each character in, and
// returns false for one the grid does not take.
template <typename Grid, typename Read> std::optional<Grid> gridFromText(std::string_view text, Read read)
{
    const auto lines = splitRows(text);
    if (!lines)
        return std::nullopt;
    Grid grid;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            if (!read(grid, (*lines)[row][column], column, row))
                return std::nullopt;
    return grid;
}

} // namespace

std::optional<Board> boardFromText(std::string_view text)
{
    auto board = gridFromText<Board>(text, [](Board &board, char character, int column, int row) {
        if (character == 'R' || character == 'Y')
            board.set(column, row, character == 'R' ? red : yellow);
        // Any other character, a small 'r' included, rejects the whole text; a '.' leaves its cell
        // as the new board had it.
        return character == '.' || character == 'R' || character == 'Y';
    });
    if (board && !board->fillsFromBottom())
        return std::nullopt;
    return board;
}

std::optional<Board> boardOnBottomRow(std::string_view row)
{
    std::string text;
    // Five empty rows, each ended by a newline, go above the given one, so "YY..RR." becomes the
    // sixth line. A row of the wrong length is left for the parse to refuse.
    for (int above = 0; above < rows - 1; ++above)
        text += std::string(columns, '.') + '\n';
    return boardFromText(text + std::string(row));
}

std::optional<DangerMap> dangerFromText(std::string_view text)
{
    return gridFromText<DangerMap>(text, [](DangerMap &danger, char character, int column, int row) {
        if (character == '1')
            danger.mark(column, row);
        return character == '0' || character == '1';
    });
}

std::string cellText(Cell cell)
{
    return "(" + std::to_string(cell.column) + ", " + std::to_string(cell.row) + ")";
}

std::string rowText(const Board &board, int row)
{
    std::string line;
    for (int column = 0; column < columns; ++column) {
        const std::int16_t value = board.at(column, row);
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
