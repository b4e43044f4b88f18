"""Batch scoring of numpy arrays, against the one-by-one evaluation, and the package without
numpy."""

from __future__ import annotations

import subprocess
import sys
import textwrap

import pytest

from cardwright import Card, EvaluationError, _core, best_five, score_batch

numpy = pytest.importorskip("numpy")

# The builds of the batch loops that this processor can run: every test runs on each.
KERNELS = ["baseline"] + (["x86-64-v3"] if _core._batch_kernel() == "x86-64-v3" else [])


@pytest.fixture(autouse=True, params=KERNELS)
def kernel(request):
    chosen = _core._batch_kernel()
    _core._set_batch_kernel(request.param)
    yield request.param
    _core._set_batch_kernel(chosen)


def random_hands(rows: int, width: int, seed: int):
    generator = numpy.random.default_rng(seed)
    return numpy.array([generator.permutation(52)[:width] for _ in range(rows)])


def word_of(row) -> int:
    # The card-set bit of a card: 16 × suit (♠ 0, ♥ 1, ♦ 2, ♣ 3) + rank (deuce 0 to ace 12).
    word = 0
    for index in row:
        word |= 1 << (16 * (3 - int(index) % 4) + int(index) // 4)
    return word


@pytest.mark.parametrize("width", [5, 6, 7])
def test_a_batch_scores_as_the_hands_score_one_by_one(width):
    hands = random_hands(2000, width, seed=width)
    expected = [best_five([Card.from_index(int(i)) for i in row]).score for row in hands]
    scores = score_batch(hands)
    assert scores.dtype == numpy.int64 and scores.shape == (2000,)
    assert scores.tolist() == expected
    for dtype in (numpy.int8, numpy.uint8, numpy.int32, numpy.uint64):
        assert score_batch(hands.astype(dtype)).tolist() == expected
    assert score_batch(numpy.asfortranarray(hands)).tolist() == expected
    assert score_batch(hands.tolist()).tolist() == expected
    words = numpy.array([word_of(row) for row in hands], dtype=numpy.uint64)
    assert score_batch(words).tolist() == expected


def test_threads_split_a_large_batch_without_changing_a_score():
    hands = random_hands(200_000, 7, seed=1)
    one = score_batch(hands, threads=1)
    assert (score_batch(hands, threads=0) == one).all()
    assert (score_batch(hands, threads=5) == one).all()
    sample = range(0, 200_000, 997)
    assert [one[i] for i in sample] == [
        best_five([Card.from_index(int(c)) for c in hands[i]]).score for i in sample]


def test_an_empty_batch_gives_no_scores():
    assert score_batch(numpy.zeros((0, 7), dtype=numpy.int64)).shape == (0,)
    assert score_batch(numpy.zeros(0, dtype=numpy.uint64)).shape == (0,)


@pytest.mark.parametrize(
    "array, kind, message",
    [
        ([[0, 1, 2, 3, 4], [0, 1, 2, 3, 52]], "not_a_standard_card",
         "row 1 holds card index 52: a card index runs from 0 to 51"),
        ([[0, 1, 2, 3, -1]], "not_a_standard_card",
         "row 0 holds card index -1: a card index runs from 0 to 51"),
        ([[0, 1, 2, 3, 4, 5], [7, 8, 9, 7, 10, 11]], "repeated_card",
         "row 1 holds card index 7 twice"),
        ([[0, 1, 2, 3]], "card_count", "rows of 4 cards: a score takes 5 to 7"),
        ([list(range(8))], "card_count", "rows of 8 cards: a score takes 5 to 7"),
        (numpy.array([0x1F, 0xF], dtype=numpy.uint64), "card_count",
         "word 1 (0xf) holds 4 cards: a score takes 5 to 7"),
        (numpy.array([0x1F, 0x1F, 0x201F], dtype=numpy.uint64), "not_a_standard_card",
         "word 2 (0x201f) sets bits that name no card"),
        (numpy.array([-1], dtype=numpy.int64), "not_a_standard_card",
         "word 0 (0xffffffffffffffff) sets bits that name no card"),
    ],
)
def test_rows_that_cannot_be_scored_raise_evaluation_error(array, kind, message):
    with pytest.raises(EvaluationError) as caught:
        score_batch(array)
    assert (caught.value.kind, str(caught.value)) == (kind, message)


INDEX_TYPES = [numpy.int8, numpy.uint8, numpy.int16, numpy.uint16, numpy.int32, numpy.uint32,
               numpy.int64, numpy.uint64]


@pytest.mark.parametrize("dtype", INDEX_TYPES)
def test_every_index_outside_the_cards_is_refused_in_every_width(dtype):
    info = numpy.iinfo(dtype)
    # Beyond 51, and the values that a mask to 6 or 8 bits would read as a card.
    outside = [52, 63, 64, 64 + 5, 127, 255, 256, 256 + 3, 65535, 65536 + 7, 2**32 + 1, 2**63 + 2]
    outside += [-1, -64, -128, -(2**15), -(2**31), -(2**63)]
    for value in outside:
        if not info.min <= value <= info.max:
            continue
        for place in range(7):
            row = [10, 11, 12, 13, 14, 15, 16]
            row[place] = value
            hands = numpy.array([[0, 1, 2, 3, 4, 5, 6], row], dtype=dtype)
            with pytest.raises(EvaluationError) as caught:
                score_batch(hands, threads=1)
            assert str(caught.value) == (
                f"row 1 holds card index {value}: a card index runs from 0 to 51")


@pytest.mark.parametrize("width", [5, 6, 7])
def test_every_pair_of_places_holding_one_index_is_refused(width):
    for first in range(width):
        for second in range(first + 1, width):
            row = list(range(40, 40 + width))
            row[second] = row[first]
            for dtype in (numpy.uint8, numpy.int64):
                hands = numpy.array([list(range(width)), row], dtype=dtype)
                with pytest.raises(EvaluationError) as caught:
                    score_batch(hands, threads=1)
                assert (caught.value.kind, str(caught.value)) == (
                    "repeated_card", f"row 1 holds card index {row[first]} twice")


def test_the_first_fault_of_a_row_is_the_one_named():
    # A repeated index before an index outside the cards, and the other way round.
    with pytest.raises(EvaluationError, match="^row 0 holds card index 3 twice$"):
        score_batch(numpy.array([[3, 3, 60, 1, 2]], dtype=numpy.int16))
    with pytest.raises(EvaluationError, match="^row 0 holds card index 60: "):
        score_batch(numpy.array([[3, 60, 3, 1, 2]], dtype=numpy.int16))


def test_the_first_row_at_fault_is_named_across_blocks_and_threads():
    hands = random_hands(100_000, 7, seed=3).astype(numpy.uint8)
    for row in (99_999, 70_001, 256, 255, 0):
        hands[row, 6] = hands[row, 0]
        with pytest.raises(EvaluationError, match=f"^row {row} holds card index "):
            score_batch(hands, threads=4)
    words = numpy.array([word_of(r) for r in random_hands(300, 7, seed=4)], dtype=numpy.uint64)
    words[257] = 0x1F | (1 << 13)
    words[299] = 0x0F
    with pytest.raises(EvaluationError, match="^word 257 "):
        score_batch(words)


def test_every_word_of_a_few_cards_is_checked_for_its_count():
    # Each count of cards 0 to 9, the cards of several suits.
    for count in range(10):
        word = 0
        for i in range(count):
            word |= 1 << (16 * (i % 4) + i)
        words = numpy.array([word], dtype=numpy.uint64)
        if 5 <= count <= 7:
            assert score_batch(words).tolist() == [best_five(
                [Card.from_index(int(i)) for i in range(52) if word_of([i]) & word]).score]
        else:
            with pytest.raises(EvaluationError, match=f"holds {count} cards"):
                score_batch(words)


def test_a_batch_refuses_arrays_of_other_kinds():
    with pytest.raises(TypeError):
        score_batch(numpy.zeros((2, 5), dtype=numpy.float64))
    with pytest.raises(TypeError):
        score_batch(numpy.ones((2, 5), dtype=bool))
    with pytest.raises(ValueError):
        score_batch(numpy.zeros((2, 5, 1), dtype=numpy.int64))
    with pytest.raises(ValueError):
        score_batch(numpy.int64(5))
    with pytest.raises(TypeError):
        score_batch([[0, 1, 2, 3, 4]], threads=1.0)  # type: ignore[arg-type]


def test_the_package_imports_and_evaluates_without_numpy():
    script = textwrap.dedent(
        """
        import sys
        sys.modules["numpy"] = None  # an import of numpy now fails
        import cardwright
        print(cardwright.evaluate("Qs Qh Ad 9c 4s").score)
        try:
            cardwright.score_batch([[0, 1, 2, 3, 4]])
        except ImportError as error:
            print(error)
        """
    )
    done = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True,
                          check=True)
    assert done.stdout.splitlines() == [
        "100012140904",
        "score_batch needs numpy (on Debian: apt-get install python3-numpy)",
    ]
