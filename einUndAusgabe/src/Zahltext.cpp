#include "Zahltext.hpp"

#include <cstring>
#include <string_view>

namespace einUndAusgabe::zahltext {

// Every rendering here is worked out from the value's bits with integer
// arithmetic alone, so no standard library's conversion and no locale can
// change a byte. A finite binary value is m * 2^e, and m * 2^e for e < 0 is
// m * 5^-e / 10^-e: its exact decimal digits are those of an integer, which
// a small arbitrary-precision integer yields. Rounding to a number of digits
// is then done on those digits, ties to even. %f with up to nine decimals of
// a value below 2^64 takes a short path on two 64-bit words, as a table's
// amounts do; it gives the same digits.

namespace {

// The powers of ten that fit in 64 bits.
constexpr std::uint64_t zehnerPotenzen[] = {1U,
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
                                            10000000000000000000U};

// The digits 00 to 99 in pairs: two digits per division.
constexpr char paare[] =
    "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546474849"
    "5051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899";

void schreibePaar(char* ziel, std::uint64_t paar)
{
    std::memcpy(ziel, paare + (2 * paar), 2);
}

// An unsigned integer of up to 82 pieces of 32 bits, least significant
// first: enough for 2^55 * 5^1076, the largest product below.
class Gross {
public:
    explicit Gross(std::uint64_t wert)
    {
        stuecke_[0] = static_cast<std::uint32_t>(wert);
        stuecke_[1] = static_cast<std::uint32_t>(wert >> 32);
        anzahl_ = stuecke_[1] != 0 ? 2 : 1;
    }

    void Mal(std::uint32_t faktor)
    {
        std::uint64_t uebertrag = 0;
        for (std::size_t i = 0; i < anzahl_; ++i) {
            const std::uint64_t t = (std::uint64_t{stuecke_[i]} * faktor) + uebertrag;
            stuecke_[i] = static_cast<std::uint32_t>(t);
            uebertrag = t >> 32;
        }
        if (uebertrag != 0) {
            stuecke_[anzahl_++] = static_cast<std::uint32_t>(uebertrag);
        }
    }

    void MalZweiHoch(unsigned k)
    {
        const unsigned ganze = k / 32;
        const unsigned rest = k % 32;
        std::uint32_t oben = 0;
        if (rest != 0) {
            for (std::size_t i = 0; i < anzahl_; ++i) {
                const std::uint32_t s = stuecke_[i];
                stuecke_[i] = (s << rest) | oben;
                oben = s >> (32 - rest);
            }
        }
        if (oben != 0) {
            stuecke_[anzahl_++] = oben;
        }
        std::memmove(stuecke_ + ganze, stuecke_, anzahl_ * sizeof stuecke_[0]);
        std::memset(stuecke_, 0, ganze * sizeof stuecke_[0]);
        anzahl_ += ganze;
    }

    // Writes the decimal digits, without leading zeros, and returns their
    // end; the number becomes zero. Nonzero numbers only.
    char* Ziffern(char* ziel)
    {
        constexpr std::uint32_t milliarde = 1000000000;
        std::uint32_t teile[90] = {};  // base 10^9, least significant first
        std::size_t teilAnzahl = 0;
        while (anzahl_ > 0) {
            if (stuecke_[anzahl_ - 1] == 0) {
                --anzahl_;
                continue;
            }
            std::uint64_t rest = 0;
            for (std::size_t i = anzahl_; i-- > 0;) {
                const std::uint64_t t = (rest << 32) | stuecke_[i];
                stuecke_[i] = static_cast<std::uint32_t>(t / milliarde);
                rest = t % milliarde;
            }
            teile[teilAnzahl++] = static_cast<std::uint32_t>(rest);
        }
        ziel = Dezimal(ziel, teile[teilAnzahl - 1]);
        for (std::size_t i = teilAnzahl - 1; i-- > 0;) {
            std::uint32_t teil = teile[i];
            for (int stelle = 8; stelle >= 0; --stelle) {
                ziel[stelle] = static_cast<char>('0' + (teil % 10));
                teil /= 10;
            }
            ziel += 9;
        }
        return ziel;
    }

private:
    std::uint32_t stuecke_[82] = {};
    std::size_t anzahl_;
};

// A non-negative value as decimal digits d1 d2 ... dn, without leading or
// trailing zeros, standing for d1.d2...dn * 10^exponent; zero has no digits.
struct Ziffernfolge {
    char ziffern[800];
    int anzahl = 0;
    int exponent = 0;
};

// The exact digits of m * 2^e into a fresh `z`, for m below 2^56 and e from
// -1076 to 1024.
void exakt(Ziffernfolge& z, std::uint64_t m, int e)
{
    if (m == 0) {
        return;
    }
    Gross zahl(m);
    int zehner = 0;  // the power of ten the integer's digits stand before
    if (e >= 0) {
        zahl.MalZweiHoch(static_cast<unsigned>(e));
    }
    else {
        zehner = e;
        unsigned k = static_cast<unsigned>(-e);
        for (; k >= 13; k -= 13) {
            zahl.Mal(1220703125U);  // 5^13
        }
        std::uint32_t fuenfHoch = 1;
        for (; k > 0; --k) {
            fuenfHoch *= 5;
        }
        zahl.Mal(fuenfHoch);
    }
    int anzahl = static_cast<int>(zahl.Ziffern(z.ziffern) - z.ziffern);
    while (z.ziffern[anzahl - 1] == '0') {
        --anzahl;
        ++zehner;
    }
    z.anzahl = anzahl;
    z.exponent = zehner + anzahl - 1;
}

// The digit of `z` that stands for 10^(exponent - i); 0 beyond its digits.
char ziffer(const Ziffernfolge& z, int i)
{
    return i >= 0 && i < z.anzahl ? z.ziffern[i] : '0';
}

// Below 0, 0 or above 0 as a is below, equal to or above b; both nonzero.
int vergleiche(const Ziffernfolge& a, const Ziffernfolge& b)
{
    if (a.exponent != b.exponent) {
        return a.exponent < b.exponent ? -1 : 1;
    }
    const int laenge = a.anzahl > b.anzahl ? a.anzahl : b.anzahl;
    for (int i = 0; i < laenge; ++i) {
        const char x = ziffer(a, i);
        const char y = ziffer(b, i);
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    return 0;
}

// Drops trailing zeros; a folge of zeros alone becomes zero, whose exponent
// tells nothing.
void kuerze(Ziffernfolge& z)
{
    while (z.anzahl > 0 && z.ziffern[z.anzahl - 1] == '0') {
        --z.anzahl;
    }
}

// `z` cut to its first `stellen` digits (0 or more), and one unit of the last
// of them added when `auf`.
void schneide(Ziffernfolge& z, int stellen, bool auf)
{
    if (stellen < 0) {
        stellen = 0;
    }
    if (stellen < z.anzahl) {
        z.anzahl = stellen;
    }
    if (auf) {
        int i = stellen;
        while (i > 0 && z.ziffern[i - 1] == '9') {
            --i;
        }
        if (i == 0) {
            z.ziffern[0] = '1';
            z.anzahl = 1;
            z.exponent += 1;
            return;
        }
        ++z.ziffern[i - 1];
        z.anzahl = i;
    }
    kuerze(z);
}

// Whether cutting `z` to `stellen` digits rounds up: the digits beyond lie
// above half a unit of the last one kept, or at half with that one odd.
bool rundetAuf(const Ziffernfolge& z, int stellen)
{
    if (stellen < 0 || stellen >= z.anzahl) {
        return false;
    }
    const char erste = z.ziffern[stellen];
    if (erste != '5') {
        return erste > '5';
    }
    const bool mehr = stellen + 1 < z.anzahl;  // the digits have no trailing zeros
    return mehr || (stellen > 0 && ((z.ziffern[stellen - 1] - '0') % 2) != 0);
}

// `z` rounded to `stellen` significant digits, ties to even.
void runde(Ziffernfolge& z, int stellen)
{
    schneide(z, stellen, rundetAuf(z, stellen));
}

// The value as m * 2^e with the integer m; `potenzZwei` when the gap to the
// next smaller value is half the gap to the next larger (m a power of two
// above the smallest exponent).
struct Binaer {
    std::uint64_t m;
    int e;
    bool potenzZwei;
};

Binaer zerlege(std::uint64_t bits, unsigned mantissenBits, unsigned exponentBits)
{
    const std::uint64_t bruch = bits & ((std::uint64_t{1} << mantissenBits) - 1);
    const auto feld = static_cast<int>((bits >> mantissenBits) & ((std::uint64_t{1} << exponentBits) - 1));
    const int versatz = (1 << (exponentBits - 1)) - 1 + static_cast<int>(mantissenBits);
    if (feld == 0) {
        return {bruch, 1 - versatz, false};
    }
    return {bruch | (std::uint64_t{1} << mantissenBits), feld - versatz, bruch == 0 && feld > 1};
}

char* kopiere(char* ziel, std::string_view text)
{
    std::memcpy(ziel, text.data(), text.size());
    return ziel + text.size();
}

char* schreibeExponent(char* ziel, int exponent)
{
    *ziel++ = 'e';
    *ziel++ = exponent < 0 ? '-' : '+';
    const auto betrag = static_cast<std::uint64_t>(exponent < 0 ? -exponent : exponent);
    if (betrag < 10) {
        *ziel++ = '0';
    }
    return Dezimal(ziel, betrag);
}

// The digits of `z`, as they are, plainly (decimal exponent from -4 up to
// `obereGrenze`) or with an exponent.
char* schreibeZiffern(char* ziel, const Ziffernfolge& z, int obereGrenze)
{
    const int x = z.exponent;  // 0 for a zero here, which is written "0"
    if (x < -4 || x > obereGrenze) {
        *ziel++ = ziffer(z, 0);
        if (z.anzahl > 1) {
            *ziel++ = '.';
            std::memcpy(ziel, z.ziffern + 1, static_cast<std::size_t>(z.anzahl - 1));
            ziel += z.anzahl - 1;
        }
        return schreibeExponent(ziel, x);
    }
    if (x < 0) {
        *ziel++ = '0';
        *ziel++ = '.';
        for (int i = x + 1; i < 0; ++i) {
            *ziel++ = '0';
        }
        std::memcpy(ziel, z.ziffern, static_cast<std::size_t>(z.anzahl));
        return ziel + z.anzahl;
    }
    for (int i = 0; i <= x; ++i) {
        *ziel++ = ziffer(z, i);
    }
    if (z.anzahl > x + 1) {
        *ziel++ = '.';
        std::memcpy(ziel, z.ziffern + x + 1, static_cast<std::size_t>(z.anzahl - x - 1));
        ziel += z.anzahl - x - 1;
    }
    return ziel;
}

// Whether `k` reads back as the value between the bounds `unten` and `oben`
// (the midpoints to its neighbours): strictly between them, or on one when
// the value's m is even, which wins the tie.
bool liestZurueck(const Ziffernfolge& k, const Ziffernfolge& unten, const Ziffernfolge& oben, bool grenzenGehoeren)
{
    const int u = vergleiche(k, unten);
    const int o = vergleiche(k, oben);
    return grenzenGehoeren ? (u >= 0 && o <= 0) : (u > 0 && o < 0);
}

char* kuerzeste(char* ziel, std::uint64_t bits, unsigned mantissenBits, unsigned exponentBits)
{
    const unsigned vorzeichen = mantissenBits + exponentBits;
    const bool negativ = ((bits >> vorzeichen) & 1U) != 0;
    const std::uint64_t maske = (std::uint64_t{1} << vorzeichen) - 1;
    const std::uint64_t unendlich = ((std::uint64_t{1} << exponentBits) - 1) << mantissenBits;
    if ((bits & maske) > unendlich) {
        return kopiere(ziel, "NaN");
    }
    if ((bits & maske) == unendlich) {
        return kopiere(ziel, negativ ? "-Inf" : "+Inf");
    }
    if (negativ) {
        *ziel++ = '-';
    }
    const Binaer b = zerlege(bits, mantissenBits, exponentBits);
    Ziffernfolge wert;
    if (b.m == 0) {
        return schreibeZiffern(ziel, wert, 15);
    }
    // The value and its bounds, all as multiples of 2^(e-2).
    Ziffernfolge unten;
    Ziffernfolge oben;
    exakt(wert, 4 * b.m, b.e - 2);
    exakt(unten, (4 * b.m) - (b.potenzZwei ? 1 : 2), b.e - 2);
    exakt(oben, (4 * b.m) + 2, b.e - 2);
    const bool grenzenGehoeren = (b.m % 2) == 0;
    // The first length at which the value cut down or rounded up reads back.
    // The value itself reads back, so the loop ends by its own length.
    for (int stellen = 1; stellen < wert.anzahl; ++stellen) {
        Ziffernfolge ab = wert;
        schneide(ab, stellen, false);
        Ziffernfolge auf = wert;
        schneide(auf, stellen, true);
        const bool abGeht = liestZurueck(ab, unten, oben, grenzenGehoeren);
        const bool aufGeht = liestZurueck(auf, unten, oben, grenzenGehoeren);
        if (abGeht && aufGeht) {
            return schreibeZiffern(ziel, rundetAuf(wert, stellen) ? auf : ab, 15);
        }
        if (abGeht || aufGeht) {
            return schreibeZiffern(ziel, abGeht ? ab : auf, 15);
        }
    }
    return schreibeZiffern(ziel, wert, 15);
}

// The exact digits of a finite, non-negative double.
void exaktVon(Ziffernfolge& z, double betrag)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &betrag, sizeof bits);
    const Binaer b = zerlege(bits, 52, 11);
    exakt(z, b.m, b.e);
}

char* schreibeFestAusZiffern(char* ziel, const Ziffernfolge& z, int praezision)
{
    // Zero has no digits: its point stands where the exponent puts it.
    const int x = z.exponent;
    if (x < 0) {
        *ziel++ = '0';
    }
    for (int i = 0; i <= x; ++i) {
        *ziel++ = ziffer(z, i);
    }
    if (praezision > 0) {
        *ziel++ = '.';
        for (int j = 1; j <= praezision; ++j) {
            *ziel++ = ziffer(z, x + j);
        }
    }
    return ziel;
}

// f * t exactly, for f below 2^53 and t below 2^32, as two words.
void malKlein(std::uint64_t f, std::uint64_t t, std::uint64_t& hoch, std::uint64_t& tief)
{
    const std::uint64_t unten = (f & 0xffffffffU) * t;
    const std::uint64_t oben = (f >> 32) * t;
    tief = unten + (oben << 32);
    hoch = (oben >> 32) + (tief < unten ? 1U : 0U);
}

// %.Nf for N up to 9 of a value m * 2^e below 2^64 with e < 0 or small: the
// decimals are round(rest * 10^N / 2^k), the rest's bits below the point
// times 10^N, below 2^83, shifted down by k with the bits shifted out
// deciding the rounding. Returns nullptr where it does not serve.
char* festKurz(char* ziel, const Binaer& b, int praezision)
{
    if (b.e > 11) {
        return nullptr;  // m << e would not fit in 64 bits
    }
    std::uint64_t ganz = 0;
    std::uint64_t dezimalen = 0;
    if (b.e >= 0) {
        ganz = b.m << b.e;
    }
    else {
        const auto k = static_cast<unsigned>(-b.e);
        ganz = k < 64 ? b.m >> k : 0;
        const std::uint64_t rest = k < 64 ? b.m & ((std::uint64_t{1} << k) - 1) : b.m;
        const std::uint64_t faktor = zehnerPotenzen[praezision];
        if (rest != 0 && k <= 90) {
            std::uint64_t hoch = 0;
            std::uint64_t tief = 0;
            malKlein(rest, faktor, hoch, tief);
            // The quotient, the remainder and half of 2^k, each as (hoch, tief).
            std::uint64_t restHoch = 0;
            std::uint64_t restTief = 0;
            std::uint64_t halbHoch = 0;
            std::uint64_t halbTief = 0;
            if (k < 64) {
                dezimalen = (hoch << (64 - k)) | (tief >> k);
                restTief = tief & ((std::uint64_t{1} << k) - 1);
                halbTief = std::uint64_t{1} << (k - 1);
            }
            else {
                const unsigned s = k - 64;
                dezimalen = hoch >> s;  // s is at most 26
                restHoch = hoch & ((std::uint64_t{1} << s) - 1);
                restTief = tief;
                if (s == 0) {
                    halbTief = std::uint64_t{1} << 63;
                }
                else {
                    halbHoch = std::uint64_t{1} << (s - 1);
                }
            }
            const bool ueber = restHoch > halbHoch || (restHoch == halbHoch && restTief > halbTief);
            const bool mitte = restHoch == halbHoch && restTief == halbTief;
            // The last digit kept is the integer's when there are no decimals.
            const std::uint64_t letzte = praezision > 0 ? dezimalen : ganz;
            if (ueber || (mitte && (letzte % 2) != 0)) {
                ++dezimalen;
            }
            if (dezimalen == faktor) {
                ++ganz;
                dezimalen = 0;
            }
        }
    }
    ziel = Dezimal(ziel, ganz);
    if (praezision > 0) {
        *ziel++ = '.';
        // The decimals with their leading zeros, two at a time from the last.
        char* p = ziel + praezision;
        for (; p - ziel >= 2; p -= 2) {
            schreibePaar(p - 2, dezimalen % 100);
            dezimalen /= 100;
        }
        if (p != ziel) {
            *ziel = static_cast<char>('0' + dezimalen);
        }
        ziel += praezision;
    }
    return ziel;
}

}  // namespace

char* Dezimal(char* ziel, std::uint64_t wert)
{
    std::size_t laenge = 1;
    while (laenge < 20 && wert >= zehnerPotenzen[laenge]) {
        ++laenge;
    }
    char* const ende = ziel + laenge;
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

char* Hexadezimal(char* ziel, std::uint64_t wert, bool gross)
{
    const char* const ziffern = gross ? "0123456789ABCDEF" : "0123456789abcdef";
    char text[16];
    char* p = text + sizeof text;
    do {
        *--p = ziffern[wert % 16];
        wert /= 16;
    } while (wert != 0);
    const auto laenge = static_cast<std::size_t>(text + sizeof text - p);
    std::memcpy(ziel, p, laenge);
    return ziel + laenge;
}

char* Kuerzeste(char* ziel, double wert)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &wert, sizeof bits);
    return kuerzeste(ziel, bits, 52, 11);
}

char* Kuerzeste(char* ziel, float wert)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &wert, sizeof bits);
    return kuerzeste(ziel, bits, 23, 8);
}

char* Fest(char* ziel, double betrag, int praezision)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &betrag, sizeof bits);
    if (praezision <= 9) {
        char* ende = festKurz(ziel, zerlege(bits, 52, 11), praezision);
        if (ende != nullptr) {
            return ende;
        }
    }
    Ziffernfolge z;
    exaktVon(z, betrag);
    runde(z, z.exponent + 1 + praezision);
    return schreibeFestAusZiffern(ziel, z, praezision);
}

char* Exponent(char* ziel, double betrag, int praezision)
{
    Ziffernfolge z;
    exaktVon(z, betrag);
    runde(z, praezision + 1);
    *ziel++ = ziffer(z, 0);
    if (praezision > 0) {
        *ziel++ = '.';
        for (int i = 1; i <= praezision; ++i) {
            *ziel++ = ziffer(z, i);
        }
    }
    return schreibeExponent(ziel, z.exponent);
}

char* Allgemein(char* ziel, double betrag, int praezision)
{
    const int stellen = praezision == 0 ? 1 : praezision;
    Ziffernfolge z;
    exaktVon(z, betrag);
    runde(z, stellen);
    // C's rule: plainly when the exponent after rounding is below the
    // precision and at least -4, without trailing zeros either way.
    return schreibeZiffern(ziel, z, stellen - 1);
}

}  // namespace einUndAusgabe::zahltext
