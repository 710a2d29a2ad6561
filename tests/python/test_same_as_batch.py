"""Spikes, potentials, dumps and pictures from Python equal the batch driver's files."""

import pytest

import zellnetz
from conftest import EXAMPLES
from csv_forms import potential_csv, spike_csv
from random_nets import write_random_net

EXAMPLE_NAMES = ["chain", "learning", "inhibition"]
# p 100 takes every countdown step; p 50 draws, so the seed must carry over.
TRANSPORTS = [("", None), ("p 50", 12345)]


def net_files(name, folder):
    if name.startswith("random"):
        return write_random_net(folder, seed=int(name[len("random"):]))
    return EXAMPLES / f"{name}_net.txt", EXAMPLES / f"{name}_input.txt"


@pytest.mark.parametrize("options,seed", TRANSPORTS)
@pytest.mark.parametrize("name", EXAMPLE_NAMES + ["random1", "random2", "random3"])
def test_recordings_equal_the_batch_drivers(name, options, seed, in_tmp, batch):
    net, input = net_files(name, in_tmp)
    seed_option = [f"--seed={seed}"] if seed is not None else []
    batch.run(net, input, options, *seed_option, "--record-spikes=spikes.csv",
              "--record-potentials=potentials.csv", "--run", "--step=7", "--run", "--run",
              "--dump", "--png")

    sim = zellnetz.Simulation(net, input, options, caption="Demo", seed=seed)
    sim.record_potentials(True)
    ran = sim.run() + sim.step(7) + sim.run() + sim.run()
    sim.dump()
    sim.png("bild.png")

    names = sim.cell_names
    steps, cells = sim.spikes()
    assert ran == sim.time_step
    assert spike_csv(names, steps, cells) == batch.read("spikes.csv")
    assert potential_csv(names, sim.potential_steps(), sim.potential_history()) == \
        batch.read("potentials.csv")
    assert (in_tmp / "zustand.txt").read_bytes() == batch.read("zustand.txt")
    assert (in_tmp / "bild.png").read_bytes() == batch.read("bild.png")
