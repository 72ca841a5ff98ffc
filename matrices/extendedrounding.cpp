#include "extendedrounding.h"

#include "softextended.h"

namespace orvalen {

namespace {

// Whether a finite double lies exactly halfway between two neighbouring
// singles (the largest single and 2^128 included).
bool isSingleMidpoint(double value)
{
    const double magnitude = std::fabs(value);
    if (magnitude >= 0x1p128)
        return false;
    if (magnitude >= 0x1p-126) {
        const auto bits = std::bit_cast<std::uint64_t>(value);
        return (bits & ((std::uint64_t{1} << 29) - 1)) == (std::uint64_t{1} << 28);
    }
    // Subnormal singles are the multiples of 2^-149; their midpoints the odd
    // multiples of 2^-150. The scaling is exact.
    const double units = magnitude * 0x1p150;
    return units == std::floor(units) && std::fmod(units, 2.0) == 1.0;
}

} // namespace

float singleOfExactSum(double r, double e)
{
    const float nearest = static_cast<float>(r);
    if (e == 0.0 || !std::isfinite(r) || !isSingleMidpoint(r))
        return nearest;
    // r has 53 significant bits, so as an extended number its last bit is 0:
    // the exact value rounds to r itself unless it lies more than half an
    // extended ulp away, and from r the single rounding goes to even.
    const double halfExtendedUlp = std::ldexp(1.0, std::ilogb(r) - 64);
    if (std::fabs(e) <= halfExtendedUlp)
        return nearest;
    // Off the midpoint: the single on e's side. The next double that way is
    // no midpoint and rounds there.
    return static_cast<float>(std::nextafter(r, e > 0.0 ? HUGE_VAL : -HUGE_VAL));
}

#if defined(ORVALEN_X87_ARITHMETIC)

float roundedSarrus(const SarrusTerms &terms)
{
    const auto term = [&terms](int i) {
        const auto at = static_cast<std::size_t>(i);
        return static_cast<long double>(terms.products[at]) * terms.factors[at];
    };
    long double sum = term(0);
    sum += term(1);
    sum += term(2);
    sum -= term(3);
    sum -= term(4);
    sum -= term(5);
    return static_cast<float>(sum);
}

#else

namespace {

float exactSarrus(const SarrusTerms &terms)
{
    const auto term = [&terms](std::size_t i) {
        return SoftExtended::fromDouble(terms.products[i]) * SoftExtended::fromFloat(terms.factors[i]);
    };
    SoftExtended sum = term(0);
    sum = sum + term(1);
    sum = sum + term(2);
    sum = sum - term(3);
    sum = sum - term(4);
    sum = sum - term(5);
    return sum.toSingle();
}

} // namespace

// In doubles first, within an interval that holds the x87's sum, and exactly
// where the interval does not round to one single (ARITHMETIC.md 2).
float roundedSarrus(const SarrusTerms &terms)
{
    std::array<double, 6> t{};
    double magnitudes = 0.0;
    for (std::size_t i = 0; i < 6; ++i) {
        t[i] = terms.products[i] * static_cast<double>(terms.factors[i]);
        magnitudes += std::fabs(t[i]);
    }
    double sum = t[0];
    sum += t[1];
    sum += t[2];
    sum -= t[3];
    sum -= t[4];
    sum -= t[5];
    // All terms zero: the zeros' signs combine as in any precision.
    if (magnitudes == 0.0)
        return static_cast<float>(sum);
    const double bound = magnitudes * SarrusIntervalPerMagnitude;
    const float low = static_cast<float>(sum - bound);
    const float high = static_cast<float>(sum + bound);
    if (std::bit_cast<std::uint32_t>(low) == std::bit_cast<std::uint32_t>(high)) [[likely]]
        return low;
    return exactSarrus(terms);
}

#endif

} // namespace orvalen
