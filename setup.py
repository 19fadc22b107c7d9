"""Builds the native part of the Python package gyrocap with CMake: the
module _native (pybind11) for the Python that runs this, the library
libgyrocap.so and the plug-ins the library loads, staged by the target
gyrocap_python_package (python/) and copied into the package. Nothing is
downloaded; CMake, a C++ compiler and the POSIX build's Debian packages are
needed (README)."""

import os
import pathlib
import re
import shutil
import subprocess
import sys
import sysconfig

from setuptools import setup
from setuptools.command.build_py import build_py
from setuptools.dist import Distribution

ROOT = pathlib.Path(__file__).resolve().parent
# What the staged package holds beside its modules.
NATIVE_FILES = ("_native" + sysconfig.get_config_var("EXT_SUFFIX"), "libgyrocap.so", "Docemit.dll", "WORDBANK.DLL",
                "WORDBANK.de.txt")


def project_version():
    text = (ROOT / "CMakeLists.txt").read_text(encoding="utf-8")
    return re.search(r"project\(Gyrocap VERSION ([0-9.]+)", text).group(1)


class BuildWithNative(build_py):
    def run(self):
        super().run()
        build = pathlib.Path(self.get_finalized_command("build").build_temp).resolve() / "cmake"
        jobs = os.environ.get("GYROCAP_JOBS", str(os.cpu_count() or 1))
        subprocess.run(["cmake", "-S", str(ROOT), "-B", str(build), "-DCMAKE_BUILD_TYPE=Release",
                        "-DGYROCAP_BUILD_TESTS=OFF", f"-DPython_EXECUTABLE={sys.executable}"],
                       check=True)
        subprocess.run(["cmake", "--build", str(build), "--target", "gyrocap_python_package",
                        "--parallel", jobs], check=True)
        staged = build / "python" / "gyrocap"
        package = pathlib.Path(self.build_lib) / "gyrocap"
        package.mkdir(parents=True, exist_ok=True)
        for name in NATIVE_FILES:
            shutil.copy2(staged / name, package / name)


class NativeDistribution(Distribution):
    """A wheel for this platform: the package carries shared libraries."""

    def has_ext_modules(self):
        return True


setup(version=project_version(), cmdclass={"build_py": BuildWithNative},
      distclass=NativeDistribution)
