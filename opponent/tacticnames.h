#pragma once

// The names the tools print for the routines that choose the computer's cell: the routines' own.

#include <array>
#include <cstddef>
#include <string_view>

#include "game/computerturn.h"

namespace dropline {

// Every tactic, in the order of the enumeration.
inline constexpr std::array<std::string_view, 6> tacticNames{
    "findthree", "findpair", "findsplit", "findgap", "centermove", "randommove",
};

inline constexpr int tacticCount = static_cast<int>(tacticNames.size());
static_assert(static_cast<int>(Tactic::randommove) + 1 == tacticCount, "every tactic has its name");

constexpr std::string_view tacticName(Tactic tactic)
{
    return tacticNames[static_cast<std::size_t>(tactic)];
}

} // namespace dropline
