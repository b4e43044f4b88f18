// Batch scoring: the best-five score of each row of card indexes, or of each CardSet word, with
// the GIL released and the rows shared among threads. The Python side (cardwright/_batch.py)
// hands over contiguous numpy arrays through the buffer protocol, so this unit needs no numpy.
#include "binding.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

namespace cardwright::python {

namespace {

// Rows per thread below which another thread is not worth starting.
constexpr std::size_t kRowsPerThread = 1 << 15;

// The CardSet bit of each card index (HoleCards::CardIndex, 2♣ 0 to A♠ 51).
const std::array<std::uint64_t, 52>& indexBits() {
  static const std::array<std::uint64_t, 52> bits = [] {
    std::array<std::uint64_t, 52> table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
      table[i] = std::uint64_t{1} << *CardSet::BitOf(*HoleCards::CardAt(i));
    }
    return table;
  }();
  return bits;
}

// The first row of a batch that cannot be scored, and why.
struct Fault {
  enum Kind { BadIndex, RepeatedIndex, BadBits, CardCount };
  std::size_t row = 0;
  Kind kind = BadIndex;
  std::uint64_t value = 0;  // the index or the word, as read
  bool negative = false;    // the index read is negative (value holds its magnitude)
};

// Scores rows [first, last) into `out`; the first fault among them, if any.
template <typename T>
std::optional<Fault> scoreIndexRows(const T* cards, std::size_t width, std::int64_t* out,
                                    std::size_t first, std::size_t last) {
  const auto& bits = indexBits();
  for (std::size_t row = first; row < last; ++row) {
    std::uint64_t set = 0;
    for (std::size_t j = 0; j < width; ++j) {
      const T index = cards[row * width + j];
      bool outside = index >= 52;
      if constexpr (std::is_signed_v<T>) outside = outside || index < 0;
      if (outside) {
        Fault fault{.row = row, .kind = Fault::BadIndex};
        if constexpr (std::is_signed_v<T>) {
          fault.negative = index < 0;
          fault.value =
              index < 0 ? 0 - static_cast<std::uint64_t>(index) : static_cast<std::uint64_t>(index);
        } else {
          fault.value = index;
        }
        return fault;
      }
      const std::uint64_t bit = bits[static_cast<std::size_t>(index)];
      if ((set & bit) != 0) {
        return Fault{
            .row = row, .kind = Fault::RepeatedIndex, .value = static_cast<std::uint64_t>(index)};
      }
      set |= bit;
    }
    out[row] = BestFiveScore(CardSet::FromBits(set)).Value();
  }
  return std::nullopt;
}

std::optional<Fault> scoreWords(const std::uint64_t* words, std::int64_t* out, std::size_t first,
                                std::size_t last) {
  for (std::size_t row = first; row < last; ++row) {
    const std::uint64_t word = words[row];
    if ((word & ~CardSet::kCardBits) != 0) {
      return Fault{.row = row, .kind = Fault::BadBits, .value = word};
    }
    const int count = std::popcount(word);
    if (count < 5 || count > 7) {
      return Fault{.row = row, .kind = Fault::CardCount, .value = word};
    }
    out[row] = BestFiveScore(CardSet::FromBits(word)).Value();
  }
  return std::nullopt;
}

// Runs `score(first, last)` over the rows on up to `threads` threads, the GIL released; the
// fault of the lowest row, if any.
template <typename Score>
std::optional<Fault> overThreads(std::size_t rows, unsigned threads, const Score& score) {
  const unsigned cores = std::max(1U, std::thread::hardware_concurrency());
  const std::size_t most = threads == 0 ? cores : std::min(threads, cores);
  const std::size_t count = std::clamp<std::size_t>(rows / kRowsPerThread, 1, most);
  std::vector<std::optional<Fault>> faults(count);
  const py::gil_scoped_release release;
  if (count == 1) {
    faults[0] = score(std::size_t{0}, rows);
  } else {
    std::vector<std::thread> workers;
    workers.reserve(count);
    for (std::size_t t = 0; t < count; ++t) {
      workers.emplace_back([&, t] { faults[t] = score(rows * t / count, rows * (t + 1) / count); });
    }
    for (std::thread& worker : workers) worker.join();
  }
  for (const auto& fault : faults) {
    if (fault) return fault;
  }
  return std::nullopt;
}

std::string hex(std::uint64_t word) {
  std::array<char, 24> text{};
  std::snprintf(text.data(), text.size(), "0x%llx", static_cast<unsigned long long>(word));
  return text.data();
}

[[noreturn]] void raiseFault(const Fault& fault) {
  const std::string row = std::to_string(fault.row);
  const std::string value = (fault.negative ? "-" : "") + std::to_string(fault.value);
  switch (fault.kind) {
    case Fault::BadIndex:
      raise("EvaluationError",
            "row " + row + " holds card index " + value + ": a card index runs from 0 to 51",
            "not_a_standard_card");
    case Fault::RepeatedIndex:
      raise("EvaluationError", "row " + row + " holds card index " + value + " twice",
            "repeated_card");
    case Fault::BadBits:
      raise("EvaluationError",
            "word " + row + " (" + hex(fault.value) + ") sets bits that name no card",
            "not_a_standard_card");
    case Fault::CardCount:
      raise("EvaluationError",
            "word " + row + " (" + hex(fault.value) + ") holds " +
                std::to_string(std::popcount(fault.value)) + " cards: a score takes 5 to 7",
            "card_count");
  }
  raise("EvaluationError", "row " + row + " cannot be scored", "unknown");
}

// The buffer's description, checked to be a C-contiguous array of `dims` dimensions of 8-byte
// integers; the format's character says whether they are signed.
py::buffer_info checked(const py::buffer& buffer, py::ssize_t dims, bool writable) {
  py::buffer_info info = buffer.request(writable);
  const bool integral = info.itemsize == 8 && info.format.size() == 1 &&
                        std::string{"lqLQ"}.find(info.format[0]) != std::string::npos;
  if (!integral || info.ndim != dims) {
    throw py::type_error("a batch is a C-contiguous array of 64-bit integers");
  }
  py::ssize_t stride = 8;
  for (py::ssize_t d = dims - 1; d >= 0; --d) {
    const auto i = static_cast<std::size_t>(d);
    if (info.shape[i] > 1 && info.strides[i] != stride) {
      throw py::type_error("a batch is a C-contiguous array of 64-bit integers");
    }
    stride *= info.shape[i];
  }
  return info;
}

void scoreIndexBatch(const py::buffer& cards, const py::buffer& scores, unsigned threads) {
  const py::buffer_info in = checked(cards, 2, false);
  const py::buffer_info out = checked(scores, 1, true);
  const auto rows = static_cast<std::size_t>(in.shape[0]);
  const auto width = static_cast<std::size_t>(in.shape[1]);
  if (width < 5 || width > 7) {
    raise("EvaluationError", "rows of " + std::to_string(width) + " cards: a score takes 5 to 7",
          "card_count");
  }
  if (static_cast<std::size_t>(out.shape[0]) != rows ||
      (out.format[0] != 'l' && out.format[0] != 'q')) {
    throw py::value_error("the scores need an int64 array of one entry per row");
  }
  auto* target = static_cast<std::int64_t*>(out.ptr);
  std::optional<Fault> fault;
  if (in.format[0] == 'l' || in.format[0] == 'q') {
    const auto* source = static_cast<const std::int64_t*>(in.ptr);
    fault = overThreads(rows, threads, [&](std::size_t first, std::size_t last) {
      return scoreIndexRows(source, width, target, first, last);
    });
  } else {
    const auto* source = static_cast<const std::uint64_t*>(in.ptr);
    fault = overThreads(rows, threads, [&](std::size_t first, std::size_t last) {
      return scoreIndexRows(source, width, target, first, last);
    });
  }
  if (fault) raiseFault(*fault);
}

void scoreWordBatch(const py::buffer& words, const py::buffer& scores, unsigned threads) {
  const py::buffer_info in = checked(words, 1, false);
  const py::buffer_info out = checked(scores, 1, true);
  const auto rows = static_cast<std::size_t>(in.shape[0]);
  if (static_cast<std::size_t>(out.shape[0]) != rows ||
      (out.format[0] != 'l' && out.format[0] != 'q')) {
    throw py::value_error("the scores need an int64 array of one entry per word");
  }
  const auto* source = static_cast<const std::uint64_t*>(in.ptr);
  auto* target = static_cast<std::int64_t*>(out.ptr);
  const auto fault = overThreads(rows, threads, [&](std::size_t first, std::size_t last) {
    return scoreWords(source, target, first, last);
  });
  if (fault) raiseFault(*fault);
}

}  // namespace

void bindBatch(py::module_& module) {
  module.def("_score_indexes", &scoreIndexBatch, py::arg("cards"), py::arg("scores"),
             py::arg("threads"));
  module.def("_score_words", &scoreWordBatch, py::arg("words"), py::arg("scores"),
             py::arg("threads"));
}

}  // namespace cardwright::python
