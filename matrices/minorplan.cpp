/*
 * Works out, for sizes 4 to MaxDim, the order in which minors over column sets are combined from
 * the minors one column smaller. Sets are numbered by colexPlace, either as they stand or with
 * their columns mirrored. addSteps turns one column's terms into four-lane steps, makeOrderPlan
 * picks the cheapest mix of the two numberings, and planFor builds all the plans once and hands
 * them out.
 */
#include "minorplan.h"

#include <algorithm>
#include <bit>
#include <mutex>

namespace orvalen::minorplan {

namespace {

using ColumnSet = unsigned;

int binomial(int n, int k)
{
    if (k < 0 || k > n)
        return 0;
    int result = 1;
    // The division is exact, since after step i the result is C(n - k + i, i).
    for (int i = 1; i <= k; ++i)
        result = result * (n - k + i) / i;
    return result;
}

// Colexicographic place among the sets of the same size: the sum of
// C(s_i, i + 1) over the elements s_0 < s_1 < ... of the set.
int colexPlace(ColumnSet set)
{
    int place = 0;
    int index = 0;
    // Clearing the lowest bit visits the elements in ascending order: {1, 3} gives C(1, 1) + C(3,
    // 2) = 4.
    for (ColumnSet rest = set; rest != 0; rest &= rest - 1)
        place += binomial(std::countr_zero(rest), ++index);
    return place;
}

ColumnSet mirrored(ColumnSet set, int n)
{
    ColumnSet result = 0;
    for (int c = 0; c < n; ++c)
        if ((set >> c) & 1u)
            result |= 1u << (n - 1 - c);
    return result;
}

int placeIn(ColumnSet set, int n, bool mirror)
{
    return colexPlace(mirror ? mirrored(set, n) : set);
}

// The terms of one column in one layout, gathered into runs of side by side
// terms and cut into steps.
void addSteps(std::vector<Step> &steps, int n, int size, int column, bool mirror)
{
    struct Term {
        int sum;
        int smaller;
        bool negated;
    };
    std::vector<Term> terms;
    const ColumnSet bit = 1u << column;
    for (ColumnSet set = 0; set < (1u << n); ++set) {
        if (std::popcount(set) != size || (set & bit) == 0)
            continue;
        // The sign is that of a cofactor expansion: negative when an odd number of the set's
        // columns lie below this one.
        terms.push_back(
            {placeIn(set, n, mirror), placeIn(set & ~bit, n, mirror), std::popcount(set & (bit - 1)) % 2 != 0});
    }
    std::sort(terms.begin(), terms.end(), [](const Term &a, const Term &b) { return a.sum < b.sum; });
    for (std::size_t i = 0; i < terms.size();) {
        std::size_t end = i + 1;
        // A run goes on only while target and source places both advance by one and the sign
        // holds.
        while (end < terms.size() && terms[end].sum == terms[i].sum + static_cast<int>(end - i)
               && terms[end].smaller == terms[i].smaller + static_cast<int>(end - i)
               && terms[end].negated == terms[i].negated)
            ++end;
        const int runStart = terms[i].sum;
        const int runEnd = runStart + static_cast<int>(end - i);
        // Blocks start at multiples of four, so a run over places 5 to 9 gives block 4 with lanes
        // 14 and block 8 with lanes 3. The first block may begin up to three places before the
        // run, which moves its source index back as far; Lead is added to that.
        for (int block = runStart & ~3; block < runEnd; block += 4) {
            unsigned laneBits = 0;
            for (int lane = 0; lane < 4; ++lane)
                if (block + lane >= runStart && block + lane < runEnd)
                    laneBits |= 1u << lane;
            steps.push_back({static_cast<std::uint16_t>(block),
                             static_cast<std::uint16_t>(terms[i].smaller + (block - runStart) + Lead),
                             static_cast<std::uint8_t>(laneBits),
                             static_cast<std::uint8_t>(2 * column + (terms[i].negated ? 1 : 0))});
        }
        i = end;
    }
}

OrderPlan makeOrderPlan(int n, int size)
{
    OrderPlan best;
    int bestCost = -1;
    // Columns below split use the mirrored numbering, the rest the plain one; on a tie the
    // smallest split stays.
    for (int split = 0; split <= n; ++split) {
        OrderPlan plan;
        plan.count = binomial(n, size);
        for (int column = 0; column < n; ++column)
            addSteps(column < split ? plan.mirroredSteps : plan.plainSteps, n, size, column, column < split);
        const auto total = static_cast<int>(plan.mirroredSteps.size() + plan.plainSteps.size());
        if (bestCost < 0 || total < bestCost) {
            bestCost = total;
            best = std::move(plan);
        }
    }
    // Filled after the search, because taking a better plan replaces the whole of best.
    for (ColumnSet set = 0; set < (1u << n); ++set)
        if (std::popcount(set) == size)
            best.mirroredPlace[static_cast<std::size_t>(colexPlace(set))]
                = static_cast<std::uint16_t>(placeIn(set, n, true));
    return best;
}

Plan makePlan(int n)
{
    Plan plan;
    plan.n = n;
    for (int size = 3; size <= n; ++size)
        plan.orders[static_cast<std::size_t>(size)] = makeOrderPlan(n, size);
    // The sets {x, y, z} with x < y lie side by side from this place on: y = 2, z = 3 starts at 1
    // + 1 = 2 and covers places 2 and 3.
    for (int z = 2; z < n; ++z)
        for (int y = 1; y < z; ++y)
            plan.sarrusGroups.push_back({static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(z),
                                         static_cast<std::uint16_t>(binomial(y, 2) + binomial(z, 3))});
    return plan;
}

} // namespace

const Plan &planFor(int n)
{
    // Built on the first call, under the language's thread-safe initialisation; entries below 4
    // stay default, and n must lie in 0 to MaxDim.
    static const std::array<Plan, MaxDim + 1> plans = [] {
        std::array<Plan, MaxDim + 1> all;
        for (int size = 4; size <= MaxDim; ++size)
            all[static_cast<std::size_t>(size)] = makePlan(size);
        return all;
    }();
    return plans[static_cast<std::size_t>(n)];
}

} // namespace orvalen::minorplan
