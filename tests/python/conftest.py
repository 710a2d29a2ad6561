"""Fixtures of the Python module's tests: the module, the batch driver, files to run."""

import os
import pathlib
import subprocess
import sys

import pytest

SOURCE_DIR = pathlib.Path(__file__).resolve().parents[2]
BUILD_DIR = pathlib.Path(os.environ.get("ZELLNETZ_BUILD_DIR", SOURCE_DIR / "build" / "full"))
EXAMPLES = SOURCE_DIR / "examples"
FIXTURES = pathlib.Path(__file__).resolve().parent / "fixtures"

# The module of the build tree is tested (ctest sets ZELLNETZ_BUILD_DIR),
# never one installed elsewhere; with ZELLNETZ_TEST_INSTALLED=1 the one that
# `pip install .` put into the running environment (scripts/test python).
TEST_INSTALLED = os.environ.get("ZELLNETZ_TEST_INSTALLED") == "1"
if not TEST_INSTALLED:
    sys.path.insert(0, str(BUILD_DIR / "python"))


@pytest.fixture
def in_tmp(tmp_path, monkeypatch):
    """Runs the test in a fresh folder: the programs write into the current one."""
    monkeypatch.chdir(tmp_path)
    return tmp_path


class BatchDriver:
    """zellnetz-batch of the same build tree, run in a folder of its own."""

    def __init__(self, program, folder):
        self.program = program
        self.folder = folder

    def run(self, net, input, options="", *commands, expect=0):
        folder = self.folder
        folder.mkdir(exist_ok=True)
        arguments = [str(self.program), "Demo", str(net), str(input), *options.split(), *commands]
        done = subprocess.run(arguments, cwd=folder, capture_output=True, timeout=60)
        assert done.returncode == expect, done.stderr.decode(errors="replace")
        return done

    def read(self, name):
        return (self.folder / name).read_bytes()


@pytest.fixture
def batch(tmp_path):
    program = BUILD_DIR / "zellnetz-batch"
    if not program.exists():
        pytest.fail(f"{program} is missing: build the full tree first")
    return BatchDriver(program, tmp_path / "batch")
