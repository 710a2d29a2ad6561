"""What the Simulation hands out: names, arrays, counters, restart, dump, check."""

import subprocess

import numpy as np
import pytest

import zellnetz
from conftest import EXAMPLES, FIXTURES

LEARNING = (EXAMPLES / "learning_net.txt", EXAMPLES / "learning_input.txt")
CHAIN = (EXAMPLES / "chain_net.txt", EXAMPLES / "chain_input.txt")

CELL_FIELDS = {
    "potentials": np.float64, "thresholds": np.float64, "decays": np.float64,
    "refractory_counts": np.int32, "refractory_periods": np.int32,
    "plasticities": np.float64, "plasticity_bases": np.float64,
    "plasticity_steps": np.float64, "plasticity_rates": np.float64,
    "rows": np.int32, "cols": np.int32,
}
CONNECTION_FIELDS = {
    "source": np.int32, "target": np.int32, "weight": np.float64, "initial_weight": np.float64,
    "delay": np.int32, "transit": np.int32, "weight_factor": np.float64,
    "max_weight": np.float64, "learn_increment": np.float64, "window": np.int32,
    "last_arrival": np.int32, "recent": np.bool_,
}


def test_cells_in_list_order_with_their_file_values(in_tmp):
    sim = zellnetz.Simulation(*LEARNING)
    # The cell defined last comes first.
    assert sim.cell_names == ["NACH", "VOR"]
    assert sim.thresholds.tolist() == [100.0, 100.0]
    assert sim.plasticities.tolist() == [1.0, 0.0]
    assert sim.refractory_periods.tolist() == [1, 1]
    assert sim.rows.tolist() == [3, 3] and sim.cols.tolist() == [25, 5]
    for field, dtype in CELL_FIELDS.items():
        array = getattr(sim, field)
        assert array.dtype == dtype and array.shape == (2,), field
        assert not array.flags.writeable, field
    assert sim.time_step == 0 and not sim.input_ended and sim.edition == "full"


def test_connections_as_columns(in_tmp):
    sim = zellnetz.Simulation(*LEARNING)
    connections = sim.connections
    assert set(connections) == set(CONNECTION_FIELDS)
    for field, dtype in CONNECTION_FIELDS.items():
        assert connections[field].dtype == dtype and connections[field].shape == (1,), field
    # VOR (position 1) to NACH (position 0): weight 30, delay 1, bound 150, increment 20.
    assert connections["source"].tolist() == [1] and connections["target"].tolist() == [0]
    assert connections["weight"].tolist() == [30.0] and connections["delay"].tolist() == [1]
    assert connections["max_weight"].tolist() == [150.0]
    assert connections["learn_increment"].tolist() == [20.0]


def test_arrays_are_copies_of_the_moment(in_tmp):
    sim = zellnetz.Simulation(*LEARNING)
    before = sim.potentials
    sim.step(1)  # VOR is stimulated in step 0
    assert before.tolist() == [0.0, 0.0]
    assert sim.potentials.tolist() != [0.0, 0.0]
    with pytest.raises(ValueError):
        sim.potentials[0] = 1.0


def test_steps_spikes_and_potential_history(in_tmp):
    sim = zellnetz.Simulation(*CHAIN)
    assert sim.step(0) == 0 and sim.time_step == 0
    sim.record_potentials(True)
    assert sim.step(3) == 3 and sim.time_step == 3
    ran = sim.run()
    assert sim.time_step == 3 + ran
    steps, cells = sim.spikes()
    assert steps.dtype == np.int32 and cells.dtype == np.int32 and steps.shape == cells.shape
    assert len(steps) > 0 and np.all(np.diff(steps) >= 0)
    assert set(cells.tolist()) <= set(range(len(sim.cell_names)))
    history = sim.potential_history()
    assert history.dtype == np.float64 and history.shape == (sim.time_step, len(sim.cell_names))
    assert sim.potential_steps().tolist() == list(range(sim.time_step))
    assert history[-1].tolist() == sim.potentials.tolist()
    # Turning it off keeps the rows; on again starts afresh.
    sim.record_potentials(False)
    sim.step(2)
    assert sim.potential_history().shape == history.shape
    sim.record_potentials(True)
    sim.step(1)
    assert sim.potential_history().shape == (1, len(sim.cell_names))
    assert sim.potential_steps().tolist() == [sim.time_step - 1]


def test_run_after_the_end_of_the_input_runs_nothing_until_restart(in_tmp):
    sim = zellnetz.Simulation(*CHAIN)
    while not sim.input_ended:
        assert sim.run() > 0
    end = sim.time_step
    assert sim.run() == 0 and sim.time_step == end
    assert sim.step(2) == 2
    sim.restart()
    assert sim.time_step == 0 and not sim.input_ended
    assert [len(a) for a in sim.spikes()] == [0, 0]
    assert sim.run() > 0


def connection_table(sim):
    """Every connection by the names of its ends, with delay and weight."""
    names = sim.cell_names
    c = sim.connections
    return sorted((names[s], names[t], d, round(w, 4))
                  for s, t, d, w in zip(c["source"], c["target"], c["delay"], c["weight"]))


def test_a_state_dump_loads_back_as_the_same_net(in_tmp, batch):
    sim = zellnetz.Simulation(*LEARNING)
    sim.run()
    sim.step(3)
    sim.dump("first.txt")
    again = zellnetz.Simulation(in_tmp / "first.txt", LEARNING[1])
    # Loading turns the list round: the dump writes the list head first.
    assert again.cell_names == sim.cell_names[::-1]
    for field, dtype in CELL_FIELDS.items():
        if field in ("potentials", "refractory_counts"):
            continue  # state of the run, which a description file does not hold
        loaded, kept = getattr(again, field)[::-1], getattr(sim, field)
        if dtype == np.int32:
            assert loaded.tolist() == kept.tolist(), field
        else:
            assert np.allclose(loaded, kept, atol=0.005), field  # written with 2 or 4 decimals
    assert connection_table(again) == connection_table(sim)
    # The batch driver reads the dump the same way, and a dump of the dump
    # of the dump is the first one again (but for the step in its header).
    again.dump("second.txt")
    batch.run(in_tmp / "first.txt", LEARNING[1], "", "--dump")
    assert batch.read("zustand.txt") == (in_tmp / "second.txt").read_bytes()
    zellnetz.Simulation(in_tmp / "second.txt", LEARNING[1]).dump("third.txt")
    first = (in_tmp / "first.txt").read_bytes().split(b"\r\n")
    third = (in_tmp / "third.txt").read_bytes().split(b"\r\n")
    assert third[0] == b"**** Zustand im Zeittakt 0 ****" and third[1:] == first[1:]


# What a description file holds of each cell and connection (the rest is the
# state of a run: potentials, spikes under way, pairing marks).
SAVED_CELL_FIELDS = [f for f in CELL_FIELDS if f not in ("potentials", "refractory_counts")]
SAVED_CONNECTION_FIELDS = ["source", "target", "weight", "delay", "weight_factor",
                           "max_weight", "learn_increment", "window"]


def test_a_saved_net_loads_back_exactly_and_runs_the_same(in_tmp):
    sim = zellnetz.Simulation(*LEARNING)
    sim.save_net("as_loaded.txt")
    sim.run()
    sim.step(3)
    assert sim.spikes()[0].size > 0
    # A net saved after learning keeps every learned value, exactly, in the
    # same list order; its weights are the starting weights of the new run.
    sim.save_net("learned.txt")
    learned = zellnetz.Simulation(in_tmp / "learned.txt", LEARNING[1])
    assert learned.cell_names == sim.cell_names
    for field in SAVED_CELL_FIELDS:
        assert np.array_equal(getattr(learned, field), getattr(sim, field)), field
    for field in SAVED_CONNECTION_FIELDS:
        assert np.array_equal(learned.connections[field], sim.connections[field]), field
    assert np.array_equal(learned.connections["initial_weight"], sim.connections["weight"])
    # The net saved as loaded runs step for step as the original file.
    again = zellnetz.Simulation(in_tmp / "as_loaded.txt", LEARNING[1])
    again.record_potentials(True)
    original = zellnetz.Simulation(*LEARNING)
    original.record_potentials(True)
    for run in (again, original):
        run.run()
        run.step(3)
    assert all(np.array_equal(a, b) for a, b in zip(again.spikes(), original.spikes()))
    assert np.array_equal(again.potential_history(), original.potential_history())


def test_the_dump_goes_to_zustand_txt_by_default(in_tmp):
    sim = zellnetz.Simulation(*CHAIN)
    sim.dump()
    assert (in_tmp / "zustand.txt").read_bytes().startswith(b"*")
    assert (in_tmp / "protok.txt").exists()


def warning_line(file, number, text):
    """A warning as the batch driver prints it."""
    if file is None:
        return f"Warnung: {text} (Befehlszeile)"
    where = f"{file}, Zeile {number}" if number is not None else file
    return f"Warnung: {text} ({where})"


def test_check_gives_the_batch_drivers_warnings(in_tmp, batch):
    net, input = FIXTURES / "warnings.net", FIXTURES / "warnings.inp"
    done = batch.run(net, input, "p50", "--check", expect=6)
    sim = zellnetz.Simulation(net, input, options="p50")
    warnings = sim.check()
    assert warnings and all(isinstance(w, tuple) and len(w) == 3 for w in warnings)
    assert warnings[0] == (None, None, 'Option "p50": der Wert am Buchstaben wird nicht gelesen; '
                           'ohne weiteren Parameter gilt der Wert -1 (gemeint ist wohl "p 50")')
    assert "\n".join(warning_line(*w) for w in warnings) + "\n" == done.stderr.decode()


def test_the_start_ups_warnings_are_kept_and_checked_without_reading_again(in_tmp, batch):
    net = in_tmp / "net.txt"
    net.write_bytes((FIXTURES / "warnings.net").read_bytes())
    input = FIXTURES / "warnings.inp"
    sim = zellnetz.Simulation(net, input)
    # What the batch driver prints at the load, ten at most.
    loaded = batch.run(net, input, "", "--step", expect=0).stderr.decode().splitlines()
    assert [warning_line(*w) for w in sim.warnings][:10] == loaded[:10]
    assert sim.warnings == sim.check()
    # The files of the last start-up are what check() speaks of.
    net.write_bytes(b"z A 1 2\r\ns 1\r\na 0.5\r\nr 1\r\n")
    assert sim.check() == sim.warnings and sim.warnings
    sim.restart()
    assert [w[2] for w in sim.warnings] == ['Eintrag "B" (Takt 2): keine Zelle hei\u00dft so',
                                            'Eintrag "X" (Takt 3): keine Zelle hei\u00dft so']


def test_names_are_str_as_the_program_shows_them(in_tmp):
    # Stored as Windows-1252: "Z\u00f6" is 5A F6, "\u20ac1" 80 31; "Z\u00e4" is missing.
    net = in_tmp / "namen.txt"
    net.write_bytes(b"z Z\xf6 1 2\r\ns 10\r\na 0.5\r\nr 2\r\nc \x801 5 1\r\n"
                    b"z \x801 1 8\r\ns 10\r\na 0.5\r\nr 2\r\nc Z\xe4 5 1\r\n")
    input = in_tmp / "eingabe.txt"
    input.write_bytes(b"Z\xf6 0\r\n.\r\n")
    sim = zellnetz.Simulation(net, input)
    assert sim.cell_names == ["\u20ac1", "Z\u00f6"]
    assert sim.cell_names.index("Z\u00f6") == 1
    with pytest.raises(zellnetz.NetError) as raised:
        sim.step()
    assert raised.value.cell == "Z\u00e4"
    assert raised.value.missing == [("Z\u00e4", 10)]
    # The same net written in UTF-8 gives the same names.
    net.write_bytes(net.read_bytes().decode("cp1252").encode("utf-8"))
    sim.restart()
    assert sim.cell_names == ["\u20ac1", "Z\u00f6"]


def test_the_basic_edition_runs_as_its_batch_driver(in_tmp, tmp_path):
    from conftest import BUILD_DIR
    from csv_forms import spike_csv

    driver = BUILD_DIR.parent / "basic" / "zellnetz-batch"
    if not driver.exists():
        pytest.skip(f"no basic tree: {driver} is missing")
    folder = tmp_path / "basic"
    folder.mkdir()
    net, input = LEARNING
    subprocess.run([str(driver), "Demo", str(net), str(input), "--record-spikes=spikes.csv",
                    "--run", "--run", "--dump"], cwd=folder, check=True, capture_output=True)
    sim = zellnetz.Simulation(net, input, caption="Demo", edition="basic")
    sim.run()
    sim.run()
    sim.dump()
    assert sim.edition == "basic"
    assert spike_csv(sim.cell_names, *sim.spikes()) == (folder / "spikes.csv").read_bytes()
    assert (in_tmp / "zustand.txt").read_bytes() == (folder / "zustand.txt").read_bytes()


def test_repr_names_the_net_its_size_and_step(in_tmp):
    sim = zellnetz.Simulation(*CHAIN)
    sim.step(2)
    assert repr(sim) == f"<zellnetz.Simulation {str(CHAIN[0])!r}, 5 cells, time_step 2>"


def test_option_capital_p_takes_the_given_seed_or_tells_the_clocks(in_tmp):
    assert zellnetz.Simulation(*CHAIN).clock_seed is None
    assert zellnetz.Simulation(*CHAIN, options="P 50", seed=5).clock_seed == 5
    seed = zellnetz.Simulation(*CHAIN, options=["P", "50"]).clock_seed
    assert isinstance(seed, int) and 0 <= seed < 2**32
