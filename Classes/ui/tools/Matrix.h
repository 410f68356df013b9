#pragma once
// A small dense matrix of doubles: arithmetic, transposition, LU decomposition, determinant, inverse,
// a binary data file and a text form. Operations that cannot apply give an empty matrix.

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

template <class T> class MATRIX : public std::vector<std::vector<T>> {
public:
    using Base = std::vector<std::vector<T>>;
    using Base::Base;

    std::size_t rows() const { return this->size(); }
    std::size_t cols() const { return this->Base::empty() ? 0 : this->front().size(); }
    bool empty() const { return this->Base::empty(); }
    bool square() const { return !empty() && rows() == cols(); }
    void swap_row(std::size_t i, std::size_t j) {
        if (i != j && i < rows() && j < rows()) std::swap((*this)[i], (*this)[j]);
    }
    // Keeps the values that fit; new places hold 0.
    void resize(std::size_t rowCount, std::size_t colCount) {
        Base::resize(rowCount);
        for (auto& row : *this)
            row.resize(colCount, T{});
    }
};

class Matrix : public MATRIX<double> {
public:
    using MATRIX<double>::MATRIX;
    Matrix() = default;
    Matrix(const Matrix&) = default;
    Matrix& operator=(const Matrix&) = default;

    // Each leaves the matrix unchanged when the shapes do not fit.
    Matrix& operator+=(const Matrix& other);
    Matrix& operator-=(const Matrix& other);
    // The right operand must be square with as many rows as this has columns.
    Matrix& operator*=(const Matrix& other);
    Matrix& operator/=(const Matrix& other);
};

bool operator==(const Matrix& a, const Matrix& b);
bool operator!=(const Matrix& a, const Matrix& b);
Matrix operator+(const Matrix& a, const Matrix& b);
Matrix operator-(const Matrix& a, const Matrix& b);
Matrix operator*(const Matrix& a, const Matrix& b);
Matrix operator/(const Matrix& a, const Matrix& b);

// Largest or smallest element (0 for an empty matrix); the row-and-column forms give its first position.
double max(const Matrix& m);
double min(const Matrix& m);
double max(const Matrix& m, std::size_t& row, std::size_t& col);
double min(const Matrix& m, std::size_t& row, std::size_t& col);

Matrix trans(const Matrix& m);
Matrix abs(const Matrix& m);
// Rows r0..r1 and columns c0..c1, inclusive.
Matrix submatrix(const Matrix& m, std::size_t r0, std::size_t r1, std::size_t c0, std::size_t c1);
// n + 1 rows: L below the diagonal and U on and above it, then the row-exchange record (-1 = none).
Matrix LU(const Matrix& m);
double det(const Matrix& m);
double det(const Matrix& m, std::size_t a, std::size_t b);
Matrix inverse(const Matrix& m);

// Data file: "MATRIX_DATA\0", int32 rows, int32 columns, then the doubles row by row (little-endian).
void saveMatrix(const Matrix& m, const std::string& fileName);
Matrix loadMatrix(const std::string& fileName);
// Text form: one row a line, values separated by blanks, tabs, ',' or ';'.
Matrix readMatrix(std::istream& in);
Matrix readMatrix(const std::string& fileName);
void printMatrix(const Matrix& m, std::ostream& out);
void printMatrix(const Matrix& m, const std::string& fileName);
