// A slow, plainly written conversion of number texts to doubles and floats,
// used only to check the library's parsers. It shares no code with them: its
// own syntax check and its own exact arithmetic on arbitrarily large integers.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace referenz {

// The bit pattern of a double, for comparisons that tell -0 from 0.
inline std::uint64_t Bits(double d)
{
    std::uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

// The same for a float.
inline std::uint32_t Bits(float f)
{
    std::uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

// Whether both are failures, or both the same value bit for bit.
template <typename T>
bool GleicherWert(const std::optional<T>& a, const std::optional<T>& b)
{
    return a.has_value() == b.has_value() && (!a || Bits(*a) == Bits(*b));
}

// The double a text stands for, or empty when the text is not one number or
// its magnitude rounds to 2^1024 or above. The value is worked out exactly as
// a fraction of two integers and rounded once: nearest, ties to even, with
// subnormals. Same syntax as the program's parser.
std::optional<double> Wert(std::string_view text);

// The same for a float (binary32): nearest, ties to even, empty from
// 2^128 - 2^103 on, rounded once from the exact value.
std::optional<float> WertFloat(std::string_view text);

// The integer a text stands for, or empty when the text is not one integer
// ("[+-]digits" or "[+-]0x hexdigits", "_" between digits as for numbers) or
// its value lies outside -2^63 ... 2^63 - 1. The value is the exact integer
// of any size, compared with the bounds.
std::optional<std::int64_t> IntegerWert(std::string_view text);

// The exact value of mantisse * 2^exponent as decimal digits without a
// point, and the power of ten they stand before: the value is ziffern *
// 10^zehnerExponent.
struct Dezimal {
    std::string ziffern;
    int zehnerExponent;
};
Dezimal ExaktDezimal(std::uint64_t mantisse, int exponent);
// The same of a finite double's exact value.
Dezimal ExaktDezimal(double wert);

// `ziffern` * 10^exponent rounded to an integer, ties to even, as digits
// without leading zeros ("0" for zero).
std::string GerundeteZiffern(std::string ziffern, int exponent);

// A finite double as the program renders amounts: its exact decimal
// expansion (ExaktDezimal) rounded to six decimals, ties to the even sixth
// decimal, with a "-" whenever the sign bit is set. Worked out on the digits
// as text, with none of the program's arithmetic.
std::string BetragExakt(double wert);

}  // namespace referenz
