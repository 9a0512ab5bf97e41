// The whole program at its limits: input far larger than memory, and
// standard streams that are missing or go away. It must end, with exit
// status 0, and hold memory that does not grow with the input.
#include "Prozess.hpp"
#include "Prozesszustand.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define VARNOLT_MIT_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VARNOLT_MIT_SANITIZER 1
#endif
#endif

namespace {

using prozess::Aufruf;
using prozess::Lauf;

using prozess::ablehnung;
using prozess::fragen;
using prozess::notiz;

// Feeds `laenge` bytes of digits, one block at a time, never more in memory.
void schreibeZiffern(int fd, std::size_t laenge)
{
    // A larger pipe means fewer switches between writer and program; the
    // program still reads at most 64 KiB at a time.
    static_cast<void>(::fcntl(fd, F_SETPIPE_SZ, 1 << 20));
    const std::string block(std::size_t{1} << 20, '7');
    std::size_t geschrieben = 0;
    for (; laenge - geschrieben >= block.size(); geschrieben += block.size()) {
        prozess::SchreibeAlles(fd, block);
    }
    prozess::SchreibeAlles(fd, block.substr(0, laenge - geschrieben));
}

// The bound on peak memory: 16 MiB for the program as shipped; under the
// sanitizers or under an emulator (VARNOLT_EMULATOR set), whose own memory
// comes on top, 16 MiB above what a short dialogue needs. The peak that the
// system reports for a spawned child also counts the memory of this process
// up to the spawn, so it is an upper bound: these tests keep their own memory
// small.
long grenzeKiB()
{
#ifdef VARNOLT_MIT_SANITIZER
    const bool fremderSpeicher = true;
#else
    const bool fremderSpeicher = std::getenv("VARNOLT_EMULATOR") != nullptr;
#endif
    if (fremderSpeicher) {
        return prozess::Starte(Aufruf::Pipe("100\n10\n30\n\n")).maxResidentKiB + 16 * 1024;
    }
    return 16 * 1024;
}

// Three gigabytes with no line end: read and dropped 64 KiB at a time, so
// the amount reads as -1, as do the two numbers after the end of input.
// The size is past 2 GiB, where a signed 32-bit count of the bytes would
// wrap, and the same on every architecture: the 32-bit ones, whose size_t
// has 32 bits, are where such a count is likeliest. It takes about 2 s here
// and 4 s with the program under qemu-user for riscv64, the pipe's copying
// being the system's work; the slow build machines of a distribution stay
// well inside the 120 s that each test may take.
TEST(Grenzen, MultiGigabyteLineWithoutLineEnd)
{
    constexpr std::size_t laenge = std::size_t{3} << 30;
    const Lauf lauf = prozess::Starte(Aufruf::Pipe([](int fd) { schreibeZiffern(fd, laenge); }));
    EXPECT_EQ(lauf.ausgabe, fragen + ablehnung + notiz);
    EXPECT_TRUE(lauf.endeteMitNull()) << "status " << lauf.status;
    EXPECT_LT(lauf.maxResidentKiB, grenzeKiB());
    RecordProperty("maxResidentKiB", static_cast<int>(lauf.maxResidentKiB));
}

// The same line with its line end, as the rate: skipped whole, so the
// dialogue goes on exactly as with any other unreadable rate.
TEST(Grenzen, MultiGigabyteLineIsSkippedWhole)
{
    constexpr std::size_t laenge = std::size_t{3} << 30;
    const Lauf lauf = prozess::Starte(Aufruf::Pipe([](int fd) {
        prozess::SchreibeAlles(fd, "100\n");
        schreibeZiffern(fd, laenge);
        prozess::SchreibeAlles(fd, "\n30\n\n");
    }));
    const Lauf kurz = prozess::Starte(Aufruf::Pipe("100\nx\n30\n\n"));
    ASSERT_NE(kurz.ausgabe.find("1.Jahr"), std::string::npos);  // a rate of -1 gives a table
    EXPECT_EQ(lauf.ausgabe, kurz.ausgabe);
    EXPECT_TRUE(lauf.endeteMitNull()) << "status " << lauf.status;
    EXPECT_LT(lauf.maxResidentKiB, grenzeKiB());
    RecordProperty("maxResidentKiB", static_cast<int>(lauf.maxResidentKiB));
}

TEST(Grenzen, StreamsMissingOrGoingAway)
{
    struct Fall {
        const char* name;
        Aufruf aufruf;
    };
    Fall faelle[] = {
        // clang-format off
        {"no input and no output",          Aufruf::OhneEingabe()},
        {"reader gone before any prompt",   Aufruf::Pipe("100\n10\n30\n\n")},  // every write fails with EPIPE
        // clang-format on
    };
    faelle[0].aufruf.ausgabe = prozess::Ausgabe::Geschlossen;
    faelle[1].aufruf.lesenBis = 0;
    for (const Fall& fall : faelle) {
        const Lauf lauf = prozess::Starte(fall.aufruf);
        EXPECT_TRUE(lauf.endeteMitNull()) << fall.name << ": status " << lauf.status;
    }
}

// The bytes that the write calls of a process have returned as written, from
// /proc/PID/io; -1 when the system does not count them.
long long geschrieben(pid_t pid)
{
    std::ifstream io("/proc/" + std::to_string(pid) + "/io");
    std::string name;
    long long wert = 0;
    while (io >> name >> wert) {
        if (name == "wchar:") {
            return wert;
        }
    }
    return -1;
}

int imRohr(int fd)
{
    int anzahl = 0;
    return ::ioctl(fd, FIONREAD, &anzahl) == 0 ? anzahl : -1;
}

// A blocked write to a pipe that a signal interrupts returns the bytes it
// has taken so far, as when the program is stopped and continued (Ctrl-Z
// and fg) while nobody reads its output yet. The program must then write the
// rest of the piece from where the write stopped. The test holds the table's
// output in a full pipe; each time the program waits in a write, it stops the
// program, sees from the bytes written whether the write returned inside a
// line (every piece the program hands over ends with a line), frees one page
// of the pipe and continues it, until three writes have returned short. All
// of the output must then arrive, byte for byte.
TEST(Grenzen, WritesThatReturnShortAreResumed)
{
    if (geschrieben(::getpid()) < 0) {
        GTEST_SKIP() << "the system counts no written bytes (/proc/PID/io)";
    }
    const std::string tabelle = prozess::LaengsteTabelle();
    const std::string erwartet = fragen + tabelle + notiz;
    int kurze = 0;
    // Input from a file: the program waits for nothing but its output.
    Aufruf aufruf = Aufruf::Datei("10000\n0\n1\n\n");
    aufruf.vorDemLesen = [&](pid_t programm, int fd, std::string& gelesen) {
        const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        int stand = 0;               // the bytes in the pipe when the program went on
        long long letzteKurze = -1;  // where the last short write ended
        while (kurze < 3) {
            // Waits until the program has added to the pipe and waits in a
            // write, its only wait, or has ended.
            char z = '?';
            while ((z = prozess::Zustand(programm)) != 'Z' && !(z == 'S' && imRohr(fd) > stand)) {
                if (std::chrono::steady_clock::now() > frist) {
                    ADD_FAILURE() << "the program does not wait in a write; state " << z;
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            if (z == 'Z') {
                return;
            }
            ::kill(programm, SIGSTOP);
            siginfo_t info{};
            if (::waitid(P_PID, static_cast<id_t>(programm), &info, WSTOPPED) != 0) {
                ADD_FAILURE() << "the program did not stop";
                ::kill(programm, SIGCONT);
                return;
            }
            const long long bis = geschrieben(programm);
            if (bis > static_cast<long long>(fragen.size()) &&
                bis < static_cast<long long>(fragen.size() + tabelle.size()) &&
                erwartet[static_cast<std::size_t>(bis) - 1] != '\n' && bis != letzteKurze) {
                ++kurze;
                letzteKurze = bis;
            }
            // A full page read frees at least one of the pipe's pages.
            char seite[4096];
            const ssize_t n = ::read(fd, seite, sizeof seite);
            if (n > 0) {
                gelesen.append(seite, static_cast<std::size_t>(n));
            }
            stand = imRohr(fd);
            ::kill(programm, SIGCONT);
        }
    };
    const Lauf lauf = prozess::Starte(aufruf);
    EXPECT_GE(kurze, 1) << "no write returned short";
    RecordProperty("shortWrites", kurze);
    EXPECT_TRUE(lauf.endeteMitNull()) << "status " << lauf.status;
    const auto [ausgabe, erwartung] =
        std::mismatch(lauf.ausgabe.begin(), lauf.ausgabe.end(), erwartet.begin(), erwartet.end());
    const std::size_t stelle = static_cast<std::size_t>(ausgabe - lauf.ausgabe.begin());
    EXPECT_TRUE(ausgabe == lauf.ausgabe.end() && erwartung == erwartet.end())
        << lauf.ausgabe.size() << " bytes for " << erwartet.size() << ", the first difference at byte " << stelle
        << ":\n"
        << lauf.ausgabe.substr(stelle - std::min<std::size_t>(stelle, 60), 120) << "\nin place of\n"
        << erwartet.substr(stelle - std::min<std::size_t>(stelle, 60), 120);
}

}  // namespace
