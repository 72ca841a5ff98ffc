#include "nearestsingle.h"

#include "floaterrors.h"

#include <cmath>
#include <cstdint>

namespace orvalen {

namespace {

// A single has 24 significant bits; its smallest step is 2^-149, and 2^128
// is the first power of two beyond its range.
constexpr long SignificandBits = 24;
constexpr long SmallestStepExponent = -149;
constexpr long RangeEndExponent = 128;

// Scratch integers for one rounding, freed on every path.
struct Scratch {
    mpz_t dividend, divisor, quotient, remainder;
    Scratch() { mpz_inits(dividend, divisor, quotient, remainder, nullptr); }
    ~Scratch() { mpz_clears(dividend, divisor, quotient, remainder, nullptr); }
    Scratch(const Scratch &) = delete;
    Scratch &operator=(const Scratch &) = delete;
};

// a * 2^shift for a shift of either sign, as two integers compared: the
// shift goes to whichever side keeps them whole.
int compareScaled(const mpz_t a, const mpz_t b, long shift, mpz_t scratch)
{
    if (shift >= 0) {
        mpz_mul_2exp(scratch, b, static_cast<mp_bitcnt_t>(shift));
        return mpz_cmp(a, scratch);
    }
    mpz_mul_2exp(scratch, a, static_cast<mp_bitcnt_t>(-shift));
    return mpz_cmp(scratch, b);
}

} // namespace

float nearestSingle(const mpz_t numerator, const mpz_t denominator)
{
    if (mpz_sgn(numerator) == 0)
        return 0.0f;
    const bool negative = mpz_sgn(numerator) != mpz_sgn(denominator);
    Scratch s;
    mpz_abs(s.dividend, numerator);
    mpz_abs(s.divisor, denominator);

    // The binary exponent e of the quotient q: 2^e <= q < 2^(e + 1).
    long exponent = static_cast<long>(mpz_sizeinbase(s.dividend, 2)) - static_cast<long>(mpz_sizeinbase(s.divisor, 2));
    if (compareScaled(s.dividend, s.divisor, exponent, s.quotient) < 0)
        --exponent;
    if (exponent >= RangeEndExponent)
        throw FloatOverflowError();

    // The step of the singles around q: 24 bits below its leading one, but
    // never finer than the subnormals' fixed step.
    const long step = std::max(exponent - (SignificandBits - 1), SmallestStepExponent);
    // q / 2^step = quotient + remainder / divisor, the integer part at most 24 bits.
    if (step >= 0)
        mpz_mul_2exp(s.divisor, s.divisor, static_cast<mp_bitcnt_t>(step));
    else
        mpz_mul_2exp(s.dividend, s.dividend, static_cast<mp_bitcnt_t>(-step));
    mpz_tdiv_qr(s.quotient, s.remainder, s.dividend, s.divisor);

    std::uint32_t significand = static_cast<std::uint32_t>(mpz_get_ui(s.quotient));
    mpz_mul_2exp(s.remainder, s.remainder, 1);
    const int half = mpz_cmp(s.remainder, s.divisor);
    if (half > 0 || (half == 0 && (significand & 1) != 0))
        ++significand; // may reach 2^24: still exact, one binade up
    const float magnitude = std::ldexp(static_cast<float>(significand), static_cast<int>(step));
    if (std::isinf(magnitude))
        throw FloatOverflowError();
    return negative ? -magnitude : magnitude;
}

} // namespace orvalen
