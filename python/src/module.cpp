// The extension module cardwright._core: the library's cards, evaluation, ranges, showdown,
// equities and batch scoring, for the package cardwright (python/cardwright), which re-exports
// them with its exceptions and the functions written in Python.
#include "binding.hpp"

#include <cardwright/version.hpp>

PYBIND11_MODULE(_core, module) {
  namespace python = cardwright::python;
  module.doc() = "The C++ core of the cardwright package.";
  module.attr("__version__") = CARDWRIGHT_VERSION_STRING;
  // The exceptions, defined in Python, are made by the functions here: import them first.
  python::py::module_::import("cardwright._errors");
  python::bindCards(module);
  python::bindRanges(module);
  python::bindShowdown(module);
  python::bindEquity(module);
  python::bindBatch(module);
}
