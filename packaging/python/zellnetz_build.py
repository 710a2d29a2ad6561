"""Build backend of `pip install .`: builds the Python module zellnetz with
CMake and packs it into a wheel.

The module is built in build/pip/ of the source tree, with the compile
options of the full tree (build/full/), so that a compiler cache serves one
tree from the other (scripts/test sets CMAKE_CXX_COMPILER_LAUNCHER=ccache).
Environment: JOBS (parallel compile jobs, default 2).
"""

import base64
import hashlib
import os
import pathlib
import re
import subprocess
import sys
import sysconfig
import zipfile

SOURCE_DIR = pathlib.Path(__file__).resolve().parents[2]
BUILD_DIR = SOURCE_DIR / "build" / "pip"
NAME = "zellnetz"


def _project_version():
    text = (SOURCE_DIR / "pyproject.toml").read_text(encoding="utf-8")
    return re.search(r'^version\s*=\s*"([^"]+)"', text, re.MULTILINE).group(1)


def _build_module():
    """Configures build/pip/ and builds the module; returns its path."""
    # The full tree's cache variables, without what the module does not need.
    subprocess.run(["cmake", "-S", str(SOURCE_DIR), "-B", str(BUILD_DIR),
                    "-DCMAKE_BUILD_TYPE=RelWithDebInfo", "-DZELLNETZ_EDITION=full",
                    "-DZELLNETZ_WITH_TESTS=OFF", "-DZELLNETZ_WITH_QT=OFF",
                    "-DZELLNETZ_WITH_EXPORT=OFF", f"-DPython3_EXECUTABLE={sys.executable}"],
                   check=True, stdout=sys.stderr)
    subprocess.run(["cmake", "--build", str(BUILD_DIR), "--target", "zellnetz_python",
                    "-j", os.environ.get("JOBS", "2")], check=True, stdout=sys.stderr)
    suffix = sysconfig.get_config_var("EXT_SUFFIX")
    module = BUILD_DIR / "python" / (NAME + suffix)
    if not module.exists():
        raise RuntimeError(f"the build made no {module.name}: are python3-dev and pybind11-dev "
                           "installed (scripts/install-deps)?")
    return module


def _wheel_tag():
    interpreter = f"cp{sys.version_info.major}{sys.version_info.minor}"
    platform = sysconfig.get_platform().replace("-", "_").replace(".", "_")
    return f"{interpreter}-{interpreter}-{platform}"


def _metadata(version):
    project = (SOURCE_DIR / "pyproject.toml").read_text(encoding="utf-8")
    summary = re.search(r'^description\s*=\s*"([^"]+)"', project, re.MULTILINE).group(1)
    return (f"Metadata-Version: 2.1\nName: {NAME}\nVersion: {version}\nSummary: {summary}\n"
            "Requires-Python: >=3.9\nRequires-Dist: numpy\n")


def _record_line(name, data):
    digest = base64.urlsafe_b64encode(hashlib.sha256(data).digest()).rstrip(b"=").decode()
    return f"{name},sha256={digest},{len(data)}\n"


def build_wheel(wheel_directory, config_settings=None, metadata_directory=None):
    """PEP 517: builds the module and writes the wheel; returns its file name."""
    del config_settings, metadata_directory  # the build takes no settings
    module = _build_module()
    version = _project_version()
    tag = _wheel_tag()
    dist_info = f"{NAME}-{version}.dist-info"
    files = {
        module.name: module.read_bytes(),
        f"{dist_info}/METADATA": _metadata(version).encode(),
        f"{dist_info}/WHEEL": (f"Wheel-Version: 1.0\nGenerator: zellnetz_build\n"
                               f"Root-Is-Purelib: false\nTag: {tag}\n").encode(),
    }
    record = "".join(_record_line(name, data) for name, data in files.items())
    record += f"{dist_info}/RECORD,,\n"
    wheel_name = f"{NAME}-{version}-{tag}.whl"
    with zipfile.ZipFile(pathlib.Path(wheel_directory) / wheel_name, "w",
                         zipfile.ZIP_DEFLATED) as wheel:
        for name, data in files.items():
            wheel.writestr(name, data)
        wheel.writestr(f"{dist_info}/RECORD", record)
    return wheel_name


def prepare_metadata_for_build_wheel(metadata_directory, config_settings=None):
    """PEP 517: the metadata alone, without building the module."""
    del config_settings
    dist_info = f"{NAME}-{_project_version()}.dist-info"
    folder = pathlib.Path(metadata_directory) / dist_info
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "METADATA").write_text(_metadata(_project_version()), encoding="utf-8")
    return dist_info


def get_requires_for_build_wheel(config_settings=None):
    """PEP 517: nothing from the package index; the build needs Debian's packages."""
    del config_settings
    return []
