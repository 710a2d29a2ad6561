"""Steps run without the interpreter lock, and Ctrl-C stops them between two steps."""

import _thread
import threading
import time

import pytest

import zellnetz
from random_nets import write_random_net

# Two cells that excite each other for as long as the input lasts: a run
# until the stop marker takes far longer than the tests wait (some seconds
# at the least), yet ends when a fault keeps the interruption from coming.
LOOP_NET = "z A 1 1\r\ns 1\r\na 0.5\r\nr 0\r\nc B 2 1\r\nz B 1 3\r\ns 1\r\na 0.5\r\nr 0\r\nc A 2 1\r\n"
LOOP_STEPS = 300_000
LOOP_INPUT = f"A 0\r\n*** {LOOP_STEPS}\r\n.\r\n"


@pytest.fixture
def endless(in_tmp):
    (in_tmp / "loop.net").write_text(LOOP_NET)
    (in_tmp / "loop.inp").write_text(LOOP_INPUT)
    return zellnetz.Simulation("loop.net", "loop.inp")


def interrupt_when(condition):
    """A thread that raises KeyboardInterrupt in the main thread once
    condition() holds, looking every millisecond; it counts its looks."""
    state = {"looks": 0, "done": False}

    def watch():
        while not state["done"]:
            state["looks"] += 1
            if condition(state):
                _thread.interrupt_main()
                return
            time.sleep(0.001)

    thread = threading.Thread(target=watch, daemon=True)
    return thread, state


def test_another_thread_runs_while_the_steps_run(endless):
    inside = threading.Event()
    # The watcher interrupts only after counting 50 looks during run().
    looks_inside = {"n": 0}

    def condition(state):
        if inside.is_set():
            looks_inside["n"] += 1
        return looks_inside["n"] >= 50

    thread, state = interrupt_when(condition)
    thread.start()
    inside.set()
    try:
        with pytest.raises(KeyboardInterrupt):
            endless.run()
    finally:
        inside.clear()
        state["done"] = True
    thread.join()
    assert looks_inside["n"] >= 50
    assert 0 < endless.time_step < LOOP_STEPS


def test_ctrl_c_ends_run_after_a_whole_step_and_the_state_goes_on(endless):
    thread, state = interrupt_when(lambda state: state["looks"] >= 20)
    thread.start()
    with pytest.raises(KeyboardInterrupt):
        endless.run()
    state["done"] = True
    thread.join()
    stopped = endless.time_step
    assert 0 < stopped < LOOP_STEPS
    # Every completed step was recorded and none was cut: the state is the
    # one of a simulation stepped as far without interruption.
    same = zellnetz.Simulation("loop.net", "loop.inp")
    assert same.step(stopped) == stopped
    assert same.potentials.tolist() == endless.potentials.tolist()
    assert [a.tolist() for a in same.spikes()] == [a.tolist() for a in endless.spikes()]
    assert endless.step(3) == 3 and endless.time_step == stopped + 3


def test_ctrl_c_ends_many_single_steps_too(endless):
    thread, state = interrupt_when(lambda state: state["looks"] >= 20)
    thread.start()
    with pytest.raises(KeyboardInterrupt):
        endless.step(LOOP_STEPS)
    state["done"] = True
    thread.join()
    stopped = endless.time_step
    assert 0 < stopped < LOOP_STEPS
    same = zellnetz.Simulation("loop.net", "loop.inp")
    same.step(stopped)
    assert [a.tolist() for a in same.spikes()] == [a.tolist() for a in endless.spikes()]


def test_a_simulation_stepping_in_one_thread_refuses_another(endless):
    errors = []

    def other():
        time.sleep(0.05)
        try:
            endless.step()
        except RuntimeError as error:
            errors.append(str(error))
        _thread.interrupt_main()

    thread = threading.Thread(target=other)
    thread.start()
    with pytest.raises(KeyboardInterrupt):
        endless.run()
    thread.join()
    assert errors and "another thread" in errors[0]


def test_two_simulations_step_in_two_threads_at_once(in_tmp):
    files = [write_random_net(in_tmp, seed) for seed in (4, 5)]
    alone = []
    for net, input in files:
        sim = zellnetz.Simulation(net, input, "p 50", seed=3)
        sim.step(400)
        alone.append([a.tolist() for a in sim.spikes()] + [sim.potentials.tolist()])
    together = [None, None]
    sims = [zellnetz.Simulation(net, input, "p 50", seed=3) for net, input in files]

    def stepping(i):
        sims[i].step(400)
        together[i] = [a.tolist() for a in sims[i].spikes()] + [sims[i].potentials.tolist()]

    threads = [threading.Thread(target=stepping, args=(i,)) for i in range(2)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert together == alone
