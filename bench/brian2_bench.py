#!/usr/bin/python3
"""Runs a net written by generate_net --brian in Brian2 and prints its time
per step in the same form as engine_bench:

    brian2 median_ms=M steps_per_s=S steps=N fired_share=F

    brian2_bench.py NET.bin ROTATION STEPS [--plastic]

The model is the program's step rule as far as Brian2 expresses it: one
step is one clock tick of 1 ms; the potential decays by 0.9 each step,
a cell fires at 1.0, is reset to 0 and stays refractory for 2 steps; a
spike adds its weight to the target after its delay. Every step t, the
cells whose number is t modulo ROTATION are stimulated above threshold.
With --plastic, every weight shrinks by 0.999 each step and learns on
arrival up to 0.05, like the generated plastic nets. Code generation uses
the cython target (single thread). The median is taken over five chunks of
STEPS / 5 steps, after a warm-up that also compiles the code.
"""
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
    return cells, sources, targets, weights, delays


def stimuli(cells, rotation, steps):
    import numpy as np
    indices = []
    times = []
    for phase in range(rotation):
        group = np.arange(phase, cells, rotation, dtype=np.int64)
        for step in range(phase, steps + 1, rotation):
            indices.append(group)
            times.append(np.full(group.size, step, dtype=np.int64))
    return np.concatenate(indices), np.concatenate(times)


def main(argv):
    try:
        import brian2 as b2
    except ImportError:
        print("brian2 skipped: python3-brian (Brian2) is not installed")
        return 0
    if len(argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    path, rotation, steps = argv[1], int(argv[2]), int(argv[3])
    plastic = "--plastic" in argv[4:]
    warmup = 20
    chunks = 5
    chunk = max(steps // chunks, 1)

    b2.prefs.codegen.target = "cython"
    b2.prefs.logging.console_log_level = "WARNING"
    b2.defaultclock.dt = 1 * b2.ms
    ms = b2.ms

    cells, sources, targets, weights, delays = read_net(path)
    group = b2.NeuronGroup(cells, "v : 1\nplast : 1", threshold="v >= 1.0",
                           reset="v = 0", refractory=2 * ms, method="exact")
    group.plast = 0.5
    group.run_regularly("v = v * 0.9", when="start")
    if plastic:
        synapses = b2.Synapses(group, group, "w : 1",
                               on_pre="v_post += w\nw = clip(w + 0.001 * plast_post, -1e9, 0.05)")
        synapses.run_regularly("w = w * 0.999", when="start")
    else:
        synapses = b2.Synapses(group, group, "w : 1", on_pre="v_post += w")
    synapses.connect(i=sources, j=targets)
    synapses.w = weights
    synapses.delay = delays * ms

    total = warmup + chunks * chunk
    indices, times = stimuli(cells, rotation, total)
    generator = b2.SpikeGeneratorGroup(cells, indices, times * ms)
    stimulus = b2.Synapses(generator, group, on_pre="v_post = 11.0")
    stimulus.connect(j="i")
    monitor = b2.SpikeMonitor(group, record=False)
    net = b2.Network(group, synapses, generator, stimulus, monitor)

    net.run(warmup * ms)
    fired_share = monitor.num_spikes / (warmup * cells)
    monitor.active = False
    per_step = []
    for _ in range(chunks):
        start = time.perf_counter()
        net.run(chunk * ms)
        per_step.append((time.perf_counter() - start) * 1000.0 / chunk)
    per_step.sort()
    median = per_step[len(per_step) // 2]
    print("brian2 median_ms=%.4f steps_per_s=%.1f steps=%d fired_share=%.4f"
          % (median, 1000.0 / median, chunks * chunk, fired_share))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
