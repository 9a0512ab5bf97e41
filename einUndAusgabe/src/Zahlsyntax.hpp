// The number syntax of TextZuDouble and TextZuFloat: which texts are
// numbers, and their mantissa's digits and exponent, which the conversion
// (Umwandlung.hpp) turns into a double or a float. A template, so that each
// of the two is compiled from it on its own, the double's as it was before
// the float's came (TextZuDouble.cpp, TextZuFloat.cpp).
#pragma once

#include "Umwandlung.hpp"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace einUndAusgabe::zahlsyntax {

inline bool istZiffer(char c, bool hex)
{
    if (c >= '0' && c <= '9') {
        return true;
    }
    const char klein = static_cast<char>(c | 0x20);
    return hex && klein >= 'a' && klein <= 'f';
}

inline bool gleichOhneFall(std::string_view text, std::string_view wort)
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
inline std::size_t leseZiffern(std::string_view text, std::size_t& i, bool hex, bool mitPunkt, bool nachPraefix,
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

// The whole text as a T (double or float), by the one syntax of both; the
// digits are rounded once, to T's own precision.
template <typename T>
std::optional<T> Lies(std::string_view text)
{
    constexpr T unendlich = std::numeric_limits<T>::infinity();
    if (gleichOhneFall(text, "nan")) {
        return std::numeric_limits<T>::quiet_NaN();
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

    T wert;
    if constexpr (std::is_same_v<T, double>) {
        wert = umwandlung::Betrag(std::move(zahl), exponent, hex);
    }
    else {
        wert = umwandlung::BetragFloat(std::move(zahl), exponent, hex);
    }
    if (wert == unendlich) {
        return std::nullopt;  // infinity comes only from the words
    }
    return negativ ? -wert : wert;
}

}  // namespace einUndAusgabe::zahlsyntax
