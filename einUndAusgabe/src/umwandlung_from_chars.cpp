// The conversion by the standard library's std::from_chars for double and
// float (see Umwandlung.hpp).
#include "Umwandlung.hpp"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>
#include <system_error>

namespace einUndAusgabe::umwandlung {

namespace {

// The place of the first significant digit relative to the point, to within
// one digit: positive when the number is at least 1 (the count of digits
// before the point from it on), else minus the count of places from the point
// to it. Only meaningful for mantissas that are not all zeros. One place more
// or less does not matter to the one use below.
std::int64_t fuehrendeStelle(std::string_view ziffern)
{
    const std::size_t punkt = std::min(ziffern.find('.'), ziffern.size());
    return static_cast<std::int64_t>(punkt) - static_cast<std::int64_t>(ziffern.find_first_not_of("0."));
}

// The nearest T by std::from_chars, which rounds once to T's own precision.
template <typename T>
T betrag(std::string& zahl, std::int64_t exponent, bool hex)
{
    const std::size_t laenge = zahl.size();
    zahl += hex ? 'p' : 'e';
    zahl += std::to_string(exponent);
    T wert = 0;
    const auto ergebnis = std::from_chars(zahl.data(), zahl.data() + zahl.size(), wert,
                                          hex ? std::chars_format::hex : std::chars_format::general);
    if (ergebnis.ec == std::errc::result_out_of_range) {
        // Out of range is either overflow or underflow to zero; the two lie
        // dozens of powers of ten apart even for a float, so the place of the
        // first digit tells them apart with room to spare on either side.
        const std::int64_t stelle = fuehrendeStelle(std::string_view(zahl).substr(0, laenge));
        return (hex ? 4 * stelle : stelle) + exponent > 0 ? std::numeric_limits<T>::infinity() : T{0};
    }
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
