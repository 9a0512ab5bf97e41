// TextZuInteger: a whole text as a signed 64-bit integer, in decimal or
// after "0x" in hexadecimal, exact or not at all.
#include "einUndAusgabe/EinUndAusgabe.hpp"

namespace einUndAusgabe {

namespace {

// The digit's value in the base, or a value of at least `basis` when the
// byte is no digit of it: a letter of the alphabet counts from 10 on, any
// other byte from 16 on.
template <unsigned basis>
unsigned ziffernwert(char c)
{
    const auto wert = static_cast<unsigned char>(c - '0');
    if (basis == 10 || wert < 10) {
        return wert;  // in decimal every byte but a digit is at least 10 already
    }
    return static_cast<unsigned char>((c | 0x20) - 'a') + 10U;
}

// The magnitude of the digits text[i...], "_" allowed between two digits
// (and, in hexadecimal, right after the prefix). Empty when the text is not
// that or the magnitude exceeds `grenze`.
template <unsigned basis>
std::optional<std::uint64_t> betrag(std::string_view text, std::size_t i, std::uint64_t grenze)
{
    // Up to `sicher`, one more digit cannot carry out of 64 bits; above it
    // the magnitude is past 2^63 already, the largest `grenze`.
    constexpr std::uint64_t sicher = (~std::uint64_t{0} - (basis - 1)) / basis;
    if (i == text.size()) {
        return std::nullopt;  // no digit
    }
    std::uint64_t wert = 0;
    bool vorherZiffer = basis == 16;  // what "_" needs right before it: a digit or the prefix
    for (; i < text.size(); ++i) {
        const unsigned ziffer = ziffernwert<basis>(text[i]);
        if (ziffer < basis) {
            if (wert > sicher) {
                return std::nullopt;
            }
            wert = wert * basis + ziffer;
            vorherZiffer = true;
        }
        else if (text[i] != '_' || !vorherZiffer || i + 1 == text.size()) {
            return std::nullopt;
        }
        else {
            vorherZiffer = false;  // so the next byte must be a digit: any other fails above
        }
    }
    // The text ends in a digit: a "_" at its end has failed above.
    if (wert > grenze) {
        return std::nullopt;
    }
    return wert;
}

}  // namespace

std::optional<std::int64_t> TextZuInteger(std::string_view text)
{
    std::size_t i = 0;
    bool negativ = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negativ = text[i] == '-';
        ++i;
    }
    const bool hex = text.size() - i >= 2 && text[i] == '0' && (text[i + 1] | 0x20) == 'x';
    // The magnitude may reach 2^63 for a negative number, 2^63 - 1 for a
    // positive one.
    const std::uint64_t grenze = (std::uint64_t{1} << 63) - (negativ ? 0 : 1);
    const std::optional<std::uint64_t> wert = hex ? betrag<16>(text, i + 2, grenze) : betrag<10>(text, i, grenze);
    if (!wert) {
        return std::nullopt;
    }
    // -2^63 has no positive counterpart: negated in unsigned arithmetic, it
    // converts to std::int64_t exactly (two's complement since C++20, and in
    // every compiler this library is built with).
    return negativ ? static_cast<std::int64_t>(std::uint64_t{0} - *wert) : static_cast<std::int64_t>(*wert);
}

std::int64_t EinUndAusgabe::LeseInteger() const
{
    return TextZuInteger(LeseString()).value_or(-1);
}

}  // namespace einUndAusgabe
