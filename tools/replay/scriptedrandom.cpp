/*
 * Hands out the stored numbers by position; a throw leaves it unmoved.
 */
#include "scriptedrandom.h"

namespace dropline::replay {

double ScriptedRandom::next()
{
    if (position == numbers.size())
        throw RanOut{};
    return numbers.at(position++);
}

} // namespace dropline::replay
