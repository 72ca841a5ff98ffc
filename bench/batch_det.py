#!/usr/bin/python3
"""Times 10,000 determinants of order 10 through one orvalen-calc --each
process beside numpy's numpy.linalg.det over the same matrices, stacked as
one float32 array, in one process reading the same text; and one
orvalen-calc det process beside /bin/true, the cost of starting a process.

Needs python3-numpy. Usage:  bench/batch_det.py build/default/calc/orvalen-calc [ROUNDS]
The rounds interleave the programs, so a busy machine slows all alike;
the medians are printed.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

try:
    import numpy as np
except ImportError:
    sys.exit("batch_det.py needs numpy (Debian: python3-numpy)")

COUNT = 10_000
ORDER = 10

# numpy's side: the whole program runs as its own process, as a script would.
NUMPY_PROGRAM = r"""
import sys, time
start = time.perf_counter()
import numpy as np
text = open(sys.argv[1]).read()
# Every matrix is "10 10" and its 100 elements; numpy's own parser of
# separated numbers, faster than splitting the text in Python.
values = np.fromstring(text, dtype=np.float32, sep=" ").reshape(-1, 2 + 100)[:, 2:]
matrices = values.reshape(-1, 10, 10)
with np.errstate(all="ignore"):
    determinants = np.linalg.det(matrices)
sys.stdout.write("".join("%.15g\n" % d for d in determinants))
sys.stderr.write("%.4f\n" % (time.perf_counter() - start))
"""


def random_singles(generator, count):
    """Singles with a random sign, all 24 bits of significand random and a
    binary exponent from -8 to 8, so that every determinant of order 10 and
    its minors stay within the single range."""
    significands = generator.randint(1 << 23, 1 << 24, size=count).astype(np.float64)
    exponents = generator.randint(-8, 9, size=count) - 23
    signs = np.where(generator.randint(0, 2, size=count) == 1, -1.0, 1.0)
    return (signs * significands * np.exp2(exponents)).astype(np.float32)


def random_bit_patterns(generator, count):
    """Singles of random bits, every finite single alike likely: nearly every
    determinant of order 10 of these overflows."""
    values = generator.randint(0, 1 << 32, size=count, dtype=np.uint64).astype(np.uint32).view(np.float32)
    while not np.isfinite(values).all():
        bad = ~np.isfinite(values)
        values[bad] = generator.randint(0, 1 << 32, size=bad.sum(), dtype=np.uint64).astype(np.uint32).view(np.float32)
    return values


def write_batch(calc, folder, draw=random_singles, name="batch"):
    generator = np.random.RandomState(36)
    values = draw(generator, COUNT * ORDER * ORDER).reshape(COUNT, ORDER, ORDER)
    raw = os.path.join(folder, "raw.mtx")
    with open(raw, "w") as out:
        for m in values:
            out.write("%d %d\n" % (ORDER, ORDER))
            for row in m:
                out.write(" ".join(repr(float(v)) for v in row) + "\n")
    # The calculator's own form of the same matrices: 15 digits, CR LF.
    batch = os.path.join(folder, name + ".mtx")
    with open(batch, "wb") as out:
        subprocess.run([calc, "--each", "show", raw], stdout=out, check=True)
    single = os.path.join(folder, "one.mtx")
    with open(batch, "rb") as whole, open(single, "wb") as out:
        out.write(b"".join(whole.readline() for _ in range(ORDER + 1)))
    return batch, single


def timed(command, runs=1):
    """Wall time per run, spawned directly (no shell, no Python around it)."""
    devnull = os.open(os.devnull, os.O_WRONLY)
    actions = [(os.POSIX_SPAWN_DUP2, devnull, 1), (os.POSIX_SPAWN_DUP2, devnull, 2)]
    start = time.perf_counter()
    for _ in range(runs):
        pid = os.posix_spawn(command[0], command, os.environ, file_actions=actions)
        os.waitpid(pid, 0)
    elapsed = (time.perf_counter() - start) / runs
    os.close(devnull)
    return elapsed


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    calc = os.path.abspath(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 11
    with tempfile.TemporaryDirectory() as folder:
        batch, single = write_batch(calc, folder)
        print("%d matrices of order %d, %d bytes of text" % (COUNT, ORDER, os.path.getsize(batch)))
        numpy_command = [sys.executable, "-c", NUMPY_PROGRAM, batch]
        calc_result = subprocess.run([calc, "--each", "det", batch], capture_output=True, text=True)
        numpy_result = subprocess.run(numpy_command, capture_output=True, text=True)
        print("orvalen-calc: %d determinants, status %d; numpy: %d" % (
            len(calc_result.stdout.splitlines()), calc_result.returncode, len(numpy_result.stdout.splitlines())))
        # The same over random bit patterns, where the calculator reports an
        # overflow for nearly every matrix and numpy gives an infinity.
        overflowing, _ = write_batch(calc, folder, random_bit_patterns, "overflowing")
        numpy_overflowing = [sys.executable, "-c", NUMPY_PROGRAM, overflowing]
        figures = {"orvalen-calc --each det": [], "numpy process": [], "numpy after start": [],
                   "--keep-going, bit patterns": [], "numpy, bit patterns": [],
                   "/bin/true": [], "orvalen-calc det one": []}
        for _ in range(rounds):
            figures["orvalen-calc --each det"].append(timed([calc, "--each", "det", batch]))
            start = time.perf_counter()
            result = subprocess.run(numpy_command, capture_output=True, text=True)
            figures["numpy process"].append(time.perf_counter() - start)
            figures["numpy after start"].append(float(result.stderr))
            figures["--keep-going, bit patterns"].append(timed([calc, "--each", "--keep-going", "det", overflowing]))
            figures["numpy, bit patterns"].append(timed(numpy_overflowing))
            figures["/bin/true"].append(timed(["/bin/true"], runs=200))
            figures["orvalen-calc det one"].append(timed([calc, "det", single], runs=200))
        for name, values in figures.items():
            print("%-26s median %8.3f ms  (min %.3f)" % (name, statistics.median(values) * 1e3, min(values) * 1e3))
        above = [d - t for d, t in zip(figures["orvalen-calc det one"], figures["/bin/true"])]
        print("one det above /bin/true:   median %8.3f ms" % (statistics.median(above) * 1e3))


if __name__ == "__main__":
    main()
