// The library's half of the inline evaluation in fastscore.hpp: the tables, built at the first
// evaluation and then only read.
#include <cardwright/fastscore.hpp>

#include "scoretables.hpp"

namespace cardwright::detail {

constinit std::atomic<const ScoreTables*> builtScoreTables{nullptr};

const ScoreTables& buildScoreTables() noexcept {
  // A function's static: the first caller builds it, any others wait for it.
  static const ScoreTables* const built = [] {
    static ScoreTables tables;
    internal::buildScoreTables(tables);
    return &tables;
  }();
  builtScoreTables.store(built, std::memory_order_release);
  return *built;
}

}  // namespace cardwright::detail
