// The whole program as a real process: standard input from a pipe or a
// regular file, standard output captured byte for byte, and the exit status.
#include "Prozess.hpp"
#include "Prozesszustand.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <future>
#include <string>
#include <vector>

#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using prozess::ablehnung;
using prozess::fragen;
using prozess::notiz;

const std::string& tabelle100 = texte::beispielTabelle;  // for 100, 10 and 30

const std::string tabelle1000 =  // for 1000, 5 and 500
    "1.Jahr Restkredit: 550.000000, gezahlte Zinsen: 50.000000\n"
    "2.Jahr Restkredit: 77.500000, gezahlte Zinsen: 77.500000\n"
    "3.Jahr Restkredit: -418.625000, gezahlte Zinsen: 81.375000\n";

using prozess::Aufruf;
using prozess::Lauf;
using prozess::SchreibeAlles;

Lauf ausPipe(const std::string& eingabe)
{
    return prozess::Starte(Aufruf::Pipe(eingabe));
}

Lauf ausDatei(const std::string& eingabe)
{
    return prozess::Starte(Aufruf::Datei(eingabe));
}

struct Dialog {
    const char* name;
    std::string eingabe;
    std::string ausgabe;
};

// Every dialogue runs twice, with the input piped and from a regular file.
TEST(Dialog, FromPipeAndFile)
{
    const std::string langeZeile = std::string(69998, '0') + "30";
    const Dialog dialoge[] = {
        // clang-format off
        {"worked example",      "100\n10\n30\n\n",          fragen + tabelle100 + notiz},
        {"CR LF line ends",     "100\r\n10\r\n30\r\n\r\n",  fragen + tabelle100 + notiz},
        {"no final line",       "100\n10\n30",              fragen + tabelle100 + notiz},
        {"empty input",         "",                         fragen + ablehnung + notiz},
        {"only the amount",     "100\n",                    fragen + ablehnung + notiz},  // -1 and -1 follow
        {"interest = payment",  "100\n5\n5\n\n",            fragen + ablehnung + notiz},
        {"unreadable numbers",  "12,5\n 1\n1 \n\n",         fragen + ablehnung + notiz},
        {"NUL and bad UTF-8",   std::string("1\0\n\xff\n\xc3\n", 7), fragen + ablehnung + notiz},
        {"never paid off",      "1000\n-1\n-1\n\n",         fragen + ablehnung + notiz},
        {"nothing owed",        "0\n10\n30\n\n",            fragen + notiz},
        // The payment's line is overlong and reads as -1: its tail, "...30",
        // must not be taken for the payment.
        {"overlong line",       "100\n10\n" + langeZeile + "\n\n", fragen + ablehnung + notiz},
        // The amount's line fills the first 4096 bytes read, so the empty
        // rate begins the next read. The payment's line after it, 65,536
        // bytes ending in "30", is overlong and reads as -1 too; the "30"
        // after it is the closing line.
        {"empty, then overlong", std::string(4092, '0') + "100\n\n" + std::string(65534, '0') + "30\n30\n\n",
         fragen + ablehnung + notiz},
        {"three worked lines",  "1000\n5\n500\n\n",          fragen + tabelle1000 + notiz},
        {"other number forms",  "1_000\n0x1.4p2\n5e2\n\n",   fragen + tabelle1000 + notiz},  // 1000, 5, 500
        {"NaN rate",            "100\nnan\n30\n\n",
         fragen + "1.Jahr Restkredit: NaN, gezahlte Zinsen: NaN\n" + notiz},
        // A fused multiply-add would print other digits here.
        {"unfused arithmetic",  "1234567890123\n3.7\n617283945061.5\n\n",
         fragen +
             "1.Jahr Restkredit: 662962956996.051025, gezahlte Zinsen: 45679011934.551003\n"
             "2.Jahr Restkredit: 70208641343.404907, gezahlte Zinsen: 70208641343.404892\n"
             "3.Jahr Restkredit: -544477583988.389099, gezahlte Zinsen: 72806361073.110870\n" +
             notiz},
        // clang-format on
    };
    for (const Dialog& dialog : dialoge) {
        for (const bool pipe : {true, false}) {
            const Lauf lauf = pipe ? ausPipe(dialog.eingabe) : ausDatei(dialog.eingabe);
            EXPECT_EQ(lauf.ausgabe, dialog.ausgabe) << dialog.name << (pipe ? " (pipe)" : " (file)");
            EXPECT_TRUE(lauf.endeteMitNull()) << dialog.name << " status " << lauf.status;
        }
    }
}

// Runs the program with its input written piece by piece, each piece once
// the program sleeps in a read of its empty input pipe, so that each reaches
// it in a read of its own, as typed answers do. `wartete` gets, per piece,
// whether the program was waiting for it, rather than having ended.
Lauf stueckweise(const std::vector<std::string>& stuecke, std::vector<bool>& wartete)
{
    std::promise<pid_t> programm;
    std::shared_future<pid_t> pid = programm.get_future().share();
    Aufruf aufruf = Aufruf::Pipe([&](int fd) {
        struct stat rohr {};
        ::fstat(fd, &rohr);  // the pipe, whose two ends share its inode
        const auto leer = [fd] {
            int bytes = -1;
            return ::ioctl(fd, FIONREAD, &bytes) == 0 && bytes == 0;
        };
        const pid_t p = pid.get();
        for (const std::string& stueck : stuecke) {
            wartete.push_back(prozess::WarteBis(p, [&] { return leer() && prozess::SchlaeftImLesen(p, rohr); }));
            SchreibeAlles(fd, stueck);
        }
    });
    aufruf.vorDemLesen = [&programm](pid_t p, int, std::string&) { programm.set_value(p); };
    return prozess::Starte(aufruf);
}

// Numbers typed one at a time, as a user at a terminal would.
TEST(Dialog, AnswersArrivingOneByOne)
{
    if (!prozess::ZeigtSystemaufrufe()) {
        GTEST_SKIP() << "the system shows no system calls in /proc/PID/task/TID/syscall";
    }
    std::vector<bool> wartete;
    const Lauf lauf = stueckweise({"10", "0\n", "10\n3", "0\n", "\n"}, wartete);
    EXPECT_EQ(wartete, std::vector<bool>(5, true));
    EXPECT_EQ(lauf.ausgabe, fragen + tabelle100 + notiz);
    EXPECT_TRUE(lauf.endeteMitNull());
}

// The closing notice waits for one more line before the program ends: after
// the three answers the program is found waiting in a read, not ended.
TEST(Dialog, ClosingNoticeWaitsForReturn)
{
    if (!prozess::ZeigtSystemaufrufe()) {
        GTEST_SKIP() << "the system shows no system calls in /proc/PID/task/TID/syscall";
    }
    std::vector<bool> wartete;
    const Lauf lauf = stueckweise({"100\n10\n30\n", "\n"}, wartete);
    EXPECT_EQ(wartete, (std::vector<bool>{true, true}));
    EXPECT_EQ(lauf.ausgabe, fragen + tabelle100 + notiz);
    EXPECT_TRUE(lauf.endeteMitNull());
}

TEST(Dialog, WithoutStandardInput)
{
    const Lauf lauf = prozess::Starte(Aufruf::OhneEingabe());
    EXPECT_EQ(lauf.ausgabe, fragen + ablehnung + notiz);
    EXPECT_TRUE(lauf.endeteMitNull());
}

TEST(Dialog, WithoutStandardOutput)
{
    Aufruf aufruf = Aufruf::Datei("10000\n0\n1\n\n");
    aufruf.ausgabe = prozess::Ausgabe::Geschlossen;
    const Lauf lauf = prozess::Starte(aufruf);
    EXPECT_TRUE(lauf.endeteMitNull()) << "status " << lauf.status;
}

// A reader that goes away mid-table does not kill the program.
TEST(Dialog, ReaderGoesAwayMidTable)
{
    Aufruf aufruf = Aufruf::Datei("10000\n0\n1\n\n");
    aufruf.lesenBis = 1000;
    const Lauf lauf = prozess::Starte(aufruf);
    EXPECT_GE(lauf.ausgabe.size(), 1000u);
    EXPECT_TRUE(lauf.endeteMitNull()) << "status " << lauf.status;
}

TEST(Dialog, LongestTablePrintsInFull)
{
    const Lauf lauf = ausPipe("10000\n0\n1\n\n");
    EXPECT_EQ(lauf.ausgabe, fragen + prozess::LaengsteTabelle() + notiz);
    EXPECT_TRUE(lauf.endeteMitNull());
}

// A parent may leave the pipe to standard output non-blocking (O_NONBLOCK).
// Behind a reader slower than the program, a write then finds the pipe full
// (EAGAIN): it must wait until the reader takes more, not drop the rest of
// the table. The reader here takes one pipe's worth each time the program
// has filled the pipe and sleeps.
TEST(Dialog, NonBlockingOutputLosesNothingToASlowReader)
{
    Aufruf aufruf = Aufruf::Pipe("10000\n0\n1\n\n");
    aufruf.ausgabe = prozess::Ausgabe::NichtBlockierend;
    aufruf.vorDemLesen = [](pid_t programm, int fd, std::string& gelesen) {
        char puffer[65536];
        while (prozess::WarteBis(programm, [programm] { return prozess::Zustand(programm) == 'S'; })) {
            const ssize_t n = ::read(fd, puffer, sizeof puffer);
            if (n <= 0) {
                return;
            }
            gelesen.append(puffer, static_cast<std::size_t>(n));
        }
    };
    const Lauf lauf = prozess::Starte(aufruf);
    const std::string ganz = fragen + prozess::LaengsteTabelle() + notiz;
    EXPECT_EQ(lauf.ausgabe.size(), ganz.size());  // 607,984 bytes
    EXPECT_TRUE(lauf.ausgabe == ganz);
    EXPECT_TRUE(lauf.endeteMitNull()) << "status " << lauf.status;
}

// A limit on the size of the files the program writes (ulimit -f, as batch
// systems set it) makes a write past it fail (EFBIG), and by default also
// raises SIGXFSZ, which would end the program. The output is cut at the
// limit, as at any failed write, and the program goes on to its end.
TEST(Dialog, FileSizeLimitCutsTheOutputOnly)
{
    // Windows knows no such limit. Under Wine it ends the program with
    // SIGXFSZ, which Wine does not block, and binds Wine's own processes,
    // which write the prefix's files.
    const char* emulator = std::getenv("VARNOLT_EMULATOR");
    if (emulator != nullptr && std::string(emulator).find("wine") != std::string::npos) {
        GTEST_SKIP() << "a file-size limit is Wine's matter, not the Windows program's";
    }
    constexpr rlim_t grenze = 10000;  // inside the table's 168th line
    Aufruf aufruf = Aufruf::Pipe("10000\n0\n1\n\n");
    aufruf.ausgabe = prozess::Ausgabe::Datei;
    aufruf.dateiGrenze = grenze;
    const Lauf lauf = prozess::Starte(aufruf);
    EXPECT_EQ(lauf.ausgabe, (fragen + prozess::LaengsteTabelle() + notiz).substr(0, grenze));
    EXPECT_TRUE(lauf.endeteMitNull()) << "status " << lauf.status;
}

}  // namespace
