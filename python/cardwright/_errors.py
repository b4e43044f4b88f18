"""The exceptions of cardwright: one base class, and one class for each kind of operation."""

from __future__ import annotations

from typing import Any, Tuple


class Error(Exception):
    """The base of the package's errors; ``kind`` names what is wrong, as in 'unknown_suit'."""

    kind: str
    message: str

    def __init__(self, message: str, kind: str) -> None:
        super().__init__(message)
        self.message = message
        self.kind = kind

    def __reduce__(self) -> Tuple[Any, ...]:
        return (type(self), (self.message, self.kind))


class ParseError(Error, ValueError):
    """A text that is no card, list of cards or range: ``offset`` is the byte where it goes wrong,
    ``found`` the offending text there (empty where something is missing)."""

    offset: int
    found: str

    def __init__(self, message: str, kind: str, offset: int, found: str = "") -> None:
        super().__init__(message, kind)
        self.offset = offset
        self.found = found

    def __reduce__(self) -> Tuple[Any, ...]:
        return (type(self), (self.message, self.kind, self.offset, self.found))


class EvaluationError(Error, ValueError):
    """Cards that make no hand: too few or too many, or a card held twice."""


class ShowdownError(Error, ValueError):
    """A showdown that cannot be dealt: a player's hole cards, the board, or a card dealt twice."""


class EquityError(Error, ValueError):
    """An equity that cannot be computed: the players, the board, the dead cards or the stop rule."""
