// Every case of the corpus (corpus.h), recomputed by this build, must give
// the results an x86-64 build gave: the same bits on every processor.

#include "arithmetic.h"
#include "baselinekernels.h"
#include "corpus.h"
#include "determinant.h"
#include "floaterrors.h"
#include "numbertext.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

using namespace orvalen;
using namespace orvalen::corpus;

namespace {

// Elements are read row by row as hex tokens and stored with indices from 1, so a corpus line must
// list them in that order after its dimensions.
TMatrix readMatrix(std::istream &in, int rows, int cols)
{
    TMatrix m = CreateMatrix(rows, cols);
    for (int i = 1; i <= rows; ++i) {
        for (int j = 1; j <= cols; ++j) {
            std::string hex;
            in >> hex;
            m.Data(i, j) = floatOf(hex);
        }
    }
    return m;
}

// What this build gives for the inputs of one line (without its result).
std::string recompute(const std::string &kind, std::istream &in)
{
    if (kind == "det" || kind == "inv") {
        int n = 0;
        in >> n;
        const TMatrix m = readMatrix(in, n, n);
        // The leading space is part of the result: the expected text is cut directly after " ="
        // and so still begins with the space that follows the sign.
        if (kind == "det")
            return outcome([&] { return ' ' + hexOf(Determinant(m)); });
        return outcome([&] { return elementsOf(InverseMatrix(m)); });
    }
    if (kind == "mul") {
        int rows = 0, inner = 0, cols = 0;
        in >> rows >> inner >> cols;
        // Named matrices fix the reading order. Read as two arguments of one call, a and b could
        // take their tokens from the stream in either order.
        const TMatrix a = readMatrix(in, rows, inner);
        const TMatrix b = readMatrix(in, inner, cols);
        return outcome([&] { return elementsOf(MulMatrices(a, b)); });
    }
    if (kind == "add" || kind == "sub") {
        int rows = 0, cols = 0;
        in >> rows >> cols;
        const TMatrix a = readMatrix(in, rows, cols);
        const TMatrix b = readMatrix(in, rows, cols);
        return outcome([&] { return elementsOf(kind == "add" ? AddMatrices(a, b) : SubMatrices(a, b)); });
    }
    if (kind == "cell") {
        std::string separator, text;
        in >> separator >> text;
        return single(parseCell(text, separator));
    }
    if (kind == "file") {
        std::string token;
        in >> token;
        return outcome([&] { return single(parseFileReal(token)); });
    }
    // This text takes part in the comparison like a result, so a misspelt kind shows up as a
    // failing line instead of being skipped.
    return " unknown kind " + kind;
}

void expectCorpusResults()
{
    std::ifstream file(ORVALEN_CORPUS_FILE);
    ASSERT_TRUE(file) << ORVALEN_CORPUS_FILE;
    std::map<std::string, int> casesOfKind;
    int failures = 0;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        // The last " =" on the line is the one that counts, so an equals sign among the inputs,
        // such as a cell's separator, doesn't cut them short.
        const std::size_t equals = line.rfind(" =");
        ASSERT_NE(equals, std::string::npos) << line;
        std::istringstream in(line.substr(0, equals));
        std::string kind;
        in >> kind;
        ++casesOfKind[kind];
        const std::string expected = line.substr(equals + 2);
        // Each mismatch raises the count, but only the first ten are printed: with 12 mismatches,
        // ten lines appear and the check after the loop reports 12.
        if (recompute(kind, in) != expected && ++failures <= 10)
            ADD_FAILURE() << line;
    }
    EXPECT_EQ(failures, 0);
    // Looking up a kind that never occurred inserts a 0, so a corpus that has lost one of its
    // kinds fails here instead of passing with less tested.
    for (const char *kind : {"det", "inv", "mul", "add", "sub", "cell", "file"})
        EXPECT_GT(casesOfKind[kind], 0) << kind;
}

} // namespace

TEST(Corpus, EveryCaseGivesTheResultsOfX86)
{
    expectCorpusResults();
}

// The vector kernels a processor without AVX2 takes (here, when it has it).
TEST(Corpus, TheBaselineKernelsGiveTheSameResults)
{
    // The object has a name so that it lives until the corpus has run; an unnamed temporary would
    // be destroyed before the call.
    const BaselineKernels baseline;
    expectCorpusResults();
}
