"""The tests run against the module they are meant for: the build tree's, or
the one `pip install .` installed into the running environment."""

import pathlib
import sys

import zellnetz

from conftest import BUILD_DIR, TEST_INSTALLED


def test_the_module_under_test_is_the_one_asked_for():
    module = pathlib.Path(zellnetz.__file__).resolve()
    if TEST_INSTALLED:
        assert module.is_relative_to(pathlib.Path(sys.prefix).resolve()), module
        assert not module.is_relative_to(BUILD_DIR.resolve()), module
    else:
        assert module.parent == (BUILD_DIR / "python").resolve(), module
