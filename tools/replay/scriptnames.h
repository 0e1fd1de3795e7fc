#pragma once

// The names a replay script gives the operations: one table for the replay tool, which reads
// scripts, and the self-play checker, which writes them. Qt-free, for the checker. The levels'
// names are in their own table (game/level.h).

#include <array>
#include <string_view>

#include "game/operation.h"

namespace dropline::replay {

// Each operation with the one field it takes besides "op", if any.
struct OperationName {
    std::string_view name;
    Operation::Kind kind;
    std::string_view field; // empty when it takes none
};

inline constexpr std::array<OperationName, 7> operationNames{{
    {"col", Operation::Kind::column, "c"},
    {"new", Operation::Kind::newgame, {}},
    {"switch", Operation::Kind::switchMode, {}},
    {"oneplayer", Operation::Kind::chooseOnePlayer, {}},
    {"twoplayer", Operation::Kind::chooseTwoPlayer, {}},
    {"reset", Operation::Kind::reset, {}},
    {"level", Operation::Kind::level, "v"},
}};

constexpr const OperationName *operationName(Operation::Kind kind)
{
    for (const OperationName &entry : operationNames)
        if (entry.kind == kind)
            return &entry;
    return nullptr;
}

// Every kind has its name, since the self-play checker may write any of them into a failure's
// script.
static_assert([] {
    for (int kind = 0; kind <= static_cast<int>(Operation::Kind::chooseTwoPlayer); ++kind)
        if (!operationName(static_cast<Operation::Kind>(kind)))
            return false;
    return true;
}());

} // namespace dropline::replay
