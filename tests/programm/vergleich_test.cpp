// The program of a cross build against this machine's build of it: the same
// dialogues, random but fixed by a seed, must give the same bytes. The
// program under test is the target's (VARNOLT_PROGRAMM, a script that starts
// it under the emulator); the one it is compared with is the build of this
// test's own build, VARNOLT_HOSTPROGRAMM.
#include "../einheit/Umgebung.hpp"
#include "Prozess.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <random>
#include <string>

namespace {

using prozess::Aufruf;
using prozess::Lauf;

// Three answers and the Return for the closing notice.
class Zufallsdialoge {
public:
    explicit Zufallsdialoge(std::uint64_t saat) : zufall_(saat) {}

    std::string Naechster()
    {
        if (bis(4) != 0) {
            return kredit();
        }
        return randwert() + "\n" + randwert() + "\n" + randwert() + "\n\n";
    }

private:
    std::uint64_t bis(std::uint64_t n) { return std::uniform_int_distribution<std::uint64_t>(0, n - 1)(zufall_); }

    double gleich(double von, double bis) { return std::uniform_real_distribution<double>(von, bis)(zufall_); }

    // `wert` with 3 to 17 significant digits, as a user might type it.
    std::string dezimal(double wert)
    {
        char text[64];
        std::snprintf(text, sizeof text, "%.*g", static_cast<int>(3 + bis(15)), wert);
        return text;
    }

    // A loan that is paid off, in a few years or in thousands, of any size:
    // each year's balance goes through a multiply and a subtract whose
    // roundings the digits show.
    std::string kredit()
    {
        const double kreditsumme = std::pow(10.0, gleich(0, 15));
        const double zins = gleich(0, 30);
        const double ueberZinsen = std::pow(10.0, gleich(-5, 0));  // the payment above the interest, per loan
        const double tilgung = kreditsumme * (zins / 100 + ueberZinsen);
        return dezimal(kreditsumme) + "\n" + dezimal(zins) + "\n" + dezimal(tilgung) + "\n\n";
    }

    // Any double, by its bits, with subnormals, infinities and NaN, or one of
    // the texts at the ends of the range, or no number at all.
    std::string randwert()
    {
        static const char* const raender[] = {"0x1p-1074",
                                              "5e-324",
                                              "-0",
                                              "0",
                                              "1e308",
                                              "-1.7976931348623157e308",
                                              "inf",
                                              "-inf",
                                              "nan",
                                              "x",
                                              "2.2250738585072014e-308"};
        if (bis(3) == 0) {
            return raender[bis(sizeof raender / sizeof raender[0])];
        }
        const std::uint64_t bits = zufall_();
        double wert = 0;
        std::memcpy(&wert, &bits, sizeof wert);
        if (std::isnan(wert)) {
            return "nan";
        }
        char text[64];
        std::snprintf(text, sizeof text, "%a", wert);
        return text;
    }

    std::mt19937_64 zufall_;
};

// Where the two texts first differ: the length of their common beginning.
std::size_t ersteAbweichung(const std::string& a, const std::string& b)
{
    const std::size_t laenge = std::min(a.size(), b.size());
    return static_cast<std::size_t>(
        std::mismatch(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(laenge), b.begin()).first - a.begin());
}

// The line of `text` that holds byte `stelle`.
std::string zeileBei(const std::string& text, std::size_t stelle)
{
    const std::size_t anfang = stelle == 0 ? 0 : text.rfind('\n', stelle - 1) + 1;
    return text.substr(anfang, text.find('\n', anfang) - anfang);
}

TEST(Vergleich, RandomDialoguesGiveTheBytesOfThisMachinesBuild)
{
    if (prozess::Programm() == VARNOLT_HOSTPROGRAMM) {
        GTEST_SKIP() << "the program under test is this machine's build: nothing to compare with";
    }
    const std::uint64_t anzahl = umgebung::Zahl("VARNOLT_DIALOGE", 300);
    const std::uint64_t saat = umgebung::Zahl("VARNOLT_SAAT", 1);
    Zufallsdialoge dialoge(saat);
    std::uint64_t abweichungen = 0;
    for (std::uint64_t i = 0; i < anzahl; ++i) {
        const std::string eingabe = dialoge.Naechster();
        Aufruf aufruf = Aufruf::Pipe(eingabe);
        Lauf lauf = prozess::Starte(aufruf);
        // The program writes its first prompt and ends with 0 whatever its
        // input. A run without output that failed never got the program
        // started: Wine now and then fails so on a loaded machine. That run
        // is made once more; a program that cannot start fails again.
        if (lauf.ausgabe.empty() && !lauf.endeteMitNull()) {
            lauf = prozess::Starte(aufruf);
        }
        aufruf.programm = VARNOLT_HOSTPROGRAMM;
        const Lauf erwartet = prozess::Starte(aufruf);
        ASSERT_TRUE(erwartet.endeteMitNull()) << eingabe;
        if (lauf.ausgabe != erwartet.ausgabe || lauf.status != erwartet.status) {
            if (++abweichungen <= 20) {
                const std::size_t stelle = ersteAbweichung(lauf.ausgabe, erwartet.ausgabe);
                ADD_FAILURE() << "input " << testing::PrintToString(eingabe) << ": status " << lauf.status
                              << "\n  target: " << zeileBei(lauf.ausgabe, stelle)
                              << "\n  host:   " << zeileBei(erwartet.ausgabe, stelle);
            }
        }
    }
    std::cout << "compared " << anzahl << " dialogues (seed " << saat << "), differing: " << abweichungen << '\n';
    EXPECT_EQ(abweichungen, 0u);
}

// The renderings of values and the random numbers after a fixed seed of
// the cross build's library (VARNOLT_ZIELDARSTELLUNGEN, a script that starts
// it under the emulator), against those of this machine's build.
TEST(Vergleich, RenderingsAndRandomNumbersGiveTheBytesOfThisMachinesBuild)
{
    const char* ziel = std::getenv("VARNOLT_ZIELDARSTELLUNGEN");
    if (ziel == nullptr || *ziel == '\0') {
        GTEST_SKIP() << "no cross build's renderings named: nothing to compare with";
    }
    Aufruf aufruf = Aufruf::OhneEingabe();
    aufruf.programm = ziel;
    const Lauf lauf = prozess::Starte(aufruf);
    aufruf.programm = VARNOLT_DARSTELLUNGEN;
    const Lauf erwartet = prozess::Starte(aufruf);
    ASSERT_TRUE(erwartet.endeteMitNull());
    ASSERT_GT(erwartet.ausgabe.size(), 1000000U);
    EXPECT_TRUE(lauf.endeteMitNull()) << lauf.status;
    const std::size_t stelle = ersteAbweichung(lauf.ausgabe, erwartet.ausgabe);
    EXPECT_EQ(lauf.ausgabe.size(), erwartet.ausgabe.size());
    EXPECT_EQ(stelle, erwartet.ausgabe.size())
        << "\n  target: " << zeileBei(lauf.ausgabe, stelle) << "\n  host:   " << zeileBei(erwartet.ausgabe, stelle);
}

}  // namespace
