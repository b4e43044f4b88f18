"""Timings of the Python package beside the C++ library's own figures.

    PYTHONPATH=build/dev/python /usr/bin/python3 python/bench.py

Batch scoring of seven-card hands (score_batch on one thread and on all, and a Python loop of
best_five), the overhead of one evaluate() call, and the exact equity of AhAs against KdKc.
Each figure is the median of several runs, with their range; the C++ loop's figure is in
docs/performance.md (the fast score of a card set).
"""

from __future__ import annotations

import os
import statistics
import sys
import time
from typing import Callable, List, Tuple

import numpy

# This file's directory holds the package's sources, without the extension: the built package
# (PYTHONPATH) or the installed one is the one to time.
sys.path = [p for p in sys.path if os.path.abspath(p or ".") != os.path.dirname(os.path.abspath(__file__))]
import cardwright  # noqa: E402


def timed(run: Callable[[], object], repeats: int) -> Tuple[float, float, float]:
    """The median, least and greatest seconds of `repeats` runs."""
    seconds: List[float] = []
    for _ in range(repeats):
        start = time.perf_counter()
        run()
        seconds.append(time.perf_counter() - start)
    return statistics.median(seconds), min(seconds), max(seconds)


def report(name: str, figures: Tuple[float, float, float], items: int, unit: str) -> None:
    median, least, most = figures
    print(f"{name:44} {median / items * 1e9:10.1f} ns/{unit}"
          f"  (range {least / items * 1e9:.1f} to {most / items * 1e9:.1f})")


def main() -> None:
    generator = numpy.random.default_rng(1)
    rows = 1_000_000
    hands = numpy.argsort(generator.random((rows, 52)), axis=1)[:, :7].astype(numpy.int64)
    words = numpy.zeros(rows, dtype=numpy.uint64)
    for column in range(7):
        index = hands[:, column]
        words |= numpy.left_shift(numpy.uint64(1),
                                  (16 * (3 - index % 4) + index // 4).astype(numpy.uint64))
    report("score_batch, 7 card indexes, 1 thread", timed(lambda: cardwright.score_batch(hands, threads=1), 7), rows, "hand")
    report("score_batch, 7 card indexes, all threads", timed(lambda: cardwright.score_batch(hands), 7), rows, "hand")
    report("score_batch, card-set words, 1 thread", timed(lambda: cardwright.score_batch(words, threads=1), 7), rows, "hand")
    report("score_batch, card-set words, all threads", timed(lambda: cardwright.score_batch(words), 7), rows, "hand")

    cards = [[cardwright.Card.from_index(int(i)) for i in row] for row in hands[:20_000]]
    report("best_five in a Python loop, 7 Card objects",
           timed(lambda: [cardwright.best_five(row) for row in cards], 5), len(cards), "hand")
    five = cardwright.parse_cards("Qs Qh Ad 9c 4s")
    report("evaluate(), 5 Card objects", timed(lambda: [cardwright.evaluate(five) for _ in range(100_000)], 5), 100_000, "call")
    report("evaluate(), a text of 5 cards", timed(lambda: [cardwright.evaluate("Qs Qh Ad 9c 4s") for _ in range(100_000)], 5), 100_000, "call")

    median, least, most = timed(lambda: cardwright.equity(["AhAs", "KdKc"]), 9)
    print(f"{'equity AhAs v KdKc, exact (1,712,304 boards)':44} {median * 1e3:10.2f} ms"
          f"  (range {least * 1e3:.2f} to {most * 1e3:.2f})")
    median, least, most = timed(lambda: cardwright.equity(["AhAs", "KdKc"], threads=1), 5)
    print(f"{'the same, 1 thread':44} {median * 1e3:10.2f} ms"
          f"  (range {least * 1e3:.2f} to {most * 1e3:.2f})")


if __name__ == "__main__":
    main()
