"""Hand ranges: reading them, their combos, dead cards and their canonical text."""

from __future__ import annotations

import itertools
import pickle

import pytest

from cardwright import Card, ParseError, Range, parse_cards, parse_range


def canonical_index(high: Card, low: Card) -> int:
    return high.index * (high.index - 1) // 2 + low.index


@pytest.mark.parametrize(
    "text, size, canonical",
    [
        ("QQ+, AKs", 22, "QQ+,AKs"),
        ("QQ+, AKs, A5s-A2s", 38, "QQ+,AKs,A5s-A2s"),
        ("random", 1326, "random"),
        ("AhAs", 1, "AsAh"),
        ("22-66", 30, "66-22"),
        ("AK", 16, "AK"),
        ("AKo", 12, "AKo"),
        ("K9s-K6s", 16, "K9s-K6s"),
    ],
)
def test_a_range_holds_its_combos_and_writes_its_canonical_text(text, size, canonical):
    found = parse_range(text)
    assert len(found) == size and bool(found)
    assert str(found) == canonical
    assert repr(found) == f"Range('{canonical}')"
    assert Range(canonical) == found and hash(Range(canonical)) == hash(found)
    assert pickle.loads(pickle.dumps(found)) == found
    combos = list(found)
    assert combos == found.combos() and len(set(combos)) == size
    # Each combo is two cards, the higher index first, in the canonical order.
    assert all(high.index > low.index for high, low in combos)
    indexes = [canonical_index(high, low) for high, low in combos]
    assert indexes == sorted(indexes)


def test_membership_takes_texts_and_pairs_of_cards_in_either_order():
    found = parse_range("QQ+, AKs")
    assert "AsKs" in found and "KsAs" in found and "Ks As" in found
    assert (Card("As"), Card("Ks")) in found and [Card("Ks"), Card("As")] in found
    assert ("Ks", "As") in found
    assert "AsKd" not in found
    assert (Card("As"), Card("As")) not in found
    with pytest.raises(ParseError) as caught:
        "As" in found  # noqa: B015
    assert caught.value.kind == "missing_card"
    with pytest.raises(ValueError):
        [Card("As")] in found  # noqa: B015
    with pytest.raises(TypeError):
        5 in found  # noqa: B015


def test_random_holds_every_combo_of_two_different_cards():
    every = parse_range("random")
    cards = [Card.from_index(i) for i in range(52)]
    assert all((a, b) in every for a, b in itertools.combinations(cards, 2))
    assert [canonical_index(h, l) for h, l in every] == list(range(1326))


def test_without_removes_the_combos_that_hold_a_dead_card():
    board = parse_cards("Qh 5s 2d")
    found = parse_range("QQ+, AKs, A5s-A2s")
    left = found.without(board)
    assert len(left) == 33
    assert left == found.without("Qh 5s 2d") == found.without(["Qh", "5s", "2d"])
    assert all(high not in board and low not in board for high, low in left)
    assert [c for c in found if c[0] not in board and c[1] not in board] == list(left)
    assert len(found) == 38  # the range itself is unchanged
    assert not parse_range("AsKs").without("As")
    assert str(parse_range("AsKs").without("As")) == ""


@pytest.mark.parametrize(
    "text, kind, offset",
    [
        ("", "empty_input", 0),
        ("QQ+,", "empty_entry", 4),
        ("QQ+ AKs", "unexpected_text", 4),
        ("A", "incomplete_entry", 0),
        ("K9s-Q6s", "span_top_ranks_differ", 0),
        ("22-A5s", "span_kinds_differ", 0),
        ("foo", "unknown_token", 0),
    ],
)
def test_bad_ranges_raise_parse_error(text, kind, offset):
    with pytest.raises(ParseError) as caught:
        parse_range(text)
    assert (caught.value.kind, caught.value.offset) == (kind, offset)
    with pytest.raises(ParseError):
        Range(text)


def test_ranges_refuse_other_types():
    with pytest.raises(TypeError):
        parse_range(["QQ+"])  # type: ignore[arg-type]
    with pytest.raises(TypeError):
        parse_range("QQ+").without(5)  # type: ignore[arg-type]
