// The help of the tool and of each command: what it does, examples to copy, every option with
// the values it takes, and what applies everywhere.
#include <string>

#include "commands.hpp"

namespace cardwright::cli {
namespace {

// helpText appends this to the text of a command. The literal opens with a line break, and the
// command's text ends with one, so a blank line parts the two. kTool carries its own copy of these
// options and exit statuses, so a change here must be made there as well.
constexpr const char* kEverywhere = R"(
Options of every command (before or after it):
  --json              one JSON document on standard output instead of a table
  --color WHEN        colour the cards: auto (the default: when standard output is
                      a terminal, NO_COLOR is unset or empty and TERM is not dumb),
                      always or never
  -h, --help          this help

Exit status: 0 success; 1 a runtime failure, such as output that cannot be
written; 2 a usage error or bad input, said in one line on standard error;
130 an equity calculation stopped by Ctrl-C (the results so far are printed).
)";

// Returned alone, without kEverywhere, because it lists the common options itself, and --version
// besides. In these raw literals quotes and line breaks are printed as typed, and a closing
// parenthesis directly followed by a double quote would end the text early. The commands listed
// must agree with kCommands in main.cpp and with the branches of helpText.
constexpr const char* kTool = R"(cardwright: playing cards and poker hands from the command line.

Usage: cardwright [--json] [--color WHEN] COMMAND [ARGUMENTS...]

Commands:
  eval CARDS...       the category, score and descriptions of five cards, or of
                      the best five of more
  deal                a shuffled deck dealt to the players and a board
  showdown            each player's best hand, and who wins the pot
  equity RANGE...     each player's share of the pot, exactly or by sampling

Examples:
  cardwright eval As Kd Qh Js Ts 9c 2d
  cardwright deal --players 6 --json
  cardwright showdown --board "Ks 7h 2d 9c 4s" AcKd QhQs
  cardwright equity AhAs "QQ+,AKs" --board 2c7d9h

`cardwright COMMAND --help` tells more of each.

Options:
  --json              one JSON document on standard output instead of a table
  --color WHEN        colour the cards: auto (the default: when standard output is
                      a terminal, NO_COLOR is unset or empty and TERM is not dumb),
                      always or never
  -h, --help          this help
  --version           the version

Exit status: 0 success; 1 a runtime failure, such as output that cannot be
written; 2 a usage error or bad input, said in one line on standard error;
130 an equity calculation stopped by Ctrl-C (the results so far are printed).
)";

// Lists no options of its own, as eval registers only its cards and the help flag. Cards may be
// split over several words because runEval joins the words with spaces and parses them as one
// text.
constexpr const char* kEval = R"(Usage: cardwright eval [OPTIONS] CARDS...

The category, score and both descriptions of five cards; of more, the best five
as well (in the order given).

Examples:
  cardwright eval As Kd Qh Js Ts
  cardwright eval AsKdQhJsTs9c2d
  cardwright eval --json "Q♠ Q♥ A♦ 9♣ 4♠"

Cards: a rank (2-9, T or 10, J, Q, K, A) and a suit (s h d c, or ♠ ♥ ♦ ♣), in
either case, apart or together, in one word or many: "As Kd", AsKd, "A♠,K♦".
)";

// The player limits follow from a 52-card deck with five cards kept for the board: 23 players take
// 46, which makes 51, and 11 in Omaha take 44, which makes 49. One player more would need 53 in
// either game. The seed bounds repeat kSeeds in main.cpp.
constexpr const char* kDeal = R"(Usage: cardwright deal [OPTIONS]

A new deck, shuffled, dealt to the players in turn (2 cards each, 4 in Omaha)
and then a board of five.

Examples:
  cardwright deal
  cardwright deal --players 6 --seed 1338
  cardwright deal -g omaha --json

Options:
  -s, --seed N        shuffle with this seed, 0 to 18446744073709551615: the same
                      deal every time; without one, a seed from the system's
                      cryptographic source, shown with the deal
  --players N         how many players: 2 (the default) to 23, to 11 in Omaha
  -g, --game GAME     holdem (the default), omaha or omaha-hilo
)";

// The board is marked as needed because run refuses the command without it, before it looks for
// hands. Board and hands then go to runShowdown as plain text, so the card counts given here are
// not tested in run.
constexpr const char* kShowdown = R"(Usage: cardwright showdown [OPTIONS] --board CARDS HAND HAND...

Each player's best five, hand and (hi-lo) low, their share of the pot, and the
winners.

Examples:
  cardwright showdown --board "Ks 7h 2d 9c 4s" AcKd QhQs 7c7d
  cardwright showdown -g omaha-hilo -b "Ah 2c 5d Kh 9s" 3d4cKcQd 3s8dJcJh

HAND: each player's cards, two players or more: 2 in Hold'em, 4 to 6 in Omaha
(as many for each), as in AcKd or "Ac Kd".

Options:
  -b, --board CARDS   the board, 3 to 5 cards (needed)
  -g, --game GAME     holdem (the default), omaha or omaha-hilo
)";

// The limits are typed by hand and must be kept equal to kSamples, kThreads, kSeeds, kMargins and
// kSeconds in main.cpp, and the 2 to 10 players to the check in run. For a percentage run hands
// decimalOption the factor 0.01, so 0.1% means the share 0.001. run refuses --exact together with
// --margin, --samples or --time.
constexpr const char* kEquity = R"(Usage: cardwright equity [OPTIONS] RANGE RANGE...

Each player's share of the pot over the deals that complete the board: every
deal counted when that takes a few seconds at most, otherwise estimated by Monte
Carlo sampling to a standard error of 0.1%, which one line on standard error
says.

Examples:
  cardwright equity AhAs KdKc
  cardwright equity "QQ+,AKs" random --board 2c4c5h
  cardwright equity AKs 77 -n 1e6 -s 7
  cardwright equity "JJ+,AQs+" random random --margin 0.05%
  cardwright equity -g omaha-hilo AsKs2d3d random -b "4h 8c Kd"

RANGE: 2 to 10 players. Hold'em: two cards (AhAs), random, or hands apart by
commas: AA a pair, AKs suited, AKo offsuit, AK either; QQ+ and A2s+ that hand
and those above it (AA, KK, QQ; A2s to AKs); 22-66 and K9s-K6s a span.
Omaha: four to six cards (AsKs2d3d), or random.

How (at most one; without one, as said above):
  --exact             count every deal, however long (on a terminal, the estimate
                      of the time is shown first)
  --margin E          sample until every player's standard error is below E,
                      a share of the pot (0.001) or a percentage (0.1%), from
                      0.000001 to 0.5
  -n, --samples N     sample N deals, 1 to 1e15, as 1000000 or 1e6
  --time S            sample for S seconds, 0.001 to 1000000, as 0.5 or 20s

Options:
  -b, --board CARDS   the board dealt so far: 0, 3, 4 or 5 cards
  -d, --dead CARDS    cards out of the deck
  -g, --game GAME     holdem (the default), omaha or omaha-hilo
  --hole-cards N      Omaha: the cards of each random hand, 4 to 6 (by default as
                      many as the hands given hold, or 4)
  -t, --threads N     threads, 0 (the default: every core) to 1024
  -s, --seed N        the seed of the sampling, 0 to 18446744073709551615 (1 by
                      default); the same seed gives the same samples on any number
                      of threads, unless --time stops them

On a terminal, standard error shows a progress line; Ctrl-C stops the
calculation and prints the results so far, marked partial, with status 130.
)";

}  // namespace

// Compares the name exactly, case included. run passes the name of the parsed command, or an empty
// text when there is none, and tests for the help flag before it reports a parse error, so a
// faulty command line can still get its help.
std::string helpText(std::string_view command) {
  // The std::string is needed: two character pointers cannot be joined with +.
  if (command == "eval") return std::string{kEval} + kEverywhere;
  if (command == "deal") return std::string{kDeal} + kEverywhere;
  if (command == "showdown") return std::string{kShowdown} + kEverywhere;
  if (command == "equity") return std::string{kEquity} + kEverywhere;
  // Any other text ends here, the empty one included. A new command without a branch above would
  // get this general help and no error.
  return kTool;
}

}  // namespace cardwright::cli
