#pragma once

namespace music {

// sin(2 pi x) for a phase x in cycles, from a table with linear interpolation (error below
// 1e-6): the synthesis needs millions of sines per loop.
float Sine(double cycles);

}  // namespace music
