#include "randomsource.h"

namespace dropline {

// The top 53 bits of the engine's word, scaled into [0, 1): every value is exact and below 1.
double SeededRandom::next()
{
    return static_cast<double>(engine() >> 11) * 0x1.0p-53;
}

} // namespace dropline
