"""Showdowns: each player's hands, the winners and the shares of the pot."""

from __future__ import annotations

from fractions import Fraction

import pytest

from cardwright import ShowdownError, evaluate, parse_cards, showdown

from cases import SHOWDOWNS


@pytest.mark.parametrize("game, board, hands, high, low, shares", SHOWDOWNS)
def test_showdown_names_the_winners_and_shares(game, board, hands, high, low, shares):
    result = showdown(game, board, hands)
    assert result.game == game
    assert (result.high_winners, result.low_winners) == (high, low)
    assert result.shares == [Fraction(s) for s in shares]
    assert sum(result.shares) == 1
    assert [p.share for p in result.players] == result.shares
    assert [i for i, p in enumerate(result.players) if p.wins_high] == high
    assert [i for i, p in enumerate(result.players) if p.wins_low] == low
    assert result.is_split == (sum(1 for s in result.shares if s) > 1)
    for player in result.players:
        # Each high hand is five of the player's and the board's cards, scored as five alone.
        assert evaluate(player.high.cards) == player.high
        assert player.scoops == (player.share == 1)
        if game != "omaha-hilo":
            assert player.low is None


def test_an_omaha_hilo_low_is_two_hole_and_three_board_cards():
    result = showdown("omaha-hilo", "Ah 2c 5d Kh 9s", ["3d4cKcQd", "3s8dJcJh"])
    first, second = result.players
    assert first.high.description() == "a five high straight"
    assert first.low is not None and second.low is not None
    assert first.low.cards == parse_cards("3d 4c Ah 2c 5d")
    assert (first.low.description(), str(first.low), first.low.score) == (
        "a wheel: five-four-three-two-ace", "a wheel: 5-4-3-2-A", 224)
    assert second.low.description() == "an eight-five low: eight-five-three-two-ace"
    assert second.low.score == 104
    assert first.scoops and not second.scoops


def test_hands_are_texts_or_sequences_of_cards():
    texts = showdown("holdem", "Ks Kh 7d 4c 2s", ["Ac3d", "Ad5h"])
    cards = showdown("holdem", parse_cards("Ks Kh 7d 4c 2s"),
                     [parse_cards("Ac 3d"), ["Ad", "5h"]])
    assert [p.high for p in texts.players] == [p.high for p in cards.players]
    assert texts.players[1].high.description() == "a pair of kings with an ace, a seven, and a five"


@pytest.mark.parametrize(
    "game, board, hands, kind, message",
    [
        ("holdem", "Ks Kh 7d", ["AcAd"], "too_few_players", "a showdown needs at least 2 players, not 1"),
        ("holdem", "Ks Kh 7d", ["AcAd", "2c3c4c"], "wrong_hole_card_count",
         "player 2 holds 3 hole cards: Hold'em deals 2"),
        ("omaha", "Ks Kh 7d", ["AcAd2c3c", "4c5c6c7c8c"], "wrong_hole_card_count",
         "player 2 holds 5 hole cards and player 1 holds 4: Omaha deals every player the same number"),
        ("holdem", "Ks Kh 7d 2s 3s 4s", ["AcAd", "2c3c"], "board_too_large",
         "the board holds 6 cards: Hold'em deals at most 5"),
        ("holdem", "Ks Kh", ["AcAd", "2c3c"], "incomplete_hand",
         "the board holds 2 cards: Hold'em needs at least 3 for a five-card hand"),
        ("holdem", "Ks Kh 7d", ["AcAd", "Kh3c"], "duplicate_card",
         "card K\u2665 is in player 2's hand and on the board"),
        ("stud", "Ks Kh 7d", ["AcAd", "2c3c"], "invalid_game",
         "'stud' is not one of holdem, omaha and omaha-hilo"),
    ],
)
def test_showdowns_that_cannot_be_dealt_raise_showdown_error(game, board, hands, kind, message):
    with pytest.raises(ShowdownError) as caught:
        showdown(game, board, hands)
    assert (caught.value.kind, str(caught.value)) == (kind, message)
    assert isinstance(caught.value, ValueError)


def test_showdown_refuses_other_types():
    with pytest.raises(TypeError):
        showdown("holdem", "Ks Kh 7d", "AcAd 2c3c")
    with pytest.raises(TypeError):
        showdown(1, "Ks Kh 7d", ["AcAd", "2c3c"])  # type: ignore[arg-type]
    with pytest.raises(TypeError):
        showdown("holdem", 5, ["AcAd", "2c3c"])  # type: ignore[arg-type]
