#pragma once

#include <cstdint>

namespace dropline {

// Heap allocations made through the global operator new since the program started. The counting
// operators are replaced for the benchmark binary only.
std::uint64_t allocationCount();

} // namespace dropline
