"""Errors come as FileError, NetError, ValueError and TypeError with their facts."""

import os

import pytest

import zellnetz
from conftest import EXAMPLES, FIXTURES

NET = EXAMPLES / "chain_net.txt"
INPUT = EXAMPLES / "chain_input.txt"


def test_a_missing_file_is_a_file_error_with_the_german_message(in_tmp):
    with pytest.raises(zellnetz.FileError) as raised:
        zellnetz.Simulation(in_tmp / "nirgends.txt", INPUT)
    error = raised.value
    assert isinstance(error, OSError)
    assert error.filename == str(in_tmp / "nirgends.txt")
    assert error.strerror == "Datei nicht gefunden"
    assert error.errno == 2


def test_a_missing_input_file_fails_the_start_up(in_tmp):
    with pytest.raises(zellnetz.FileError) as raised:
        zellnetz.Simulation(NET, "fehlt.inp")
    assert raised.value.filename == "fehlt.inp"


def test_a_dump_that_cannot_be_written_is_a_file_error(in_tmp):
    sim = zellnetz.Simulation(NET, INPUT)
    with pytest.raises(zellnetz.FileError) as raised:
        sim.dump(in_tmp / "kein" / "ordner.txt")
    assert raised.value.strerror == "Datei nicht gefunden"
    with pytest.raises(zellnetz.FileError):
        sim.png(in_tmp / "kein" / "bild.png")
    # The simulation goes on after the error.
    assert sim.step(2) == 2


def test_missing_cells_are_a_net_error_on_the_first_step(in_tmp):
    sim = zellnetz.Simulation(FIXTURES / "missing_cells.net", FIXTURES / "pair.inp")
    assert sim.net_error
    for command in (sim.step, sim.run):
        with pytest.raises(zellnetz.NetError) as raised:
            command()
        error = raised.value
        assert isinstance(error, RuntimeError)
        # NIX is line 6 of the file; loading finds the connection of B (line 11) first?
        assert (error.cell, error.line) == error.missing[0]
        assert sorted(error.missing) == [("FEHLT", 11), ("NIX", 6)]
        assert error.filename == str(FIXTURES / "missing_cells.net")
        assert "Netzfehler: Zelle" in str(error)
    assert sim.time_step == 0


def test_restart_after_the_file_went_away_is_a_file_error_until_it_returns(in_tmp):
    net = in_tmp / "net.txt"
    net.write_bytes(NET.read_bytes())
    sim = zellnetz.Simulation(net, INPUT)
    os.rename(net, in_tmp / "weg.txt")
    with pytest.raises(zellnetz.FileError):
        sim.restart()
    with pytest.raises(zellnetz.FileError):
        sim.step()
    os.rename(in_tmp / "weg.txt", net)
    sim.restart()
    assert sim.step(1) == 1


BAD_VALUES = [
    (dict(seed=-1), "seed"),
    (dict(seed=2**32), "seed"),
    (dict(threads=257), "threads"),
    (dict(threads=0), "threads"),
    (dict(edition="gold"), "edition"),
    (dict(size=(0, 768)), "size"),
    (dict(size=(1024,)), "size"),
    (dict(options=["p", ""]), "option"),
    (dict(caption="a\0b"), "null"),
]


@pytest.mark.parametrize("arguments,word", BAD_VALUES)
def test_bad_arguments_are_value_errors_in_english(arguments, word, in_tmp):
    with pytest.raises(ValueError, match=word):
        zellnetz.Simulation(NET, INPUT, **arguments)
    assert not (in_tmp / "protok.txt").exists()


@pytest.mark.parametrize("arguments", [dict(seed="1"), dict(options=5), dict(threads=1.0),
                                       dict(caption=b"x")])
def test_arguments_of_the_wrong_type_are_type_errors(arguments, in_tmp):
    with pytest.raises(TypeError):
        zellnetz.Simulation(NET, INPUT, **arguments)


def test_a_negative_step_count_is_a_value_error(in_tmp):
    sim = zellnetz.Simulation(NET, INPUT)
    with pytest.raises(ValueError, match="n must be 0 or more"):
        sim.step(-1)
    assert sim.time_step == 0


def test_the_help_names_every_command():
    text = zellnetz.Simulation.__doc__ + zellnetz.__doc__
    assert "KeyboardInterrupt" in text and "FileError" in text
    for name in ("step", "run", "restart", "dump", "png", "check", "spikes",
                 "record_potentials", "potential_history", "connections", "potentials"):
        assert getattr(zellnetz.Simulation, name).__doc__, name
