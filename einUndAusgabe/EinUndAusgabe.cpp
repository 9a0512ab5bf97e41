#include "einUndAusgabe/EinUndAusgabe.hpp"

#include "einUndAusgabe/Plattform.hpp"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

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
    std::string zahl;  // the mantissa for from_chars, then its exponent
    zahl.reserve(text.size() + 8);
    if (leseZiffern(text, i, hex, true, hex, zahl) == 0) {
        return std::nullopt;
    }
    const std::size_t mantissenLaenge = zahl.size();

    // The exponent stops growing once it passes `sattWert`; the remaining
    // digits are read and ignored, which keeps it small. Past that value the
    // exponent outweighs any place the mantissa's first significant digit can
    // take (four bits per hexadecimal digit), so the result is an overflow or
    // an underflow either way, as it is for the exponent as written.
    const std::int64_t sattWert = 10000 + 4 * static_cast<std::int64_t>(mantissenLaenge);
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

    zahl += hex ? 'p' : 'e';
    zahl += std::to_string(exponent);
    double wert = 0;
    const auto [ende, fehler] = std::from_chars(zahl.data(), zahl.data() + zahl.size(), wert,
                                                hex ? std::chars_format::hex : std::chars_format::general);
    if (fehler == std::errc::result_out_of_range) {
        // Out of range is either overflow, a failure, or underflow to zero;
        // the two lie hundreds of powers of ten apart.
        const std::int64_t stelle = fuehrendeStelle(std::string_view(zahl).substr(0, mantissenLaenge));
        if ((hex ? 4 * stelle : stelle) + exponent > 0) {
            return std::nullopt;
        }
        wert = 0;
    }
    else if (fehler != std::errc() || ende != zahl.data() + zahl.size()) {
        return std::nullopt;  // not reached for the texts let through above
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
