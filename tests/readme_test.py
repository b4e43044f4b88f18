#!/usr/bin/python3
"""Checks that the documentation's examples do what the documentation says they do.

Two kinds of example are checked, in README.md and in docs/*.md:

- every ```console block: each line that starts with "$ cardwright " is run with the built tool
  (its arguments split as a POSIX shell splits them), and what it writes to standard output and
  standard error must be the lines that follow it in the block, up to the next "$ " line. The
  figure of a "time:" line varies from run to run and is not compared.
- every ```cpp block marked with a line "<!-- program: NAME -->" just above it is a complete
  program: the build extracts it (`extract`) and compiles it with the tests, and this check runs
  it and compares what it prints with the block of the same file marked "<!-- output: NAME -->".
  Names are unique across the files.
- every ```pycon block is a Python session: given the directory the Python package is built in,
  this check runs it as a doctest (each block on its own, from a fresh interpreter), so that
  each ">>> " line must print what follows it.

    readme_test.py extract OUT.cpp NAME README.md docs/*.md
    readme_test.py check [--tool PATH] [--program NAME=PATH ...] [--python-path DIR]
                         README.md docs/*.md
"""

import argparse
import os
import pathlib
import re
import shlex
import subprocess
import sys

MARK = re.compile(r"^<!-- (program|output): ([a-z0-9_]+) -->$")
FENCE = re.compile(r"^```(\S*)\s*$")
TIME = re.compile(r"^(\s*time:\s+)[0-9.]+ s$")


def blocks(path):
    """The fenced blocks of a Markdown file: (language, mark or None, first line number, lines)."""
    lines = path.read_text(encoding="utf-8").splitlines()
    found = []
    mark = None
    i = 0
    while i < len(lines):
        fence = FENCE.match(lines[i])
        if fence is None:
            marked = MARK.match(lines[i])
            if marked:
                mark = (marked.group(1), marked.group(2))
            elif lines[i].strip():
                mark = None
            i += 1
            continue
        start = i + 1
        end = start
        while end < len(lines) and lines[end] != "```":
            end += 1
        if end == len(lines):
            raise SystemExit(f"{path}:{i + 1}: a code block that does not end")
        found.append((fence.group(1), mark, start + 1, lines[start:end]))
        mark = None
        i = end + 1
    return found


def marked(path, kind):
    """The blocks marked as `kind` ("program" or "output"), by name."""
    named = {}
    for language, mark, line, text in blocks(path):
        if mark is None or mark[0] != kind:
            continue
        if mark[1] in named:
            raise SystemExit(f"{path}:{line}: a second {kind} named {mark[1]}")
        if kind == "program" and language != "cpp":
            raise SystemExit(f"{path}:{line}: the program {mark[1]} is not a cpp block")
        named[mark[1]] = (line, text)
    return named


def normalised(lines):
    return [TIME.sub(r"\1… s", line) for line in lines]


def run(command):
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=False)
    text = (done.stdout + done.stderr).decode("utf-8", errors="backslashreplace")
    return text.splitlines()


def compare(where, expected, got):
    if normalised(expected) == normalised(got):
        return True
    print(f"{where}: the documentation says", *expected, "but the run printed", *got, sep="\n  ")
    return False


def check_commands(path, tool):
    """Runs the tool's command lines of every console block; the count of those that differ."""
    failures = 0
    for language, _, line, text in blocks(path):
        if language != "console":
            continue
        starts = [i for i, entry in enumerate(text) if entry.startswith("$ ")] + [len(text)]
        if starts[0] != 0:
            raise SystemExit(f"{path}:{line}: a console block that does not start with a command")
        for here, after in zip(starts, starts[1:]):
            words = shlex.split(text[here][2:])
            if words[0] != "cardwright":
                raise SystemExit(f"{path}:{line + here}: not a command of the tool: {text[here]}")
            where = f"{path}:{line + here}: {text[here]}"
            failures += not compare(where, text[here + 1 : after], run([tool] + words[1:]))
    return failures


# Runs one session given as its text and its place, in a fresh interpreter; prints what differs.
SESSION = """
import doctest, sys
text, name, line = sys.argv[1], sys.argv[2], int(sys.argv[3])
test = doctest.DocTestParser().get_doctest(text, {}, name, name, line)
runner = doctest.DocTestRunner(optionflags=doctest.ELLIPSIS)
runner.run(test)
sys.exit(1 if runner.failures else 0)
"""


def check_sessions(path, python_path):
    """Runs every pycon block as a doctest; the count of those that fail."""
    failures = 0
    environment = dict(os.environ, PYTHONPATH=python_path, PYTHONDONTWRITEBYTECODE="1")
    for language, _, line, text in blocks(path):
        if language != "pycon":
            continue
        done = subprocess.run(
            [sys.executable, "-c", SESSION, "\n".join(text) + "\n", str(path), str(line - 1)],
            env=environment, check=False)
        failures += done.returncode != 0
    return failures


def check(arguments):
    programs = dict(entry.split("=", 1) for entry in arguments.program)
    failures = 0
    built = set()
    for path in map(pathlib.Path, arguments.files):
        if arguments.tool is not None:
            failures += check_commands(path, arguments.tool)
        if arguments.python_path is not None:
            failures += check_sessions(path, arguments.python_path)
        outputs = marked(path, "output")
        for name, (line, _) in marked(path, "program").items():
            if name not in programs:
                raise SystemExit(f"{path}:{line}: the program {name} is not built by the tests")
            if name not in outputs:
                raise SystemExit(f"{path}:{line}: the program {name} has no output block")
            if name in built:
                raise SystemExit(f"{path}:{line}: a second program named {name}")
            built.add(name)
            where = f"{path}:{outputs[name][0]}: the output of {name}"
            failures += not compare(where, outputs[name][1], run([programs[name]]))
    for name in sorted(set(programs) - built):
        raise SystemExit(f"the program {name} is built but no documentation shows it")
    return 1 if failures else 0


def extract(arguments):
    found = [
        program[1]
        for path in map(pathlib.Path, arguments.files)
        for name, program in marked(path, "program").items()
        if name == arguments.name
    ]
    if len(found) != 1:
        raise SystemExit(f"{len(found)} programs named {arguments.name} in {arguments.files}")
    text = "\n".join(found[0]) + "\n"
    out = pathlib.Path(arguments.out)
    if not out.exists() or out.read_text(encoding="utf-8") != text:
        out.write_text(text, encoding="utf-8")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    commands = parser.add_subparsers(dest="command", required=True)
    one = commands.add_parser("extract", help="write a marked program to a source file")
    one.add_argument("out")
    one.add_argument("name")
    one.add_argument("files", nargs="+")
    one.set_defaults(action=extract)
    every = commands.add_parser("check", help="run the examples and compare what they print")
    every.add_argument("--tool", help="the built cardwright tool; without it, no command runs")
    every.add_argument("--program", action="append", default=[], metavar="NAME=PATH")
    every.add_argument("--python-path", help="where the Python package is built; without it, "
                       "no Python session runs")
    every.add_argument("files", nargs="+")
    every.set_defaults(action=check)
    arguments = parser.parse_args()
    return arguments.action(arguments)


if __name__ == "__main__":
    sys.exit(main())
