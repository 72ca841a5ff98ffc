#pragma once
// Writing a matrix in a test as rows of values: matrixOf({{1, 2}, {3, 4}}).

#include "tmatrix.h"

#include <initializer_list>

namespace orvalen {

inline TMatrix matrixOf(std::initializer_list<std::initializer_list<float>> rows)
{
    const int cols = rows.size() == 0 ? 0 : static_cast<int>(rows.begin()->size());
    TMatrix m = CreateMatrix(static_cast<int>(rows.size()), cols);
    int i = 1;
    for (auto row : rows) {
        int j = 1;
        for (float value : row)
            m.Data(i, j++) = value;
        ++i;
    }
    return m;
}

} // namespace orvalen
