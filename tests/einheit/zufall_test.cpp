// The random numbers: Zufall over a range and in [0, 1), Saat, and the seed
// that New() gives the generator.
#include "einUndAusgabe/EinUndAusgabe.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <thread>
#include <vector>

using einUndAusgabe::Saat;

namespace {

constexpr std::int64_t kleinste = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t groesste = std::numeric_limits<std::int64_t>::max();

// A record without input: Zufall needs none.
const einUndAusgabe::EinUndAusgabe io{nullptr};

// The generator's next 64 bits: over the whole range of std::int64_t a draw
// is the bits themselves, read from kleinste on.
std::uint64_t roh()
{
    return static_cast<std::uint64_t>(io.Zufall(kleinste, groesste)) ^ (std::uint64_t{1} << 63);
}

// Drawn before main, before any Saat or New(): the generator is set up
// without start-up code of its own, from the state 0.
const std::uint64_t ersteOhneSaat = roh();

// SplitMix64 as published (Vigna's splitmix64.c): the first output after
// seeding the state with `saat`.
std::uint64_t splitmix64Erste(std::uint64_t saat)
{
    std::uint64_t z = saat + 0x9e3779b97f4a7c15;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
}

// The same seed gives the same numbers on every processor, system and
// standard library: the published outputs of SplitMix64 for the seed 0, and
// a die, a range across zero and [0, 1) after a seed of their own. Every
// build runs this, so every build compares its numbers with these.
TEST(Zufall, FixedSeedGivesTheSameSequenceEverywhere)
{
    EXPECT_EQ(ersteOhneSaat, 0xe220a8397b1dcdafu);
    Saat(0);
    EXPECT_EQ(roh(), 0xe220a8397b1dcdafu);
    EXPECT_EQ(roh(), 0x6e789e6aa1b965f4u);
    EXPECT_EQ(roh(), 0x06c45d188009454fu);

    Saat(2027);
    std::vector<std::int64_t> wuerfe;
    for (int i = 0; i < 20; ++i) {
        wuerfe.push_back(io.Zufall(1, 6));
    }
    const std::vector<std::int64_t> erwartet = {1, 2, 2, 3, 6, 6, 6, 1, 5, 6, 3, 4, 4, 5, 2, 4, 6, 5, 2, 5};
    EXPECT_EQ(wuerfe, erwartet);
    std::vector<std::int64_t> weite;
    for (int i = 0; i < 4; ++i) {
        weite.push_back(io.Zufall(-1000000000000, 1000000000000));
    }
    EXPECT_EQ(weite, (std::vector<std::int64_t>{-746910102068, -555084300790, 227442283128, -981607272497}));
    std::vector<double> bruch;
    for (int i = 0; i < 3; ++i) {
        bruch.push_back(io.Zufall());
    }
    EXPECT_EQ(bruch, (std::vector<double>{0x1.d76835b497338p-3, 0x1.3e563fec4b5cp-1, 0x1.8c13290cc219p-2}));
}

// A die thrown 60,000 times with a fixed seed: the chi-square of its six
// counts, five degrees of freedom, lies below 20.52, which a fair die
// exceeds once in a thousand seeds.
TEST(Zufall, DieIsUniform)
{
    Saat(1);
    std::array<int, 6> anzahl{};
    constexpr int wuerfe = 60000;
    for (int i = 0; i < wuerfe; ++i) {
        const std::int64_t wurf = io.Zufall(1, 6);
        ASSERT_GE(wurf, 1);
        ASSERT_LE(wurf, 6);
        ++anzahl[static_cast<std::size_t>(wurf - 1)];
    }
    double chiQuadrat = 0;
    for (const int n : anzahl) {
        const double abweichung = n - wuerfe / 6.0;
        chiQuadrat += abweichung * abweichung / (wuerfe / 6.0);
    }
    EXPECT_LT(chiQuadrat, 20.52) << anzahl[0] << ' ' << anzahl[1] << ' ' << anzahl[2] << ' ' << anzahl[3] << ' '
                                 << anzahl[4] << ' ' << anzahl[5];
}

// A span of 3 * 2^62 values: a remainder of 64 random bits would give the
// lowest 2^62 of them twice as often as the rest (half of all draws in
// place of a third).
TEST(Zufall, LargeSpanHasNoModuloBias)
{
    Saat(3);
    constexpr std::int64_t viertel = std::int64_t{1} << 62;
    int unten = 0;
    constexpr int anzahl = 6000;
    for (int i = 0; i < anzahl; ++i) {
        const std::int64_t wert = io.Zufall(kleinste, viertel - 1);  // 3 * 2^62 values
        ASSERT_LT(wert, viertel);
        unten += wert < kleinste + viertel ? 1 : 0;
    }
    EXPECT_NEAR(unten, anzahl / 3, 250);  // a third: 2000, give or take four standard deviations
}

// Every value of a range can be drawn: over kleinste ... kleinste + 2^k,
// whose 2^k + 1 values need k + 1 bits and which the draws' masks must cover
// without a gap, each of the low k bits is set in some draw's distance from
// kleinste. k = 63 is kleinste ... 0.
TEST(Zufall, EveryBitOfARangeIsDrawn)
{
    Saat(10);
    for (int k = 1; k <= 63; ++k) {
        const std::uint64_t spanne = std::uint64_t{1} << k;
        const auto bis = static_cast<std::int64_t>(static_cast<std::uint64_t>(kleinste) + spanne);
        std::uint64_t gesehen = 0;
        for (int i = 0; i < 200; ++i) {
            const std::int64_t wert = io.Zufall(kleinste, bis);
            ASSERT_LE(wert, bis);
            gesehen |= static_cast<std::uint64_t>(wert) - static_cast<std::uint64_t>(kleinste);
        }
        EXPECT_EQ(gesehen & (spanne - 1), spanne - 1) << "2^" << k;
    }
}

TEST(Zufall, BoundsEqualSwappedAndAtTheEndsOfTheRange)
{
    Saat(4);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(io.Zufall(5, 5), 5);
        EXPECT_EQ(io.Zufall(kleinste, kleinste), kleinste);
        EXPECT_EQ(io.Zufall(groesste, groesste), groesste);
    }
    // Swapped bounds draw from the same range, the same numbers.
    Saat(5);
    std::vector<std::int64_t> richtig;
    for (int i = 0; i < 50; ++i) {
        richtig.push_back(io.Zufall(-3, 3));
    }
    Saat(5);
    std::vector<std::int64_t> vertauscht;
    for (int i = 0; i < 50; ++i) {
        vertauscht.push_back(io.Zufall(3, -3));
    }
    EXPECT_EQ(richtig, vertauscht);
    EXPECT_EQ(*std::min_element(richtig.begin(), richtig.end()), -3);
    EXPECT_EQ(*std::max_element(richtig.begin(), richtig.end()), 3);
    // Two values at either end of the range, each drawn.
    std::array<int, 2> unten{};
    std::array<int, 2> oben{};
    for (int i = 0; i < 100; ++i) {
        ++unten[static_cast<std::size_t>(io.Zufall(kleinste, kleinste + 1) - kleinste)];
        ++oben[static_cast<std::size_t>(groesste - io.Zufall(groesste - 1, groesste))];
    }
    EXPECT_GT(unten[0], 0);
    EXPECT_GT(unten[1], 0);
    EXPECT_GT(oben[0], 0);
    EXPECT_GT(oben[1], 0);
    // The whole range: both signs.
    Saat(6);
    bool negativ = false;
    bool positiv = false;
    for (int i = 0; i < 64; ++i) {
        const std::int64_t wert = io.Zufall(kleinste, groesste);
        negativ = negativ || wert < 0;
        positiv = positiv || wert > 0;
    }
    EXPECT_TRUE(negativ && positiv);
}

// [0, 1) in multiples of 2^-53, the top 53 bits of a draw: 0 for the
// smallest, 1 - 2^-53 for the largest.
TEST(Zufall, UnitIntervalInStepsOfTwoToTheMinus53)
{
    Saat(7);
    double summe = 0;
    bool ungerade = false;
    constexpr int anzahl = 10000;
    for (int i = 0; i < anzahl; ++i) {
        const double wert = io.Zufall();
        ASSERT_GE(wert, 0.0);
        ASSERT_LT(wert, 1.0);
        const double stufen = wert * 0x1p53;
        ASSERT_EQ(stufen, std::floor(stufen)) << wert;
        ungerade = ungerade || std::fmod(stufen, 2.0) == 1.0;
        summe += wert;
    }
    EXPECT_NEAR(summe / anzahl, 0.5, 0.02);
    EXPECT_TRUE(ungerade) << "no draw was an odd multiple of 2^-53: the steps are coarser";
    Saat(8);
    const std::uint64_t oben53 = roh() >> 11;
    Saat(8);
    EXPECT_EQ(io.Zufall(), static_cast<double>(oben53) * 0x1p-53);
}

// New() seeds the generator from the nanoseconds with which it seeds
// std::srand: the first draw after it is SplitMix64's first output for one
// of the clock's readings around the call, and std::rand continues as after
// std::srand of that reading.
TEST(Zufall, NewSeedsFromTheNanosecondsOfStdSrand)
{
    const auto nanosekunden = [] {
        return static_cast<std::uint64_t>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count());
    };
    Saat(0);
    const std::uint64_t vorher = nanosekunden();
    const einUndAusgabe::EinUndAusgabe neu = einUndAusgabe::New();
    const std::uint64_t nachher = nanosekunden();
    const int rand = std::rand();
    const std::uint64_t erste = static_cast<std::uint64_t>(neu.Zufall(kleinste, groesste)) ^ (std::uint64_t{1} << 63);
    std::uint64_t saat = vorher;
    while (saat <= nachher && splitmix64Erste(saat) != erste) {
        ++saat;
    }
    ASSERT_LE(saat, nachher) << "no reading from " << vorher << " to " << nachher << " seeded the generator";
    std::srand(static_cast<unsigned>(saat));
    EXPECT_EQ(std::rand(), rand);
}

// Threads draw without a lock and lose no step: together they draw exactly
// the numbers one thread draws after the same seed.
TEST(Zufall, ThreadsShareTheSequence)
{
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    GTEST_SKIP() << "a WebAssembly build without threads";
#else
    constexpr int threads = 4;
    constexpr int jeThread = 20000;
    Saat(9);
    std::vector<std::uint64_t> einzeln;
    for (int i = 0; i < threads * jeThread; ++i) {
        einzeln.push_back(roh());
    }
    Saat(9);
    std::vector<std::vector<std::uint64_t>> gezogen(threads);
    std::vector<std::thread> laeufer;
    for (auto& liste : gezogen) {
        laeufer.emplace_back([&liste] {
            for (int i = 0; i < jeThread; ++i) {
                liste.push_back(roh());
            }
        });
    }
    for (std::thread& t : laeufer) {
        t.join();
    }
    std::vector<std::uint64_t> zusammen;
    for (const auto& liste : gezogen) {
        zusammen.insert(zusammen.end(), liste.begin(), liste.end());
    }
    std::sort(einzeln.begin(), einzeln.end());
    std::sort(zusammen.begin(), zusammen.end());
    EXPECT_EQ(zusammen, einzeln);
#endif
}

}  // namespace
