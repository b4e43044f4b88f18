"""Equities: the checks of the arguments, then the library's exact or Monte Carlo engine."""

from __future__ import annotations

import math as _math
import numbers as _numbers
import secrets as _secrets
import typing as _typing

from cardwright import _core

# A board or dead cards: a text, or a sequence of cards and card texts.
_Cards = _typing.Union[str, _typing.Sequence[_typing.Union[_core.Card, str]]]
# A player: two cards, a range or 'random' as a text, a Range, or a sequence of cards.
_Player = _typing.Union[str, _core.Range, _typing.Sequence[_typing.Union[_core.Card, str]]]

# The longest time limit taken, in seconds: some days.
_MOST_SECONDS = 1e7


def _whole(value: object, name: str, least: int, most: int) -> int:
    if isinstance(value, bool) or not isinstance(value, _numbers.Integral):
        raise TypeError(f"{name} must be an int, not {type(value).__name__}")
    number = int(value)
    if not least <= number <= most:
        raise ValueError(f"{name} must be from {least} to {most}, not {number}")
    return number


def _positive(value: object, name: str, most: float) -> float:
    if isinstance(value, bool) or not isinstance(value, _numbers.Real):
        raise TypeError(f"{name} must be a number, not {type(value).__name__}")
    number = float(value)
    if not (number > 0 and number <= most):
        raise ValueError(f"{name} must be above 0 and at most {most:g}, not {number:g}")
    return number


def equity(
    players: _typing.Sequence[_Player],
    board: _Cards = "",
    dead: _Cards = "",
    game: str = "holdem",
    *,
    exact: _typing.Optional[bool] = None,
    samples: _typing.Optional[int] = None,
    margin: _typing.Optional[float] = None,
    time: _typing.Optional[float] = None,
    threads: int = 0,
    seed: _typing.Optional[int] = None,
    progress: _typing.Optional[_typing.Callable[[_core.EquityResult], object]] = None,
    progress_interval: float = 0.25,
) -> _core.EquityResult:
    """Each player's share of the pot over every deal that completes the board.

    A player is a text (two cards 'AhAs', a range 'QQ+, AKs', or 'random'), a Range, or a
    sequence of cards; in 'omaha' and 'omaha-hilo' four to six cards or 'random'. The count is
    exact unless a Monte Carlo stop rule is given: ``samples`` (a count), ``margin`` (every
    standard error below it) or ``time`` (seconds); the first one reached stops the run.
    ``exact=True`` refuses a stop rule, ``exact=False`` asks for one. A Monte Carlo run takes
    ``seed`` (a random one when None, shown in the result's ``seed``), and gives the same result
    for one seed on any number of threads unless the time limit stops it. ``threads`` 0 uses
    every core. ``progress`` is called about every ``progress_interval`` seconds with the
    results so far, on the calling thread; what it raises stops the run and is raised here.
    Ctrl-C stops the run and raises KeyboardInterrupt with the results so far as its ``result``.
    The GIL is released while the engines run.
    """
    sampled = samples is not None or margin is not None or time is not None
    if exact is None:
        exact = not sampled
    elif not isinstance(exact, bool):
        raise TypeError(f"exact must be a bool or None, not {type(exact).__name__}")
    elif exact and sampled:
        raise ValueError("exact=True counts every deal: it takes no samples, margin or time")
    count = 0 if samples is None else _whole(samples, "samples", 1, 2**64 - 1)
    within = 0.0 if margin is None else _positive(margin, "margin", 1.0)
    seconds = 0.0 if time is None else _positive(time, "time", _MOST_SECONDS)
    workers = _whole(threads, "threads", 0, 2**32 - 1)
    if seed is None:
        seed = _secrets.randbits(64)
    chosen = _whole(seed, "seed", 0, 2**64 - 1)
    if progress is not None and not callable(progress):
        raise TypeError(f"progress must be callable, not {type(progress).__name__}")
    interval = _positive(progress_interval, "progress_interval", _MOST_SECONDS)
    if not _math.isfinite(interval):
        raise ValueError("progress_interval must be finite")
    return _core._equity(
        players,
        board,
        dead,
        game,
        monte_carlo=not exact,
        samples=count,
        margin=within,
        seconds=seconds,
        threads=workers,
        seed=chosen,
        progress=progress,
        progress_interval=interval,
    )
