#pragma once

// A system of linear equations A x = b over the integers modulo n (any n >= 2), brought into row
// echelon form by unimodular row operations (extended-gcd combinations, so nothing is divided by
// a non-unit), and the exact set of its solutions enumerated column by column from the last.
//
// The level solver puts one equation per ring and one unknown per ring (its total turn, in
// sections) plus one per half-turn-solved ring (whether it ends at 180). The echelon form keeps
// the solutions: every row of it is a combination of the original rows and the other way round.

#include <cstdint>
#include <functional>
#include <vector>

class ModularSystem {
public:
    ModularSystem(int modulus, int rows, int cols);

    int Modulus() const { return m_nModulus; }
    int Rows() const { return m_nRows; }
    int Cols() const { return m_nCols; }
    void Set(int row, int col, int value);
    void SetRhs(int row, int value);
    int At(int row, int col) const { return m_a[Index(row, col)]; }
    int Rhs(int row) const { return m_b[static_cast<std::size_t>(row)]; }

    // Row echelon form: each row's first non-zero entry (its pivot) lies right of the one above;
    // rows past Rank() are zero.
    void Reduce();
    int Rank() const { return m_nRank; }
    // The row whose pivot is in `col`, or -1 (a free column).
    int PivotRow(int col) const { return m_pivotRow[static_cast<std::size_t>(col)]; }
    // The zero rows ask 0 = their right-hand side; false when one of those is not 0 (no solution).
    bool IsConsistent() const;

    // The smallest p > 0 with p x column `col` = 0: the unknown only matters modulo p.
    int Period(int col) const;

    static int Wrap(std::int64_t value, int modulus);

private:
    std::size_t Index(int row, int col) const
    {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(m_nCols) +
               static_cast<std::size_t>(col);
    }

    int m_nModulus;
    int m_nRows;
    int m_nCols;
    std::vector<int> m_a; // row-major, entries in [0, n)
    std::vector<int> m_b;
    std::vector<int> m_pivotRow;
    int m_nRank = 0;
};
