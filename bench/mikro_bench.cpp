// Micro-benchmarks of the program's inner parts: the number parser, the
// rendering of amounts, the line reader and the whole table; and of the
// library's integer and float parsers beside their floors. Each benchmark
// checks its result once before timing, so a wrong fast path fails the run
// instead of looking fast.
#include "einUndAusgabe/EinUndAusgabe.hpp"
#include "varnolt/Tilgungsplan.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

using einUndAusgabe::Leser;

// Set by every failed result check; the run then ends with status 1.
bool fehlgeschlagen = false;

void scheitere(benchmark::State& state, const char* grund)
{
    fehlgeschlagen = true;
    state.SkipWithError(grund);
}
using einUndAusgabe::TextZuDouble;

// 1 + 2^-53, exactly halfway between 1 and the next double.
const std::string mitteNachEins = "1.00000000000000011102230246251565404236316680908203125";

// A text of exactly `laenge` bytes: `anfang`, then `fuellung`, then `ende`.
std::string aufLaenge(const std::string& anfang, char fuellung, const std::string& ende, std::size_t laenge)
{
    return anfang + std::string(laenge - anfang.size() - ende.size(), fuellung) + ende;
}

struct Zahltext {
    const char* name;
    std::string text;
    std::optional<double> wert;
};

constexpr std::size_t laengsteZeile = Leser::maxZeile - 1;  // the longest line a read returns

const std::vector<Zahltext>& zahltexte()
{
    static const std::vector<Zahltext> texte = {
        // clang-format off
        {"100",             "100",                      100.0},
        {"12.5",            "12.5",                     12.5},
        {"2.5e-3",          "2.5e-3",                   0.0025},
        {"1_000.000_1",     "1_000.000_1",              1000.0001},
        {"dbl_max",         "1.7976931348623157e308",   1.7976931348623157e308},
        {"infinity",        "-Infinity",                -HUGE_VAL},
        {"not_a_number",    "12,5",                     std::nullopt},
        {"hex_0x1p4",       "0x1p4",                    16.0},
        {"hex_0x1.8p1",     "0x1.8p1",                  3.0},
        {"hex_dbl_max",     "-0x1.fffffffffffffp1023",  -1.7976931348623157e308},
        // The longest line: every digit counts for the rounding.
        {"65535_above_tie", aufLaenge(mitteNachEins, '0', "1", laengsteZeile),  std::nextafter(1.0, 2.0)},
        {"65535_exact_tie", aufLaenge(mitteNachEins, '0', "", laengsteZeile),   1.0},
        {"65535_lead_zeros", aufLaenge("", '0', "9007199254740993", laengsteZeile), 9007199254740992.0},
        {"65535_overflow",  std::string(laengsteZeile, '9'),                    std::nullopt},
        {"65535_underflow", aufLaenge("0.", '0', "1", laengsteZeile),           0.0},
        {"65535_hex_tie",   aufLaenge("0x1.00000000000008", '0', "1p0", laengsteZeile), std::nextafter(1.0, 2.0)},
        // clang-format on
    };
    return texte;
}

void BM_TextZuDouble(benchmark::State& state)
{
    const Zahltext& fall = zahltexte()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(fall.name);
    const std::optional<double> wert = TextZuDouble(fall.text);
    if (wert != fall.wert) {
        scheitere(state, "wrong value");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(TextZuDouble(fall.text));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fall.text.size()));
}
BENCHMARK(BM_TextZuDouble)->DenseRange(0, 15);

// The integer parser against std::from_chars for std::int64_t on the same
// decimal texts, which both read (or both reject) alike.
struct Ganzzahltext {
    const char* name;
    const char* text;
    std::optional<std::int64_t> wert;
};

// clang-format off
const Ganzzahltext ganzzahltexte[] = {
    {"7",         "7",                    7},
    {"-42",       "-42",                  -42},
    {"123456",    "123456",               123456},
    {"13_digits", "1234567890123",        1234567890123},
    {"int64_max", "9223372036854775807",  std::numeric_limits<std::int64_t>::max()},
    {"int64_min", "-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
    {"overflow",  "9223372036854775808",  std::nullopt},
};
// clang-format on

void BM_TextZuInteger(benchmark::State& state)
{
    const Ganzzahltext& fall = ganzzahltexte[state.range(0)];
    state.SetLabel(fall.name);
    if (einUndAusgabe::TextZuInteger(fall.text) != fall.wert) {
        scheitere(state, "wrong value");
        return;
    }
    const std::string_view text = fall.text;
    for (auto _ : state) {
        benchmark::DoNotOptimize(einUndAusgabe::TextZuInteger(text));
    }
}
BENCHMARK(BM_TextZuInteger)->DenseRange(0, 6);

// The floor: std::from_chars, which reads only a prefix and reports where it
// stopped, so the whole text is one number only when it stopped at the end.
std::optional<std::int64_t> vonFromChars(std::string_view text)
{
    std::int64_t wert = 0;
    const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
    if (fehler != std::errc() || ende != text.data() + text.size()) {
        return std::nullopt;
    }
    return wert;
}

void BM_FromCharsInt64(benchmark::State& state)
{
    const Ganzzahltext& fall = ganzzahltexte[state.range(0)];
    state.SetLabel(fall.name);
    if (vonFromChars(fall.text) != fall.wert) {
        scheitere(state, "wrong value");
        return;
    }
    const std::string_view text = fall.text;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vonFromChars(text));
    }
}
BENCHMARK(BM_FromCharsInt64)->DenseRange(0, 6);

// The float parser against the double parser on the same texts, each with
// the value it must give.
struct Gleitkommatext {
    const char* name;
    std::string text;
    std::optional<float> einfach;
    std::optional<double> doppelt;
};

// 1 + 2^-24, exactly halfway between 1 and the next float.
const std::string mitteNachEinsFloat = "1.000000059604644775390625";

const std::vector<Gleitkommatext>& gleitkommatexte()
{
    static const std::vector<Gleitkommatext> texte = {
        // clang-format off
        {"100",             "100",                    100.0F,     100.0},
        {"12.5",            "12.5",                   12.5F,      12.5},
        {"2.5e-3",          "2.5e-3",                 0.0025F,    0.0025},
        {"1_000.000_1",     "1_000.000_1",            1000.0001F, 1000.0001},
        {"flt_max",         "3.4028234663852886e38",  FLT_MAX,    3.4028234663852886e38},
        {"infinity",        "-Infinity",              -HUGE_VALF, -HUGE_VAL},
        {"not_a_number",    "12,5",                   std::nullopt, std::nullopt},
        {"hex_0x1.8p1",     "0x1.8p1",                3.0F,       3.0},
        {"hex_flt_max",     "-0x1.fffffep127",        -FLT_MAX,   -0x1.fffffep127},
        {"65535_above_tie", aufLaenge(mitteNachEinsFloat, '0', "1", laengsteZeile), 1 + 0x1p-23F, 1 + 0x1p-24},
        {"65535_exact_tie", aufLaenge(mitteNachEinsFloat, '0', "", laengsteZeile),  1.0F,         1 + 0x1p-24},
        {"65535_overflow",  std::string(laengsteZeile, '9'),                         std::nullopt, std::nullopt},
        {"65535_underflow", aufLaenge("0.", '0', "1", laengsteZeile),                0.0F,         0.0},
        // clang-format on
    };
    return texte;
}

void BM_TextZuFloat(benchmark::State& state)
{
    const Gleitkommatext& fall = gleitkommatexte()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(fall.name);
    if (einUndAusgabe::TextZuFloat(fall.text) != fall.einfach) {
        scheitere(state, "wrong value");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(einUndAusgabe::TextZuFloat(fall.text));
    }
}
BENCHMARK(BM_TextZuFloat)->DenseRange(0, 12);

void BM_TextZuDouble_gleicheTexte(benchmark::State& state)
{
    const Gleitkommatext& fall = gleitkommatexte()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(fall.name);
    if (TextZuDouble(fall.text) != fall.doppelt) {
        scheitere(state, "wrong value");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(TextZuDouble(fall.text));
    }
}
BENCHMARK(BM_TextZuDouble_gleicheTexte)->DenseRange(0, 12);

// An amount of about 1.2345678901234567 * 10^k, and the exact rendering it
// must have, from the C library's printf.
void BM_Betrag(benchmark::State& state)
{
    const std::string text = "1.2345678901234567e" + std::to_string(state.range(0));
    const double wert = std::strtod(text.c_str(), nullptr);
    std::vector<char> erwartet(400);
    erwartet.resize(static_cast<std::size_t>(std::snprintf(erwartet.data(), erwartet.size(), "%.6f", wert)));
    if (tilgungsplan::Betrag(wert) != std::string(erwartet.begin(), erwartet.end())) {
        scheitere(state, "wrong rendering");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(tilgungsplan::Betrag(wert));
    }
}
BENCHMARK(BM_Betrag)
    ->Arg(-1)
    ->Arg(0)
    ->Arg(2)
    ->Arg(4)
    ->Arg(6)
    ->Arg(9)
    ->Arg(12)
    ->Arg(15)
    ->Arg(18)
    ->Arg(23)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(308);

// The yearly lines of a table of 464 years (10000, 1 %, 101), each as a
// std::string: by the program's own rendering, and by the library's
// formatter from the line's format. Both must give the same bytes.
struct Jahr {
    std::int64_t jahr;
    double restkredit;
    double gezahlteZinsen;
};

const std::vector<Jahr>& jahre()
{
    static const std::vector<Jahr> liste = [] {
        std::vector<Jahr> l;
        double kreditsumme = 10000;
        double zinsen = 0;
        for (std::int64_t jahr = 1; kreditsumme > 0; ++jahr) {
            const double rest = (kreditsumme * 1.01) - 101;
            zinsen = ((kreditsumme * 1) / 100) + zinsen;
            l.push_back({jahr, rest, zinsen});
            kreditsumme = rest;
        }
        return l;
    }();
    return liste;
}

constexpr const char* jahresformat = "%d.Jahr Restkredit: %f, gezahlte Zinsen: %f\n";

void BM_Jahreszeile_Programm(benchmark::State& state)
{
    for (auto _ : state) {
        for (const Jahr& j : jahre()) {
            benchmark::DoNotOptimize(tilgungsplan::Jahreszeile(j.jahr, j.restkredit, j.gezahlteZinsen));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(jahre().size()));
}
BENCHMARK(BM_Jahreszeile_Programm);

void BM_Jahreszeile_Formatiert(benchmark::State& state)
{
    for (const Jahr& j : jahre()) {
        if (einUndAusgabe::Formatiert(jahresformat, j.jahr, j.restkredit, j.gezahlteZinsen) !=
            tilgungsplan::Jahreszeile(j.jahr, j.restkredit, j.gezahlteZinsen)) {
            scheitere(state, "wrong line");
            return;
        }
    }
    for (auto _ : state) {
        for (const Jahr& j : jahre()) {
            benchmark::DoNotOptimize(einUndAusgabe::Formatiert(jahresformat, j.jahr, j.restkredit, j.gezahlteZinsen));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(jahre().size()));
}
BENCHMARK(BM_Jahreszeile_Formatiert);

// Feeds the reader from memory in pieces of at most 64 KiB, as a pipe does.
class Speicherquelle {
public:
    explicit Speicherquelle(const std::string& inhalt) : inhalt_(inhalt) {}

    std::ptrdiff_t operator()(char* puffer, std::size_t groesse)
    {
        const std::size_t n = std::min({groesse, inhalt_.size() - position_, std::size_t{65536}});
        std::memcpy(puffer, inhalt_.data() + position_, n);
        position_ += n;
        return static_cast<std::ptrdiff_t>(n);
    }

private:
    const std::string& inhalt_;
    std::size_t position_ = 0;
};

// Reads every line of `inhalt` and checks that `zeilen` lines with `bytes`
// bytes between them came back.
void leseAlles(benchmark::State& state, const std::string& inhalt, std::size_t zeilen, std::size_t bytes)
{
    for (auto _ : state) {
        Speicherquelle quelle(inhalt);
        Leser leser(std::ref(quelle));
        std::size_t gezaehlt = 0;
        std::size_t gelesen = 0;
        for (std::size_t i = 0; i < zeilen; ++i) {
            gelesen += leser.Zeile().size();
            ++gezaehlt;
        }
        if (gelesen != bytes || !leser.Zeile().empty()) {
            scheitere(state, "wrong lines");
            return;
        }
        benchmark::DoNotOptimize(gezaehlt);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(inhalt.size()));
}

void BM_Leser_kurzeZeilen(benchmark::State& state)
{
    std::string inhalt;
    for (int i = 0; i < 10000; ++i) {
        inhalt += "12345.678\r\n";
    }
    leseAlles(state, inhalt, 10000, 10000 * 9);
}
BENCHMARK(BM_Leser_kurzeZeilen);

void BM_Leser_laengsteZeile(benchmark::State& state)
{
    const std::string inhalt = std::string(laengsteZeile, '7') + "\n";
    leseAlles(state, inhalt, 1, laengsteZeile);
}
BENCHMARK(BM_Leser_laengsteZeile);

// An overlong line of 64 MiB is skipped through its line feed.
void BM_Leser_ueberlangeZeile(benchmark::State& state)
{
    const std::string inhalt = std::string(std::size_t{64} << 20, 'x') + "\n1\n";
    leseAlles(state, inhalt, 2, 1);
}
BENCHMARK(BM_Leser_ueberlangeZeile)->Unit(benchmark::kMillisecond);

// The longest table, worked out and rendered; the writes are not counted.
void BM_Tabelle(benchmark::State& state)
{
    const double kreditsumme = static_cast<double>(state.range(0));
    const double zins = static_cast<double>(state.range(1));
    const double tilgung = static_cast<double>(state.range(2));
    std::size_t zeilen = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        zeilen = 0;
        bytes = 0;
        tilgungsplan::Erstelle(kreditsumme, zins, tilgung, [&](std::string_view stueck) {
            zeilen += static_cast<std::size_t>(std::count(stueck.begin(), stueck.end(), '\n'));
            bytes += stueck.size();
        });
    }
    if (zeilen != static_cast<std::size_t>(state.range(3))) {
        scheitere(state, "wrong line count");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_Tabelle)
    ->Args({100, 10, 30, 5})
    ->Args({10000, 0, 1, 10000})
    ->Args({10000, 1, 101, 464})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return fehlgeschlagen ? 1 : 0;
}
