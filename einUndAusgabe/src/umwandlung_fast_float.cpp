// The conversion where the standard library has no std::from_chars for
// double (see Umwandlung.hpp): decimal texts go to fast_float, which rounds
// exactly to a double or a float for any number of digits, and hexadecimal
// texts to the conversion below.
#include "Umwandlung.hpp"

#include <fast_float/fast_float.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>

namespace einUndAusgabe::umwandlung {

namespace {

int hexWert(char c)
{
    return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
}

// What the hexadecimal rounding needs to know of a binary format: its
// significand's bits (with the leading one), its smallest and largest normal
// exponent, and the unsigned integer of its size.
template <typename T>
struct Format;
template <>
struct Format<double> {
    static constexpr std::int64_t bits = 53;
    static constexpr std::int64_t kleinsterExponent = -1022;
    static constexpr std::int64_t groessterExponent = 1023;
    using Muster = std::uint64_t;
};
template <>
struct Format<float> {
    static constexpr std::int64_t bits = 24;
    static constexpr std::int64_t kleinsterExponent = -126;
    static constexpr std::int64_t groessterExponent = 127;
    using Muster = std::uint32_t;
};

// The hexadecimal mantissa (digits with at most one ".") times 2^exponent,
// rounded once to the nearest T, ties to even, with subnormals.
template <typename T>
T hexBetrag(std::string_view mantisse, std::int64_t exponent)
{
    using F = Format<T>;
    // The first 16 significant digits, exactly, and whether any digit after
    // them is nonzero: enough to round to 53 bits (or 24), halfway cases
    // included.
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
    if (e > F::groessterExponent) {
        return std::numeric_limits<T>::infinity();
    }
    // 53 bits (24) stay for a normal result, one fewer for each place e lies
    // below the smallest normal exponent, -1022 (-126); below half the
    // smallest subnormal nothing stays.
    const std::int64_t unterNormal = std::max<std::int64_t>(0, F::kleinsterExponent - e);
    const std::int64_t weg = 64 - F::bits + unterNormal;
    if (weg > 64) {
        return 0;
    }
    const std::uint64_t rest = weg == 64 ? bits : bits & ((std::uint64_t{1} << weg) - 1);
    const std::uint64_t haelfte = std::uint64_t{1} << (weg - 1);
    std::uint64_t signifikand = weg == 64 ? 0 : bits >> weg;
    if (rest > haelfte || (rest == haelfte && (klebrig || (signifikand & 1) != 0))) {
        ++signifikand;  // may carry into the next power of two, which the encoding absorbs
    }
    // A normal result has its leading 1 in bit 52 (23), which the biased
    // exponent then counts once too often; a subnormal, whose e + unterNormal
    // is the smallest normal exponent, has exponent field 0. A carry out of
    // the largest exponent gives the bit pattern of infinity.
    const auto feld = static_cast<std::uint64_t>(e + unterNormal - F::kleinsterExponent);
    const auto muster = static_cast<typename F::Muster>((feld << (F::bits - 1)) + signifikand);
    T wert = 0;
    std::memcpy(&wert, &muster, sizeof wert);
    return wert;
}

template <typename T>
T betrag(std::string& zahl, std::int64_t exponent, bool hex)
{
    if (hex) {
        return hexBetrag<T>(zahl, exponent);
    }
    zahl += 'e';
    zahl += std::to_string(exponent);
    T wert = 0;
    fast_float::from_chars(zahl.data(), zahl.data() + zahl.size(), wert);
    return wert;
}

}  // namespace

double Betrag(std::string zahl, std::int64_t exponent, bool hex)
{
    return betrag<double>(zahl, exponent, hex);
}

float BetragFloat(std::string zahl, std::int64_t exponent, bool hex)
{
    return betrag<float>(zahl, exponent, hex);
}

}  // namespace einUndAusgabe::umwandlung
