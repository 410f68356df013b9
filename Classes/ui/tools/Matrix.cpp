/*
 * Implements arithmetic, elimination and file exchange for a dense matrix stored as a vector of
 * rows. Failure is reported by value: operations that can't apply return an empty matrix, and the
 * compound operators test for this so that they leave their target as it was. Determinants come
 * from the LU decomposition and its record of row exchanges, while division goes through a
 * separate Gauss-Jordan inverse; both choose pivots with the same helper. The binary form keeps
 * each double bit for bit, and the text form is meant for reading and rounds to four decimals.
 */
#include "ui/tools/Matrix.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>

namespace {

// Eleven characters and the terminating zero; all 12 bytes are written and compared.
constexpr char kHeader[12] = "MATRIX_DATA";
// An absolute limit, not scaled to the elements: inverse gives up on a matrix of very tiny values
// even if it is regular. LU tests for exactly 0 instead.
constexpr double kSingularPivot = 1e-20;
constexpr int kPrintDecimals = 4;
// Room beside the integer digits: the point, four decimals and two places for a sign and a gap.
constexpr int kPrintExtraWidth = 7;
constexpr int kDefaultPrecision = 6;

bool sameShape(const Matrix& a, const Matrix& b) {
    return a.rows() == b.rows() && a.cols() == b.cols();
}

Matrix zeros(std::size_t rows, std::size_t cols) {
    Matrix m;
    m.resize(rows, cols);
    return m;
}

Matrix identity(std::size_t n) {
    Matrix m = zeros(n, n);
    for (std::size_t i = 0; i < n; ++i)
        m[i][i] = 1.0;
    return m;
}

// The comparison must be strict, so that among equal elements the first in row order keeps its
// position. An empty matrix gives 0 at position 0, 0.
template <class Less> double extreme(const Matrix& m, std::size_t& row, std::size_t& col, Less better) {
    row = col = 0;
    if (m.empty() || m.cols() == 0) return 0.0;
    double best = m[0][0];
    for (std::size_t i = 0; i < m.rows(); ++i)
        for (std::size_t j = 0; j < m[i].size(); ++j)
            if (better(m[i][j], best)) {
                best = m[i][j];
                row = i;
                col = j;
            }
    return best;
}

// First row of from..end-1 with the largest absolute value in column `col`.
std::size_t pivotRow(const Matrix& m, std::size_t from, std::size_t end, std::size_t col) {
    // Taking the largest candidate keeps the elimination factors at 1 or below in size, which
    // limits rounding errors.
    std::size_t pivot = from;
    for (std::size_t j = from + 1; j < end; ++j)
        if (std::fabs(m[j][col]) > std::fabs(m[pivot][col])) pivot = j;
    return pivot;
}

// Writes the lowest byte first by shifting, so the file doesn't depend on the byte order of the
// machine.
void putLittle(std::ostream& out, std::uint64_t bits, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((bits >> (8 * i)) & 0xff));
}

// Returns false when the stream ends early; bits then holds only part of the value and must not be
// used.
bool getLittle(std::istream& in, std::uint64_t& bits, int bytes) {
    bits = 0;
    for (int i = 0; i < bytes; ++i) {
        const int c = in.get();
        if (c == EOF) return false;
        bits |= static_cast<std::uint64_t>(static_cast<unsigned char>(c)) << (8 * i);
    }
    return true;
}

} // namespace

Matrix& Matrix::operator+=(const Matrix& other) {
    // The shape test comes first because operator+ returns an empty matrix on a mismatch, and
    // assigning that would wipe this one.
    if (sameShape(*this, other)) *this = *this + other;
    return *this;
}

Matrix& Matrix::operator-=(const Matrix& other) {
    if (sameShape(*this, other)) *this = *this - other;
    return *this;
}

Matrix& Matrix::operator*=(const Matrix& other) {
    // A square right operand keeps the column count, so the shape of this matrix never changes
    // here.
    if (other.square() && other.rows() == cols()) *this = *this * other;
    return *this;
}

Matrix& Matrix::operator/=(const Matrix& other) {
    if (!other.square() || other.rows() != cols()) return *this;
    const Matrix inv = inverse(other);
    // A singular divisor has an empty inverse; this matrix then stays as it is.
    if (!inv.empty()) *this = *this * inv;
    return *this;
}

bool operator==(const Matrix& a, const Matrix& b) {
    // The cast selects the comparison of std::vector; without it this operator would call itself.
    // Elements must be exactly equal, with no tolerance.
    return sameShape(a, b) && static_cast<const MATRIX<double>::Base&>(a) == b;
}

bool operator!=(const Matrix& a, const Matrix& b) {
    return !(a == b);
}

Matrix operator+(const Matrix& a, const Matrix& b) {
    if (!sameShape(a, b) || a.empty()) return {};
    Matrix r = a;
    for (std::size_t i = 0; i < r.rows(); ++i)
        for (std::size_t j = 0; j < r.cols(); ++j)
            r[i][j] += b[i][j];
    return r;
}

Matrix operator-(const Matrix& a, const Matrix& b) {
    if (!sameShape(a, b) || a.empty()) return {};
    Matrix r = a;
    for (std::size_t i = 0; i < r.rows(); ++i)
        for (std::size_t j = 0; j < r.cols(); ++j)
            r[i][j] -= b[i][j];
    return r;
}

Matrix operator*(const Matrix& a, const Matrix& b) {
    if (a.empty() || b.empty() || a.cols() != b.rows()) return {};
    // Must start at zero, since the loops add up products in place. The order i, k, j runs along
    // the rows of b, which are contiguous in memory.
    Matrix r = zeros(a.rows(), b.cols());
    for (std::size_t i = 0; i < a.rows(); ++i)
        for (std::size_t k = 0; k < a.cols(); ++k)
            for (std::size_t j = 0; j < b.cols(); ++j)
                r[i][j] += a[i][k] * b[k][j];
    return r;
}

// Shapes that don't fit are caught by operator*, which then returns an empty matrix.
Matrix operator/(const Matrix& a, const Matrix& b) {
    const Matrix inv = inverse(b);
    if (inv.empty()) return {};
    return a * inv;
}

double max(const Matrix& m, std::size_t& row, std::size_t& col) {
    return extreme(m, row, col, [](double x, double best) { return x > best; });
}

double min(const Matrix& m, std::size_t& row, std::size_t& col) {
    return extreme(m, row, col, [](double x, double best) { return x < best; });
}

double max(const Matrix& m) {
    std::size_t r, c;
    return max(m, r, c);
}

double min(const Matrix& m) {
    std::size_t r, c;
    return min(m, r, c);
}

Matrix trans(const Matrix& m) {
    if (m.empty()) return {};
    Matrix r = zeros(m.cols(), m.rows());
    for (std::size_t i = 0; i < m.rows(); ++i)
        for (std::size_t j = 0; j < m.cols(); ++j)
            r[j][i] = m[i][j];
    return r;
}

Matrix abs(const Matrix& m) {
    Matrix r = m;
    for (auto& row : r)
        for (double& x : row)
            x = std::fabs(x);
    return r;
}

Matrix submatrix(const Matrix& m, std::size_t r0, std::size_t r1, std::size_t c0, std::size_t c1) {
    // The bounds are inclusive and unsigned, so no test against 0 is needed. The test against
    // rows() also turns away an empty matrix.
    if (!(r0 <= r1 && r1 < m.rows() && c0 <= c1 && c1 < m.cols())) return {};
    Matrix r = zeros(r1 - r0 + 1, c1 - c0 + 1);
    for (std::size_t i = r0; i <= r1; ++i)
        for (std::size_t j = c0; j <= c1; ++j)
            r[i - r0][j - c0] = m[i][j];
    return r;
}

// Decomposes in place with row exchanges. For {{2, 4}, {1, 5}} the factor 0.5 replaces the 1 and
// the 5 becomes 5 - 0.5 * 4 = 3, so det gives 2 * 3 = 6.
Matrix LU(const Matrix& m) {
    if (!m.square()) return {};
    const std::size_t n = m.rows();
    Matrix r = m;
    // The extra row n records, for each column, the row it was exchanged with; det reads it to
    // find the sign.
    r.push_back(std::vector<double>(n, -1.0));
    // The last column has nothing below it to eliminate. A zero in the last pivot is therefore not
    // rejected here; it makes the product in det 0.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const std::size_t pivot = pivotRow(r, i, n, i);
        if (pivot != i) {
            // Swaps whole rows, including the factors already stored on the left, so that L stays
            // in step with the exchanged rows.
            r.swap_row(i, pivot);
            r[n][i] = static_cast<double>(pivot);
        }
        // The pivot is the largest left in its column, so 0 means the column has no usable element
        // and the matrix is singular.
        if (r[i][i] == 0.0) {
            std::cerr << "ERROR: " << std::endl;
            return {};
        }
        for (std::size_t j = i + 1; j < n; ++j) {
            // The factor is kept in the place that elimination would turn to 0, so L and U share
            // one matrix. The diagonal of L is 1 and isn't stored.
            r[j][i] /= r[i][i];
            for (std::size_t k = i + 1; k < n; ++k)
                r[j][k] -= r[j][i] * r[i][k];
        }
    }
    return r;
}

double det(const Matrix& m) {
    if (!m.square()) return 0.0;
    const Matrix lu = LU(m);
    if (lu.empty()) return 0.0;
    const std::size_t n = m.rows();
    double product = 1.0;
    int exchanges = 0;
    for (std::size_t i = 0; i < n; ++i) {
        product *= lu[i][i];
        // Recorded row numbers are never negative, and -1 means no exchange. Each exchange flips
        // the sign: {{0, 1}, {1, 0}} has product 1 after one exchange, so the result is -1.
        if (lu[n][i] >= 0.0) ++exchanges;
    }
    return exchanges % 2 ? -product : product;
}

// Takes the square block on the diagonal from a to b, inclusive. Bounds that don't fit give an
// empty block and so 0.
double det(const Matrix& m, std::size_t a, std::size_t b) {
    return det(submatrix(m, a, b, a, b));
}

// Applies the same row steps to a copy of m and to an identity matrix; once the copy has become
// the identity, the other holds the inverse.
Matrix inverse(const Matrix& m) {
    if (!m.square()) return {};
    const std::size_t n = m.rows();
    Matrix result = identity(n);
    Matrix work = m;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t pivot = pivotRow(work, i, n, i);
        if (std::fabs(work[pivot][i]) < kSingularPivot) return {};
        work.swap_row(i, pivot);
        result.swap_row(i, pivot);
        // Copied because the loop overwrites work[i][i] in its first step. Columns left of i are
        // already 0 in work, so that loop starts at i, while result needs all its columns.
        const double p = work[i][i];
        for (std::size_t k = i; k < n; ++k)
            work[i][k] /= p;
        for (std::size_t k = 0; k < n; ++k)
            result[i][k] /= p;
        for (std::size_t l = 0; l < n; ++l) {
            if (l == i) continue;
            // Copied for the same reason: the first step at k = i sets this element to 0.
            const double f = work[l][i];
            for (std::size_t k = i; k < n; ++k)
                work[l][k] -= f * work[i][k];
            for (std::size_t k = 0; k < n; ++k)
                result[l][k] -= f * result[i][k];
        }
    }
    return result;
}

void saveMatrix(const Matrix& m, const std::string& fileName) {
    // Returns before opening, so an existing file keeps its content when there is nothing to save.
    if (m.empty()) return;
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    if (!out) return;
    out.write(kHeader, sizeof kHeader);
    putLittle(out, static_cast<std::uint32_t>(m.rows()), 4);
    putLittle(out, static_cast<std::uint32_t>(m.cols()), 4);
    for (const auto& row : m)
        for (double x : row)
            putLittle(out, std::bit_cast<std::uint64_t>(x), 8);
}

// The counts come from the file: they must be positive and the file must hold that many elements.
Matrix loadMatrix(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) return {};
    char header[sizeof kHeader];
    if (!in.read(header, sizeof header) || std::memcmp(header, kHeader, sizeof header) != 0) return {};
    std::uint64_t rowBits, colBits;
    if (!getLittle(in, rowBits, 4) || !getLittle(in, colBits, 4)) return {};
    const auto rows = static_cast<std::int32_t>(rowBits);
    const auto cols = static_cast<std::int32_t>(colBits);
    // A count above the int32 range turns negative in the casts and is rejected here too.
    if (rows <= 0 || cols <= 0) return {};
    const std::streamoff dataStart = in.tellg();
    in.seekg(0, std::ios::end);
    const std::streamoff available = in.tellg() - dataStart;
    // Checked before memory is reserved, and by division so that no product can overflow: 48 bytes
    // with 3 columns allow 48 / 8 / 3 = 2 rows. Further bytes after the data are accepted.
    if (available / 8 / cols < rows) return {};
    in.seekg(dataStart);
    Matrix m = zeros(static_cast<std::size_t>(rows), static_cast<std::size_t>(cols));
    for (auto& row : m)
        for (double& x : row) {
            std::uint64_t bits;
            if (!getLittle(in, bits, 8)) return {};
            x = std::bit_cast<double>(bits);
        }
    return m;
}

Matrix readMatrix(std::istream& in) {
    Matrix m;
    std::string line;
    while (std::getline(in, line)) {
        for (char& c : line) {
            if (c == ',' || c == ';') c = ' ';
            const bool allowed = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == ' ' || c == '\t';
            // One other character rejects the whole input, including '+', an exponent such as
            // "1e5" and a carriage return at the line's end.
            if (!allowed) return {};
        }
        std::istringstream values(line);
        std::vector<double> row;
        double x;
        while (values >> x)
            row.push_back(x);
        // Blank lines are skipped, but every other row must be as long as the first.
        if (row.empty()) continue;
        if (!m.empty() && row.size() != m.cols()) return {};
        m.push_back(std::move(row));
    }
    return m;
}

Matrix readMatrix(const std::string& fileName) {
    std::ifstream in(fileName);
    if (!in) {
        std::cerr << "Error: open file " << fileName << " failed." << std::endl;
        return {};
    }
    return readMatrix(in);
}

void printMatrix(const Matrix& m, std::ostream& out) {
    if (m.empty()) return;
    // Uses absolute values so that a large negative element also widens the columns. A largest
    // size of 123.4 has 3 digits and gives width 10; below 1 the width is 8.
    double largest = max(abs(m));
    int digits = 0;
    while (largest >= 1.0) {
        largest /= 10.0;
        ++digits;
    }
    const int width = (digits == 0 ? 1 : digits) + kPrintExtraWidth;
    out << std::fixed << std::showpoint << std::setprecision(kPrintDecimals);
    for (const auto& row : m) {
        for (double x : row)
            out << std::right << std::setw(width) << x;
        out << '\n';
    }
    // Puts precision and point display back to a stream's defaults, since out may belong to the
    // caller.
    out << std::setprecision(kDefaultPrecision) << std::noshowpoint;
}

void printMatrix(const Matrix& m, const std::string& fileName) {
    // Opening truncates the file first, so an empty matrix leaves an empty file, unlike
    // saveMatrix.
    std::ofstream out(fileName, std::ios::trunc);
    if (!out) return;
    printMatrix(m, out);
}
