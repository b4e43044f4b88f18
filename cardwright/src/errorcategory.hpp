// The std::error_category of each of the library's error enums, written once: a category is a
// name and the text of each value, given by a small struct of its own unit.
//
//   struct ParseTexts {
//     static constexpr const char* kName = "cardwright.parse";
//     static std::string_view text(int value) noexcept;  // empty for a value of no text
//   };
//   constinit const internal::ErrorCategoryOf<ParseTexts> kParseCategory;
//
// A category is constant-initialised, so that it exists before any static initialiser runs, and
// one object per enum, so that error codes compare by it as std::error_category requires.
#pragma once

#include <string>
#include <string_view>
#include <system_error>

namespace cardwright::internal {

/// The category named Texts::kName whose messages are Texts::text(value); a value without a
/// text reads "unknown <name> error <value>", the name being Texts::kUnknownName where Texts
/// gives one and kName otherwise.
template <typename Texts>
class ErrorCategoryOf final : public std::error_category {
 public:
  [[nodiscard]] const char* name() const noexcept override { return Texts::kName; }

  [[nodiscard]] std::string message(int value) const override {
    const std::string_view text = Texts::text(value);
    if (!text.empty()) return std::string{text};
    return "unknown " + std::string{unknownName()} + " error " + std::to_string(value);
  }

 private:
  static constexpr const char* unknownName() noexcept {
    if constexpr (requires { Texts::kUnknownName; }) {
      return Texts::kUnknownName;
    } else {
      return Texts::kName;
    }
  }
};

}  // namespace cardwright::internal
