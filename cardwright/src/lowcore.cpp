#include "lowcore.hpp"

#include <bit>

namespace cardwright::internal {
namespace {

// A low names the deuce "two", as players read a low aloud; the other ranks keep their words.
std::string lowWordOf(Rank rank, LowRankForm form) {
  if (form == LowRankForm::Symbols) return rank.Symbol();
  if (rank == DEUCE) return "two";
  return std::string{rank.String()};
}

}  // namespace

std::string joinedLowRanks(unsigned mask, const std::array<Rank, 13>& ranks, LowRankForm form) {
  std::string text;
  for (int bit = 12; bit >= 0; --bit) {
    if (((mask >> bit) & 1u) == 0) continue;
    if (!text.empty()) text += '-';
    text += lowWordOf(ranks[static_cast<std::size_t>(bit)], form);
  }
  return text;
}

std::string describeUnpairedLow(unsigned mask, const std::array<Rank, 13>& ranks,
                                LowRankForm form) {
  std::string all = joinedLowRanks(mask, ranks, form);
  if (ranks[0] == ACE && mask == 0x1F) return "a wheel: " + all;
  if (std::popcount(mask) < 2) return all;  // no low has fewer ranks: no text to index
  const auto top = static_cast<std::size_t>(std::bit_width(mask) - 1);
  const unsigned rest = mask & ~(1u << top);
  const auto second = static_cast<std::size_t>(std::bit_width(rest) - 1);
  const Rank high = ranks[top];
  return std::string{high.Article()} + ' ' + lowWordOf(high, form) + '-' +
         lowWordOf(ranks[second], form) + " low: " + all;
}

}  // namespace cardwright::internal
