/*
 * Runs a child process with posix_spawn and gathers its output, wait status and peak memory. The
 * Aufruf factories and Programm only describe the run, and Starte carries it out. For piped input,
 * a thread feeds the child while the calling thread drains its output, so neither side stalls on a
 * full pipe. Output to a regular file is collected only after the child has been reaped.
 */
#include "Prozess.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace prozess {

// With no interest and a payment of 1, the debt falls by exactly 1 a year: year 1 leaves 9999 and
// year 10000 leaves 0, so integers with a fixed ".000000" suffice.
std::string LaengsteTabelle()
{
    std::string tabelle;
    for (int jahr = 1; jahr <= 10000; ++jahr) {
        tabelle += std::to_string(jahr) + ".Jahr Restkredit: " + std::to_string(10000 - jahr) +
                   ".000000, gezahlte Zinsen: 0.000000\n";
    }
    return tabelle;
}

bool Lauf::endeteMitNull() const
{
    // The initial status of -1 does not count as a normal exit, so a run that was never reaped
    // yields false.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

Aufruf Aufruf::Pipe(std::function<void(int fd)> fuettern)
{
    Aufruf aufruf;
    aufruf.fuettern = std::move(fuettern);
    return aufruf;
}

Aufruf Aufruf::Pipe(std::string eingabe)
{
    // The closure owns the text, so the Aufruf may outlive the caller's string and be started
    // repeatedly.
    return Pipe([eingabe = std::move(eingabe)](int fd) { SchreibeAlles(fd, eingabe); });
}

Aufruf Aufruf::Datei(std::string inhalt)
{
    Aufruf aufruf;
    aufruf.eingabe = Eingabe::Datei;
    aufruf.datei = std::move(inhalt);
    return aufruf;
}

Aufruf Aufruf::OhneEingabe()
{
    Aufruf aufruf;
    aufruf.eingabe = Eingabe::Geschlossen;
    return aufruf;
}

void SchreibeAlles(int fd, const std::string& daten)
{
    std::size_t geschrieben = 0;
    while (geschrieben < daten.size()) {
        const ssize_t n = ::write(fd, daten.data() + geschrieben, daten.size() - geschrieben);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // Gives up silently, for instance on EPIPE once the reader is gone; callers get no error.
        if (n <= 0) {
            return;
        }
        geschrieben += static_cast<std::size_t>(n);
    }
}

std::string Programm()
{
    const char* anderes = std::getenv("VARNOLT_PROGRAMM");
    // A variable that is set but empty counts as unset.
    return anderes != nullptr && *anderes != '\0' ? anderes : VARNOLT_PROGRAMM;
}

Lauf Starte(const Aufruf& aufruf)
{
    // A program that ends before it has read all its input must show as a
    // failed write on the feeding thread, not end this process with SIGPIPE.
    static const bool sigpipeIgnoriert = std::signal(SIGPIPE, SIG_IGN) != SIG_ERR;
    static_cast<void>(sigpipeIgnoriert);

    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);

    int ein[2] = {-1, -1};
    char dateiname[] = "/tmp/varnolt-test-XXXXXX";
    int dateiFd = -1;
    switch (aufruf.eingabe) {
    case Eingabe::Pipe:
        // Without O_CLOEXEC the child would keep its own copy of the writing end and never see the
        // end of input; the dup2 copy does not inherit the flag.
        EXPECT_EQ(::pipe2(ein, O_CLOEXEC), 0);
        posix_spawn_file_actions_adddup2(&aktionen, ein[0], STDIN_FILENO);
        break;
    case Eingabe::Datei:
        dateiFd = ::mkostemp(dateiname, O_CLOEXEC);
        EXPECT_GE(dateiFd, 0);
        // This leaves the offset, which the child's descriptor shares, at the end, so it must be
        // rewound before the spawn.
        SchreibeAlles(dateiFd, aufruf.datei);
        ::lseek(dateiFd, 0, SEEK_SET);
        posix_spawn_file_actions_adddup2(&aktionen, dateiFd, STDIN_FILENO);
        break;
    case Eingabe::Geschlossen:
        posix_spawn_file_actions_addclose(&aktionen, STDIN_FILENO);
        break;
    }
    const bool ausPipe = aufruf.ausgabe == Ausgabe::Pipe || aufruf.ausgabe == Ausgabe::NichtBlockierend;
    int aus[2] = {-1, -1};
    char ausgabeName[] = "/tmp/varnolt-test-XXXXXX";
    int ausgabeFd = -1;
    if (ausPipe) {
        EXPECT_EQ(::pipe2(aus, O_CLOEXEC), 0);
        if (aufruf.ausgabe == Ausgabe::NichtBlockierend) {
            EXPECT_EQ(::fcntl(aus[1], F_SETFL, O_NONBLOCK), 0);
        }
        posix_spawn_file_actions_adddup2(&aktionen, aus[1], STDOUT_FILENO);
    }
    else if (aufruf.ausgabe == Ausgabe::Datei) {
        ausgabeFd = ::mkostemp(ausgabeName, O_CLOEXEC);
        EXPECT_GE(ausgabeFd, 0);
        ::unlink(ausgabeName);
        posix_spawn_file_actions_adddup2(&aktionen, ausgabeFd, STDOUT_FILENO);
    }
    else {
        posix_spawn_file_actions_addclose(&aktionen, STDOUT_FILENO);
    }

    // The program inherits the file-size limit; this process has it only
    // while it starts the program, and writes no file meanwhile.
    rlimit ohneGrenze{};
    const bool begrenzt = aufruf.dateiGrenze != RLIM_INFINITY && ::getrlimit(RLIMIT_FSIZE, &ohneGrenze) == 0;
    if (begrenzt) {
        rlimit grenze = ohneGrenze;
        // Only the soft limit is lowered, so it can be raised again afterwards without privileges.
        grenze.rlim_cur = aufruf.dateiGrenze;
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &grenze), 0);
    }
    std::string programm = aufruf.programm.empty() ? Programm() : aufruf.programm;
    char* argv[] = {programm.data(), nullptr};
    pid_t pid = -1;
    const int fehler = posix_spawn(&pid, programm.c_str(), &aktionen, nullptr, argv, environ);
    if (begrenzt) {
        ::setrlimit(RLIMIT_FSIZE, &ohneGrenze);
    }
    posix_spawn_file_actions_destroy(&aktionen);
    EXPECT_EQ(fehler, 0) << programm;

    std::thread schreiber;
    // The parent's reading end must close, or a feeder could block forever on a pipe whose program
    // has ended.
    if (aufruf.eingabe == Eingabe::Pipe) {
        ::close(ein[0]);
        schreiber = std::thread([&aufruf, fd = ein[1]] {
            if (aufruf.fuettern) {
                aufruf.fuettern(fd);
            }
            ::close(fd);
        });
    }
    if (dateiFd >= 0) {
        ::close(dateiFd);
        ::unlink(dateiname);
    }

    Lauf lauf;
    if (ausPipe) {
        ::close(aus[1]);
        if (aufruf.vorDemLesen) {
            aufruf.vorDemLesen(pid, aus[0], lauf.ausgabe);
        }
        char puffer[65536];
        // The limit is checked between reads, so with 1000 a single read may still deliver up to
        // 65536 bytes; 0 reads nothing.
        while (lauf.ausgabe.size() < aufruf.lesenBis) {
            const ssize_t n = ::read(aus[0], puffer, sizeof puffer);
            if (n > 0) {
                lauf.ausgabe.append(puffer, static_cast<std::size_t>(n));
            }
            else if (n == 0 || errno != EINTR) {
                break;
            }
        }
        ::close(aus[0]);
    }
    // Joined only after the output's reading end is closed: a program stuck writing to a full pipe
    // would otherwise never take the rest of its input.
    if (schreiber.joinable()) {
        schreiber.join();
    }
    rusage nutzung{};
    while (::wait4(pid, &lauf.status, 0, &nutzung) < 0 && errno == EINTR) {
    }
    lauf.maxResidentKiB = nutzung.ru_maxrss;
    if (ausgabeFd >= 0) {
        char puffer[65536];
        ssize_t n = 0;
        // The explicit offset, first 0 and then the bytes gathered so far, ignores the shared file
        // offset that the child's writes moved.
        while ((n = ::pread(ausgabeFd, puffer, sizeof puffer, static_cast<off_t>(lauf.ausgabe.size()))) > 0) {
            lauf.ausgabe.append(puffer, static_cast<std::size_t>(n));
        }
        ::close(ausgabeFd);
    }
    return lauf;
}

}  // namespace prozess
