// What the library leaves of a program's signals. A write to a pipe that no
// one reads raises SIGPIPE, one past the file-size limit SIGXFSZ; the
// library's write must fail and be dropped without ending the program, and
// without touching what the program set: its handlers and dispositions,
// which its children inherit, its signal mask, and a signal it holds
// pending.
//
// Each case runs in a child of the test program, which links the library as
// any program does, with its standard output on a pipe whose reader is gone
// or on a file at its size limit. The child reports what did not hold.
#include "einUndAusgabe/EinUndAusgabe.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

volatile sig_atomic_t gefangen = 0;

extern "C" void zaehleSignal(int)
{
    gefangen = gefangen + 1;
}

// What the program set up before its first write.
enum class Vorher {
    Standard,   // the default disposition, which ends the process
    Handler,    // a handler of its own
    Anstehend,  // blocked, and one such signal pending already
};

// Standard output where a write raises `signal`: a pipe whose reader has
// gone (SIGPIPE), or a file with no room left under the size limit (SIGXFSZ).
bool leiteAusgabeUm(int signal)
{
    if (signal == SIGPIPE) {
        int rohr[2];
        return ::pipe(rohr) == 0 && ::close(rohr[0]) == 0 && ::dup2(rohr[1], STDOUT_FILENO) == STDOUT_FILENO;
    }
    FILE* datei = std::tmpfile();
    rlimit grenze{};
    if (datei == nullptr || ::dup2(::fileno(datei), STDOUT_FILENO) != STDOUT_FILENO ||
        ::getrlimit(RLIMIT_FSIZE, &grenze) != 0) {
        return false;
    }
    grenze.rlim_cur = 0;
    return ::setrlimit(RLIMIT_FSIZE, &grenze) == 0;
}

// The child's checks, after the program's setup `vorher` for `signal` and
// one Ausgeben. The empty text when all holds.
std::string imProgramm(int signal, Vorher vorher)
{
    struct sigaction aktion {};
    aktion.sa_handler = vorher == Vorher::Handler ? zaehleSignal : SIG_DFL;
    sigemptyset(&aktion.sa_mask);
    ::sigaction(signal, &aktion, nullptr);
    sigset_t maske;
    sigemptyset(&maske);
    if (vorher == Vorher::Anstehend) {
        sigaddset(&maske, signal);
        ::sigprocmask(SIG_BLOCK, &maske, nullptr);
        ::raise(signal);
    }
    if (!leiteAusgabeUm(signal)) {
        return "no standard output to test with";
    }

    einUndAusgabe::New().Ausgeben("Guten Tag\n");  // ends the process if the signal reaches it

    std::string fehler;
    struct sigaction nachher {};
    ::sigaction(signal, nullptr, &nachher);
    if (nachher.sa_handler != aktion.sa_handler) {
        fehler += "the disposition was changed; ";
    }
    if (gefangen != 0) {
        fehler += "the program's handler saw the library's signal; ";
    }
    sigset_t jetzt;
    ::sigprocmask(SIG_BLOCK, nullptr, &jetzt);
    if (sigismember(&jetzt, signal) != sigismember(&maske, signal)) {
        fehler += "the signal mask was changed; ";
    }
    sigset_t anstehend;
    sigpending(&anstehend);
    if (sigismember(&anstehend, signal) != (vorher == Vorher::Anstehend ? 1 : 0)) {
        fehler +=
            vorher == Vorher::Anstehend ? "the program's pending signal was taken; " : "a signal is left pending; ";
    }
    return fehler;
}

// Runs `pruefe` in a child and returns its report, or why there is none.
template <typename Pruefe>
std::string imKind(Pruefe pruefe)
{
    int bericht[2];
    if (::pipe2(bericht, O_CLOEXEC) != 0) {
        return "no pipe";
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(bericht[0]);
        const std::string text = pruefe();
        const ssize_t n = ::write(bericht[1], text.data(), text.size());
        ::_exit(n == static_cast<ssize_t>(text.size()) ? 0 : 1);
    }
    ::close(bericht[1]);
    std::string text;
    char puffer[256];
    ssize_t n = 0;
    while ((n = ::read(bericht[0], puffer, sizeof puffer)) > 0) {
        text.append(puffer, static_cast<std::size_t>(n));
    }
    ::close(bericht[0]);
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) {
        return "no child";
    }
    if (WIFSIGNALED(status)) {
        return text + "ended by signal " + std::to_string(WTERMSIG(status));
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : text + "no report";
}

TEST(Signale, FailedWriteLeavesTheProgramsSignalsAlone)
{
    const struct {
        const char* name;
        int signal;
        Vorher vorher;
    } faelle[] = {
        // clang-format off
        {"SIGPIPE, default",   SIGPIPE, Vorher::Standard},
        {"SIGPIPE, handler",   SIGPIPE, Vorher::Handler},
        // The write raises the signal again; the two are one pending signal,
        // which stays the program's.
        {"SIGPIPE, pending",   SIGPIPE, Vorher::Anstehend},
        {"SIGXFSZ, default",   SIGXFSZ, Vorher::Standard},
        {"SIGXFSZ, handler",   SIGXFSZ, Vorher::Handler},
        {"SIGXFSZ, pending",   SIGXFSZ, Vorher::Anstehend},
        // clang-format on
    };
    for (const auto& fall : faelle) {
        EXPECT_EQ(imKind([&fall] { return imProgramm(fall.signal, fall.vorher); }), "") << fall.name;
    }
}

// A child that the program starts after a write inherits the program's
// default SIGPIPE, neither ignored nor blocked: a shell that sends itself the
// signal ends by it, as `yes | head` needs.
TEST(Signale, ChildStartedAfterwardsGetsTheDefaultSigpipe)
{
    const std::string bericht = imKind([] {
        if (imProgramm(SIGPIPE, Vorher::Standard) != "") {
            return std::string("the write did not leave SIGPIPE alone");
        }
        char sh[] = "/bin/sh";
        char c[] = "-c";
        char befehl[] = "kill -PIPE $$; exit 0";
        char* argv[] = {sh, c, befehl, nullptr};
        pid_t kind = -1;
        int status = 0;
        if (posix_spawn(&kind, sh, nullptr, nullptr, argv, environ) != 0 || ::waitpid(kind, &status, 0) != kind) {
            return std::string("no shell");
        }
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE
                   ? std::string()
                   : "the shell was not ended by SIGPIPE, status " + std::to_string(status);
    });
    EXPECT_EQ(bericht, "");
}

}  // namespace
