#!/usr/bin/python3
"""Runs a net written by generate_net --brian in Brian2 and prints its time
per step and the share of cells that fire per step.

The model is the program's step rule written as Brian2 users write discrete
models: one step is one clock tick of 1 ms; everything a cell does per step
(the stimulus of the step before, firing or decay by 0.9, the refractory
countdown from 2, the plasticity drift) is one run_regularly code block on
the NeuronGroup, the firing itself is its threshold (potential 1) and reset;
one Synapses object carries the connections with their delays and adds the
weight on arrival unless the target is refractory, with the floor of the
potential at -1 after each arrival. Every step t stimulates the cells whose
number is t modulo ROTATION (potential 11, fire in step t + 1).

--plastic=factor: every cell has plasticity 0.5 (rest value 0.5, per-step
factor 0.95, step +0.1 on firing); every weight is multiplied by 0.999 each
step, learns w += 0.0001 x plasticity on arrival (bound 0.5), and an arrival
sets the target's plasticity back to its rest value.
--plastic=target: the same with step -0.1 on firing, no reset on arrival, and
the per-step weight change that reads the target's state: a connection whose
last arrival lies within 5 steps when the target fires (or is newly
refractory) is "recent"; w *= 1 - F + 0.999 F with F the target's plasticity
when recent, else its rest value 0.5.

With --event-driven, the factor net's weights decay as Brian2 users write a
decay that only arrivals read: an event-driven equation that catches a
weight up on arrival (the same weights up to rounding, without touching
every connection every step).

No monitor runs in the timed part: the share of firing cells is counted by a
SpikeMonitor over the check steps first, then the monitor is switched off,
WARMUP steps run (compiling the code on the cython target), and STEPS steps
are timed. Brian2 runs single-threaded on both targets unless --openmp-threads
gives C++ standalone that many OpenMP threads. Prints:

    brian2 target=T per_step_ms=M steps=N fired_share=F
"""
import argparse
import math
import os
import sys
import time


def read_net(path):
    import numpy as np
    with open(path, "rb") as f:
        cells, count = (int(x) for x in np.fromfile(f, dtype="<u4", count=2))
        sources = np.fromfile(f, dtype="<i4", count=count)
        targets = np.fromfile(f, dtype="<i4", count=count)
        weights = np.fromfile(f, dtype="<f8", count=count)
        delays = np.fromfile(f, dtype="<i4", count=count)
    if delays.size != count:
        raise SystemExit("brian2_bench: %s is shorter than its header says" % path)
    return cells, sources, targets, weights, delays


# The cell's step: the stimulus of the step before (so that the cell fires in
# this step, as a stimulated cell does in the step after its stimulus), then
# decay and refractory countdown for the cells that do not fire now; the
# threshold and reset that follow make the others fire.
CELL_STEP = """
stim = int(i % {rotation} == (t_in_timesteps - 1) % {rotation}) * int(t_in_timesteps > 0)
v = stim * 11.0 + (1 - stim) * v
quiet = int(v < 1.0)
ref = ref - quiet * int(ref > 0)
v = quiet * 0.9 * v + (1 - quiet) * v
"""

# Plasticity drift of the cells that are not refractory after the step.
DRIFT = {
    # "seen": the connections to this cell look at their last arrival now.
    "target": """
drift = quiet * int(ref == 0)
pl = drift * 0.95 * pl + (1 - drift) * pl
seen = int(ref == 2 or v >= 1.0)
""",
    "factor": """
drift = quiet * int(ref == 0)
pl = clip(drift * 0.95 * pl + (1 - drift) * pl, 0.5, inf)
""",
}

RESET = {
    None: "v = 0\nref = 2",
    "factor": "v = 0\nref = 2\npl = pl + (1 - pl) * 0.1",
    "target": "v = 0\nref = 2\npl = pl + pl * -0.1",
}

ARRIVAL = {
    None: """
v_post = clip(v_post + int(ref_post == 0) * w, -1.0, inf)
""",
    "factor": """
ok = int(ref_post == 0)
w = ok * clip(w + 0.0001 * pl_post, -inf, 0.5) + (1 - ok) * w
v_post = clip(v_post + ok * w, -1.0, inf)
pl_post = ok * 0.5 + (1 - ok) * pl_post
""",
    "target": """
ok = int(ref_post == 0)
last = ok * t_in_timesteps + (1 - ok) * last
w = ok * clip(w + 0.0001 * pl_post, -inf, 0.5) + (1 - ok) * w
v_post = clip(v_post + ok * w, -1.0, inf)
""",
}

WEIGHT_STEP = {
    "factor": "w = w * 0.999",
    "target": """
recent = seen_post * int(last >= 0 and t_in_timesteps - last <= 5) + (1 - seen_post) * recent
F = recent * pl_post + (1 - recent) * 0.5
w = w * (1 - F + 0.999 * F)
""",
}

SYNAPSE_MODEL = {
    None: "w : 1",
    "factor": "w : 1",
    "target": "w : 1\nlast : integer\nrecent : integer",
}


def synapse_rules(b2, plastic, event_driven):
    """The Synapses model, its arrival code and the per-step code (or None)."""
    if plastic == "factor" and event_driven:
        # w * 0.999 per step of 1 ms, as a continuous decay caught up on arrival.
        model = "dw/dt = w / tau_w : 1 (event-driven)"
        return model, ARRIVAL[plastic], None, {"tau_w": b2.ms / math.log(0.999)}
    return SYNAPSE_MODEL[plastic], ARRIVAL[plastic], WEIGHT_STEP.get(plastic), {}


def build(b2, net_file, rotation, plastic, event_driven):
    cells, sources, targets, weights, delays = read_net(net_file)
    model = "v : 1\nref : integer"
    step = CELL_STEP.format(rotation=rotation)
    if plastic:
        model += "\npl : 1"
    if plastic == "target":
        model += "\nseen : integer"
        step += DRIFT[plastic]
    group = b2.NeuronGroup(cells, model, threshold="v >= 1.0", reset=RESET[plastic])
    if plastic:
        group.pl = 0.5
    group.run_regularly(step, when="start", order=0)
    model, arrival, weight_step, namespace = synapse_rules(b2, plastic, event_driven)
    synapses = b2.Synapses(group, group, model, on_pre=arrival, namespace=namespace,
                           method="exact")
    synapses.connect(i=sources, j=targets)
    synapses.w = weights
    synapses.delay = delays * b2.defaultclock.dt
    if plastic == "target":
        synapses.last = -1
    if weight_step:
        synapses.run_regularly(weight_step, when="start", order=1)
    return cells, group, synapses


def main(argv):
    parser = argparse.ArgumentParser(
        description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("net", help="connections written by generate_net --brian")
    parser.add_argument("--rotation", type=int, default=55,
                        help="every step stimulates 1/ROTATION of the cells (default 55)")
    parser.add_argument("--plastic", choices=["factor", "target"],
                        help="the learning rules of the plastic nets")
    parser.add_argument("--event-driven", action="store_true",
                        help="factor net: the weight decay caught up on arrival")
    parser.add_argument("--target", choices=["cython", "cpp_standalone"], default="cython",
                        help="Brian2's code generation target (default cython)")
    parser.add_argument("--steps", type=int, default=1000, help="timed steps (default 1000)")
    parser.add_argument("--warmup", type=int, default=10,
                        help="steps run before the timed ones (default 10)")
    parser.add_argument("--check-steps", type=int, default=100,
                        help="steps counted for the share of firing cells (default 100)")
    parser.add_argument("--openmp-threads", type=int, default=0,
                        help="C++ standalone: OpenMP threads (default 0: none, one thread)")
    parser.add_argument("--build-dir", default="bench/out/brian2_standalone",
                        help="project folder of the standalone target")
    args = parser.parse_args(argv[1:])
    if args.rotation < 1 or args.steps < 1 or args.check_steps < 1 or args.warmup < 0:
        parser.error("rotation, steps and check steps must be at least 1, warmup 0 or more")
    if args.openmp_threads < 0 or (args.openmp_threads and args.target != "cpp_standalone"):
        parser.error("--openmp-threads needs --target=cpp_standalone and 0 or more")
    if args.event_driven and args.plastic != "factor":
        parser.error("--event-driven needs --plastic=factor")

    import brian2 as b2
    # The floor after each arrival makes the outcome depend on the order of
    # arrivals, as it does in the program; Brian2 warns about that.
    b2.BrianLogger.suppress_hierarchy("brian2.codegen.generators.base")
    if args.target == "cpp_standalone":
        b2.set_device("cpp_standalone", directory=args.build_dir, build_on_run=False)
        b2.prefs.devices.cpp_standalone.openmp_threads = args.openmp_threads
    else:
        b2.prefs.codegen.target = "cython"
    b2.defaultclock.dt = 1 * b2.ms
    ms = b2.ms

    cells, group, synapses = build(b2, args.net, args.rotation, args.plastic,
                                   args.event_driven)
    monitor = b2.SpikeMonitor(group, record=False)
    net = b2.Network(group, synapses, monitor)
    # Resets before the arrivals, so that a cell that fires in a step takes
    # no spike in it (it is refractory from its firing on).
    net.schedule = ["start", "groups", "thresholds", "resets", "synapses", "end"]

    net.run(args.check_steps * ms)
    monitor.active = False
    net.run(args.warmup * ms)
    if args.target == "cpp_standalone":
        net.run(args.steps * ms)
        b2.device.build(directory=args.build_dir, compile=True, run=True)
        seconds = b2.device._last_run_time
    else:
        start = time.perf_counter()
        net.run(args.steps * ms)
        seconds = time.perf_counter() - start
    fired_share = monitor.num_spikes / (args.check_steps * cells)
    if args.event_driven:
        args.target += "+event-driven"
    if args.openmp_threads:
        args.target += "+openmp%d" % args.openmp_threads
    print("brian2 target=%s per_step_ms=%.4f steps=%d fired_share=%.4f"
          % (args.target, seconds * 1000.0 / args.steps, args.steps, fired_share))
    return 0


if __name__ == "__main__":
    # Quiet the warnings that Debian's numpy and pythran print on import.
    import warnings
    warnings.simplefilter("ignore", FutureWarning)
    sys.exit(main(sys.argv))
