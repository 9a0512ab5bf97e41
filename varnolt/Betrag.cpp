#include "varnolt/Betrag.hpp"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace tilgungsplan {

// Amounts are written by the code below, the same on every processor and
// with every standard library, from the double's bits: wert = m * 2^e with an
// integer m below 2^53. A wert with a fraction (e < 0) is below 2^53: its
// integer part is m >> -e, and its six decimals are the rest's bits times
// 10^6, shifted down by -e and rounded on the bits shifted out. The rest is
// below 2^53, so that product is below 2^73 and is worked out exactly in two
// 64-bit words, with 32-bit multiplies, as any compiler has them. A wert
// without a fraction (e >= 0) is an integer, m << e, and its decimals are
// zeros: below 2^64 it is one 64-bit word, above that it is cut into base
// 10^9 digits by long division on 32-bit pieces. No case takes a detour
// through the C library or the locale, so there is no fallback to differ,
// and the only tables are the digit pairs and the powers of ten.

namespace {

// hoch * 2^64 + tief
struct Breit {
    std::uint64_t hoch;
    std::uint64_t tief;
};

constexpr std::uint64_t million = 1000000;

// f * 10^6, exactly.
Breit malMillion(std::uint64_t f)
{
    const std::uint64_t unten = (f & 0xffffffffU) * million;  // below 2^52
    const std::uint64_t oben = (f >> 32) * million;           // below 2^52
    const std::uint64_t tief = unten + (oben << 32);
    return {(oben >> 32) + (tief < unten ? 1U : 0U), tief};
}

// f * 10^6 / 2^k rounded to an integer, ties to even, for 1 <= k and f below
// both 2^k and 2^53: from 0 to 10^6. A result of 10^6 carries into the
// integer part; the even tie is right for the whole amount too, since 10^6
// is even.
std::uint64_t millionstel(std::uint64_t f, unsigned k)
{
    if (k > 74) {
        return 0;  // f * 10^6 is below 2^73, less than half of 2^k
    }
    // The quotient, and the remainder compared with half of 2^k, both as two
    // words (hoch, tief).
    std::uint64_t quotient = 0;
    Breit rest{};
    Breit haelfte{};
    if (k <= 64) {
        // f * 2^(64 - k) is below 2^64: the product's upper word is the
        // quotient and its lower word the remainder, in units of 2^-64.
        const Breit p = malMillion(f << (64 - k));
        quotient = p.hoch;
        rest = {0, p.tief};
        haelfte = {0, std::uint64_t{1} << 63};
    }
    else {
        const Breit p = malMillion(f);
        const unsigned s = k - 64;  // 1 to 10
        quotient = p.hoch >> s;
        rest = {p.hoch & ((std::uint64_t{1} << s) - 1), p.tief};
        haelfte = {std::uint64_t{1} << (s - 1), 0};
    }
    const bool ueber = rest.hoch > haelfte.hoch || (rest.hoch == haelfte.hoch && rest.tief > haelfte.tief);
    const bool mitte = rest.hoch == haelfte.hoch && rest.tief == haelfte.tief;
    return quotient + ((ueber || (mitte && (quotient & 1) != 0)) ? 1 : 0);
}

// The digits 00 to 99 in pairs: two digits per division.
constexpr char paare[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839404142434445464748495051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899";

void schreibePaar(char* ziel, std::uint64_t paar)
{
    std::memcpy(ziel, paare + (2 * paar), 2);
}

// The powers of ten that fit in 64 bits.
constexpr std::uint64_t zehnerPotenzen[] = {
    1U,
    10U,
    100U,
    1000U,
    10000U,
    100000U,
    1000000U,
    10000000U,
    100000000U,
    1000000000U,
    10000000000U,
    100000000000U,
    1000000000000U,
    10000000000000U,
    100000000000000U,
    1000000000000000U,
    10000000000000000U,
    100000000000000000U,
    1000000000000000000U,
    10000000000000000000U,
};

}  // namespace

// The decimal digits of `wert`, without leading zeros, written from the
// last pair to the first.
char* SchreibeGanzzahl(char* ziel, std::uint64_t wert)
{
    std::size_t laenge = 1;
    while (laenge < 20 && wert >= zehnerPotenzen[laenge]) {
        ++laenge;
    }
    char* ende = ziel + laenge;
    char* p = ende;
    while (wert >= 100) {
        p -= 2;
        schreibePaar(p, wert % 100);
        wert /= 100;
    }
    if (wert >= 10) {
        schreibePaar(p - 2, wert);
    }
    else {
        p[-1] = static_cast<char>('0' + wert);
    }
    return ende;
}

namespace {

// The six digits of `wert`, below 10^6, with leading zeros. The product with
// 2^32 / 10^4, rounded up, holds wert / 10^4 above its lower 32 bits and the
// rest as a binary fraction below them, close enough that each further
// multiplication by 100 moves the next two digits up, for every wert below
// 10^6.
char* schreibeSechsStellen(char* ziel, std::uint64_t wert)
{
    constexpr std::uint64_t untere32 = 0xffffffffU;
    std::uint64_t produkt = wert * 429497U;
    schreibePaar(ziel, produkt >> 32);
    produkt = (produkt & untere32) * 100;
    schreibePaar(ziel + 2, produkt >> 32);
    produkt = (produkt & untere32) * 100;
    schreibePaar(ziel + 4, produkt >> 32);
    return ziel + 6;
}

// The nine digits of `wert`, below 10^9, with leading zeros.
char* schreibeNeunStellen(char* ziel, std::uint64_t wert)
{
    *ziel = static_cast<char>('0' + (wert / 100000000));
    const std::uint64_t rest = wert % 100000000;
    schreibePaar(ziel + 1, rest / 1000000);
    return schreibeSechsStellen(ziel + 3, rest % 1000000);
}

// The decimal digits of m * 2^e, for m below 2^53 and e from 0 to 971 (the
// largest double's exponent): at most 1024 bits, 32 pieces of 32 bits, and
// at most 309 digits, 35 base-10^9 digits.
char* schreibeGrosseGanzzahl(char* ziel, std::uint64_t m, unsigned e)
{
    constexpr std::size_t maxStuecke = 34;
    std::uint32_t stuecke[maxStuecke] = {};  // least significant first
    std::size_t anzahl = (e / 32) + 3;
    // m << verschiebung in three pieces. The bits of unten above its lower
    // word lie below bit `verschiebung`, where oben has zeros: the middle
    // piece is their sum, which never carries.
    const unsigned verschiebung = e % 32;
    const std::uint64_t unten = (m & 0xffffffffU) << verschiebung;  // below 2^63
    const std::uint64_t oben = (m >> 32) << verschiebung;           // below 2^52
    stuecke[e / 32] = static_cast<std::uint32_t>(unten);
    stuecke[(e / 32) + 1] = static_cast<std::uint32_t>((unten >> 32) + oben);
    stuecke[(e / 32) + 2] = static_cast<std::uint32_t>(oben >> 32);

    constexpr std::uint32_t milliarde = 1000000000;
    std::uint32_t ziffern[36] = {};  // base 10^9, least significant first
    std::size_t stellen = 0;
    while (anzahl > 0) {
        if (stuecke[anzahl - 1] == 0) {
            --anzahl;
            continue;
        }
        std::uint64_t uebertrag = 0;
        for (std::size_t i = anzahl; i-- > 0;) {
            const std::uint64_t t = (uebertrag << 32) | stuecke[i];
            stuecke[i] = static_cast<std::uint32_t>(t / milliarde);
            uebertrag = t % milliarde;
        }
        ziffern[stellen++] = static_cast<std::uint32_t>(uebertrag);
    }
    ziel = SchreibeGanzzahl(ziel, ziffern[stellen - 1]);
    for (std::size_t i = stellen - 1; i-- > 0;) {
        ziel = schreibeNeunStellen(ziel, ziffern[i]);
    }
    return ziel;
}

char* kopiere(char* ziel, std::string_view text)
{
    std::memcpy(ziel, text.data(), text.size());
    return ziel + text.size();
}

}  // namespace

char* SchreibeBetrag(char* ziel, double wert)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &wert, sizeof bits);
    const auto feld = static_cast<unsigned>((bits >> 52) & 0x7ff);
    const std::uint64_t bruch = bits & ((std::uint64_t{1} << 52) - 1);
    if (feld == 0x7ff) {
        if (bruch != 0) {
            return kopiere(ziel, "NaN");
        }
        return kopiere(ziel, (bits >> 63) != 0 ? "-Inf" : "+Inf");
    }
    if ((bits >> 63) != 0) {
        *ziel++ = '-';
    }
    // wert = m * 2^e; a subnormal has the smallest exponent and no hidden bit.
    const std::uint64_t m = feld == 0 ? bruch : bruch | (std::uint64_t{1} << 52);
    const int e = feld == 0 ? -1074 : static_cast<int>(feld) - 1075;

    if (e >= 0) {
        ziel = e <= 11 ? SchreibeGanzzahl(ziel, m << e) : schreibeGrosseGanzzahl(ziel, m, static_cast<unsigned>(e));
        return kopiere(ziel, ".000000");
    }
    const auto k = static_cast<unsigned>(-e);
    std::uint64_t ganz = k < 53 ? m >> k : 0;
    const std::uint64_t rest = k < 53 ? m & ((std::uint64_t{1} << k) - 1) : m;
    std::uint64_t dezimalen = rest == 0 ? 0 : millionstel(rest, k);
    if (dezimalen == million) {
        ++ganz;
        dezimalen = 0;
    }
    ziel = SchreibeGanzzahl(ziel, ganz);
    *ziel++ = '.';
    return schreibeSechsStellen(ziel, dezimalen);
}

std::string Betrag(double wert)
{
    char text[maxBetrag];
    return std::string(text, SchreibeBetrag(text, wert));
}

}  // namespace tilgungsplan
