#!/usr/bin/env python3
"""Runs the learning example and draws its spikes and two cells' potentials.

    PYTHONPATH=build/full/python python3 examples/python/raster.py [PICTURE.png]

Loads examples/learning_net.txt with its input, runs it to the end of the
input, and writes a PNG (default raster.png in the current folder): above,
a raster plot of every firing; below, the potential of VOR and NACH after
each step with their thresholds. The program's own files (protok.txt) go
into a temporary folder.
"""

import os
import pathlib
import sys
import tempfile

import matplotlib

matplotlib.use("Agg")  # no display needed
import matplotlib.pyplot as plt  # noqa: E402
from matplotlib.ticker import MaxNLocator  # noqa: E402

import zellnetz  # noqa: E402

EXAMPLES = pathlib.Path(__file__).resolve().parents[1]


def simulate():
    """Runs the example until its input ends; returns what the plot needs."""
    with tempfile.TemporaryDirectory() as folder:
        here = os.getcwd()
        os.chdir(folder)
        try:
            sim = zellnetz.Simulation(EXAMPLES / "learning_net.txt",
                                      EXAMPLES / "learning_input.txt", caption="Lernen")
            sim.record_potentials(True)
            while not sim.input_ended:
                sim.run()  # stops at each stop marker and at the end
            steps, cells = sim.spikes()
            return {
                "names": sim.cell_names,
                "thresholds": sim.thresholds,
                "spikes": (steps, cells),
                "steps": sim.potential_steps(),
                "potentials": sim.potential_history(),
                "weights": sim.connections["weight"],
            }
        finally:
            os.chdir(here)


def draw(run, picture):
    names = run["names"]
    steps, cells = run["spikes"]
    figure, (raster, potential) = plt.subplots(
        2, 1, sharex=True, figsize=(8, 5), gridspec_kw={"height_ratios": [1, 2]})
    raster.scatter(steps, cells, marker="|", s=300, color="black")
    raster.set_yticks(range(len(names)), names)
    raster.set_ylim(-0.5, len(names) - 0.5)
    raster.set_title("Lernen: VOR makes NACH fire once its connection has grown")
    raster.set_ylabel("cell")
    for cell, colour in (("VOR", "tab:blue"), ("NACH", "tab:red")):
        index = names.index(cell)
        potential.plot(run["steps"], run["potentials"][:, index], drawstyle="steps-post",
                       color=colour, label=f"{cell} potential")
        potential.axhline(run["thresholds"][index], color=colour, linestyle=":", linewidth=1,
                          label=f"{cell} threshold")
    potential.xaxis.set_major_locator(MaxNLocator(integer=True))
    potential.set_xlabel("step")
    potential.set_ylabel("potential")
    potential.legend(loc="upper left", fontsize="small")
    figure.tight_layout()
    figure.savefig(picture, dpi=100)
    print(f"{picture}: {len(steps)} firings over {len(run['steps'])} steps; "
          f"weight VOR->NACH now {run['weights'][0]:g}")


if __name__ == "__main__":
    draw(simulate(), sys.argv[1] if len(sys.argv) > 1 else "raster.png")
