// What the units of the Python module share: the conversions at its edge, from Python values to
// the library's cards and games, and the raising of the package's exceptions
// (cardwright/_errors.py) from the library's errors.
#pragma once

#include <cardwright/cardwright.hpp>

#include <pybind11/pybind11.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace cardwright::python {

namespace py = pybind11;

/// Raises the package's exception class `name` (of cardwright._errors), made with `args`.
template <typename... Args>
[[noreturn]] void raise(const char* name, Args&&... args) {
  const py::object type = py::module_::import("cardwright._errors").attr(name);
  const py::object error = type(std::forward<Args>(args)...);
  PyErr_SetObject(type.ptr(), error.ptr());
  throw py::error_already_set();
}

/// Raises ParseError with the fields of `error`.
[[noreturn]] void raiseParseError(const ParseError& error);

/// Raises EvaluationError for an error of the category "cardwright".
[[noreturn]] void raiseEvaluationError(std::error_code error);

/// The card of a Card object or of a text of one card; TypeError for anything else.
[[nodiscard]] Card cardFrom(py::handle value, const char* what);

/// The cards of a text (as ParseCards reads it) or of a sequence of Card objects and card texts;
/// TypeError for anything else.
[[nodiscard]] Cards cardsFrom(py::handle value, const char* what);

/// The cards as a list of Card objects.
[[nodiscard]] py::list listOf(const Cards& cards);

/// The game named "holdem", "omaha" or "omaha-hilo"; `errorName` (a class of
/// cardwright._errors) raised with the kind `kind` for any other name.
[[nodiscard]] Game gameFrom(py::handle name, const char* errorName, const char* kind);

/// The name of a game, as gameFrom reads it.
[[nodiscard]] const char* gameName(Game game);

/// The two-character ASCII form of a standard card: "As".
[[nodiscard]] std::string asciiOf(Card card);

/// The units of the module, each adding its functions and classes.
void bindCards(py::module_& module);
void bindRanges(py::module_& module);
void bindShowdown(py::module_& module);
void bindEquity(py::module_& module);
void bindBatch(py::module_& module);

}  // namespace cardwright::python
