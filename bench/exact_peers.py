#!/usr/bin/python3
"""Times the exact Solve, Rank and ReducedRowEchelon of 10 x 10 matrices in
one run, side by side: bench_exact (Orvalen, GMP), sympy's exact rationals
(the same work: LUsolve, rank, rref) and, for scale, numpy's float32 solve
and matrix_rank, which round. The matrices are bench_exact's own, printed by
`bench_exact --matrices`: random singles of the whole range and small
integers, and for the rank and the echelon form also matrices of rank 9
(the last row repeats the first).

Needs python3-sympy and python3-numpy (either may be missing; its column is
then left out). Usage:  bench/exact_peers.py build/default/bench/bench_exact
"""
import json
import struct
import subprocess
import sys
import timeit
from fractions import Fraction


def singles(words):
    return [struct.unpack(">f", bytes.fromhex(word))[0] for word in words]


def read_matrices(bench):
    systems = {}
    lines = subprocess.run([bench, "--matrices"], check=True, capture_output=True, text=True).stdout
    for line in lines.splitlines():
        kind, *words = line.split()
        values = singles(words)
        a = [values[10 * i:10 * i + 10] for i in range(10)]
        b = [[values[100 + i]] for i in range(10)] if len(values) > 100 else None
        systems[kind] = (a, b)
    return systems


def best_time(work, budget=2.0):
    """The fastest of five rounds, each of as many calls as fill about a
    fifth of the budget, in seconds per call."""
    calls, elapsed = 1, timeit.timeit(work, number=1)
    while elapsed < budget / 25 and calls < 100000:
        calls *= 4
        elapsed = timeit.timeit(work, number=calls)
    return min(timeit.repeat(work, number=calls, repeat=5)) / calls


def orvalen_times(bench):
    out = subprocess.run([bench, "--benchmark_format=json"], check=True, capture_output=True, text=True).stdout
    times = {}
    for run in json.loads(out)["benchmarks"]:
        name = run["name"].removeprefix("BM_")  # Solve/full_range
        unit = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3}[run["time_unit"]]
        times[name] = run["real_time"] * unit
    return times


def sympy_times(systems):
    try:
        import sympy
    except ImportError:
        return {}
    times = {}
    for name, (a, b) in systems.items():
        # Every single is an exact binary fraction: Fraction(float) is exact.
        ma = sympy.Matrix([[sympy.Rational(Fraction(x)) for x in row] for row in a])
        if b:
            mb = sympy.Matrix([[sympy.Rational(Fraction(x)) for x in row] for row in b])
            times[f"Solve/{name}"] = best_time(lambda: ma.LUsolve(mb))
        times[f"Rank/{name}"] = best_time(lambda: ma.rank())
        times[f"ReducedRowEchelon/{name}"] = best_time(lambda: ma.rref())
    return times, sympy.__version__


def numpy_times(systems):
    try:
        import numpy as np
    except ImportError:
        return {}
    times = {}
    for name, (a, b) in systems.items():
        na = np.array(a, dtype=np.float32)
        if b:
            nb = np.array(b, dtype=np.float32)
            times[f"Solve/{name}"] = best_time(lambda: np.linalg.solve(na, nb))
        times[f"Rank/{name}"] = best_time(lambda: np.linalg.matrix_rank(na))
    return times, np.__version__


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    bench = sys.argv[1]
    systems = read_matrices(bench)
    orvalen = orvalen_times(bench)
    sympy_result = sympy_times(systems)
    numpy_result = numpy_times(systems)
    sympy, sympy_version = sympy_result if sympy_result else ({}, None)
    numpy, numpy_version = numpy_result if numpy_result else ({}, None)
    print(f"10 x 10, one run; sympy {sympy_version or 'missing'} exact, numpy {numpy_version or 'missing'} float32")
    print(f"{'work':44} {'Orvalen':>12} {'sympy':>12} {'sympy/Orvalen':>14} {'numpy f32':>12}")
    for name, seconds in orvalen.items():
        peer = sympy.get(name)
        ratio = f"{peer / seconds:13.0f}x" if peer else ""
        peer_text = f"{peer * 1e6:10.1f}us" if peer else ""
        numpy_text = f"{numpy[name] * 1e6:10.1f}us" if name in numpy else ""
        print(f"{name:44} {seconds * 1e6:10.1f}us {peer_text:>12} {ratio:>14} {numpy_text:>12}")


if __name__ == "__main__":
    main()
