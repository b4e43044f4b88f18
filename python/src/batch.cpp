// Batch scoring: the best-five score of each row of card indexes, or of each CardSet word, with
// the GIL released and the rows shared among threads. The Python side (cardwright/_batch.py)
// hands over contiguous numpy arrays through the buffer protocol, so this unit needs no numpy.
#include "batchkernel.hpp"
#include "binding.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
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

// The first row of a batch that cannot be scored, and why.
struct Fault {
  enum Kind { BadIndex, RepeatedIndex, BadBits, CardCount };
  std::size_t row = 0;
  Kind kind = BadIndex;
  std::uint64_t value = 0;  // the index or the word, as read
  bool negative = false;    // the index read is negative (value holds its magnitude)
};

// Why a row of card indexes that the kernel stopped at cannot be scored: its first index
// outside 0..51, or its first index seen twice, in the row's order.
template <typename T>
Fault indexFault(const void* cards, std::size_t width, std::size_t row) {
  const T* cells = static_cast<const T*>(cards) + row * width;
  std::uint64_t seen = 0;
  for (std::size_t j = 0; j < width; ++j) {
    const T index = cells[j];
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
    const std::uint64_t bit = std::uint64_t{1} << static_cast<unsigned>(index);
    if ((seen & bit) != 0) {
      return Fault{
          .row = row, .kind = Fault::RepeatedIndex, .value = static_cast<std::uint64_t>(index)};
    }
    seen |= bit;
  }
  return Fault{.row = row, .kind = Fault::BadIndex};  // not reached: the kernel found a fault
}

// The fault of a row of the kernel's, by the array's element type (its format character).
Fault indexFaultOf(const void* cards, char format, std::size_t itemSize, std::size_t width,
                   std::size_t row) {
  const bool isSigned = std::islower(static_cast<unsigned char>(format)) != 0;
  switch (itemSize) {
    case 1:
      return isSigned ? indexFault<std::int8_t>(cards, width, row)
                      : indexFault<std::uint8_t>(cards, width, row);
    case 2:
      return isSigned ? indexFault<std::int16_t>(cards, width, row)
                      : indexFault<std::uint16_t>(cards, width, row);
    case 4:
      return isSigned ? indexFault<std::int32_t>(cards, width, row)
                      : indexFault<std::uint32_t>(cards, width, row);
    default:
      return isSigned ? indexFault<std::int64_t>(cards, width, row)
                      : indexFault<std::uint64_t>(cards, width, row);
  }
}

// Why a word that the kernel stopped at cannot be scored.
Fault wordFault(std::uint64_t word, std::size_t row) {
  if ((word & ~CardSet::kCardBits) != 0)
    return Fault{.row = row, .kind = Fault::BadBits, .value = word};
  return Fault{.row = row, .kind = Fault::CardCount, .value = word};
}

// Runs `score(first, last)` over the rows on up to `threads` threads, the GIL released; the
// fault of the lowest row, if any.
template <typename Score>
std::optional<Fault> overThreads(std::size_t rows, unsigned threads, const Score& score) {
  // Asked once: std::thread::hardware_concurrency() reads a file of /sys on each call, which
  // took longer than scoring a few thousand rows.
  static const unsigned cores = std::max(1U, std::thread::hardware_concurrency());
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

// The buffer's description, checked to be a C-contiguous array of `dims` dimensions of integers
// (of 8 bytes, or with `anyWidth` of 1, 2, 4 or 8); the format's character says whether they are
// signed (lower case) and its item size how wide.
py::buffer_info checked(const py::buffer& buffer, py::ssize_t dims, bool writable, bool anyWidth) {
  py::buffer_info info = buffer.request(writable);
  const bool sized = info.itemsize == 8 ||
                     (anyWidth && (info.itemsize == 1 || info.itemsize == 2 || info.itemsize == 4));
  const bool integral = sized && info.format.size() == 1 &&
                        std::string{"bBhHiIlLqQ"}.find(info.format[0]) != std::string::npos;
  const char* what = anyWidth ? "a batch is a C-contiguous array of 8-, 16-, 32- or 64-bit integers"
                              : "a batch is a C-contiguous array of 64-bit integers";
  if (!integral || info.ndim != dims) throw py::type_error(what);
  py::ssize_t stride = info.itemsize;
  for (py::ssize_t d = dims - 1; d >= 0; --d) {
    const auto i = static_cast<std::size_t>(d);
    if (info.shape[i] > 1 && info.strides[i] != stride) throw py::type_error(what);
    stride *= info.shape[i];
  }
  return info;
}

void scoreIndexBatch(const py::buffer& cards, const py::buffer& scores, unsigned threads) {
  const py::buffer_info in = checked(cards, 2, false, true);
  const py::buffer_info out = checked(scores, 1, true, false);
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
  const void* source = in.ptr;
  const auto itemSize = static_cast<std::size_t>(in.itemsize);
  auto* target = static_cast<std::int64_t*>(out.ptr);
  const auto fault = overThreads(rows, threads, [&](std::size_t first, std::size_t last) {
    const std::size_t row = ScoreIndexRows(source, itemSize, width, target, first, last);
    return row == last ? std::nullopt
                       : std::optional{indexFaultOf(source, in.format[0], itemSize, width, row)};
  });
  if (fault) raiseFault(*fault);
}

void scoreWordBatch(const py::buffer& words, const py::buffer& scores, unsigned threads) {
  const py::buffer_info in = checked(words, 1, false, false);
  const py::buffer_info out = checked(scores, 1, true, false);
  const auto rows = static_cast<std::size_t>(in.shape[0]);
  if (static_cast<std::size_t>(out.shape[0]) != rows ||
      (out.format[0] != 'l' && out.format[0] != 'q')) {
    throw py::value_error("the scores need an int64 array of one entry per word");
  }
  const auto* source = static_cast<const std::uint64_t*>(in.ptr);
  auto* target = static_cast<std::int64_t*>(out.ptr);
  const auto fault = overThreads(rows, threads, [&](std::size_t first, std::size_t last) {
    const std::size_t row = ScoreWordRows(source, target, first, last);
    return row == last ? std::nullopt : std::optional{wordFault(source[row], row)};
  });
  if (fault) raiseFault(*fault);
}

}  // namespace

void bindBatch(py::module_& module) {
  module.def("_score_indexes", &scoreIndexBatch, py::arg("cards"), py::arg("scores"),
             py::arg("threads"));
  module.def("_score_words", &scoreWordBatch, py::arg("words"), py::arg("scores"),
             py::arg("threads"));
  module.def(
      "_batch_kernel", [] { return BatchKernelIsV3() ? "x86-64-v3" : "baseline"; },
      "The build of the batch loops that this processor runs.");
  module.def(
      "_set_batch_kernel",
      [](const std::string& name) {
        if ((name != "x86-64-v3" && name != "baseline") || !SetBatchKernel(name == "x86-64-v3")) {
          throw py::value_error("no batch kernel " + name + " on this processor");
        }
      },
      py::arg("name"), "Runs the batch loops of 'x86-64-v3' or 'baseline' from now on.");
}

}  // namespace cardwright::python
