// TextZuInteger: a whole text as a signed 64-bit integer, in decimal or
// after "0x" in hexadecimal, exact or not at all.
#include "einUndAusgabe/EinUndAusgabe.hpp"

namespace einUndAusgabe {

namespace {

// The digit's value in the base, or -1 when the byte is no digit of it.
int ziffernwert(char c, bool hex)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    const char klein = static_cast<char>(c | 0x20);
    return hex && klein >= 'a' && klein <= 'f' ? klein - 'a' + 10 : -1;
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
    if (hex) {
        i += 2;
    }
    // The magnitude may reach 2^63 for a negative number, 2^63 - 1 for a
    // positive one. It grows as betrag * basis + ziffer and stays within the
    // bound while betrag is below grenze / basis, or equal to it with a digit
    // of at most grenze % basis.
    const std::uint64_t basis = hex ? 16 : 10;
    const std::uint64_t grenze = (std::uint64_t{1} << 63) - (negativ ? 0 : 1);
    const std::uint64_t schwelle = grenze / basis;
    const auto letzteZiffer = static_cast<int>(grenze % basis);
    std::uint64_t betrag = 0;
    bool ziffer = false;      // at least one digit read
    bool vorherZiffer = hex;  // what "_" needs right before it: a digit or the prefix
    for (; i < text.size(); ++i) {
        const char c = text[i];
        const int wert = ziffernwert(c, hex);
        if (wert >= 0) {
            if (betrag > schwelle || (betrag == schwelle && wert > letzteZiffer)) {
                return std::nullopt;  // outside the range of std::int64_t
            }
            betrag = betrag * basis + static_cast<std::uint64_t>(wert);
            ziffer = true;
            vorherZiffer = true;
        }
        else if (c != '_' || !vorherZiffer || i + 1 == text.size() || ziffernwert(text[i + 1], hex) < 0) {
            return std::nullopt;
        }
        else {
            vorherZiffer = false;  // the digit after it follows at once
        }
    }
    if (!ziffer) {
        return std::nullopt;
    }
    // -2^63 has no positive counterpart: negated in unsigned arithmetic, it
    // converts to std::int64_t exactly (two's complement since C++20, and in
    // every compiler this library is built with).
    return negativ ? static_cast<std::int64_t>(std::uint64_t{0} - betrag) : static_cast<std::int64_t>(betrag);
}

std::int64_t EinUndAusgabe::LeseInteger() const
{
    return TextZuInteger(LeseString()).value_or(-1);
}

}  // namespace einUndAusgabe
