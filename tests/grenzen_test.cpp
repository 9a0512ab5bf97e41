// The whole program at its limits: input far larger than memory, and
// standard streams that are missing or go away. It must end, with exit
// status 0, and hold memory that does not grow with the input.
#include "Prozess.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <string>

#include <fcntl.h>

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
        {"no input and no output",          Aufruf::OhneEingabe()},
        {"reader gone before any prompt",   Aufruf::Pipe("100\n10\n30\n\n")},  // every write fails with EPIPE
    };
    faelle[0].aufruf.ausgabe = prozess::Ausgabe::Geschlossen;
    faelle[1].aufruf.lesenBis = 0;
    for (const Fall& fall : faelle) {
        const Lauf lauf = prozess::Starte(fall.aufruf);
        EXPECT_TRUE(lauf.endeteMitNull()) << fall.name << ": status " << lauf.status;
    }
}

}  // namespace
