"""The package and the command-line tool, both over the one library, give the same results for
the shared table of cases."""

from __future__ import annotations

from fractions import Fraction

import pytest

from cardwright import best_five, equity, showdown

from cases import EVALUATIONS, EXACT_EQUITIES, SHOWDOWNS


def ascii(cards) -> list:
    return [repr(card)[6:8] for card in cards]


@pytest.mark.parametrize("cards, best, category, score, description, symbols", EVALUATIONS)
def test_evaluation_agrees_with_the_tool(cli, cards, best, category, score, description, symbols):
    document = cli(["eval", *cards.split()])
    hand = best_five(cards)
    assert document["best"] == ascii(hand.cards)
    assert (document["category"], document["score"]) == (hand.category, hand.score)
    assert (document["description"], document["symbols"]) == (hand.description(), str(hand))


@pytest.mark.parametrize("game, board, hands, high, low, shares", SHOWDOWNS)
def test_showdown_agrees_with_the_tool(cli, game, board, hands, high, low, shares):
    document = cli(["showdown", "--game", game, "--board", board, *hands])
    result = showdown(game, board, hands)
    # The tool counts players from 1.
    assert document["winners"] == [i + 1 for i in result.high_winners]
    assert document["low_winners"] == [i + 1 for i in result.low_winners]
    for entry, player in zip(document["players"], result.players):
        assert entry["best"] == ascii(player.high.cards)
        assert entry["score"] == player.high.score
        assert Fraction(entry["share"]) == player.share
        if player.low is not None:
            assert entry["low"]["cards"] == ascii(player.low.cards)
            assert entry["low"]["score"] == player.low.score


@pytest.mark.parametrize("players, board, game, deals, wins", EXACT_EQUITIES)
def test_exact_equity_agrees_with_the_tool(cli, players, board, game, deals, wins):
    arguments = ["equity", "--exact", "--game", game, *players]
    if board:
        arguments += ["--board", board]
    document = cli(arguments)
    result = equity(players, board, game=game)
    assert document["deals"] == result.deals == deals
    for entry, player in zip(document["players"], result.players):
        assert (entry["wins"], entry["equity"]) == (player.wins, player.equity)
        assert {int(k): v for k, v in entry["ties"].items()} == player.ties


def test_a_seeded_estimate_agrees_with_the_tool(cli):
    document = cli(["equity", "QQ+,AKs", "random", "--board", "2c4c5h", "--margin", "0.001",
                    "--seed", "7"])
    result = equity(["QQ+,AKs", "random"], board="2c4c5h", margin=0.001, seed=7)
    assert document["deals"] == result.deals
    for entry, player in zip(document["players"], result.players):
        assert (entry["wins"], entry["equity"]) == (player.wins, player.equity)
        assert entry["standard_error"] == player.standard_error
