// The operating system's side of console input and output: one file per
// system implements these two functions for the process's standard streams.
#pragma once

#include <cstddef>

namespace einUndAusgabe::plattform {

// One read from standard input: the count of bytes delivered into `puffer`,
// 0 at the end of input, negative when standard input cannot be read.
std::ptrdiff_t LeseStandardeingabe(char* puffer, std::size_t groesse);

// Writes all `laenge` bytes to standard output, unchanged, or as many as it
// takes until a write fails. A failure ends nothing: the rest is dropped.
void SchreibeStandardausgabe(const char* daten, std::size_t laenge);

}  // namespace einUndAusgabe::plattform
