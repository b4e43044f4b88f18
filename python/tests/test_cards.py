"""Cards, reading them from text, and evaluating hands."""

from __future__ import annotations

import itertools
import pickle

import pytest
from hypothesis import given, settings
from hypothesis import strategies as st

import cardwright
from cardwright import Card, EvaluationError, ParseError, best_five, evaluate, parse_cards

from cases import EVALUATIONS

RANKS = "23456789TJQKA"
SUITS = "cdhs"  # the order of the card index: clubs 0 to spades 3


def test_every_card_reads_back_from_its_repr_and_its_index():
    for index in range(52):
        card = Card.from_index(index)
        assert card.index == index
        assert card.rank == RANKS[index // 4] and card.suit == SUITS[index % 4]
        assert repr(card) == f"Card('{card.rank}{card.suit}')"
        assert eval(repr(card), {"Card": Card}) == card
        assert Card(str(card)) == card  # the symbol form, "A♠", reads back too
        assert pickle.loads(pickle.dumps(card)) == card


def test_cards_compare_hash_and_sort_by_index():
    cards = [Card.from_index(i) for i in range(52)]
    assert len(set(cards)) == 52
    assert sorted(reversed(cards)) == cards
    assert Card("2c") < Card("2d") < Card("2h") < Card("2s") < Card("3c") < Card("As")
    assert Card("As") == Card("A♠") and Card("As") != Card("Ah")
    assert Card("As") != "As"
    assert {Card("As"): 1}[Card("A♠")] == 1
    assert str(Card("10h")) == "T\u2665"


@pytest.mark.parametrize(
    "text, cards",
    [
        ("As Kd", ["As", "Kd"]),
        ("AsKd", ["As", "Kd"]),
        ("as, kd", ["As", "Kd"]),
        ("10h 2c", ["Th", "2c"]),
        ("A\u2660 K\u2666", ["As", "Kd"]),
        ("A\u2664K\u2662", ["As", "Kd"]),
        ("\x1b[1;31mA\x1b[0m\x1b[1;31m\u2665\x1b[0m", ["Ah"]),
        ("  ", []),
        ("Qh 5s, 2\u2666", ["Qh", "5s", "2d"]),
    ],
)
def test_parse_cards_reads_every_form(text, cards):
    assert parse_cards(text) == [Card(c) for c in cards]


@pytest.mark.parametrize(
    "text, kind, offset, found, message",
    [
        ("AsKx", "unknown_suit", 3, "x", "unknown suit 'x' at offset 3 in \"AsKx\""),
        ("Zs", "unknown_rank", 0, "Z", "unknown rank 'Z' at offset 0 in \"Zs\""),
        ("As K", "missing_suit", 4, "", "missing suit at offset 4"),
        ("Kh As Kh", "repeated_card", 6, "",
         "repeated card K\u2665 at offset 6 (first at offset 0)"),
        ("As,,Kd", "empty_entry", 3, "", "empty entry at offset 3"),
        ("As\x01", "control_character", 2, "\x01",
         "control character '\\x01' at offset 2 in \"As\\x01\""),
    ],
)
def test_parse_errors_carry_their_kind_offset_and_message(text, kind, offset, found, message):
    with pytest.raises(ParseError) as caught:
        parse_cards(text)
    error = caught.value
    assert (error.kind, error.offset, error.found, str(error)) == (kind, offset, found, message)
    assert error.message == message
    assert isinstance(error, ValueError) and isinstance(error, cardwright.Error)
    again = pickle.loads(pickle.dumps(error))
    assert (again.kind, again.offset, again.found, str(again)) == (kind, offset, found, message)


def test_card_refuses_other_texts_and_types():
    with pytest.raises(ParseError) as caught:
        Card("As Kd")
    assert caught.value.kind == "unexpected_text"
    with pytest.raises(ParseError) as caught:
        Card("")
    assert (caught.value.kind, str(caught.value)) == ("empty_input", "empty input")
    for value in (1, None, b"As", Card("As")):
        with pytest.raises(TypeError):
            Card(value)  # type: ignore[arg-type]
    with pytest.raises(ValueError):
        Card.from_index(52)
    with pytest.raises(TypeError):
        parse_cards(["As"])  # type: ignore[arg-type]


@pytest.mark.parametrize("cards, best, category, score, description, symbols", EVALUATIONS)
def test_best_five_names_the_hand(cards, best, category, score, description, symbols):
    hand = best_five(cards)
    assert hand.cards == parse_cards(best)
    assert (hand.category, hand.score) == (category, score)
    assert (hand.description(), str(hand)) == (description, symbols)
    # The five alone evaluate to the same hand, given as text, as cards or as card texts.
    assert evaluate(best) == hand
    assert evaluate(parse_cards(best)) == hand
    assert evaluate(best.split()) == hand
    assert hash(evaluate(best)) == hash(hand)
    assert repr(hand) == f"<Hand {category} {score}: {best}>"


def test_a_stronger_hand_scores_higher():
    order = ["2c 4d 6h 8s Tc", "2c 2d 6h 8s Tc", "2c 2d 6h 6s Tc", "2c 2d 2h 6s Tc",
             "2c 3d 4h 5s Ah", "2h 4h 6h 8h Th", "2c 2d 2h 6s 6c", "2c 2d 2h 2s Tc",
             "2h 3h 4h 5h 6h", "Th Jh Qh Kh Ah"]
    scores = []
    for text in order:
        scores.append(evaluate(text).score)
    assert scores == sorted(scores) and len(set(scores)) == len(scores)


@pytest.mark.parametrize(
    "function, cards, kind, message",
    [
        (evaluate, "As Kd Qh Js", "hand_not_five_cards",
         "hand must have 5 cards to be scored as a poker hand"),
        (evaluate, "As Kd Qh Js Ts 9c", "hand_not_five_cards",
         "hand must have 5 cards to be scored as a poker hand"),
        (evaluate, ["As", "Kd", "Qh", "Js", "As"], "hand_has_duplicates",
         "hand must have no duplicates to be scored as a poker hand"),
        (best_five, "As Kd Qh Js", "too_few_cards",
         "cannot find a five-card poker hand in fewer than 5 cards"),
        (best_five, [Card("As")] * 6, "duplicate_card",
         "cannot score a poker hand out of a set of cards with duplicates"),
    ],
)
def test_cards_that_make_no_hand_raise_evaluation_error(function, cards, kind, message):
    with pytest.raises(EvaluationError) as caught:
        function(cards)
    assert (caught.value.kind, str(caught.value)) == (kind, message)
    assert isinstance(caught.value, ValueError)


@pytest.mark.parametrize("value", [5, None, b"As Kd Qh Js Ts", Card("As"), [1, 2, 3, 4, 5]])
def test_evaluation_refuses_other_types(value):
    with pytest.raises(TypeError):
        evaluate(value)
    with pytest.raises(TypeError):
        best_five(value)


class NamedCard(Card):
    """A subclass of Card, read through the general conversion."""


def test_every_kind_of_sequence_of_every_kind_of_card_evaluates_alike():
    texts = ["Qs", "Qh", "Ad", "9c", "4s"]
    expected = evaluate("Qs Qh Ad 9c 4s")
    kinds = [Card, NamedCard, str]
    for first in kinds:
        for rest in kinds:
            cards = [first(texts[0])] + [rest(text) for text in texts[1:]]
            for sequence in (list, tuple, iter, lambda items: (card for card in items)):
                hand = evaluate(sequence(cards))
                assert (hand.score, hand.cards) == (expected.score, expected.cards)


@pytest.mark.parametrize("kind", [Card, NamedCard])
def test_a_card_whose_init_has_not_run_is_refused(kind):
    blank = kind.__new__(kind)
    for cards in ([blank, "Qh", "Ad", "9c", "4s"], ("Qs", "Qh", "Ad", "9c", blank)):
        with pytest.raises(TypeError, match="^a Card whose __init__ has not run holds no card$"):
            evaluate(cards)


def test_hands_are_made_by_the_library_only():
    with pytest.raises(TypeError):
        cardwright.Hand()  # type: ignore[call-arg]


@given(
    st.lists(st.integers(0, 51), unique=True, max_size=12),
    st.sampled_from(["", " ", ",", ", ", "\t"]),
    st.booleans(),
)
def test_any_list_of_cards_reads_back_from_its_texts(indexes, separator, symbols):
    cards = [Card.from_index(i) for i in indexes]
    text = separator.join(str(card) if symbols else repr(card)[6:8] for card in cards)
    assert parse_cards(text) == cards


@settings(max_examples=300)
@given(st.lists(st.integers(0, 51), unique=True, min_size=5, max_size=7))
def test_the_best_five_scores_as_the_best_of_every_five(indexes):
    cards = [Card.from_index(i) for i in indexes]
    best = max(evaluate(list(five)).score for five in itertools.combinations(cards, 5))
    hand = best_five(cards)
    assert hand.score == best
    assert all(card in cards for card in hand.cards) and len(set(hand.cards)) == 5
