"""Stimuli given from Python: the same as input records, and replayed by the batch driver."""

import random

import numpy
import pytest

import zellnetz
from conftest import EXAMPLES
from csv_forms import spike_csv
from random_nets import write_random_net

CHAIN_NET = EXAMPLES / "chain_net.txt"
CHAIN_INPUT = "K1 0\r\n*** 12\r\nK1 20\r\nK1 24\r\n*** 36\r\n"


def run_recorded(sim, steps, stimuli=()):
    """Steps one at a time, stimulating (step, name) before the step runs."""
    sim.record_potentials(True)
    for _ in range(steps):
        for step, name in stimuli:
            if step == sim.time_step:
                sim.stimulate(name)
        sim.step()
    return sim.spikes(), sim.potential_history()


@pytest.mark.parametrize("step,name", [(0, "K3"), (4, "K5"), (12, "K1"), (20, "K2")])
def test_a_stimulus_equals_an_input_record_of_its_step(step, name, in_tmp):
    (in_tmp / "plain.txt").write_bytes(CHAIN_INPUT.encode())
    records = CHAIN_INPUT.split("\r\n")
    at = next(i for i, line in enumerate(records) if line and int(line.split()[1]) > step)
    records.insert(at, f"{name} {step}")
    (in_tmp / "with_record.txt").write_bytes("\r\n".join(records).encode())

    stimulated = zellnetz.Simulation(CHAIN_NET, in_tmp / "plain.txt")
    (steps, cells), potentials = run_recorded(stimulated, 30, [(step, name)])
    recorded = zellnetz.Simulation(CHAIN_NET, in_tmp / "with_record.txt")
    (record_steps, record_cells), record_potentials = run_recorded(recorded, 30)

    assert numpy.array_equal(steps, record_steps)
    assert numpy.array_equal(cells, record_cells)
    assert potentials.tobytes() == record_potentials.tobytes()
    assert stimulated.stimuli() == [(name, step)]
    assert recorded.stimuli() == []


def test_the_stimulated_cell_fires_in_the_next_step(in_tmp):
    (in_tmp / "input.txt").write_bytes(b".\r\n")
    sim = zellnetz.Simulation(CHAIN_NET, in_tmp / "input.txt")
    sim.step(3)
    sim.stimulate("K4")
    sim.stimulate("K4")
    assert sim.stimuli() == [("K4", 3)]
    sim.step()
    index = sim.cell_names.index("K4")
    assert sim.potentials[index] == sim.thresholds[index] + 10.0
    sim.step()
    steps, cells = sim.spikes()
    assert list(zip(steps, cells)) == [(4, index)]


def test_unknown_names_raise_key_error_and_give_nothing(in_tmp):
    sim = zellnetz.Simulation(CHAIN_NET, EXAMPLES / "chain_input.txt")
    for name in ["K9", "", "k1", "Zelle\u20ac"]:
        with pytest.raises(KeyError):
            sim.stimulate(name)
    assert sim.stimuli() == []
    # Names are cut as the input file cuts them: K1XYZ12 is "K1XYZ1", no cell.
    with pytest.raises(KeyError):
        sim.stimulate("K1XYZ12")


def test_restart_forgets_the_stimuli(in_tmp):
    sim = zellnetz.Simulation(CHAIN_NET, EXAMPLES / "chain_input.txt")
    sim.stimulate("K2")
    sim.restart()
    assert sim.stimuli() == []


@pytest.mark.parametrize("seed", [1, 2, 3])
def test_a_run_driven_by_stimuli_replays_in_the_batch_driver(seed, in_tmp, batch):
    net, input = write_random_net(in_tmp, seed=seed)
    sim = zellnetz.Simulation(net, input, "p 50", seed=seed)
    rng = random.Random(seed)
    names = sim.cell_names
    steps = 120
    for _ in range(steps):
        if rng.random() < 0.3:
            sim.stimulate(rng.choice(names))
        sim.step()
    assert sim.stimuli()
    sim.save_input(in_tmp / "replay.txt")

    batch.run(net, in_tmp / "replay.txt", "p 50", f"--seed={seed}",
              "--record-spikes=spikes.csv", f"--step={steps}", "--record-stop")
    assert spike_csv(names, *sim.spikes()) == batch.read("spikes.csv")

    replayed = zellnetz.Simulation(net, in_tmp / "replay.txt", "p 50", seed=seed)
    replayed.step(steps)
    assert all(numpy.array_equal(a, b) for a, b in zip(replayed.spikes(), sim.spikes()))


def test_saved_input_keeps_records_out_of_order_where_they_end_the_input(in_tmp):
    (in_tmp / "input.txt").write_bytes(b"K1 0 K2 5\r\nK3 2\r\nK4 9\r\n")
    sim = zellnetz.Simulation(CHAIN_NET, in_tmp / "input.txt")
    sim.step(7)
    sim.stimulate("K5")
    sim.step(3)
    sim.save_input(in_tmp / "saved.txt")
    assert (in_tmp / "saved.txt").read_bytes() == \
        b"K1 0\r\nK2 5\r\nK5 7\r\nK3 2\r\nK4 9\r\n.\r\n"
