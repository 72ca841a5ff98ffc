#!/usr/bin/python3
"""Times numpy's float32 inverse plus determinant of the 10 x 10 matrix that
bench_determinant's BM_Inverse/10 inverts, for a side-by-side figure.

Needs python3-numpy. Run it right after bench_determinant, on the same
quiet machine:  bench/numpy_inverse.py
"""
import sys
import timeit

try:
    import numpy as np
except ImportError:
    sys.exit("numpy_inverse.py needs numpy (Debian: python3-numpy)")


def well_conditioned(n):
    """The benchmark's matrix: std::mt19937(n) drawn through
    std::uniform_real_distribution<float>(-1, 1) as libstdc++ computes it,
    row by row, plus 4 on the diagonal."""
    engine = np.random.RandomState(n)  # the same seeding as std::mt19937(n)
    m = np.zeros((n, n), dtype=np.float32)
    two32 = np.float32(4294967296.0)
    for i in range(n):
        for j in range(n):
            draw = np.float32(engine.randint(0, 2**32, dtype=np.uint64))
            u = draw / two32
            if u >= np.float32(1.0):
                u = np.nextafter(np.float32(1.0), np.float32(0.0))
            value = np.float32(2.0) * u + np.float32(-1.0)
            m[i, j] = value + (np.float32(4.0) if i == j else np.float32(0.0))
    return m


def main():
    n = 10
    a = well_conditioned(n)

    def inverse_and_determinant():
        np.linalg.inv(a)
        np.linalg.det(a)

    calls = 20000
    best = min(timeit.repeat(inverse_and_determinant, number=calls, repeat=7)) / calls
    print(f"numpy {np.__version__} float32 inv + det, {n} x {n}: {best * 1e6:.2f} us")


if __name__ == "__main__":
    main()
