#!/usr/bin/env bash
# Makes sure the tools and libraries that the build needs are on this Debian machine: installs
# the missing packages when it can (as root, with apt-get), or says which ones to install.
set -euo pipefail

missing=()
have_cmake_package() { [ -d "/usr/lib/$(uname -m)-linux-gnu/cmake/$1" ] || [ -d "/usr/lib/cmake/$1" ] || [ -d "/usr/share/cmake/$1" ]; }

command -v cmake >/dev/null 2>&1 || missing+=(cmake)
command -v ninja >/dev/null 2>&1 || missing+=(ninja-build)
command -v g++ >/dev/null 2>&1 || missing+=(g++)
have_cmake_package GTest || missing+=(libgtest-dev libgmock-dev)
[ -f /usr/include/gmock/gmock.h ] || missing+=(libgmock-dev)
have_cmake_package benchmark || missing+=(libbenchmark-dev)
have_cmake_package CLI11 || missing+=(libcli11-dev)
have_cmake_package nlohmann_json || missing+=(nlohmann-json3-dev)
# The Python package (python/): Debian's interpreter and headers, pybind11, what its tests and
# stubs check with, and what `pip install .` builds with.
python=/usr/bin/python3
[ -x "$python" ] || missing+=(python3)
has_module() { [ -x "$python" ] && "$python" -c "import $1" >/dev/null 2>&1; }
ls /usr/include/python3*/Python.h >/dev/null 2>&1 || missing+=(python3-dev)
have_cmake_package pybind11 || missing+=(pybind11-dev)
has_module pytest || missing+=(python3-pytest)
has_module numpy || missing+=(python3-numpy)
has_module hypothesis || missing+=(python3-hypothesis)
has_module mypy || missing+=(python3-mypy)
has_module setuptools || missing+=(python3-setuptools)
has_module wheel || missing+=(python3-wheel)
has_module ensurepip || missing+=(python3-venv)
if [ "${CARDWRIGHT_NEED_LINT:-0}" = 1 ]; then
  # The formatter and the linter come from one LLVM release, so their verdicts do not drift.
  command -v clang-format-16 >/dev/null 2>&1 || missing+=(clang-format-16)
  command -v clang-tidy-16 >/dev/null 2>&1 || missing+=(clang-tidy-16)
  command -v git >/dev/null 2>&1 || missing+=(git)
fi
# The Release build with clang (`make release`) needs clang 16.
if [ "${CARDWRIGHT_NEED_CLANG:-0}" = 1 ]; then
  command -v clang++-16 >/dev/null 2>&1 || missing+=(clang-16)
fi
# The fuzzers (tools/fuzz.sh) need clang 16 and its libFuzzer; CI runs them with the lint.
if [ "${CARDWRIGHT_NEED_LINT:-0}" = 1 ] || [ "${CARDWRIGHT_NEED_FUZZ:-0}" = 1 ]; then
  command -v clang++-16 >/dev/null 2>&1 || missing+=(clang-16)
  ls /usr/lib/llvm-16/lib/clang/*/lib/linux/libclang_rt.fuzzer-*.a >/dev/null 2>&1 ||
    missing+=(libclang-rt-16-dev libfuzzer-16-dev)
fi

[ ${#missing[@]} -eq 0 ] && exit 0
mapfile -t missing < <(printf '%s\n' "${missing[@]}" | sort -u)

if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null 2>&1; then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  exit 0
fi

echo "missing packages: ${missing[*]}" >&2
echo "install them with: sudo apt-get install ${missing[*]}" >&2
exit 1
