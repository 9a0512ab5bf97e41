// The settings of the tests of random inputs, taken from the environment so
// that a longer run or another seed needs no rebuild: VARNOLT_SAAT,
// VARNOLT_ZAHLTEXTE, VARNOLT_DIALOGE.
#pragma once

#include <cstdint>
#include <cstdlib>

namespace umgebung {

// The decimal number in the environment variable `name`; `vorgabe` when it is
// unset or empty.
inline std::uint64_t Zahl(const char* name, std::uint64_t vorgabe)
{
    const char* wert = std::getenv(name);
    return wert != nullptr && *wert != '\0' ? std::strtoull(wert, nullptr, 10) : vorgabe;
}

}  // namespace umgebung
