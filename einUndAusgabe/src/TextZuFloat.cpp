// TextZuFloat: the number syntax of TextZuDouble (TextZuDouble.cpp), its
// digits rounded once to a float by the conversion (Umwandlung.hpp), never
// through a double, which would round twice.
#include "einUndAusgabe/EinUndAusgabe.hpp"

#include "Umwandlung.hpp"

#include <limits>
#include <utility>

namespace einUndAusgabe {

std::optional<float> TextZuFloat(std::string_view text)
{
    using umwandlung::Zahltext;
    constexpr float unendlich = std::numeric_limits<float>::infinity();
    Zahltext zahl = umwandlung::Zerlege(text);
    if (zahl.art == Zahltext::Art::nan) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    if (zahl.art == Zahltext::Art::unendlich) {
        return zahl.negativ ? -unendlich : unendlich;
    }
    if (zahl.art != Zahltext::Art::zahl) {
        return std::nullopt;
    }
    const float wert = umwandlung::BetragFloat(std::move(zahl.zahl), zahl.exponent, zahl.hex);
    if (wert == unendlich) {
        return std::nullopt;  // infinity comes only from the words
    }
    return zahl.negativ ? -wert : wert;
}

float EinUndAusgabe::LeseFloat() const
{
    return TextZuFloat(LeseString()).value_or(-1.0F);
}

}  // namespace einUndAusgabe
