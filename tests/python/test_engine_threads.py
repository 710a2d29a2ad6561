"""threads=N splits the engine's steps and gives the batch driver's results on one thread."""

import random

import pytest

import zellnetz
from csv_forms import potential_csv, spike_csv

# Nets below 65,536 connections per thread run on one thread: this one is
# split in two.
CELLS = 1400
CONNECTIONS_PER_CELL = 100


def write_large_net(folder, seed):
    """A net of 140,000 connections with inhibition, the pairing rule on some
    targets, learning increments and weight factors, and its input."""
    rng = random.Random(seed)
    names = [f"N{i}" for i in range(CELLS)]
    lines = []
    for name in names:
        lines.append(f"z {name} {rng.randrange(40)} {rng.randrange(40)}")
        lines.append(f"s {rng.uniform(0.8, 1.5):.3f}")
        lines.append(f"a {rng.uniform(0.8, 0.95):.3f}")
        lines.append(f"r {rng.randrange(1, 4)}")
        if rng.random() < 0.4:
            lines.append("v 0.5")
            lines.append(f"g {rng.uniform(0.8, 0.99):.2f}")
            lines.append(f"h {rng.choice([-0.1, 0.1]):.2f}")
        for _ in range(CONNECTIONS_PER_CELL):
            weight = rng.uniform(0.04, 0.12) if rng.random() < 0.8 else -rng.uniform(0.2, 0.6)
            lines.append(f"c {rng.choice(names)} {weight:.3f} {rng.randrange(1, 6)}")
            if rng.random() < 0.1:
                lines.append("l 0.01")
                lines.append("m 0.5")
            if rng.random() < 0.1:
                lines.append("i 0.999")
                lines.append("x 5")
    records = []
    for step in range(120):
        for name in rng.sample(names, 30):
            records.append(f"{name} {step}")
    records.append(".")
    net = folder / "large_net.txt"
    input = folder / "large_input.txt"
    net.write_text("\r\n".join(lines) + "\r\n")
    input.write_text("\r\n".join(records) + "\r\n")
    return net, input


@pytest.mark.parametrize("options,seed", [("", None), ("p 50", 4711), ("p 99", 99)])
def test_two_threads_give_the_batch_drivers_results_on_one_thread(options, seed, in_tmp, batch):
    net, input = write_large_net(in_tmp, seed=7)
    seed_option = [f"--seed={seed}"] if seed is not None else []
    batch.run(net, input, options, "--threads=1", *seed_option, "--record-spikes=spikes.csv",
              "--record-potentials=potentials.csv", "--step=60", "--dump")

    sim = zellnetz.Simulation(net, input, options, caption="Demo", seed=seed, threads=2)
    sim.record_potentials(True)
    assert sim.step(60) == 60
    sim.dump()

    steps, cells = sim.spikes()
    assert len(steps) > 1000  # the net is busy: the split has work to do
    assert spike_csv(sim.cell_names, steps, cells) == batch.read("spikes.csv")
    assert potential_csv(sim.cell_names, sim.potential_steps(), sim.potential_history()) == \
        batch.read("potentials.csv")
    assert (in_tmp / "zustand.txt").read_bytes() == batch.read("zustand.txt")
