/*
 * A number is built up from zero by multiplyAddSmall, scaled by powers of five and two, and then
 * read out either as its leading bits or as a quotient. Both ways yield at most 128 bits plus a
 * sticky flag for what was cut off, which is enough for a caller to round correctly. Comparison,
 * bit length and the zero test all rely on the top limb never being zero.
 */
#pragma once
// Private to the library: just enough unsigned big-integer arithmetic for
// exact decimal-to-binary conversions of any length.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace orvalen {

class BigUnsigned {
public:
    __extension__ typedef unsigned __int128 Wide;

    bool isZero() const { return m_limbs.empty(); }

    // Appends a digit when called with (10, digit); on zero the addend alone becomes the first
    // limb. A factor of 0 would leave zero limbs behind, as nothing is trimmed here.
    void multiplyAddSmall(std::uint32_t factor, std::uint32_t addend)
    {
        std::uint64_t carry = addend;
        for (std::uint32_t &limb : m_limbs) {
            // Cannot overflow: (2^32 - 1)^2 + (2^32 - 1) is below 2^64.
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0)
            m_limbs.push_back(static_cast<std::uint32_t>(carry));
    }

    void multiplyByPowerOfFive(std::uint32_t power)
    {
        constexpr std::uint32_t FiveToThirteen = 1220703125; // 5^13 < 2^32
        for (; power >= 13; power -= 13)
            multiplyAddSmall(FiveToThirteen, 0);
        // At most 5^12 here, which fits a limb. A power of 30 takes two steps of 13 and then
        // multiplies by 5^4 = 625.
        std::uint32_t rest = 1;
        for (; power > 0; --power)
            rest *= 5;
        multiplyAddSmall(rest, 0);
    }

    std::int64_t bitLength() const
    {
        if (m_limbs.empty())
            return 0;
        // Limbs {0, 1} hold 2^32: 1 * 32 + (32 - 31) = 33 bits.
        return static_cast<std::int64_t>(m_limbs.size() - 1) * 32 + (32 - std::countl_zero(m_limbs.back()));
    }

    void shiftLeft(std::uint32_t bits)
    {
        if (m_limbs.empty())
            return;
        const std::uint32_t whole = bits / 32;
        const std::uint32_t part = bits % 32;
        // Skipped for whole limbs, where the shift by 32 - part would be by 32, undefined for a
        // 32-bit limb.
        if (part != 0) {
            std::uint32_t carry = 0;
            for (std::uint32_t &limb : m_limbs) {
                const std::uint32_t next = limb >> (32 - part);
                limb = (limb << part) | carry;
                carry = next;
            }
            if (carry != 0)
                m_limbs.push_back(carry);
        }
        m_limbs.insert(m_limbs.begin(), whole, 0u);
    }

    // The top `count` (at most 128) bits, aligned so that the top bit of the
    // number is bit count - 1; `sticky` tells whether any bit below was set.
    Wide topBits(int count, bool &sticky) const
    {
        const std::int64_t length = bitLength();
        Wide result = 0;
        for (std::int64_t i = 0; i < count; ++i) {
            const std::int64_t bit = length - 1 - i;
            result <<= 1;
            // Positions below bit 0 read as zeros: 5 (101) with count 4 gives 1010.
            if (bit >= 0 && testBit(bit))
                result |= 1;
        }
        // sticky is never cleared here, so the caller must initialise it; one passed in as true
        // stays true.
        for (std::int64_t bit = length - 1 - count; bit >= 0 && !sticky; --bit)
            sticky = testBit(bit);
        return result;
    }

    // floor(*this / divisor), which must be below 2^128; the number is left
    // holding the remainder and `sticky` tells whether it is nonzero.
    Wide divideSmallQuotient(const BigUnsigned &divisor, bool &sticky)
    {
        // Schoolbook binary division: at step i shifted is the divisor times 2^i. For 23 / 5 only
        // i = 2 subtracts (20), giving quotient 4, remainder 3 and sticky true.
        BigUnsigned shifted = divisor;
        shifted.shiftLeft(127);
        Wide quotient = 0;
        for (int i = 127; i >= 0; --i) {
            if (compare(shifted) >= 0) {
                subtract(shifted);
                quotient |= Wide{1} << i;
            }
            shifted.shiftRightOne();
        }
        sticky = !isZero();
        return quotient;
    }

private:
    bool testBit(std::int64_t bit) const
    {
        const auto limb = static_cast<std::size_t>(bit / 32);
        return ((m_limbs[limb] >> (bit % 32)) & 1u) != 0;
    }

    int compare(const BigUnsigned &other) const
    {
        // More limbs means larger only because neither number has leading zero limbs.
        if (m_limbs.size() != other.m_limbs.size())
            return m_limbs.size() < other.m_limbs.size() ? -1 : 1;
        for (std::size_t i = m_limbs.size(); i-- > 0;)
            if (m_limbs[i] != other.m_limbs[i])
                return m_limbs[i] < other.m_limbs[i] ? -1 : 1;
        return 0;
    }

    // *this -= other, other <= *this.
    void subtract(const BigUnsigned &other)
    {
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < m_limbs.size(); ++i) {
            std::int64_t difference
                = std::int64_t{m_limbs[i]} - borrow - (i < other.m_limbs.size() ? std::int64_t{other.m_limbs[i]} : 0);
            borrow = difference < 0 ? 1 : 0;
            // A negative difference borrows 2^32 from the next limb; as other <= *this, no borrow
            // is left at the end.
            if (difference < 0)
                difference += std::int64_t{1} << 32;
            m_limbs[i] = static_cast<std::uint32_t>(difference);
        }
        trim();
    }

    void shiftRightOne()
    {
        for (std::size_t i = 0; i < m_limbs.size(); ++i) {
            const std::uint32_t next = i + 1 < m_limbs.size() ? m_limbs[i + 1] : 0u;
            // The lowest bit of the limb above becomes this limb's top bit. Going upwards, that
            // limb has not been shifted yet.
            m_limbs[i] = (m_limbs[i] >> 1) | (next << 31);
        }
        trim();
    }

    void trim()
    {
        while (!m_limbs.empty() && m_limbs.back() == 0)
            m_limbs.pop_back();
    }

    // Least significant limb first; zero is the empty vector.
    std::vector<std::uint32_t> m_limbs;
};

} // namespace orvalen
