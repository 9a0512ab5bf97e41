// Standard input and output when a signal interrupts a read or a write. A
// program that uses the library may install a handler without SA_RESTART,
// and then a read or a write that waits on a pipe fails with EINTR or, once
// it has taken some bytes, returns short. No byte may be lost or repeated,
// and nothing may hang.
//
// Each case runs in a child of the test program, which links the library as
// the program does (statically in the static builds, where no preloaded
// library could reach it): pipes on its descriptors 0 and 1, a handler for
// SIGUSR1 without SA_RESTART, and the library's reads or writes. The test
// sends the signal only while the child sleeps in that read or write, as
// /proc shows it, so no case depends on timing.
#include "../programm/Prozesszustand.hpp"

#include "Plattform.hpp"
#include "einUndAusgabe/EinUndAusgabe.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Uhr = std::chrono::steady_clock;

// Long enough for a child under an emulator; a case that hangs fails after it.
constexpr auto frist = std::chrono::seconds(30);

// The number that /proc/PID/syscall shows for a read: that of this thread's
// own read of the file. Under a user-mode emulator it is the host's number,
// not the target's. -1 when the system does not show it.
long nummerVonRead()
{
    const int fd = ::open("/proc/thread-self/syscall", O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    char text[256] = {};
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    return n > 0 ? std::strtol(text, nullptr, 10) : -1;
}

// On every Linux ABI that the project builds for, write's number follows
// read's (x86-64 0 and 1, arm64 and RISC-V 63 and 64, i386, POWER and IBM Z
// 3 and 4), on the target and on an emulator's host alike.
static_assert(SYS_write == SYS_read + 1, "write's system call number does not follow read's");

enum class Aufruf { Read, Write, Poll };

// The signal handler's one job: tell the test that it ran.
int meldungFd = -1;

extern "C" void meldeSignal(int)
{
    const char c = 's';
    const ssize_t n = ::write(meldungFd, &c, 1);
    static_cast<void>(n);
}

// Makes a pipe as small as it gets, one page, and returns its size: a write
// of more than that returns short when a signal comes while it waits.
std::size_t machKlein(int fd)
{
    static_cast<void>(::fcntl(fd, F_SETPIPE_SZ, 1));
    return static_cast<std::size_t>(::fcntl(fd, F_GETPIPE_SZ));
}

// The size of the child's output pipe.
std::size_t seite()
{
    int rohr[2];
    if (::pipe(rohr) != 0) {
        return 0;
    }
    const std::size_t groesse = machKlein(rohr[1]);
    ::close(rohr[0]);
    ::close(rohr[1]);
    return groesse;
}

// A child that runs `arbeit` with its standard streams on pipes of this
// process, and hands back what `arbeit` returns. Killed if a case leaves it.
class Kind {
public:
    // `voll`: standard output starts as a full pipe of one page, held by the
    // bytes of `vorrat`, so the child's first write waits.
    Kind(std::function<std::string()> arbeit, bool voll = false)
    {
        int ein[2], aus[2], meldung[2], ergebnis[2];
        if (::pipe2(ein, O_CLOEXEC) != 0 || ::pipe2(aus, O_CLOEXEC) != 0 || ::pipe2(meldung, O_CLOEXEC) != 0 ||
            ::pipe2(ergebnis, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "no pipes";
            return;
        }
        machKlein(aus[1]);
        if (voll) {
            vorrat = fuelle(aus[1]);
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(ein[0], STDIN_FILENO);
            ::dup2(aus[1], STDOUT_FILENO);
            // The end of its input comes only once no one else holds the
            // pipe's writing end.
            for (const int fd : {ein[0], ein[1], aus[0], aus[1], meldung[0], ergebnis[0]}) {
                ::close(fd);
            }
            meldungFd = meldung[1];
            struct sigaction aktion {};
            aktion.sa_handler = meldeSignal;
            sigemptyset(&aktion.sa_mask);
            aktion.sa_flags = 0;  // no SA_RESTART: a waiting read or write fails with EINTR
            ::sigaction(SIGUSR1, &aktion, nullptr);
            const std::string antwort = arbeit();
            for (std::size_t n = 0; n < antwort.size();) {
                const ssize_t k = ::write(ergebnis[1], antwort.data() + n, antwort.size() - n);
                if (k <= 0) {
                    break;
                }
                n += static_cast<std::size_t>(k);
            }
            ::_exit(0);
        }
        ::close(ein[0]);
        ::close(aus[1]);
        ::close(meldung[1]);
        ::close(ergebnis[1]);
        eingabe_ = ein[1];
        ausgabe_ = aus[0];
        meldung_ = meldung[0];
        ergebnis_ = ergebnis[0];
        if (pid_ < 0) {
            ADD_FAILURE() << "no child";
        }
    }

    ~Kind()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        for (const int fd : {eingabe_, ausgabe_, meldung_, ergebnis_}) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
    }

    Kind(const Kind&) = delete;
    Kind& operator=(const Kind&) = delete;

    // Waits until the child sleeps in a read or a write. False when it ends
    // or the time is up first.
    bool warteIn(Aufruf aufruf)
    {
        const long nummer = nummerVonRead() + (aufruf == Aufruf::Write ? 1 : 0);
        const std::string syscall = "/proc/" + std::to_string(pid_) + "/syscall";
        const auto passt = [aufruf, nummer](long n) {
            if (aufruf != Aufruf::Poll) {
                return n == nummer;
            }
#ifdef SYS_poll
            if (n == SYS_poll) {
                return true;
            }
#endif
            return n == SYS_ppoll;
        };
        const auto bis = Uhr::now() + frist;
        while (Uhr::now() < bis) {
            const char z = prozess::Zustand(pid_);
            if (z == 'Z' || z == '?') {
                return false;
            }
            if (z == 'S' && passt(systemaufruf(syscall))) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    // Sends the signal and waits until the child's handler has run, so that
    // the call it interrupted has returned.
    bool unterbreche()
    {
        if (::kill(pid_, SIGUSR1) != 0) {
            return false;
        }
        pollfd warte{meldung_, POLLIN, 0};
        char c = 0;
        return ::poll(&warte, 1, static_cast<int>(std::chrono::milliseconds(frist).count())) == 1 &&
               ::read(meldung_, &c, 1) == 1;
    }

    void gib(std::string_view text)
    {
        for (std::size_t n = 0; n < text.size();) {
            const ssize_t k = ::write(eingabe_, text.data() + n, text.size() - n);
            if (k <= 0) {
                return;
            }
            n += static_cast<std::size_t>(k);
        }
    }

    void schliesseEingabe()
    {
        ::close(eingabe_);
        eingabe_ = -1;
    }

    // Takes up to `hoechstens` bytes of the child's output, as far as it has
    // written them; appends them to `ausgabe`.
    void nimm(std::size_t hoechstens)
    {
        std::vector<char> puffer(hoechstens);
        const ssize_t n = ::read(ausgabe_, puffer.data(), puffer.size());
        if (n > 0) {
            ausgabe.append(puffer.data(), static_cast<std::size_t>(n));
        }
    }

    // Reads its output to the end, then waits for its end and returns what
    // `arbeit` returned. None when the child does not end in time.
    std::optional<std::string> ende()
    {
        const auto bis = Uhr::now() + frist;
        if (!leseBisEnde(ausgabe_, ausgabe, bis)) {
            return std::nullopt;
        }
        std::string antwort;
        if (!leseBisEnde(ergebnis_, antwort, bis)) {
            return std::nullopt;
        }
        int status = 0;
        if (::waitpid(pid_, &status, 0) != pid_ || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            return std::nullopt;
        }
        pid_ = -1;
        return antwort;
    }

    std::string vorrat;   // what fills the output pipe before the child starts
    std::string ausgabe;  // what the test took of the child's output

private:
    // The number of the system call that a sleeping process waits in; -1
    // while it runs ("running") or when the file cannot be read.
    static long systemaufruf(const std::string& syscall)
    {
        std::ifstream datei(syscall);
        long nummer = -1;
        return datei >> nummer ? nummer : -1;
    }

    // Bytes numbered 0 to 250 over and over, so that a lost or a repeated
    // byte shows. Written without waiting until the pipe takes no more.
    static std::string fuelle(int fd)
    {
        const int flags = ::fcntl(fd, F_GETFL);
        ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
        std::string geschrieben;
        for (;;) {
            const char c = static_cast<char>(geschrieben.size() % 251);
            if (::write(fd, &c, 1) != 1) {
                break;
            }
            geschrieben += c;
        }
        ::fcntl(fd, F_SETFL, flags);
        return geschrieben;
    }

    static bool leseBisEnde(int fd, std::string& ziel, Uhr::time_point bis)
    {
        char puffer[65536];
        while (Uhr::now() < bis) {
            pollfd warte{fd, POLLIN, 0};
            if (::poll(&warte, 1, 100) == 0) {
                continue;
            }
            const ssize_t n = ::read(fd, puffer, sizeof puffer);
            if (n == 0) {
                return true;
            }
            if (n < 0 && errno != EINTR) {
                return false;
            }
            if (n > 0) {
                ziel.append(puffer, static_cast<std::size_t>(n));
            }
        }
        return false;
    }

    pid_t pid_ = -1;
    int eingabe_ = -1;
    int ausgabe_ = -1;
    int meldung_ = -1;
    int ergebnis_ = -1;
};

// A write to a child that is gone must fail here, not end the test program.
class OhneSigpipe : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (nummerVonRead() < 0) {
            GTEST_SKIP() << "the system shows no system calls in /proc/PID/syscall";
        }
        struct sigaction ignorieren {};
        ignorieren.sa_handler = SIG_IGN;
        ::sigaction(SIGPIPE, &ignorieren, &vorher_);
    }

    void TearDown() override { ::sigaction(SIGPIPE, &vorher_, nullptr); }

private:
    struct sigaction vorher_ {};
};

// One step of the test while the child works.
struct Schritt {
    enum Art { WarteInRead, WarteInWrite, WarteInPoll, Signal, Gib, SchliesseEingabe, Nimm } art;
    std::string text = {};   // for Gib
    std::size_t anzahl = 0;  // for Nimm
};

// Runs the steps; false, with a failure, at the first that does not happen.
bool fuehreAus(Kind& kind, const std::vector<Schritt>& schritte, const char* name)
{
    for (std::size_t i = 0; i < schritte.size(); ++i) {
        const Schritt& schritt = schritte[i];
        bool geschehen = true;
        switch (schritt.art) {
        case Schritt::WarteInRead:
            geschehen = kind.warteIn(Aufruf::Read);
            break;
        case Schritt::WarteInWrite:
            geschehen = kind.warteIn(Aufruf::Write);
            break;
        case Schritt::WarteInPoll:
            geschehen = kind.warteIn(Aufruf::Poll);
            break;
        case Schritt::Signal:
            geschehen = kind.unterbreche();
            break;
        case Schritt::Gib:
            kind.gib(schritt.text);
            break;
        case Schritt::SchliesseEingabe:
            kind.schliesseEingabe();
            break;
        case Schritt::Nimm:
            kind.nimm(schritt.anzahl);
            break;
        }
        if (!geschehen) {
            ADD_FAILURE() << name << ": step " << i << " did not happen";
            return false;
        }
    }
    return true;
}

// `anzahl` lines read through the library's reads of standard input, each
// with a line feed after it.
std::function<std::string()> liesZeilen(int anzahl)
{
    return [anzahl] {
        einUndAusgabe::Leser leser(einUndAusgabe::plattform::LeseStandardeingabe);
        std::string zeilen;
        for (int i = 0; i < anzahl; ++i) {
            zeilen += leser.Zeile() + "\n";
        }
        return zeilen;
    };
}

using Unterbrechung = OhneSigpipe;

TEST_F(Unterbrechung, ReadsLoseNoByte)
{
    using S = Schritt;
    const S lesen{S::WarteInRead};
    const S signal{S::Signal};
    const S ende{S::SchliesseEingabe};
    const struct {
        const char* name;
        std::vector<Schritt> schritte;
        std::string zeilen;
    } faelle[] = {
        // clang-format off
        {"interrupted, then a line",        {lesen, signal, lesen, {S::Gib, "12\n"}},                        "12\n"},
        {"interrupted twice inside a line", {{S::Gib, "1"}, lesen, signal, lesen, signal, lesen, {S::Gib, "2\n"}},
         "12\n"},
        // The end of input must end the read: the EINTR of the read before
        // is still in errno when the last read delivers nothing.
        {"end of input after it",           {lesen, signal, lesen, ende},                                    "\n"},
        {"end of input inside a line",      {{S::Gib, "T"}, lesen, signal, lesen, ende},                     "T\n"},
        // clang-format on
    };
    for (const auto& fall : faelle) {
        Kind kind(liesZeilen(1));
        if (fuehreAus(kind, fall.schritte, fall.name)) {
            EXPECT_EQ(kind.ende(), fall.zeilen) << fall.name;
        }
    }
}

// A write that waits on a full pipe fails with EINTR when it has taken
// nothing yet, and returns short when it has.
TEST_F(Unterbrechung, WritesLoseAndRepeatNoByte)
{
    using S = Schritt;
    const S schreiben{S::WarteInWrite};
    const S signal{S::Signal};

    // Nothing taken: the pipe is full from the start.
    {
        Kind kind(
            [] {
                einUndAusgabe::plattform::SchreibeStandardausgabe("abc", 3);
                return std::string();
            },
            true);
        if (fuehreAus(kind, {schreiben, signal, schreiben, signal, schreiben}, "on a full pipe")) {
            EXPECT_EQ(kind.ende(), "");
            EXPECT_EQ(kind.ausgabe, kind.vorrat + "abc") << "on a full pipe";
        }
    }

    // Short writes: three pages and a bit into a pipe of one page, each page
    // interrupted once inside a write and once before the next one.
    {
        std::string daten;
        for (std::size_t i = 0; i < 3 * seite() + 17; ++i) {
            daten += static_cast<char>(i % 251);
        }
        Kind kind([&daten] {
            einUndAusgabe::plattform::SchreibeStandardausgabe(daten.data(), daten.size());
            return std::string();
        });
        std::vector<Schritt> schritte;
        for (int i = 0; i < 3; ++i) {
            schritte.insert(schritte.end(), {schreiben, signal, schreiben, signal, schreiben, {S::Nimm, {}, seite()}});
        }
        if (fuehreAus(kind, schritte, "short writes")) {
            EXPECT_EQ(kind.ende(), "");
            EXPECT_EQ(kind.ausgabe, daten) << "short writes";
        }
    }

    // One page and one byte: the write that returns short leaves exactly
    // one byte, which the next write must still take.
    {
        const std::string daten(seite() + 1, 'x');
        Kind kind([&daten] {
            einUndAusgabe::plattform::SchreibeStandardausgabe(daten.data(), daten.size());
            return std::string();
        });
        if (fuehreAus(kind, {schreiben, signal, schreiben}, "one byte left")) {
            EXPECT_EQ(kind.ende(), "");
            EXPECT_EQ(kind.ausgabe, daten) << "one byte left";
        }
    }
}

// Streams that whoever started the program left non-blocking: the library
// waits for them in poll, and a signal there must not count as the end of
// input nor drop a write.
TEST_F(Unterbrechung, NonBlockingStreamsWaitOnThroughSignals)
{
    if (nummerVonRead() != SYS_read) {
        GTEST_SKIP() << "under an emulator /proc shows the host's system calls, whose poll is not known here";
    }
    const auto nichtBlockierend = [](int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); };
    using S = Schritt;
    const S warten{S::WarteInPoll};
    const S signal{S::Signal};
    {
        const auto lesen = liesZeilen(1);
        Kind kind([&] {
            nichtBlockierend(STDIN_FILENO);
            return lesen();
        });
        if (fuehreAus(kind, {warten, signal, warten, {S::Gib, "12\n"}}, "input")) {
            EXPECT_EQ(kind.ende(), "12\n") << "input";
        }
    }
    {
        Kind kind(
            [&] {
                nichtBlockierend(STDOUT_FILENO);
                einUndAusgabe::plattform::SchreibeStandardausgabe("abc", 3);
                return std::string();
            },
            true);
        if (fuehreAus(kind, {warten, signal, warten}, "output")) {
            EXPECT_EQ(kind.ende(), "");
            EXPECT_EQ(kind.ausgabe, kind.vorrat + "abc") << "output";
        }
    }
}

// The smallest write there is, through the record, into a full pipe.
TEST_F(Unterbrechung, OneByteAusgeben)
{
    Kind kind(
        [] {
            einUndAusgabe::New().Ausgeben("x");
            return std::string();
        },
        true);
    if (fuehreAus(kind, {{Schritt::WarteInWrite}, {Schritt::Signal}, {Schritt::WarteInWrite}}, "one byte")) {
        EXPECT_EQ(kind.ende(), "");
        EXPECT_EQ(kind.ausgabe, kind.vorrat + "x");
    }
}

}  // namespace
