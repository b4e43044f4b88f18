"""Timings of the Python package beside the C++ library's own figures, in one run.

    PYTHONPATH=build/pyrel/python /usr/bin/python3 python/bench.py \\
        [--reference build/pyrel/python/cardwright_python_reference] \\
        [--bench build/bench/bench/cardwright_bench]

Batch scoring of seven-card hands (score_batch on card indexes of 8 and 64 bits and on card-set
words, one thread and all), a Python loop of best_five, one evaluate() call, and exact equities.
Each figure is the median of several runs, with their range. Given the reference program (built
beside the module, with the library as the module uses it), the same work in C++ is timed in
rounds that alternate with the Python ones; given the benchmark binary (the bench preset),
BM_BestFiveScoreOfCardSet/7 runs between the batch rounds as well.
"""

from __future__ import annotations

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time
from typing import Callable, List, Optional

import numpy

# This file's directory holds the package's sources, without the extension: the built package
# (PYTHONPATH) or the installed one is the one to time.
sys.path = [p for p in sys.path if os.path.abspath(p or ".") != os.path.dirname(os.path.abspath(__file__))]
import cardwright  # noqa: E402


def runs(run: Callable[[], object], repeats: int) -> List[float]:
    """The seconds of `repeats` runs, after one untimed."""
    run()
    seconds: List[float] = []
    for _ in range(repeats):
        start = time.perf_counter()
        run()
        seconds.append(time.perf_counter() - start)
    return seconds


def reference(program: str, case: str, repeats: int, *extra: str) -> List[float]:
    done = subprocess.run([program, case, str(repeats), *extra], capture_output=True, text=True,
                          check=True)
    return [float(line) for line in done.stdout.split()]


def bench_figure(binary: str) -> List[float]:
    """BM_BestFiveScoreOfCardSet/7's seconds per hand, of three repetitions."""
    done = subprocess.run([binary, "--benchmark_filter=BM_BestFiveScoreOfCardSet/7$",
                           "--benchmark_repetitions=3", "--benchmark_format=csv"],
                          capture_output=True, text=True, check=True)
    figures = []
    for line in done.stdout.splitlines():
        fields = line.split(",")
        if fields[0] == '"BM_BestFiveScoreOfCardSet/7"':
            figures.append(float(fields[3]) * 1e-9)  # real_time, ns
    return figures


def show(name: str, seconds: List[float], per: int, unit: str, scale: float = 1e9,
         label: str = "ns") -> float:
    median = statistics.median(seconds) / per * scale
    print(f"{name:52} {median:10.2f} {label}/{unit}"
          f"  (range {min(seconds) / per * scale:.2f} to {max(seconds) / per * scale:.2f},"
          f" {len(seconds)} runs)")
    return median


def main() -> None:
    parser = argparse.ArgumentParser()
    parser.add_argument("--reference", help="the program cardwright_python_reference")
    parser.add_argument("--bench", help="the benchmark binary cardwright_bench")
    parser.add_argument("--rounds", type=int, default=5)
    options = parser.parse_args()
    rounds = options.rounds
    print(f"batch kernel: {cardwright._core._batch_kernel()}")

    generator = numpy.random.default_rng(1)
    rows = 1_000_000
    hands = numpy.argsort(generator.random((rows, 52)), axis=1)[:, :7].astype(numpy.int64)
    small = hands.astype(numpy.uint8)
    words = numpy.zeros(rows, dtype=numpy.uint64)
    for column in range(7):
        index = hands[:, column]
        words |= numpy.left_shift(numpy.uint64(1),
                                  (16 * (3 - index % 4) + index // 4).astype(numpy.uint64))
    batches = {
        "score_batch, 7 card indexes (int64), 1 thread": lambda: cardwright.score_batch(hands, threads=1),
        "score_batch, 7 card indexes (uint8), 1 thread": lambda: cardwright.score_batch(small, threads=1),
        "score_batch, card-set words, 1 thread": lambda: cardwright.score_batch(words, threads=1),
        "score_batch, 7 card indexes (uint8), all threads": lambda: cardwright.score_batch(small),
        "score_batch, card-set words, all threads": lambda: cardwright.score_batch(words),
    }
    timings = {name: [] for name in batches}
    cxx_words: List[float] = []
    cxx_bench: List[float] = []
    with tempfile.TemporaryDirectory() as scratch:
        word_file = os.path.join(scratch, "words")
        words.tofile(word_file)
        for _ in range(rounds):
            for name, run in batches.items():
                timings[name] += runs(run, 3)
            if options.reference:
                cxx_words += reference(options.reference, "score-words", 3, word_file)
            if options.bench:
                cxx_bench += bench_figure(options.bench)
    for name, seconds in timings.items():
        show(name, seconds, rows, "hand")
    if cxx_words:
        show("C++ BestFiveScore loop over the same words", cxx_words, rows, "hand")
    if cxx_bench:
        show("C++ BM_BestFiveScoreOfCardSet/7 (bench preset)", cxx_bench, 1, "hand")

    cards = [[cardwright.Card.from_index(int(i)) for i in row] for row in hands[:20_000]]
    show("best_five in a Python loop, 7 Card objects",
         runs(lambda: [cardwright.best_five(row) for row in cards], 5), len(cards), "hand")
    five = cardwright.parse_cards("Qs Qh Ad 9c 4s")
    calls = 100_000
    evaluations: List[float] = []
    texts: List[float] = []
    cxx_evaluate: List[float] = []
    for _ in range(rounds):
        evaluations += runs(lambda: [cardwright.evaluate(five) for _ in range(calls)], 3)
        texts += runs(lambda: [cardwright.evaluate("Qs Qh Ad 9c 4s") for _ in range(calls)], 3)
        if options.reference:
            cxx_evaluate += reference(options.reference, "evaluate", 3)
    loop = runs(lambda: [None for _ in range(calls)], 5)
    show("evaluate(), a list of 5 Card objects", evaluations, calls, "call")
    show("evaluate(), a text of 5 cards", texts, calls, "call")
    show("the Python loop around the calls, alone", loop, calls, "call")
    if cxx_evaluate:
        show("C++ Cards::PokerHand() of a copied list of 5", cxx_evaluate, 1_000_000, "call")

    cases = [
        ("exact AhAs v KdKc", ["AhAs", "KdKc"], "exact-aces-kings", 5),
        ("exact AsKs v QdQc v JhTh", ["AsKs", "QdQc", "JhTh"], "exact-three-way", 5),
        ("exact QQ+,AKs,AcQc v A2s+ v random", ["QQ+, AKs, AcQc", "A2s+", "random"],
         "exact-ranges-random", 1),
    ]
    for name, players, case, repeats in cases:
        python: List[float] = []
        cxx: List[float] = []
        for _ in range(rounds if repeats > 1 else 3):
            python += runs(lambda: cardwright.equity(players), repeats)
            if options.reference:
                cxx += reference(options.reference, case, repeats)
        mine = show(f"equity {name}", python, 1, "call", 1e3, "ms")
        if cxx:
            theirs = show(f"C++ ExactEquity {name}", cxx, 1, "call", 1e3, "ms")
            print(f"{'':52} {mine / theirs:10.3f} x the C++ time")


if __name__ == "__main__":
    main()
