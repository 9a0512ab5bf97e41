#include "einUndAusgabe/EinUndAusgabe.hpp"

#include "einUndAusgabe/Plattform.hpp"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

// Decimal and hexadecimal texts are converted by the standard library's
// from_chars where it has one for double. Elsewhere (libc++ before LLVM 20,
// Emscripten) decimal texts go to fast_float, which rounds exactly for any
// number of digits, and hexadecimal texts to the conversion below. Both
// paths give the same double for every text.
#if VARNOLT_FROM_CHARS_DOUBLE
#include <charconv>
#else
#include <fast_float/fast_float.h>
#endif

namespace einUndAusgabe {

// ---------------------------------------------------------------------------
// Line reader

namespace {
constexpr std::size_t anfangsKapazitaet = 4096;
constexpr char LF = '\n';
constexpr char CR = '\r';

std::string ohneEinCR(const char* anfang, std::size_t laenge)
{
    if (laenge > 0 && anfang[laenge - 1] == CR) {
        --laenge;
    }
    return std::string(anfang, laenge);
}
}  // namespace

Leser::Leser(Quelle quelle)
    : quelle_(std::move(quelle)),
      puffer_(new char[anfangsKapazitaet]),
      kapazitaet_(anfangsKapazitaet)
{
}

// Makes room behind the pending bytes, which must number fewer than maxZeile:
// moves them to the front, or grows the buffer up to maxZeile bytes.
void Leser::machePlatz()
{
    if (ende_ < kapazitaet_) {
        return;
    }
    if (anfang_ > 0) {
        std::memmove(puffer_.get(), puffer_.get() + anfang_, ende_ - anfang_);
        ende_ -= anfang_;
        anfang_ = 0;
        return;
    }
    const std::size_t neu = 2 * kapazitaet_;
    std::unique_ptr<char[]> groesser(new char[neu]);
    std::memcpy(groesser.get(), puffer_.get(), ende_);
    puffer_ = std::move(groesser);
    kapazitaet_ = neu;
}

std::string Leser::Zeile()
{
    std::size_t gesucht = anfang_;  // [anfang_, gesucht) holds no line feed
    bool ueberlang = false;         // skipping the rest of an overlong line
    for (;;) {
        const char* p = puffer_.get();
        if (const void* lf = std::memchr(p + gesucht, LF, ende_ - gesucht)) {
            const std::size_t pos = static_cast<std::size_t>(static_cast<const char*>(lf) - p);
            std::string zeile = ueberlang ? std::string() : ohneEinCR(p + anfang_, pos - anfang_);
            anfang_ = pos + 1;
            return zeile;
        }
        if (!ueberlang && ende_ - anfang_ >= maxZeile) {
            ueberlang = true;
        }
        if (ueberlang) {
            anfang_ = ende_ = 0;  // the held part of the line is dropped
        }
        else {
            machePlatz();
        }
        gesucht = ende_;

        const std::ptrdiff_t n = quelle_(puffer_.get() + ende_, kapazitaet_ - ende_);
        if (n <= 0) {
            std::string zeile = ueberlang ? std::string() : ohneEinCR(puffer_.get() + anfang_, ende_ - anfang_);
            anfang_ = ende_ = 0;
            return zeile;
        }
        ende_ += static_cast<std::size_t>(n);
    }
}

// ---------------------------------------------------------------------------
// Number syntax

namespace {

bool istZiffer(char c, bool hex)
{
    if (c >= '0' && c <= '9') {
        return true;
    }
    const char klein = static_cast<char>(c | 0x20);
    return hex && klein >= 'a' && klein <= 'f';
}

bool gleichOhneFall(std::string_view text, std::string_view wort)
{
    if (text.size() != wort.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char klein = (c >= 'A' && c <= 'Z') ? static_cast<char>(c | 0x20) : c;
        if (klein != wort[i]) {
            return false;
        }
    }
    return true;
}

// Reads digits of the given base from text[i] on, with "_" allowed where it has
// a digit (or, when `nachPraefix`, the "0x" prefix) right before it and a
// digit right after it. Appends the digits to `ziffern`; with `mitPunkt`, also
// at most one "." among them. Returns the number of digits read; stops at the
// first byte that does not belong.
std::size_t leseZiffern(std::string_view text, std::size_t& i, bool hex, bool mitPunkt, bool nachPraefix,
                        std::string& ziffern)
{
    std::size_t anzahl = 0;
    bool punkt = false;
    bool vorherZiffer = nachPraefix;
    while (i < text.size()) {
        const char c = text[i];
        if (istZiffer(c, hex)) {
            ziffern += c;
            ++anzahl;
            vorherZiffer = true;
        }
        else if (c == '_') {
            if (!vorherZiffer || i + 1 == text.size() || !istZiffer(text[i + 1], hex)) {
                return anzahl;  // leaves i at the "_", which the caller rejects
            }
        }
        else if (c == '.' && mitPunkt && !punkt) {
            ziffern += c;
            punkt = true;
            vorherZiffer = false;
        }
        else {
            return anzahl;
        }
        ++i;
    }
    return anzahl;
}

// The magnitude of "<zahl>e<exponent>" (or "p" when `hex`), where `zahl` is
// the mantissa's digits with at most one point: the nearest double, infinity
// when it rounds to 2^1024 or above, zero when it rounds below the
// subnormals.
double betrag(std::string zahl, std::int64_t exponent, bool hex);

#if VARNOLT_FROM_CHARS_DOUBLE

// The position of the first significant digit relative to the point, in
// digits: positive when the number is at least 1, else minus the zeros
// between the point and the first nonzero digit. Only meaningful for
// mantissas that are not all zeros.
std::int64_t fuehrendeStelle(std::string_view ziffern)
{
    const std::size_t punkt = std::min(ziffern.find('.'), ziffern.size());
    const std::size_t ersteSignifikante = ziffern.find_first_not_of("0.");
    if (ersteSignifikante < punkt) {
        return static_cast<std::int64_t>(punkt - ersteSignifikante);
    }
    return -static_cast<std::int64_t>(ersteSignifikante - punkt - 1);
}

double betrag(std::string zahl, std::int64_t exponent, bool hex)
{
    const std::size_t laenge = zahl.size();
    zahl += hex ? 'p' : 'e';
    zahl += std::to_string(exponent);
    double wert = 0;
    const auto ergebnis = std::from_chars(zahl.data(), zahl.data() + zahl.size(), wert,
                                          hex ? std::chars_format::hex : std::chars_format::general);
    if (ergebnis.ec == std::errc::result_out_of_range) {
        // Out of range is either overflow or underflow to zero; the two lie
        // hundreds of powers of ten apart.
        const std::int64_t stelle = fuehrendeStelle(std::string_view(zahl).substr(0, laenge));
        return (hex ? 4 * stelle : stelle) + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return wert;
}

#else

int hexWert(char c)
{
    return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
}

// The hexadecimal mantissa (digits with at most one ".") times 2^exponent,
// rounded once to the nearest double, ties to even, with subnormals.
double hexBetrag(std::string_view mantisse, std::int64_t exponent)
{
    // The first 16 significant digits, exactly, and whether any digit after
    // them is nonzero: enough to round to 53 bits, halfway cases included.
    std::uint64_t bits = 0;
    int gelesen = 0;
    bool klebrig = false;
    std::int64_t vorPunkt = 0;  // significant digits read before the point
    bool punkt = false;
    for (const char c : mantisse) {
        if (c == '.') {
            punkt = true;
            continue;
        }
        const int ziffer = hexWert(c);
        if (gelesen == 0 && ziffer == 0) {
            if (punkt) {
                --vorPunkt;  // a zero between the point and the first significant digit
            }
            continue;
        }
        if (gelesen < 16) {
            bits = (bits << 4) | static_cast<std::uint64_t>(ziffer);
            ++gelesen;
        }
        else {
            klebrig = klebrig || ziffer != 0;
        }
        if (!punkt) {
            ++vorPunkt;
        }
    }
    if (bits == 0) {
        return 0;
    }

    // The value is bits * 2^(4 * (vorPunkt - gelesen) + exponent), plus a
    // nonzero rest below bits' last place when `klebrig`. With bits shifted
    // up to its top bit, the value is 1.x * 2^e.
    int fuehrendeNullen = 0;
    while ((bits >> 63) == 0) {
        bits <<= 1;
        ++fuehrendeNullen;
    }
    const std::int64_t e = exponent + 4 * (vorPunkt - gelesen) - fuehrendeNullen + 63;
    if (e > 1023) {
        return std::numeric_limits<double>::infinity();
    }
    // 53 bits stay for a normal result, fewer for a subnormal one; below
    // half the smallest subnormal nothing stays.
    const std::int64_t weg = e >= -1022 ? 11 : 11 + (-1022 - e);
    if (weg > 64) {
        return 0;
    }
    const std::uint64_t rest = weg == 64 ? bits : bits & ((std::uint64_t{1} << weg) - 1);
    const std::uint64_t haelfte = std::uint64_t{1} << (weg - 1);
    std::uint64_t mantisse53 = weg == 64 ? 0 : bits >> weg;
    if (rest > haelfte || (rest == haelfte && (klebrig || (mantisse53 & 1) != 0))) {
        ++mantisse53;  // may carry into the next power of two, which the encoding absorbs
    }
    // A normal result has its leading 1 in bit 52, which the biased exponent
    // then counts once too often; a subnormal has exponent field 0. A carry
    // out of the largest exponent gives the bit pattern of infinity.
    const std::uint64_t feld = e >= -1022 ? static_cast<std::uint64_t>(e + 1022) : 0;
    const std::uint64_t muster = (feld << 52) + mantisse53;
    double wert = 0;
    std::memcpy(&wert, &muster, sizeof wert);
    return wert;
}

double betrag(std::string zahl, std::int64_t exponent, bool hex)
{
    if (hex) {
        return hexBetrag(zahl, exponent);
    }
    zahl += 'e';
    zahl += std::to_string(exponent);
    double wert = 0;
    fast_float::from_chars(zahl.data(), zahl.data() + zahl.size(), wert);
    return wert;
}

#endif

}  // namespace

std::optional<double> TextZuDouble(std::string_view text)
{
    constexpr double unendlich = std::numeric_limits<double>::infinity();
    if (gleichOhneFall(text, "nan")) {
        return std::numeric_limits<double>::quiet_NaN();
    }

    std::size_t i = 0;
    bool negativ = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negativ = text[i] == '-';
        ++i;
    }
    if (gleichOhneFall(text.substr(i), "inf") || gleichOhneFall(text.substr(i), "infinity")) {
        return negativ ? -unendlich : unendlich;
    }

    const bool hex = text.size() - i >= 2 && text[i] == '0' && (text[i + 1] | 0x20) == 'x';
    if (hex) {
        i += 2;
    }
    std::string zahl;  // the mantissa's digits and point, without "_"; then its exponent
    zahl.reserve(text.size() + 8);
    if (leseZiffern(text, i, hex, true, hex, zahl) == 0) {
        return std::nullopt;
    }

    // The exponent stops growing once it passes `sattWert`; the remaining
    // digits are read and ignored, which keeps it small. Past that value the
    // exponent outweighs any place the mantissa's first significant digit can
    // take (four bits per hexadecimal digit), so the result is an overflow or
    // an underflow either way, as it is for the exponent as written.
    const std::int64_t sattWert = 10000 + 4 * static_cast<std::int64_t>(zahl.size());
    std::int64_t exponent = 0;
    if (i < text.size() && (text[i] | 0x20) == (hex ? 'p' : 'e')) {
        ++i;
        bool exponentNegativ = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            exponentNegativ = text[i] == '-';
            ++i;
        }
        std::string ziffern;
        if (leseZiffern(text, i, false, false, false, ziffern) == 0) {
            return std::nullopt;
        }
        for (const char c : ziffern) {
            if (exponent > sattWert) {
                break;
            }
            exponent = exponent * 10 + (c - '0');
        }
        if (exponentNegativ) {
            exponent = -exponent;
        }
    }
    else if (hex) {
        return std::nullopt;  // a hexadecimal number needs its "p" exponent
    }
    if (i != text.size()) {
        return std::nullopt;
    }

    const double wert = betrag(std::move(zahl), exponent, hex);
    if (wert == unendlich) {
        return std::nullopt;  // infinity comes only from the words
    }
    return negativ ? -wert : wert;
}

// ---------------------------------------------------------------------------
// The record

void EinUndAusgabe::Ausgeben(std::string_view s) const
{
    plattform::SchreibeStandardausgabe(s.data(), s.size());
}

std::string EinUndAusgabe::LeseString() const
{
    return Reader->Zeile();
}

double EinUndAusgabe::LeseDouble() const
{
    return TextZuDouble(LeseString()).value_or(-1.0);
}

void EinUndAusgabe::Schliessen() const
{
    Ausgeben("\nDamit sich dieses Fenster nicht sofort schliesst");
    Ausgeben("\nmuss anders als bei Ihrem Java-Programm die ");
    Ausgeben("\n<Return>-Taste zum Beenden und Schliessen des Fensters");
    Ausgeben("\ngedrueckt werden.\n");
    static_cast<void>(LeseString());
}

EinUndAusgabe New()
{
    // Nothing draws from the source; it is seeded so that code which does
    // gets a different sequence on every run.
    const auto jetzt = std::chrono::system_clock::now().time_since_epoch();
    const auto nanosekunden = std::chrono::duration_cast<std::chrono::nanoseconds>(jetzt).count();
    std::srand(static_cast<unsigned>(nanosekunden));

    static Leser standardeingabe(plattform::LeseStandardeingabe);
    return EinUndAusgabe{&standardeingabe};
}

}  // namespace einUndAusgabe
