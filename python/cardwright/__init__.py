"""Playing cards and poker hands: evaluation, hand ranges, showdowns and equities.

>>> import cardwright
>>> cardwright.best_five("As Kd Qh Js Ts 9c 2d").description()
'an ace high straight'
>>> round(cardwright.equity(["AhAs", "KdKc"]).players[0].equity, 6)
0.812555
"""

from __future__ import annotations

from cardwright._errors import (
    EquityError,
    Error,
    EvaluationError,
    ParseError,
    ShowdownError,
)
from cardwright._core import (
    Card,
    EquityResult,
    Hand,
    LowHand,
    PlayerEquity,
    Range,
    ShowdownPlayer,
    ShowdownResult,
    __version__,
    best_five,
    evaluate,
    parse_cards,
    parse_range,
    showdown,
)
from cardwright._equity import equity
from cardwright._batch import score_batch

__all__ = [
    "Card",
    "EquityError",
    "EquityResult",
    "Error",
    "EvaluationError",
    "Hand",
    "LowHand",
    "ParseError",
    "PlayerEquity",
    "Range",
    "ShowdownError",
    "ShowdownPlayer",
    "ShowdownResult",
    "__version__",
    "best_five",
    "equity",
    "evaluate",
    "parse_cards",
    "parse_range",
    "score_batch",
    "showdown",
]
