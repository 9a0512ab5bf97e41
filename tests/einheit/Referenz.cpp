#include "Referenz.hpp"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace referenz {

namespace {

// A nonnegative integer of any size: 32-bit limbs, least significant first,
// no leading zero limbs (zero has none at all).
class Ganzzahl {
public:
    Ganzzahl() = default;
    explicit Ganzzahl(std::uint64_t wert)
    {
        while (wert != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(wert));
            wert >>= 32;
        }
    }

    bool IstNull() const { return limbs_.empty(); }

    std::size_t Bits() const
    {
        if (limbs_.empty()) {
            return 0;
        }
        std::size_t bits = 32 * (limbs_.size() - 1);
        for (std::uint32_t oben = limbs_.back(); oben != 0; oben >>= 1) {
            ++bits;
        }
        return bits;
    }

    // this = this * faktor + summand
    void MalPlus(std::uint32_t faktor, std::uint32_t summand)
    {
        std::uint64_t uebertrag = summand;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t t = std::uint64_t{limb} * faktor + uebertrag;
            limb = static_cast<std::uint32_t>(t);
            uebertrag = t >> 32;
        }
        if (uebertrag != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(uebertrag));
        }
        kuerzen();
    }

    // this = this / teiler; returns the remainder
    std::uint32_t Teile(std::uint32_t teiler)
    {
        std::uint64_t rest = 0;
        for (std::size_t i = limbs_.size(); i-- > 0;) {
            const std::uint64_t t = (rest << 32) | limbs_[i];
            limbs_[i] = static_cast<std::uint32_t>(t / teiler);
            rest = t % teiler;
        }
        kuerzen();
        return static_cast<std::uint32_t>(rest);
    }

    Ganzzahl Verschoben(std::size_t bits) const
    {
        if (limbs_.empty()) {
            return *this;
        }
        Ganzzahl ergebnis;
        const std::size_t ganze = bits / 32;
        const unsigned teil = static_cast<unsigned>(bits % 32);
        ergebnis.limbs_.assign(ganze, 0);
        std::uint32_t uebertrag = 0;
        for (const std::uint32_t limb : limbs_) {
            ergebnis.limbs_.push_back(teil == 0 ? limb : (limb << teil) | uebertrag);
            uebertrag = teil == 0 ? 0 : limb >> (32 - teil);
        }
        if (uebertrag != 0) {
            ergebnis.limbs_.push_back(uebertrag);
        }
        return ergebnis;
    }

    friend int Vergleiche(const Ganzzahl& a, const Ganzzahl& b)
    {
        if (a.limbs_.size() != b.limbs_.size()) {
            return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
        }
        for (std::size_t i = a.limbs_.size(); i-- > 0;) {
            if (a.limbs_[i] != b.limbs_[i]) {
                return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
            }
        }
        return 0;
    }

    // this = this - b, for b not above this
    void Minus(const Ganzzahl& b)
    {
        std::int64_t borgen = 0;
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            std::int64_t t = std::int64_t{limbs_[i]} - borgen - (i < b.limbs_.size() ? std::int64_t{b.limbs_[i]} : 0);
            borgen = t < 0 ? 1 : 0;
            if (t < 0) {
                t += std::int64_t{1} << 32;
            }
            limbs_[i] = static_cast<std::uint32_t>(t);
        }
        kuerzen();
    }

    std::string Dezimalziffern() const
    {
        if (limbs_.empty()) {
            return "0";
        }
        Ganzzahl rest = *this;
        std::string ziffern;
        while (!rest.IstNull()) {
            ziffern += static_cast<char>('0' + rest.Teile(10));
        }
        std::reverse(ziffern.begin(), ziffern.end());
        return ziffern;
    }

private:
    void kuerzen()
    {
        while (!limbs_.empty() && limbs_.back() == 0) {
            limbs_.pop_back();
        }
    }

    std::vector<std::uint32_t> limbs_;
};

// this * 10^exponent, nine powers of ten at a time
void MalZehnHoch(Ganzzahl& zahl, std::int64_t exponent)
{
    for (; exponent >= 9; exponent -= 9) {
        zahl.MalPlus(1000000000, 0);
    }
    for (; exponent > 0; --exponent) {
        zahl.MalPlus(10, 0);
    }
}

// A binary format of IEEE 754: binary64 (double) or binary32 (float).
struct Format {
    std::int64_t bits;               // of the significand, with the leading one: 53 or 24
    std::int64_t kleinsterExponent;  // the weight of the last bit of a subnormal: -1074 or -149
    std::int64_t groessterExponent;  // that of the last bit of the largest finite value: 971 or 104
    // Far outside the range, values need no arithmetic: from 10^zehnOben
    // (2^zweiOben) up they overflow, below 10^zehnUnten (2^zweiUnten), less
    // than half the smallest subnormal, they are zero.
    std::int64_t zehnOben, zehnUnten, zweiOben, zweiUnten;
};
constexpr Format binary64{53, -1074, 971, 309, -325, 1024, -1076};
constexpr Format binary32{24, -149, 104, 39, -46, 128, -151};

struct Gerundet {
    std::uint64_t q;  // the significand, below 2^bits
    std::int64_t k;   // the weight of its last bit
};

// zaehler / nenner (zaehler not zero) rounded to a significand q below
// 2^bits and a power of two 2^k: q at least 2^(bits - 1), or k at the
// subnormals' smallest weight.
Gerundet Runde(const Ganzzahl& zaehler, const Ganzzahl& nenner, const Format& format)
{
    const std::uint64_t oben = std::uint64_t{1} << format.bits;
    const std::uint64_t unten = oben >> 1;
    std::int64_t k = static_cast<std::int64_t>(zaehler.Bits()) - static_cast<std::int64_t>(nenner.Bits()) - format.bits;
    k = std::max(k, format.kleinsterExponent);
    for (;;) {
        // q = floor(zaehler / (nenner * 2^k)), by long division bit by bit;
        // the choice of k keeps q below 2^(bits + 2).
        Ganzzahl rest = k < 0 ? zaehler.Verschoben(static_cast<std::size_t>(-k)) : zaehler;
        const Ganzzahl teiler = k > 0 ? nenner.Verschoben(static_cast<std::size_t>(k)) : nenner;
        std::uint64_t q = 0;
        for (auto bit = static_cast<int>(format.bits + 2); bit-- > 0;) {
            const Ganzzahl stufe = teiler.Verschoben(static_cast<std::size_t>(bit));
            if (Vergleiche(rest, stufe) >= 0) {
                rest.Minus(stufe);
                q |= std::uint64_t{1} << bit;
            }
        }
        if (q >= oben) {
            ++k;
            continue;
        }
        if (q < unten && k > format.kleinsterExponent) {
            --k;
            continue;
        }
        // Round to nearest: compare twice the remainder with the divisor.
        const int haelfte = Vergleiche(rest.Verschoben(1), teiler);
        if (haelfte > 0 || (haelfte == 0 && (q & 1) != 0)) {
            ++q;
            if (q == oben) {
                q = unten;
                ++k;
            }
        }
        return {q, k};
    }
}

bool istDezimalziffer(char c)
{
    return c >= '0' && c <= '9';
}

bool istHexziffer(char c)
{
    return istDezimalziffer(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::uint32_t hexwert(char c)
{
    if (istDezimalziffer(c)) {
        return static_cast<std::uint32_t>(c - '0');
    }
    if (c >= 'a' && c <= 'f') {
        return static_cast<std::uint32_t>(c - 'a' + 10);
    }
    return static_cast<std::uint32_t>(c - 'A' + 10);
}

bool wortGleich(std::string_view text, std::string_view kleinesWort)
{
    if (text.size() != kleinesWort.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != kleinesWort[i]) {
            return false;
        }
    }
    return true;
}

// A number split into its parts: the value is mantisse * basis^-nachkomma *
// (10 or 2)^exponent.
struct Teile {
    bool negativ = false;
    bool hex = false;
    std::string ziffern;         // the mantissa's digits, without point and "_"
    std::int64_t nachkomma = 0;  // how many of them follow the point
    std::int64_t exponent = 0;
};

// Splits `text` by the syntax: optional sign; digits (hex after "0x") with at
// most one point and at least one digit; the exponent ("e" for decimal,
// mandatory "p" for hex) with optional sign and at least one digit. A "_"
// needs a digit (or the "0x" prefix) right before and a digit right after.
std::optional<Teile> Zerlege(std::string_view text)
{
    Teile teile;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        teile.negativ = text[i] == '-';
        ++i;
    }
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        teile.hex = true;
        i += 2;
    }
    const std::size_t mantissenAnfang = i;
    const auto istZiffer = [&](char c) { return teile.hex ? istHexziffer(c) : istDezimalziffer(c); };

    bool punkt = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (istZiffer(c)) {
            teile.ziffern += c;
            if (punkt) {
                ++teile.nachkomma;
            }
        }
        else if (c == '.') {
            if (punkt) {
                return std::nullopt;
            }
            punkt = true;
        }
        else if (c == '_') {
            const bool davor = i > mantissenAnfang ? istZiffer(text[i - 1]) : teile.hex;
            const bool danach = i + 1 < text.size() && istZiffer(text[i + 1]);
            if (!davor || !danach) {
                return std::nullopt;
            }
        }
        else {
            break;
        }
    }
    if (teile.ziffern.empty()) {
        return std::nullopt;
    }

    const char exponentBuchstabe = teile.hex ? 'p' : 'e';
    if (i == text.size()) {
        if (teile.hex) {
            return std::nullopt;
        }
        return teile;
    }
    if (text[i] != exponentBuchstabe && text[i] != exponentBuchstabe - 'a' + 'A') {
        return std::nullopt;
    }
    ++i;
    bool exponentNegativ = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        exponentNegativ = text[i] == '-';
        ++i;
    }
    // The exponent's magnitude is held at `grenze`, where the verdict no
    // longer depends on it. With N mantissa digits the leading nonzero digit
    // stands at a place from -(N - 1) to N (1 for the units), so the value
    // lies within basis^(-N) and basis^N times the exponent's power, basis 10
    // or 16 = 2^4. A decimal exponent of N + 309 or more makes it at least
    // 10^309 > 2^1024, one of -(N + 325) or less below 10^-325, under half the
    // smallest subnormal (2^-1075); for hexadecimal texts the bounds are
    // 4N + 1024 and -(4N + 1076). `grenze`, above all four, thus gives the
    // overflow or the zero that the exponent as written gives (Wert's range
    // check below sees that), and keeps the arithmetic small.
    const std::int64_t grenze = 4 * static_cast<std::int64_t>(teile.ziffern.size()) + 1076;
    const std::size_t exponentAnfang = i;
    bool exponentZiffer = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (istDezimalziffer(c)) {
            exponentZiffer = true;
            teile.exponent = std::min(teile.exponent * 10 + (c - '0'), grenze);
        }
        else if (c == '_') {
            const bool davor = i > exponentAnfang && istDezimalziffer(text[i - 1]);
            const bool danach = i + 1 < text.size() && istDezimalziffer(text[i + 1]);
            if (!davor || !danach) {
                return std::nullopt;
            }
        }
        else {
            return std::nullopt;
        }
    }
    if (!exponentZiffer) {
        return std::nullopt;
    }
    if (exponentNegativ) {
        teile.exponent = -teile.exponent;
    }
    return teile;
}

// The bit pattern that `text` stands for in `format`, the sign in the top
// bit of the format's width; empty as Wert.
std::optional<std::uint64_t> Muster(std::string_view text, const Format& format)
{
    const std::int64_t breite = format.bits == 53 ? 64 : 32;
    const std::int64_t feldbits = breite - format.bits;  // of the exponent field: 11 or 8
    const std::uint64_t vorzeichen = std::uint64_t{1} << (breite - 1);
    const std::uint64_t unendlich = ((std::uint64_t{1} << feldbits) - 1) << (format.bits - 1);
    const auto mitVorzeichen = [&](bool negativ, std::uint64_t bits) { return negativ ? bits | vorzeichen : bits; };
    if (wortGleich(text, "nan")) {
        return unendlich | (std::uint64_t{1} << (format.bits - 2));
    }
    {
        std::string_view wort = text;
        bool negativ = false;
        if (!wort.empty() && (wort[0] == '+' || wort[0] == '-')) {
            negativ = wort[0] == '-';
            wort.remove_prefix(1);
        }
        if (wortGleich(wort, "inf") || wortGleich(wort, "infinity")) {
            return mitVorzeichen(negativ, unendlich);
        }
    }

    const std::optional<Teile> teile = Zerlege(text);
    if (!teile) {
        return std::nullopt;
    }
    Ganzzahl mantisse;
    for (const char c : teile->ziffern) {
        mantisse.MalPlus(teile->hex ? 16 : 10, hexwert(c));
    }
    if (mantisse.IstNull()) {
        return mitVorzeichen(teile->negativ, 0);
    }

    // Far outside the range the answer needs no arithmetic: with the leading
    // digit at place `stelle` (1 for the units), the value lies in
    // [basis^(stelle - 1), basis^stelle) times the exponent's power. The
    // format's limits leave a wide margin to the exact arithmetic below.
    {
        const std::size_t fuehrend = teile->ziffern.find_first_not_of('0');
        const std::int64_t vorkomma = static_cast<std::int64_t>(teile->ziffern.size()) - teile->nachkomma;
        const std::int64_t stelle = vorkomma - static_cast<std::int64_t>(fuehrend);
        const std::int64_t untenZwei = teile->hex ? 4 * (stelle - 1) + teile->exponent : 0;
        const std::int64_t untenZehn = teile->hex ? 0 : stelle - 1 + teile->exponent;
        if (teile->hex ? untenZwei >= format.zweiOben : untenZehn >= format.zehnOben) {
            return std::nullopt;
        }
        if (teile->hex ? untenZwei + 4 <= format.zweiUnten : untenZehn + 1 <= format.zehnUnten) {
            return mitVorzeichen(teile->negativ, 0);
        }
    }

    // value = mantisse * basis^hoch, as zaehler / nenner
    Ganzzahl zaehler = mantisse;
    Ganzzahl nenner(1);
    if (teile->hex) {
        const std::int64_t hoch = teile->exponent - 4 * teile->nachkomma;
        if (hoch >= 0) {
            zaehler = zaehler.Verschoben(static_cast<std::size_t>(hoch));
        }
        else {
            nenner = nenner.Verschoben(static_cast<std::size_t>(-hoch));
        }
    }
    else {
        const std::int64_t hoch = teile->exponent - teile->nachkomma;
        if (hoch >= 0) {
            MalZehnHoch(zaehler, hoch);
        }
        else {
            MalZehnHoch(nenner, -hoch);
        }
    }

    const Gerundet g = Runde(zaehler, nenner, format);
    if (g.k > format.groessterExponent) {
        return std::nullopt;  // rounds to infinity: at least 2^1024 - 2^970, or 2^128 - 2^103
    }
    const std::uint64_t fuehrendeEins = std::uint64_t{1} << (format.bits - 1);
    if (g.q < fuehrendeEins) {
        return mitVorzeichen(teile->negativ, g.q);  // subnormal or zero
    }
    const auto biased = static_cast<std::uint64_t>(g.k - format.kleinsterExponent + 1);
    return mitVorzeichen(teile->negativ, (biased << (format.bits - 1)) | (g.q - fuehrendeEins));
}

}  // namespace

std::optional<double> Wert(std::string_view text)
{
    const std::optional<std::uint64_t> muster = Muster(text, binary64);
    if (!muster) {
        return std::nullopt;
    }
    double d;
    std::memcpy(&d, &*muster, sizeof d);
    return d;
}

std::optional<float> WertFloat(std::string_view text)
{
    const std::optional<std::uint64_t> muster = Muster(text, binary32);
    if (!muster) {
        return std::nullopt;
    }
    const auto bits = static_cast<std::uint32_t>(*muster);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

std::optional<std::int64_t> IntegerWert(std::string_view text)
{
    bool negativ = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negativ = text[0] == '-';
        text.remove_prefix(1);
    }
    bool hex = false;
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        hex = true;
        text.remove_prefix(2);
    }
    const auto istZiffer = [hex](char c) { return hex ? istHexziffer(c) : istDezimalziffer(c); };
    Ganzzahl betrag;
    bool ziffer = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (istZiffer(c)) {
            betrag.MalPlus(hex ? 16 : 10, hexwert(c));
            ziffer = true;
        }
        else if (c == '_') {
            const bool davor = i > 0 ? istZiffer(text[i - 1]) : hex;
            const bool danach = i + 1 < text.size() && istZiffer(text[i + 1]);
            if (!davor || !danach) {
                return std::nullopt;
            }
        }
        else {
            return std::nullopt;
        }
    }
    if (!ziffer) {
        return std::nullopt;
    }
    // The magnitude's bound: 2^63 for a negative number, 2^63 - 1 for a
    // positive one.
    Ganzzahl grenze = Ganzzahl(1).Verschoben(63);
    if (!negativ) {
        grenze.Minus(Ganzzahl(1));
    }
    if (Vergleiche(betrag, grenze) > 0) {
        return std::nullopt;
    }
    // Below 2^63 the digits give the magnitude as a decimal text, which
    // std::stoull reads exactly; 2^63 itself is the most negative value.
    const std::uint64_t wert = std::stoull(betrag.Dezimalziffern());
    if (negativ) {
        return wert == (std::uint64_t{1} << 63) ? std::numeric_limits<std::int64_t>::min()
                                                : -static_cast<std::int64_t>(wert);
    }
    return static_cast<std::int64_t>(wert);
}

Dezimal ExaktDezimal(std::uint64_t mantisse, int exponent)
{
    Ganzzahl wert(mantisse);
    if (exponent >= 0) {
        return {wert.Verschoben(static_cast<std::size_t>(exponent)).Dezimalziffern(), 0};
    }
    // m * 2^-n = m * 5^n / 10^n
    for (int i = 0; i < -exponent; ++i) {
        wert.MalPlus(5, 0);
    }
    return {wert.Dezimalziffern(), exponent};
}

Dezimal ExaktDezimal(double wert)
{
    const std::uint64_t bits = Bits(wert);
    const int feld = static_cast<int>((bits >> 52) & 0x7ff);
    std::uint64_t mantisse = bits & ((std::uint64_t{1} << 52) - 1);
    if (feld != 0) {
        mantisse |= std::uint64_t{1} << 52;
    }
    return ExaktDezimal(mantisse, (feld == 0 ? 1 : feld) - 1075);
}

std::string GerundeteZiffern(std::string ziffern, int exponent)
{
    std::string weg;  // the digits cut off, the first right behind the point
    if (exponent >= 0) {
        ziffern.append(static_cast<std::size_t>(exponent), '0');
    }
    else {
        const auto anzahl = static_cast<std::size_t>(-exponent);
        if (ziffern.size() < anzahl) {
            ziffern.insert(0, anzahl - ziffern.size(), '0');
        }
        weg = ziffern.substr(ziffern.size() - anzahl);
        ziffern.erase(ziffern.size() - anzahl);
    }
    if (ziffern.empty()) {
        ziffern.push_back('0');
    }
    if (!weg.empty()) {
        const bool restNull = weg.find_first_not_of('0', 1) == std::string::npos;
        const bool ungerade = ((ziffern.back() - '0') % 2) != 0;
        if (weg[0] > '5' || (weg[0] == '5' && (!restNull || ungerade))) {
            std::size_t i = ziffern.size();
            while (i > 0 && ziffern[i - 1] == '9') {
                ziffern[--i] = '0';
            }
            if (i == 0) {
                ziffern.insert(0, 1, '1');
            }
            else {
                ++ziffern[i - 1];
            }
        }
    }
    const std::size_t erste = ziffern.find_first_not_of('0');
    return erste == std::string::npos ? "0" : ziffern.substr(erste);
}

std::string BetragExakt(double wert)
{
    // The value in millionths, rounded; then the point before its last six
    // digits, with at least one integer digit.
    const Dezimal exakt = ExaktDezimal(wert);
    std::string ziffern = GerundeteZiffern(exakt.ziffern, exakt.zehnerExponent + 6);
    if (ziffern.size() <= 6) {
        ziffern.insert(0, 7 - ziffern.size(), '0');
    }
    std::string text = (Bits(wert) >> 63) != 0 ? "-" : "";
    text.append(ziffern, 0, ziffern.size() - 6);
    text += '.';
    text.append(ziffern, ziffern.size() - 6, std::string::npos);
    return text;
}

}  // namespace referenz
