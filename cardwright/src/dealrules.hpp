// The rules of the showdown's games and the check of a deal against them: the one place that
// decides what Showdown() accepts, in which order it reports errors, and with which texts.
#pragma once

#include <cardwright/card.hpp>
#include <cardwright/showdown.hpp>

#include <cstddef>
#include <expected>
#include <span>
#include <string>

namespace cardwright::internal {

/// The cards of a full board, and of the deck that seats the players.
inline constexpr std::size_t kFullBoard = 5;
inline constexpr std::size_t kDeckCards = 52;

/// The most players a deck seats in any game: Hold'em's, with two hole cards each.
inline constexpr std::size_t kMostPlayers = (kDeckCards - kFullBoard) / 2;

/// Nothing for a deal that Showdown() can evaluate: a known game, 2 or more players each with
/// the game's hole cards (Hold'em 2; Omaha 4, 5 or 6, as many as player 0), no more players than
/// (52 − 5) / hole cards, 3 to 5 board cards, and only different standard cards. Otherwise the
/// first error, in that order.
[[nodiscard]] std::expected<void, ShowdownError> checkDeal(Game game, const Cards& board,
                                                           std::span<const Cards> holeCards);

/// Whether a Hold'em deal has the counts that checkDeal() accepts: 2 to 23 players of 2 hole
/// cards each and 3 to 5 board cards. The cards are for the caller to check, as checkDeal() does.
[[nodiscard]] bool holdemCountsFit(const Cards& board, std::span<const Cards> holeCards) noexcept;

/// checkDeal()'s error, for a deal that a faster check of the same rules turned down; a fault if
/// it finds none.
[[nodiscard]] ShowdownError errorOfDeal(Game game, const Cards& board,
                                        std::span<const Cards> holeCards);

}  // namespace cardwright::internal
