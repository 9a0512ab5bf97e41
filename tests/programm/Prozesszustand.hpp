// The state of a process as Linux shows it in /proc, for tests that wait
// until a process sleeps, is stopped or has ended, or sleeps in a read or
// a poll.
#pragma once

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>

namespace prozess {

// The state letter in a /proc/.../stat file: 'S' while the process (or
// thread) waits, 'R' while it runs or may run, 'T' while stopped, 'Z' once it
// has ended; '?' when the file cannot be read.
inline char ZustandIn(const std::string& datei)
{
    std::ifstream stat(datei);
    std::string zeile;
    std::getline(stat, zeile);
    const std::size_t klammer = zeile.rfind(')');  // after the program's name, which may hold blanks
    return klammer != std::string::npos && klammer + 2 < zeile.size() ? zeile[klammer + 2] : '?';
}

// The state letter of process `pid`, as ZustandIn.
inline char Zustand(pid_t pid)
{
    return ZustandIn("/proc/" + std::to_string(pid) + "/stat");
}

// Whether the system shows the system call a thread waits in
// (/proc/PID/task/TID/syscall); without it, SchlaeftImLesen is never true.
inline bool ZeigtSystemaufrufe()
{
    std::ifstream syscall("/proc/thread-self/syscall");
    long nummer = -1;
    return static_cast<bool>(syscall >> nummer) && nummer == SYS_read;  // this very read
}

// Whether a thread of process `pid` sleeps ('S') in a system call for which
// `passt(nummer, fd)` holds: /proc shows the call's number and its first
// argument, for many calls a descriptor (in hexadecimal, "0x...").
template <typename Passt>
bool SchlaeftIn(pid_t pid, Passt passt)
{
    const std::string prozess = "/proc/" + std::to_string(pid);
    DIR* threads = ::opendir((prozess + "/task").c_str());
    if (threads == nullptr) {
        return false;
    }
    bool schlaeft = false;
    while (const dirent* thread = ::readdir(threads)) {
        const std::string task = prozess + "/task/" + thread->d_name;
        std::ifstream syscall(task + "/syscall");
        long nummer = -1;
        std::string fd;
        if (thread->d_name[0] != '.' && ZustandIn(task + "/stat") == 'S' && (syscall >> nummer >> fd) &&
            passt(nummer, fd)) {
            schlaeft = true;
            break;
        }
    }
    ::closedir(threads);
    return schlaeft;
}

// Whether a thread of process `pid` sleeps in a read of the file `datei`
// (its device and inode, as stat gives them), through whichever of its
// descriptors. Wine, for one, reads standard input through a copy of it. A
// program under qemu makes its host's calls, which are this machine's.
inline bool SchlaeftImLesen(pid_t pid, const struct stat& datei)
{
    return SchlaeftIn(pid, [&](long nummer, const std::string& fd) {
        if (nummer != SYS_read) {
            return false;
        }
        struct stat gelesen {};
        const std::string pfad = "/proc/" + std::to_string(pid) + "/fd/" + std::to_string(std::stol(fd, nullptr, 16));
        return ::stat(pfad.c_str(), &gelesen) == 0 && gelesen.st_dev == datei.st_dev && gelesen.st_ino == datei.st_ino;
    });
}

// Whether a thread of process `pid` sleeps in poll or ppoll, waiting for a
// stream to become ready, whichever.
inline bool SchlaeftInPoll(pid_t pid)
{
    return SchlaeftIn(pid, [](long nummer, const std::string&) {
#ifdef SYS_poll
        if (nummer == SYS_poll) {
            return true;
        }
#endif
        return nummer == SYS_ppoll;
    });
}

// Waits until `bedingung()` holds, looking again every millisecond: true then;
// false once process `pid` has ended, or after a minute, which only a program
// that hangs or runs under a very slow emulator takes.
template <typename Bedingung>
bool WarteBis(pid_t pid, Bedingung bedingung)
{
    const auto frist = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < frist) {
        if (bedingung()) {
            return true;
        }
        const char z = Zustand(pid);
        if (z == 'Z' || z == '?') {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

}  // namespace prozess
