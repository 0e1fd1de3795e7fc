#pragma once

#include <istream>
#include <ostream>

namespace dropline::replay {

// The tool's whole run: scripts in, one per line; their states out; a message on `err` for each
// bad line and for a script whose random numbers ran out. Returns the exit status.
int replay(std::istream &in, std::ostream &out, std::ostream &err);

} // namespace dropline::replay
