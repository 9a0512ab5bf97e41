// Standard input and output on Linux and other POSIX systems, through read
// and write on descriptors 0 and 1, as the process got them from whoever
// started it. Nothing here changes the process's signal dispositions or the
// streams' modes, which the program shares with its children and with the
// other programs on the same terminal or pipe.
#include "Plattform.hpp"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// A millisecond asleep, for the WebAssembly program under Node.js, whose
// streams have no poll.
// clang-format off
EM_JS(void, varnoltPause, (), {
    Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, 1);
});
// clang-format on
#endif

namespace einUndAusgabe::plattform {

namespace {

// Whether a read or a write that failed with `fehler` only found a stream
// that its earlier user left non-blocking (O_NONBLOCK) empty or full. Then
// this waits until the stream is ready for `ereignis` (or a signal comes),
// as a blocking call would have waited, and the call is to be made again.
// False for any other failure, and when the wait itself fails.
bool warteAufNichtBlockierendenStrom(int fd, short ereignis, int fehler)
{
    if (fehler != EAGAIN && fehler != EWOULDBLOCK) {
        return false;
    }
#ifdef __EMSCRIPTEN__
    // Under Node.js the call is made again after a pause.
    static_cast<void>(fd);
    static_cast<void>(ereignis);
    varnoltPause();
    return true;
#else
    pollfd warte{fd, ereignis, 0};
    return ::poll(&warte, 1, -1) >= 0 || errno == EINTR;
#endif
}

// Takes `signal` when it is pending now but was not in `vorher`: the write
// that has just failed raised it. One pending before is the program's own.
void nimmSignal(int signal, const sigset_t& vorher)
{
    sigset_t jetzt;
    if (sigismember(&vorher, signal) != 0 || sigpending(&jetzt) != 0 || sigismember(&jetzt, signal) != 1) {
        return;
    }
    sigset_t nur;
    sigemptyset(&nur);
    sigaddset(&nur, signal);
    // It is pending, so the wait returns at once, never with EINTR; the zero
    // timeout only makes sure that nothing here can ever wait.
    const timespec sofort{0, 0};
    static_cast<void>(::sigtimedwait(&nur, nullptr, &sofort));
}

}  // namespace

std::ptrdiff_t LeseStandardeingabe(char* puffer, std::size_t groesse)
{
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, puffer, groesse);
        if (n >= 0 || (errno != EINTR && !warteAufNichtBlockierendenStrom(STDIN_FILENO, POLLIN, errno))) {
            return n;
        }
    }
}

void SchreibeStandardausgabe(const char* daten, std::size_t laenge)
{
    // A write to a pipe that no one reads any more raises SIGPIPE, one past
    // the file-size limit (RLIMIT_FSIZE) SIGXFSZ, and either ends the process
    // by default. Both are blocked in this thread while it writes, and the
    // one a failed write raised is taken before the mask is restored: the
    // write just fails (EPIPE, EFBIG) and is dropped, and the program's own
    // handlers and dispositions, which its children inherit, stay as it set
    // them.
    sigset_t signale;
    sigemptyset(&signale);
    sigaddset(&signale, SIGPIPE);
    sigaddset(&signale, SIGXFSZ);
    sigset_t maske;
    const bool blockiert = ::pthread_sigmask(SIG_BLOCK, &signale, &maske) == 0;
    sigset_t vorher;
    if (sigpending(&vorher) != 0) {
        sigfillset(&vorher);  // unknown: none is taken
    }

    int fehler = 0;
    while (laenge > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, daten, laenge);
        fehler = n < 0 ? errno : 0;
        if (n < 0 && (fehler == EINTR || warteAufNichtBlockierendenStrom(STDOUT_FILENO, POLLOUT, fehler))) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        daten += n;
        laenge -= static_cast<std::size_t>(n);
    }

    if (blockiert) {
        if (fehler == EPIPE) {
            nimmSignal(SIGPIPE, vorher);
        }
        else if (fehler == EFBIG) {
            nimmSignal(SIGXFSZ, vorher);
        }
        ::pthread_sigmask(SIG_SETMASK, &maske, nullptr);
    }
}

}  // namespace einUndAusgabe::plattform
