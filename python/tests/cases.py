"""The cases that the Python package and the C++ library (through its command-line tool) must
agree on, and the figures that the documentation gives for them."""

from __future__ import annotations

# Cards, the best five among them in their order, its category, score and descriptions.
EVALUATIONS = [
    ("Qs Qh Ad 9c 4s", "Qs Qh Ad 9c 4s", "Pair", 100012140904,
     "a pair of queens with an ace, a nine, and a four",
     "a pair of Queens with an A, a 9, and a 4"),
    ("As Kd Qh Js Ts 9c 2d", "As Kd Qh Js Ts", "Straight", 400000014000,
     "an ace high straight", "an A high straight"),
    ("Ah 2c 3d 4s 5h", "Ah 2c 3d 4s 5h", "Straight", 400000005000,
     "a five high straight", "a 5 high straight"),
    ("As Ks Qs Js Ts", "As Ks Qs Js Ts", "RoyalFlush", 900000000000,
     "a royal flush in \u2660", "a royal flush in \u2660"),
    ("8s 8h 8d 3c 3s 2d", "8s 8h 8d 3c 3s", "FullHouse", 600000008003,
     "a full house, eights full of threes", "a full house, Eights full of Threes"),
    ("Kc Kh 7d 7c 3s", "Kc Kh 7d 7c 3s", "TwoPair", 200000130703,
     "two pair, kings and sevens with a three", "two pair, Kings and Sevens with a 3"),
    ("2c 4d 6h 8s Tc Qd Ah", "6h 8s Tc Qd Ah", "HighCard", 1412100806,
     "ace high with a queen, a ten, an eight, and a six",
     "A high with a Q, a T, an 8, and a 6"),
    ("9h 9c 9s 9d Kh 2h 3h", "9h 9c 9s 9d Kh", "FourOfAKind", 700000009013,
     "four nines with a king", "four Nines with a K"),
    ("2h 5h 9h Jh Kh Ah 3c", "5h 9h Jh Kh Ah", "Flush", 501413110905,
     "an ace high flush in \u2665", "an A high flush in \u2665"),
    ("5d 6d 7d 8d 9d Td", "6d 7d 8d 9d Td", "StraightFlush", 800000010000,
     "a ten high straight flush in \u2666", "a T high straight flush in \u2666"),
]

# Showdowns: the game, the board, the hands, then the high winners, low winners and shares.
SHOWDOWNS = [
    ("omaha-hilo", "Ah 2c 5d Kh 9s", ["3d4cKcQd", "3s8dJcJh"], [0], [0], ["1", "0"]),
    ("holdem", "Js Ad Ks 8d Qh",
     ["QcAh", "Ts4d", "2sTd", "9c3s", "AsQd", "AcKc", "9d8h", "4sKd", "9s4h"],
     [1, 2], [], ["0", "1/2", "1/2", "0", "0", "0", "0", "0", "0"]),
    ("holdem", "Ks Kh 7d 4c 2s", ["Ac3d", "Ad5h"], [1], [], ["0", "1"]),
    ("omaha", "Ah Kh Qh 2c 3d", ["JhTh4s4c", "AsAdKcKd"], [0], [], ["1", "0"]),
    ("omaha-hilo", "Ah 2c 3d Kh Qh", ["4s5sJhTh", "4c5c9s9d"], [0], [0, 1], ["3/4", "1/4"]),
]

# Exact equities: the players, board, game, and the deals and each player's wins.
EXACT_EQUITIES = [
    (["AhAs", "KdKc"], "", "holdem", 1712304, [1388072, 317694]),
]
