#include "Plattform.hpp"

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace einUndAusgabe::plattform {

std::ptrdiff_t LeseStandardeingabe(char* puffer, std::size_t groesse)
{
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, puffer, groesse);
        if (n >= 0 || errno != EINTR) {
            return n;
        }
    }
}

void SchreibeStandardausgabe(const char* daten, std::size_t laenge)
{
    // A reader that went away must not end the process: the write then just
    // fails with EPIPE, and the dialogue carries on.
    static const bool sigpipeIgnoriert = std::signal(SIGPIPE, SIG_IGN) != SIG_ERR;
    static_cast<void>(sigpipeIgnoriert);

    while (laenge > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, daten, laenge);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return;
        }
        daten += n;
        laenge -= static_cast<std::size_t>(n);
    }
}

}  // namespace einUndAusgabe::plattform
