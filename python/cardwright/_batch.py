"""Batch scoring of numpy arrays; numpy is needed here only, and imported when first called."""

from __future__ import annotations

from typing import Any as _Any

from cardwright._core import _score_indexes, _score_words


def score_batch(array: _Any, threads: int = 0) -> _Any:
    """The best-five score of each hand of a batch, as an int64 numpy array.

    ``array`` is a 2-D array (n, k) of card indexes, k from 5 to 7, an index being
    4 × (rank − 2) + suit with the suits ♣ 0, ♦ 1, ♥ 2, ♠ 3 (2♣ is 0, A♠ 51: ``Card.index``);
    or a 1-D array of card-set words, the card of suit s (♠ 0, ♥ 1, ♦ 2, ♣ 3) and rank r
    (deuce 0 to ace 12) being bit 16 × s + r, each word holding 5 to 7 cards. Rows that cannot
    be scored raise EvaluationError naming the first of them. The GIL is released while the
    rows are scored, on up to ``threads`` threads (0: every core).
    """
    try:
        import numpy
    except ImportError as error:
        raise ImportError(
            "score_batch needs numpy (on Debian: apt-get install python3-numpy)"
        ) from error
    if isinstance(threads, bool) or not isinstance(threads, int):
        raise TypeError(f"threads must be an int, not {type(threads).__name__}")
    if not 0 <= threads < 2**32:
        raise ValueError(f"threads must be from 0 to {2**32 - 1}, not {threads}")
    cards = numpy.asarray(array)
    if cards.dtype.kind not in "iu":
        raise TypeError(f"score_batch takes an array of integers, not of {cards.dtype}")
    if cards.ndim not in (1, 2):
        raise ValueError(
            "score_batch takes a 2-D array (n, 5 to 7) of card indexes or a 1-D array of "
            f"card-set words, not an array of {cards.ndim} dimensions"
        )
    signed = cards.dtype.kind == "i"
    scores = numpy.empty(cards.shape[0], dtype=numpy.int64)
    if cards.ndim == 2:
        # Card indexes are read in their own width, 8 to 64 bits, without a copy when the
        # array is C-contiguous already.
        cards = numpy.ascontiguousarray(cards)
        _score_indexes(cards, scores, threads)
    else:
        cards = numpy.ascontiguousarray(cards, dtype=numpy.int64 if signed else numpy.uint64)
        # A negative word reads as one with bits above the cards, which the check refuses.
        _score_words(cards.view(numpy.uint64), scores, threads)
    return scores
