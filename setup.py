"""Builds the Python package cardwright: the extension cardwright._core through the project's
CMake build (the target cardwright_python), and the Python files of python/cardwright.

    pip install --no-build-isolation .

needs CMake, a C++23 compiler (g++ 12 or newer), Python's headers and pybind11: on Debian 12,
apt-get install cmake ninja-build g++ python3-dev pybind11-dev python3-setuptools python3-wheel.
"""

import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = Path(__file__).resolve().parent


def project_version() -> str:
    """The version of the CMake project, the one place that holds it."""
    text = (ROOT / "CMakeLists.txt").read_text(encoding="utf-8")
    found = re.search(r"project\(cardwright\s+VERSION\s+([0-9.]+)", text)
    if not found:
        raise RuntimeError("CMakeLists.txt names no project version")
    return found.group(1)


class CMakeExtension(Extension):
    """An extension that CMake builds from the project at the root."""

    def __init__(self, name: str, target: str) -> None:
        super().__init__(name, sources=[])
        self.target = target


class CMakeBuild(build_ext):
    """Configures the project with the library and the extension alone, builds the extension's
    target, and has CMake write the extension where setuptools expects it."""

    def build_extension(self, ext: Extension) -> None:
        assert isinstance(ext, CMakeExtension)
        package_dir = (Path.cwd() / self.get_ext_fullpath(ext.name)).parent.resolve()
        build_type = "Debug" if self.debug else "Release"
        arguments = [
            f"-DCMAKE_BUILD_TYPE={build_type}",
            f"-DPython3_EXECUTABLE={sys.executable}",
            f"-DCARDWRIGHT_PYTHON_PACKAGE_DIR={package_dir}",
            "-DCARDWRIGHT_BUILD_PYTHON=ON",
            "-DCARDWRIGHT_BUILD_TESTS=OFF",
            "-DCARDWRIGHT_BUILD_EXAMPLES=OFF",
            "-DCARDWRIGHT_BUILD_CLI=OFF",
            "-DCARDWRIGHT_BUILD_BENCHMARKS=OFF",
            "-DCARDWRIGHT_INSTALL=OFF",
            "-DCARDWRIGHT_WERROR=OFF",
        ]
        if "CMAKE_GENERATOR" not in os.environ and shutil.which("ninja"):
            arguments.append("-GNinja")
        build = ["--target", ext.target]
        if "CMAKE_BUILD_PARALLEL_LEVEL" not in os.environ and self.parallel:
            build.append(f"-j{self.parallel}")
        build_dir = Path(self.build_temp) / ext.name
        build_dir.mkdir(parents=True, exist_ok=True)
        subprocess.run(["cmake", "-S", str(ROOT), "-B", str(build_dir), *arguments], check=True)
        subprocess.run(["cmake", "--build", str(build_dir), *build], check=True)


# setuptools' metadata goes to the build tree, not beside the sources.
(ROOT / "build").mkdir(exist_ok=True)

setup(
    version=project_version(),
    options={"egg_info": {"egg_base": "build"}},
    ext_modules=[CMakeExtension("cardwright._core", target="cardwright_python")],
    cmdclass={"build_ext": CMakeBuild},
)
