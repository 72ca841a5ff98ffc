#include "rationalmodel.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace orvalen::model {

RationalMatrix rationalOf(const TMatrix &a, const TMatrix *b)
{
    RationalMatrix m{a.Rows, a.Cols + (b ? b->Cols : 0), {}};
    for (int i = 1; i <= a.Rows; ++i)
        for (int j = 1; j <= m.cols; ++j)
            m.cells.emplace_back(static_cast<double>(j <= a.Cols ? a.Data(i, j) : b->Data(i, j - a.Cols)));
    return m;
}

int reduceRowEchelon(RationalMatrix &m, int pivotCols)
{
    int rank = 0;
    for (int col = 0; col < pivotCols && rank < m.rows; ++col) {
        int pivot = rank;
        while (pivot < m.rows && m.at(pivot, col) == 0)
            ++pivot;
        if (pivot == m.rows)
            continue;
        for (int j = 0; j < m.cols; ++j)
            std::swap(m.at(pivot, j), m.at(rank, j));
        const mpq_class scale = m.at(rank, col);
        for (int j = 0; j < m.cols; ++j)
            m.at(rank, j) /= scale;
        for (int i = 0; i < m.rows; ++i) {
            if (i == rank || m.at(i, col) == 0)
                continue;
            const mpq_class factor = m.at(i, col);
            for (int j = 0; j < m.cols; ++j)
                m.at(i, j) -= factor * m.at(rank, j);
        }
        ++rank;
    }
    return rank;
}

std::optional<float> nearestSingle(const mpq_class &q)
{
    // Halfway between the largest single and 2^128, and beyond, the nearest
    // rounds to infinity (the largest single's significand is odd).
    const mpq_class largest(static_cast<double>(std::numeric_limits<float>::max()));
    const mpq_class halfStep(std::ldexp(1.0, 103));
    if (abs(q) >= largest + halfStep)
        return std::nullopt;
    // mpq's conversion to double truncates; the single nearest to that is
    // at most one step from the answer.
    float guess = static_cast<float>(q.get_d());
    if (std::isinf(guess))
        guess = std::copysign(std::numeric_limits<float>::max(), guess);
    float best = guess;
    for (float candidate : {std::nextafter(guess, -INFINITY), std::nextafter(guess, INFINITY)}) {
        if (std::isinf(candidate))
            continue;
        const mpq_class toBest = abs(q - mpq_class(static_cast<double>(best)));
        const mpq_class toCandidate = abs(q - mpq_class(static_cast<double>(candidate)));
        const bool candidateEven = (std::bit_cast<std::uint32_t>(candidate) & 1) == 0;
        if (toCandidate < toBest || (toCandidate == toBest && candidateEven))
            best = candidate;
    }
    // A value rounding to zero keeps its sign, as an IEEE operation gives it.
    return best == 0.0f && q < 0 ? -0.0f : best;
}

} // namespace orvalen::model
