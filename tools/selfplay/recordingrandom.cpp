/*
 * Checks the turn's bound before drawing, so a refused draw neither advances the source nor gets
 * recorded.
 */
#include "recordingrandom.h"

namespace dropline::selfplay {

double RecordingRandom::next()
{
    if (turnDraws == turnBound)
        throw TurnTooLong();
    ++turnDraws;
    const double number = source.next();
    numbers.push_back(number);
    return number;
}

} // namespace dropline::selfplay
