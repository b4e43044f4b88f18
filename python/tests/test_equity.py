"""Equities: exact and Monte Carlo, the players' forms, progress, Ctrl-C, threads and errors."""

from __future__ import annotations

import _thread
import math
import os
import threading
import time

import pytest

import cardwright
from cardwright import EquityError, ParseError, equity, parse_cards, parse_range

from cases import EXACT_EQUITIES

# Three random hands before the flop: minutes of work, so that a run is surely stopped first.
LONG = (["random", "random", "random"], "")


@pytest.mark.parametrize("players, board, game, deals, wins", EXACT_EQUITIES)
def test_exact_equities_count_every_deal(players, board, game, deals, wins):
    result = equity(players, board, game=game)
    assert (result.exact, result.partial, result.end, result.seed) == (True, False, "complete", None)
    assert result.deals == deals and [p.wins for p in result.players] == wins
    for player in result.players:
        tied = sum(player.ties.values())
        shared = sum(count / k for k, count in player.ties.items())
        assert player.win == player.wins / deals and player.tie == tied / deals
        assert math.isclose(player.equity, (player.wins + shared) / deals, rel_tol=1e-12)
        assert player.equity == player.pot_shares / (5040 * deals)
        assert player.standard_error == 0
    assert math.isclose(sum(p.equity for p in result.players), 1.0, rel_tol=1e-12)


def test_aces_against_kings_is_the_documented_figure():
    result = equity(["AhAs", "KdKc"])
    assert f"{result.players[0].equity:.4%}" == "81.2555%"
    assert result.players[0].ties == {2: 6538}


def test_players_may_be_texts_ranges_or_cards():
    by_text = equity(["AhAs", "QQ+, AKs"], board="2c 4c 5h")
    by_value = equity([parse_cards("Ah As"), parse_range("QQ+,AKs")], board=parse_cards("2c4c5h"))
    by_cards = equity([["Ah", "As"], "QQ+,AKs"], board=["2c", "4c", "5h"])
    assert [p.wins for p in by_text.players] == [p.wins for p in by_value.players]
    assert [p.wins for p in by_text.players] == [p.wins for p in by_cards.players]


def test_dead_cards_leave_the_deck():
    alive = equity(["AhAs", "KdKc"], board="2c 4c 5h")
    dead = equity(["AhAs", "KdKc"], board="2c 4c 5h", dead="Ad Kh")
    assert dead.deals < alive.deals
    assert dead.deals == 43 * 42 // 2


def test_a_seeded_monte_carlo_run_repeats_on_any_thread_count():
    runs = [equity(["QQ+,AKs", "random"], board="2c4c5h", samples=50000, seed=7, threads=t)
            for t in (1, 2, 0)]
    assert all(r.seed == 7 and not r.exact and r.end == "samples" for r in runs)
    assert len({tuple(p.wins for p in r.players) for r in runs}) == 1
    assert runs[0].deals == 50000
    assert 0 < runs[0].players[0].standard_error < 0.01


def test_a_margin_stops_at_the_documented_figures():
    result = equity(["QQ+,AKs", "random"], board="2c4c5h", margin=0.001, seed=7)
    assert result.end == "margin" and result.deals == 196608
    assert f"{result.players[0].equity:.4%}" == "71.7400%"
    assert all(p.standard_error < 0.001 for p in result.players)


def test_omaha_hilo_results_carry_the_low_half():
    result = equity(["AsKs2d3d", "KhQhJc9c"], board="4h 8c Kd", game="omaha-hilo")
    assert (result.game, result.deals, result.low_deals) == ("omaha-hilo", 820, 630)
    first, second = result.players
    assert f"{first.equity:.4%} {first.low_win:.4%} {first.scoop:.4%}" == "70.1829% 76.8293% 55.8537%"
    assert f"{second.equity:.4%} {second.scoop:.4%}" == "29.8171% 15.4878%"
    assert first.low_ties == {} and second.low_wins == 0


def test_omaha_players_are_cards_or_random():
    result = equity(["AsKs2d3d", "random"], board="4h 8c Kd 2s 9h", game="omaha")
    assert result.exact and result.deals == math.comb(52 - 9, 4)
    with pytest.raises(EquityError) as caught:
        equity(["AsKs2d3d", parse_range("QQ+")], board="4h 8c Kd", game="omaha")
    assert caught.value.kind == "range_for_game"
    with pytest.raises(ParseError):
        equity(["AsKs2d3d", "QQ+"], board="4h 8c Kd", game="omaha")


def test_a_time_limit_ends_a_run():
    result = equity(*LONG, time=0.05, seed=1)
    assert result.end == "time_limit" and not result.partial and result.deals > 0


def test_progress_is_called_on_the_calling_thread_one_call_at_a_time():
    calls = []
    active = []

    def progress(sofar: cardwright.EquityResult) -> None:
        active.append(1)
        assert len(active) == 1
        calls.append((threading.get_ident(), sofar.partial, sofar.fraction_done))
        time.sleep(0.001)
        active.pop()

    result = equity(*LONG, time=0.3, seed=1, threads=4, progress=progress, progress_interval=0.01)
    assert result.end == "time_limit" and calls
    assert {ident for ident, _, _ in calls} == {threading.get_ident()}
    assert all(partial for _, partial, _ in calls)
    fractions = [done for _, _, done in calls]
    assert fractions == sorted(fractions)


def test_an_exception_from_progress_stops_the_run_and_is_raised():
    class Enough(Exception):
        pass

    def progress(sofar: cardwright.EquityResult) -> None:
        raise Enough()

    with pytest.raises(Enough) as caught:
        equity(*LONG, exact=True, progress=progress, progress_interval=0.01)
    assert caught.value.result.partial  # type: ignore[attr-defined]


@pytest.mark.parametrize("exact", [True, False])
def test_ctrl_c_stops_a_run_with_the_results_so_far(exact):
    timer = threading.Timer(0.2, _thread.interrupt_main)
    timer.start()
    options = {"exact": True} if exact else {"margin": 1e-9, "seed": 3}
    try:
        with pytest.raises(KeyboardInterrupt) as caught:
            equity(*LONG, **options)
    finally:
        timer.cancel()
    result = caught.value.result  # type: ignore[attr-defined]
    assert isinstance(result, cardwright.EquityResult)
    assert (result.partial, result.end, result.exact) == (True, "cancelled", exact)
    assert 0 < result.fraction_done < 1


def test_another_python_thread_runs_while_an_equity_runs():
    stamps = []
    running = threading.Event()
    stop = threading.Event()

    def count() -> None:
        running.set()
        while not stop.is_set():
            stamps.append(time.monotonic())

    other = threading.Thread(target=count)
    other.start()
    running.wait()
    start = time.monotonic()
    equity(*LONG, time=0.3, seed=1)
    end = time.monotonic()
    stop.set()
    other.join()
    # With the GIL held through the run, the other thread could count only at its edges: the
    # longest time without a count would be most of the run.
    inside = [start] + [s for s in stamps if start < s < end] + [end]
    longest = max(b - a for a, b in zip(inside, inside[1:]))
    assert longest < (end - start) / 3


@pytest.mark.parametrize(
    "players, board, options, kind, message",
    [
        (["AhAs"], "", {}, "player_count", None),
        (["AhAs", "AhKd"], "", {}, "conflicting_cards", None),
        (["AhAs", "KdKc"], "2c 4c", {}, "board_size", None),
        (["AhAs", "KdKc"], "", {"exact": False}, "no_stop_rule", None),
        (["AhAs", "KdKc"], "", {"game": "razz"}, "unknown_game",
         "'razz' is not one of holdem, omaha and omaha-hilo"),
        (["AsKs2d3d", "Kh9c"], "", {"game": "omaha"}, "hole_card_count", None),
        (["AhAs", "AsKs, AsQs"], "", {}, "empty_range", None),
    ],
)
def test_requests_that_cannot_be_computed_raise_equity_error(players, board, options, kind, message):
    with pytest.raises(EquityError) as caught:
        equity(players, board, **options)
    assert caught.value.kind == kind
    assert str(caught.value) and (message is None or str(caught.value) == message)
    assert isinstance(caught.value, ValueError) and isinstance(caught.value, cardwright.Error)


def test_conflicting_cards_are_named_as_the_library_names_them():
    with pytest.raises(EquityError) as caught:
        equity(["AhAs", "KdKc"], board="As 2c 3c")
    assert str(caught.value) == "card A\u2660 is held by player 1 and on the board"


@pytest.mark.parametrize(
    "options, error",
    [
        ({"exact": True, "samples": 10}, ValueError),
        ({"samples": 0}, ValueError),
        ({"samples": 1.5}, TypeError),
        ({"samples": True}, TypeError),
        ({"margin": -0.1}, ValueError),
        ({"margin": float("nan")}, ValueError),
        ({"time": float("inf")}, ValueError),
        ({"threads": -1}, ValueError),
        ({"seed": -1, "samples": 10}, ValueError),
        ({"progress": 5}, TypeError),
        ({"exact": "yes"}, TypeError),
    ],
)
def test_bad_options_raise_before_any_work(options, error):
    with pytest.raises(error):
        equity(["AhAs", "KdKc"], **options)


def test_bad_players_raise_parse_or_type_errors():
    with pytest.raises(ParseError):
        equity(["AhAx", "KdKc"])
    with pytest.raises(TypeError):
        equity("AhAs KdKc")  # type: ignore[arg-type]
    with pytest.raises(TypeError):
        equity([1, 2])  # type: ignore[list-item]


def test_equities_from_several_python_threads_at_once_agree():
    results = [None] * 4

    def run(slot: int) -> None:
        results[slot] = equity(["AhAs", "KdKc"])

    threads = [threading.Thread(target=run, args=(i,)) for i in range(4)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert all(r is not None and [p.wins for p in r.players] == [1388072, 317694] for r in results)


def test_a_child_after_fork_computes_equities_as_its_parent_does():
    # The parent's engine threads, idle between calls, do not exist in the child.
    parent = equity(["AhAs", "KdKc"]).players[0].wins
    pid = os.fork()
    if pid == 0:
        code = 0 if equity(["AhAs", "KdKc"]).players[0].wins == parent else 1
        os._exit(code)
    _, status = os.waitpid(pid, 0)
    assert os.waitstatus_to_exitcode(status) == 0


def test_calls_one_after_another_reuse_the_engine_threads_and_agree():
    first = equity(["AsKs", "QdQc", "JhTh"])
    for _ in range(20):
        again = equity(["AsKs", "QdQc", "JhTh"])
        assert [p.pot_shares for p in again.players] == [p.pot_shares for p in first.players]
