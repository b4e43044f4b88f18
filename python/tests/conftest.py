"""What the tests share: the command-line tool, where the build gives its path."""

from __future__ import annotations

import json
import os
import subprocess
from typing import Any, Callable, List

import pytest


@pytest.fixture
def cli() -> Callable[[List[str]], Any]:
    """Runs the tool with --json and gives the document it writes; skips without the tool."""
    path = os.environ.get("CARDWRIGHT_CLI")
    if not path:
        pytest.skip("the command-line tool is not built (CARDWRIGHT_CLI unset)")

    def run(arguments: List[str]) -> Any:
        done = subprocess.run(
            [path, *arguments, "--json"], capture_output=True, text=True, check=True
        )
        return json.loads(done.stdout)

    return run
