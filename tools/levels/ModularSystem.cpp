/*
 * Brings a linear system modulo a whole number into echelon form without dividing, since a number
 * may have no inverse there. Set and SetRhs store wrapped values, Reduce then rewrites both sides
 * in place and records pivots and rank, and IsConsistent relies on that rank.
 */
#include "ModularSystem.h"

#include <numeric>

namespace {

// g = gcd(a, b) = x a + y b for a, b >= 0.
std::int64_t ExtendedGcd(std::int64_t a, std::int64_t b, std::int64_t& x, std::int64_t& y)
{
    if (b == 0) {
        x = 1;
        y = 0;
        return a;
    }
    std::int64_t x1 = 0;
    std::int64_t y1 = 0;
    const std::int64_t g = ExtendedGcd(b, a % b, x1, y1);
    x = y1;
    y = x1 - (a / b) * y1;
    return g;
}

} // namespace

ModularSystem::ModularSystem(int modulus, int rows, int cols)
    : m_nModulus(modulus), m_nRows(rows), m_nCols(cols),
      m_a(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols), 0),
      m_b(static_cast<std::size_t>(rows), 0), m_pivotRow(static_cast<std::size_t>(cols), -1)
{
}

int ModularSystem::Wrap(std::int64_t value, int modulus)
{
    // The remainder takes the sign of the value: -5 modulo 24 gives -5 and is lifted to 19.
    const std::int64_t r = value % modulus;
    return static_cast<int>(r < 0 ? r + modulus : r);
}

void ModularSystem::Set(int row, int col, int value)
{
    m_a[Index(row, col)] = Wrap(value, m_nModulus);
}

void ModularSystem::SetRhs(int row, int value)
{
    m_b[static_cast<std::size_t>(row)] = Wrap(value, m_nModulus);
}

void ModularSystem::Reduce()
{
    const int n = m_nModulus;
    int p = 0; // the row that takes the next pivot
    for (int col = 0; col < m_nCols && p < m_nRows; ++col) {
        for (int i = p + 1; i < m_nRows; ++i) {
            const int b = At(i, col);
            if (b == 0) continue;
            const int a = At(p, col);
            std::int64_t x = 0;
            std::int64_t y = 0;
            // For a = 4 and b = 6 this gives g = 2 with x = -1 and y = 1, and u = -3, v = 2 cancel
            // row i. If a is 0, the step swaps the rows and negates one.
            const std::int64_t g = ExtendedGcd(a, b, x, y);
            // [x y; -b/g a/g] has determinant 1: rows p and i stay an equivalent pair, and row i
            // loses its entry in this column.
            const std::int64_t u = -(b / g);
            const std::int64_t v = a / g;
            // Columns left of col are already zero in both rows.
            for (int k = col; k < m_nCols; ++k) {
                const std::int64_t rp = At(p, k);
                const std::int64_t ri = At(i, k);
                m_a[Index(p, k)] = Wrap(x * rp + y * ri, n);
                m_a[Index(i, k)] = Wrap(u * rp + v * ri, n);
            }
            const std::int64_t bp = m_b[static_cast<std::size_t>(p)];
            const std::int64_t bi = m_b[static_cast<std::size_t>(i)];
            m_b[static_cast<std::size_t>(p)] = Wrap(x * bp + y * bi, n);
            m_b[static_cast<std::size_t>(i)] = Wrap(u * bp + v * bi, n);
        }
        // Zero here means the column is empty from row p down, so it keeps -1 and the row waits
        // for the next column.
        if (At(p, col) != 0) {
            m_pivotRow[static_cast<std::size_t>(col)] = p;
            ++p;
        }
    }
    m_nRank = p;
}

bool ModularSystem::IsConsistent() const
{
    // These rows have only zero coefficients left, so each reads 0 = right side.
    for (int row = m_nRank; row < m_nRows; ++row)
        if (Rhs(row) != 0) return false;
    return true;
}

int ModularSystem::Period(int col) const
{
    // The smallest turn of this unknown that changes no row: entries 4 and 6 modulo 24 give g = 2
    // and period 12. An all-zero column gives 1.
    int g = m_nModulus;
    for (int row = 0; row < m_nRows; ++row)
        g = std::gcd(g, At(row, col));
    return m_nModulus / g;
}
