// The conversion behind the number syntax (TextZuDouble.cpp): the digits of
// a mantissa and an exponent, already checked, to the nearest double. Each
// back-end is a file of its own, and the build compiles the one that fits the
// standard library (einUndAusgabe/CMakeLists.txt):
//   umwandlung_from_chars.cpp   std::from_chars, where it exists for double
//   umwandlung_fast_float.cpp   fast_float for decimal texts and an own
//                               conversion for hexadecimal ones (libc++
//                               before LLVM 20, Emscripten)
// Both give the same double, and the same float, for every text.
#pragma once

#include <cstdint>
#include <string>

namespace einUndAusgabe::umwandlung {

// The magnitude of "<zahl>e<exponent>" (or "p" when `hex`), where `zahl` is
// the mantissa's digits with at most one point: the nearest double, infinity
// when it rounds to 2^1024 or above, zero when it rounds below the
// subnormals.
double Betrag(std::string zahl, std::int64_t exponent, bool hex);

// The same rounded once to the nearest float: infinity from 2^128 - 2^103
// on, zero below half the smallest subnormal.
float BetragFloat(std::string zahl, std::int64_t exponent, bool hex);

}  // namespace einUndAusgabe::umwandlung
