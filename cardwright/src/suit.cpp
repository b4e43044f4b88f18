/*
 * Writes a suit as its symbol's UTF-8 bytes, or as U+FFFD where isPrintableScalar rejects the code
 * point.
 */
#include <cardwright/suit.hpp>

#include <ostream>

#include "unicode.hpp"

namespace cardwright {

std::string Suit::Symbol() const { return internal::symbolUtf8(value_); }

std::string Suit::String() const { return Symbol(); }

std::ostream& operator<<(std::ostream& out, Suit suit) { return out << suit.Symbol(); }

}  // namespace cardwright
