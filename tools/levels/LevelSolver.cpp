/*
 * Finds a cheapest set of ring turns by treating the board as linear equations modulo
 * level.Modulus(). Solve builds one equation per ring, has ModularSystem reduce them, and lets
 * SolutionWalk search the remaining choices by branch and bound, with the number of drags as cost.
 * Sequence then cuts the winning totals into single drags, and ToHints replays such drags from the
 * start position to record the angles of each one.
 */
#include "LevelSolver.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "ModularSystem.h"
#include "core/VelquorUtils.h"

namespace {

// The walk over the echelon system's solutions, last column first, cheapest values first.
class SolutionWalk {
public:
    // The system is held by reference and must outlive the walk. m_residual starts as the
    // right-hand side and shrinks by each column's share as values are chosen.
    SolutionWalk(const ModularSystem& system, std::vector<std::vector<int>> costs, std::uint64_t nNodeLimit)
        : m_system(system), m_costs(std::move(costs)), m_nLimit(nNodeLimit),
          m_x(static_cast<std::size_t>(system.Cols()), 0),
          m_residual(static_cast<std::size_t>(system.Rows()), 0)
    {
        for (int row = 0; row < system.Rows(); ++row)
            m_residual[static_cast<std::size_t>(row)] = system.Rhs(row);
    }

    // Starting at the last column works because, in echelon form, a pivot row has entries only
    // from its pivot rightwards: once the later columns are set, the row's residual is exactly
    // what the pivot column must supply.
    void Run() { Visit(m_system.Cols() - 1, 0); }

    bool bFound = false;
    bool bStopped = false;
    int nBestCost = std::numeric_limits<int>::max();
    std::vector<int> best;
    std::uint64_t nNodes = 0;

private:
    // Takes the column's contribution out of the residuals with sign +1 and puts it back with -1,
    // so Visit can backtrack without copying the vector. The product is formed in 64 bits before
    // it is wrapped.
    void Assign(int col, int value, int sign)
    {
        if (value == 0) return;
        const int n = m_system.Modulus();
        for (int row = 0; row < m_system.Rows(); ++row) {
            const int a = m_system.At(row, col);
            if (a != 0)
                m_residual[static_cast<std::size_t>(row)] = ModularSystem::Wrap(
                    m_residual[static_cast<std::size_t>(row)] - static_cast<std::int64_t>(sign) * a * value,
                    n);
        }
    }

    // The values column `col` may take now, cheapest first.
    std::vector<int> Candidates(int col) const
    {
        const int n = m_system.Modulus();
        const std::vector<int>& cost = m_costs[static_cast<std::size_t>(col)];
        const int period = static_cast<int>(cost.size());
        std::vector<int> values;
        const int row = m_system.PivotRow(col);
        // Without a pivot no equation fixes this column, so its whole period is open to choice.
        if (row < 0) {
            for (int v = 0; v < period; ++v)
                values.push_back(v);
        } else {
            const int a = m_system.At(row, col);
            const int c = m_residual[static_cast<std::size_t>(row)];
            const int g = std::gcd(a, n);
            // a x = c (mod n) has solutions only if g divides c; otherwise the empty list ends
            // this branch. Example: n = 12, a = 8, c = 4 gives g = 4 and reduced = 3; the inverse
            // of 2 modulo 3 is 2, so x0 = 2 and the solutions are 2, 5, 8 and 11.
            if (c % g != 0) return values;
            const int reduced = n / g;
            // x0 = (c / g) * (a / g)^-1 modulo n / g; the solutions are x0 + i n / g.
            int inverse = 0;
            for (int t = 0; t < reduced; ++t)
                if (ModularSystem::Wrap(static_cast<std::int64_t>(a / g) * t, reduced) == 1 % reduced) {
                    inverse = t;
                    break;
                }
            const int x0 = ModularSystem::Wrap(static_cast<std::int64_t>(c / g) * inverse, reduced);
            for (int i = 0; i < g; ++i) {
                // Values that differ by a multiple of the period count as one, so with a period of
                // 3 the solutions 2, 5, 8 and 11 collapse to 2.
                const int v = (x0 + i * reduced) % period;
                if (std::find(values.begin(), values.end(), v) == values.end()) values.push_back(v);
            }
        }
        // A stable sort keeps equal costs in their earlier order, so the solution found does not
        // depend on the library's sort.
        std::stable_sort(values.begin(), values.end(), [&cost](int l, int r) {
            return cost[static_cast<std::size_t>(l)] < cost[static_cast<std::size_t>(r)];
        });
        return values;
    }

    void Visit(int col, int cost)
    {
        if (bStopped) return;
        if (col < 0) {
            // Each arrival here has values for the whole row of columns, so m_x is a full solution
            // and can be copied as it stands.
            if (cost < nBestCost) {
                nBestCost = cost;
                best = m_x;
                bFound = true;
            }
            return;
        }
        for (int v : Candidates(col)) {
            const int next = cost + m_costs[static_cast<std::size_t>(col)][static_cast<std::size_t>(v)];
            // Costs are not negative, so the partial sum is a lower bound for the branch. Ties are
            // dropped as well, which keeps the first solution found at a given cost.
            if (next >= nBestCost) continue; // the values come cheapest first, but not strictly
            // The limit is tested before anything is assigned, and the callers undo their own step
            // before they return. A solution found earlier stays in best.
            if (++nNodes > m_nLimit) {
                bStopped = true;
                return;
            }
            m_x[static_cast<std::size_t>(col)] = v;
            Assign(col, v, +1);
            Visit(col - 1, next);
            Assign(col, v, -1);
            m_x[static_cast<std::size_t>(col)] = 0;
            if (bStopped) return;
        }
    }

    const ModularSystem& m_system;
    std::vector<std::vector<int>> m_costs; // per column, per value in [0, period)
    std::uint64_t m_nLimit;
    std::vector<int> m_x;
    std::vector<int> m_residual;
};

// A total turn of `value` modulo `period` sections as its shortest signed form.
int Centred(int value, int period)
{
    // With a period of 12, 7 becomes -5 while 6, exactly half, stays positive.
    return value * 2 > period ? value - period : value;
}

// Rounds up: with nMaxStep 3, 7 sections take (7 + 2) / 3 = 3 drags and -5 take 2. nMaxStep must
// be at least 1.
int DragsFor(int sections, int nMaxStep)
{
    const int size = sections < 0 ? -sections : sections;
    return (size + nMaxStep - 1) / nMaxStep;
}

} // namespace

const char* LevelSolver::StatusName(eStatus status)
{
    switch (status) {
    case eStatus::eSolved:
        return "solved";
    case eStatus::eUnsolvable:
        return "unsolvable";
    case eStatus::eBeyondLimit:
        return "beyond search limit";
    }
    return "?";
}

// start needs one entry per ring, in the order of level.m_rings.
LevelSolver::Result LevelSolver::Solve(const DiscreteLevel& level, const std::vector<int>& start,
                                       const Options& options)
{
    Result result;
    const int nRings = static_cast<int>(level.m_rings.size());
    const int n = level.Modulus();
    const int nMaxStep = options.nMaxStepSections > 0 ? options.nMaxStepSections : level.m_nSections / 2;

    // Unknowns: each ring's total turn, then one "ends at 180" per half-turn-solved ring. Ring q's
    // equation: start_q + sum_r Effect(r, q) t_r - N u_q = 0 (mod 2N). Rings whose drags move the
    // board identically (two rings of one type that turn every ring of that type, say) share one
    // unknown: any total of theirs is one drag of the first, so the others never need to move.
    std::vector<std::vector<int>> effects(static_cast<std::size_t>(nRings));
    std::vector<int> columnOf(static_cast<std::size_t>(nRings), -1);
    std::vector<int> ringOfColumn;
    for (int r = 0; r < nRings; ++r) {
        std::vector<int>& effect = effects[static_cast<std::size_t>(r)];
        for (int q = 0; q < nRings; ++q)
            effect.push_back(ModularSystem::Wrap(level.Effect(r, q), n));
        for (int earlier = 0; earlier < r; ++earlier)
            if (columnOf[static_cast<std::size_t>(earlier)] >= 0 &&
                effects[static_cast<std::size_t>(earlier)] == effect) {
                // The offset of 2 keeps aliases apart from -1, which means not yet placed: an
                // alias of ring 0 is stored as -2, one of ring 3 as -5.
                columnOf[static_cast<std::size_t>(r)] = -2 - earlier; // an alias
                break;
            }
        if (columnOf[static_cast<std::size_t>(r)] == -1) {
            columnOf[static_cast<std::size_t>(r)] = static_cast<int>(ringOfColumn.size());
            ringOfColumn.push_back(r);
        }
    }
    const int nTurnCols = static_cast<int>(ringOfColumn.size());
    std::vector<int> halfTurnColumnOf(static_cast<std::size_t>(nRings), -1);
    int nCols = nTurnCols;
    // These columns come after the turns, so the walk settles where such rings end before it
    // chooses any turn.
    for (int q = 0; q < nRings; ++q)
        if (level.m_rings[static_cast<std::size_t>(q)].bHalfTurnSolved)
            halfTurnColumnOf[static_cast<std::size_t>(q)] = nCols++;
    ModularSystem system(n, nRings, nCols);
    for (int q = 0; q < nRings; ++q) {
        for (int c = 0; c < nTurnCols; ++c)
            system.Set(q, c,
                       effects[static_cast<std::size_t>(ringOfColumn[static_cast<std::size_t>(c)])]
                              [static_cast<std::size_t>(q)]);
        if (const int u = halfTurnColumnOf[static_cast<std::size_t>(q)]; u >= 0)
            system.Set(q, u, -level.m_nSections);
        // The start moves to the right-hand side, hence the minus sign: the turns have to cancel
        // it.
        system.SetRhs(q, -start[static_cast<std::size_t>(q)]);
    }
    system.Reduce();
    if (!system.IsConsistent()) {
        result.status = eStatus::eUnsolvable;
        return result;
    }

    std::vector<std::vector<int>> costs(static_cast<std::size_t>(nCols));
    for (int col = 0; col < nCols; ++col) {
        // The length of each cost vector carries the period on to Candidates and to Centred below.
        // Half-turn columns keep cost 0, since ending at 180 needs no drag of its own.
        const int period = system.Period(col);
        std::vector<int>& cost = costs[static_cast<std::size_t>(col)];
        cost.resize(static_cast<std::size_t>(period), 0);
        if (col < nTurnCols)
            for (int v = 0; v < period; ++v)
                cost[static_cast<std::size_t>(v)] = DragsFor(Centred(v, period), nMaxStep);
    }

    SolutionWalk walk(system, costs, options.nNodeLimit);
    walk.Run();
    result.nNodes = walk.nNodes;
    result.bFound = walk.bFound;
    if (walk.bFound) {
        // Aliased rings keep a total of 0, as their share is already in the ring that owns the
        // column.
        std::vector<int> totals(static_cast<std::size_t>(nRings), 0);
        for (int c = 0; c < nTurnCols; ++c)
            totals[static_cast<std::size_t>(ringOfColumn[static_cast<std::size_t>(c)])] =
                Centred(walk.best[static_cast<std::size_t>(c)],
                        static_cast<int>(costs[static_cast<std::size_t>(c)].size()));
        result.moves = Sequence(level, totals, nMaxStep);
    }
    // A stopped walk may still have found moves. They solve the system but are not proved
    // shortest, so the status says beyond limit while bFound stays true.
    if (walk.bStopped)
        result.status = eStatus::eBeyondLimit;
    else
        result.status = walk.bFound ? eStatus::eSolved : eStatus::eUnsolvable;
    return result;
}

std::vector<LevelSolver::Move> LevelSolver::Sequence(const DiscreteLevel& level,
                                                     const std::vector<int>& totals, int nMaxStep)
{
    std::vector<Move> moves;
    // The first pass emits the other rings and the second the eRingRotateFormationDifferent ones,
    // so the latter come last.
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t r = 0; r < totals.size(); ++r) {
            const bool bGreen = level.m_rings[r].type == RingTypes::eRingRotateFormationDifferent;
            if (bGreen != (pass == 1)) continue;
            int left = totals[r];
            while (left != 0) {
                // Full steps come first and the remainder last: with nMaxStep 3, a total of 7
                // becomes 3, 3, 1 and -5 becomes -3, -2.
                const int step = left > 0 ? std::min(left, nMaxStep) : std::max(left, -nMaxStep);
                moves.push_back(Move{static_cast<int>(r), step});
                left -= step;
            }
        }
    return moves;
}

std::vector<SerializedMove> LevelSolver::ToHints(const DiscreteLevel& level, const std::vector<int>& start,
                                                 const std::vector<Move>& moves)
{
    std::vector<SerializedMove> hints;
    // Replayed on a copy, in the order of play, because a drag can turn other rings too: each
    // hint's from angle must include what the earlier moves did to its ring.
    std::vector<int> h = start;
    for (const Move& move : moves) {
        const DiscreteLevel::Ring& ring = level.m_rings[static_cast<std::size_t>(move.ring)];
        const float from = level.Degrees(h[static_cast<std::size_t>(move.ring)]);
        level.Apply(move.ring, move.sections, h);
        const float to = level.Degrees(h[static_cast<std::size_t>(move.ring)]);
        hints.emplace_back(ring.formation, ring.slot, from, to, VelquorUtils::UNINITIALIZED_FLOAT,
                           move.sections > 0);
    }
    return hints;
}
