/*
 * Checks the matrix functions on small literal matrices: determinant, inverse, arithmetic,
 * extremes, submatrices, the text form and the data file. The tests share no state. Where an input
 * does not fit, they expect a plain result and no exception: an empty matrix, a determinant of 0,
 * or a left operand that keeps its value. The file test runs in strict order, because each step
 * damages or removes the file that the step before it left.
 */
#include "ui/tools/Matrix.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

Matrix read(const std::string& text) {
    std::istringstream in(text);
    return readMatrix(in);
}

std::string tempPath(const char* name) {
    return (std::filesystem::temp_directory_path() /
            (std::string(name) + std::to_string(::testing::UnitTest::GetInstance()->random_seed())))
        .string();
}

} // namespace

TEST(Matrix, DeterminantsAndInverse) {
    const Matrix antiDiagonal = {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}};
    EXPECT_DOUBLE_EQ(det(antiDiagonal), -1.0);
    EXPECT_DOUBLE_EQ(det(Matrix{{1, 0}, {0, 1}}), 1.0);
    EXPECT_DOUBLE_EQ(det(Matrix{{4, 7}, {2, 6}}), 10.0);
    EXPECT_DOUBLE_EQ(det(Matrix{{1, 2}, {3, 4}, {5, 6}}), 0.0);
    // The bounds 0 and 1 are inclusive and pick the top left block {1, 2}, {3, 4}, so the result
    // is 1*4 - 2*3 = -2 and the nines have no part in it.
    EXPECT_DOUBLE_EQ(det(Matrix{{1, 2, 9}, {3, 4, 9}, {9, 9, 9}}, 0, 1), -2.0);

    testing::internal::CaptureStderr();
    EXPECT_DOUBLE_EQ(det(Matrix{{0, 1, 2}, {0, 3, 4}, {0, 5, 6}}), 0.0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("ERROR: "), std::string::npos);

    EXPECT_EQ(inverse(Matrix{{2, 0}, {0, 4}}), (Matrix{{0.5, 0}, {0, 0.25}}));
    EXPECT_TRUE(inverse(Matrix{{1, 2}, {2, 4}}).empty());
    const Matrix m = {{4, 7}, {2, 6}};
    const Matrix product = m * inverse(m);
    for (std::size_t i = 0; i < 2; ++i)
        for (std::size_t j = 0; j < 2; ++j)
            EXPECT_NEAR(product[i][j], i == j ? 1.0 : 0.0, 1e-12);
}

TEST(Matrix, ArithmeticNeedsFittingShapes) {
    const Matrix a = {{1, 2, 3}, {4, 5, 6}};
    const Matrix b = {{1, 1, 1}, {2, 2, 2}};
    EXPECT_EQ(a + b, (Matrix{{2, 3, 4}, {6, 7, 8}}));
    EXPECT_EQ(a - b, (Matrix{{0, 1, 2}, {2, 3, 4}}));
    EXPECT_TRUE((a * b).empty());
    EXPECT_EQ(a * trans(b), (Matrix{{6, 12}, {15, 30}}));
    EXPECT_NE(a, trans(a));
    EXPECT_EQ(a, (Matrix{{1, 2, 3}, {4, 5, 6}}));

    Matrix c = a;
    // A compound operator whose operand does not fit leaves c as it was; the singular divisor
    // further down does the same.
    c += Matrix{{1}};
    EXPECT_EQ(c, a);
    c *= Matrix{{1, 0, 0}, {0, 2, 0}, {0, 0, 3}};
    EXPECT_EQ(c, (Matrix{{1, 4, 9}, {4, 10, 18}}));
    c /= Matrix{{1, 0, 0}, {0, 2, 0}, {0, 0, 3}};
    EXPECT_EQ(c, a);
    c /= Matrix{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}};
    EXPECT_EQ(c, a);

    // Both start at 9 so that an index left unwritten shows up. Row and column are folded into one
    // number: -1 at row 0, column 1 gives 1, and 5 at row 1, column 1 gives 11.
    std::size_t r = 9, col = 9;
    EXPECT_DOUBLE_EQ(min(Matrix{{3, -1}, {2, 5}}, r, col), -1.0);
    EXPECT_EQ(r * 10 + col, 1u);
    EXPECT_DOUBLE_EQ(max(Matrix{{3, -1}, {2, 5}}, r, col), 5.0);
    EXPECT_EQ(r * 10 + col, 11u);
    EXPECT_DOUBLE_EQ(max(Matrix{}), 0.0);
    EXPECT_EQ(submatrix(a, 0, 1, 1, 2), (Matrix{{2, 3}, {5, 6}}));
    EXPECT_TRUE(submatrix(a, 1, 2, 0, 0).empty());
}

TEST(Matrix, TextFormReadAndPrint) {
    EXPECT_EQ(read("1,2;3\n\n4 5\t6\n"), (Matrix{{1, 2, 3}, {4, 5, 6}}));
    // One bad row or character empties the whole result; the rows read before it are not kept.
    EXPECT_TRUE(read("1,2;3\n4 5 6\n7 8\n").empty());
    EXPECT_TRUE(read("1e3 2\n").empty());
    EXPECT_TRUE(read("1 2\r\n3 4\r\n").empty());
    EXPECT_TRUE(read("").empty());

    std::ostringstream out;
    printMatrix(Matrix{{1, -2.5}}, out);
    // A minus sign takes the place of the second leading space. The width is not fixed: 12.5 below
    // makes the field nine characters long.
    EXPECT_EQ(out.str(), "  1.0000 -2.5000\n");
    std::ostringstream wide;
    printMatrix(Matrix{{12.5}}, wide);
    EXPECT_EQ(wide.str(), "  12.5000\n");
}

TEST(Matrix, DataFileRoundTripAndDamagedFiles) {
    const std::string path = tempPath("kv_matrix_");
    const Matrix m = {{1.5, -2, 3}, {4, 5, 6.25}};
    saveMatrix(m, path);
    EXPECT_EQ(std::filesystem::file_size(path), 68u);
    EXPECT_EQ(loadMatrix(path), m);

    // A count larger than the data that follows is refused rather than read past the end.
    {
        // Opening for both reading and writing keeps the content, so only the four bytes at offset
        // 12 change.
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(12);
        const char huge[4] = {'\xff', '\xff', '\xff', '\x7f'};
        f.write(huge, 4);
    }
    EXPECT_TRUE(loadMatrix(path).empty());
    {
        std::ofstream f(path, std::ios::binary | std::ios::trunc);
        f << "NOT_A_MATRIX_FILE";
    }
    EXPECT_TRUE(loadMatrix(path).empty());
    std::filesystem::remove(path);
    EXPECT_TRUE(loadMatrix(path).empty());
}
