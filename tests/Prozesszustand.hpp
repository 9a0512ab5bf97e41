// The state of a process as Linux shows it in /proc, for tests that wait
// until a process sleeps, is stopped or has ended.
#pragma once

#include <fstream>
#include <string>

#include <sys/types.h>

namespace prozess {

// The state letter of process `pid` in /proc/PID/stat: 'S' while it waits,
// 'T' while stopped, 'Z' once it has ended; '?' when the file cannot be read.
inline char Zustand(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string zeile;
    std::getline(stat, zeile);
    const std::size_t klammer = zeile.rfind(')');  // after the program's name, which may hold blanks
    return klammer != std::string::npos && klammer + 2 < zeile.size() ? zeile[klammer + 2] : '?';
}

}  // namespace prozess
