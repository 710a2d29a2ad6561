#!/usr/bin/python3
"""Runs an exported SONATA network in Brian2 and compares its spikes with
zellnetz's spike list.

    check_sonata.py EXPORT_DIR LOGFILE [--min-spikes=N]

Everything about the network is read from the SONATA files in EXPORT_DIR
(configuration, types tables, dynamics files, nodes, edges, spike input);
nothing of zellnetz's own files but the spike list LOGFILE (written by
zellnetz-batch with option k and --log-open) is read. The neurons follow
NEST's iaf_psc_delta as NEST documents and computes it, on the 1 ms grid:

  - not refractory: y = P30 * I_e + P33 * y + (input arriving in this step),
    P33 = exp(-dt / tau_m), P30 = 1 / C_m * (1 - P33) * tau_m, then y = V_min if
    y < V_min (y is the potential relative to E_L);
  - refractory: the input of the step is dropped, the counter goes down;
  - then the threshold test y >= V_th: a spike stamped at the end of the
    step (time of the step + dt), y = V_reset, t_ref / dt steps refractory.

A spike stamped T with delay D is input in the step that ends at T - dt + D;
the spike generators of the input nodes send the spikes of the spike file the
same way. In Brian2 an input is collected in a buffer one step before NEST
adds it (synaptic delay D - dt, generator times T - dt) and added by the
update of the next step, before the threshold test, as NEST does.

The spike list shows firings of cells with a refractory period above 0
only; the comparison leaves the others out. The exported run is one step ahead of zellnetz: a cell that fires in
zellnetz's step t spikes at t + 1 ms. The comparison takes this shift and
requires equal spike trains, step for step. It also checks that the run stays
in the class of nets where the two must agree: no potential reaches the floor
V_min, and no stimulus arrives while its cell is refractory. Exit status 0
when the spikes agree, 1 when they differ, 3 when the net is outside that
class or too quiet to tell.
"""

import collections
import json
import os
import sys

import h5py
import numpy as np

SHIFT_MS = 1.0  # a firing in zellnetz's step t is stamped t + 1 ms


def resolve(path, manifest):
    """Replaces the manifest's $VARIABLES in a path, the longest first."""
    for _ in range(10):
        changed = False
        for key in sorted(manifest, key=len, reverse=True):
            if key in path:
                path = path.replace(key, manifest[key])
                changed = True
        if not changed:
            break
    return os.path.normpath(path)


def load_config(path):
    with open(path) as f:
        config = json.load(f)
    base = os.path.dirname(os.path.abspath(path))
    manifest = {k: v.replace("${configdir}", base) for k, v in config.get("manifest", {}).items()}
    return config, manifest


def read_types(path):
    with open(path, newline="") as f:
        rows = [line.split() for line in f if line.strip()]
    header, body = rows[0], rows[1:]
    return {int(row[0]): dict(zip(header, row)) for row in body}


def read_population(path, group):
    """The one population of a nodes or edges file."""
    f = h5py.File(path, "r")
    (name,) = list(f[group].keys())
    return name, f[group][name]


class Network:
    """The network as the SONATA files describe it."""

    def __init__(self, export_dir):
        sim, sim_manifest = load_config(os.path.join(export_dir, "simulation_config.json"))
        circuit_path = resolve(sim["network"], sim_manifest)
        circuit, manifest = load_config(circuit_path)
        self.dt = float(sim["run"]["dt"])
        self.tstop = float(sim["run"]["tstop"])
        models_dir = resolve(circuit["components"]["point_neuron_models_dir"], manifest)
        self.populations = {}
        for entry in circuit["networks"]["nodes"]:
            self.read_nodes(entry, manifest, models_dir)
        self.edges = [self.read_edges(e, manifest) for e in circuit["networks"]["edges"]]
        self.inputs = []
        for spec in sim["inputs"].values():
            assert spec["input_type"] == "spikes" and spec["module"] == "h5"
            _, group = read_population(resolve(spec["input_file"], sim_manifest), "spikes")
            self.inputs.append((spec["node_set"], np.asarray(group["node_ids"][()], dtype=np.int64),
                                np.asarray(group["timestamps"][()], dtype=float)))

    def read_nodes(self, entry, manifest, models_dir):
        types = read_types(resolve(entry["node_types_file"], manifest))
        name, group = read_population(resolve(entry["nodes_file"], manifest), "nodes")
        type_ids = np.asarray(group["node_type_id"][()])
        (model_type,) = {t["model_type"] for t in types.values()}
        population = {"size": len(type_ids), "model_type": model_type}
        if model_type != "virtual":
            params = {}
            for type_id, row in types.items():
                assert row["model_template"] == "nest:iaf_psc_delta", row["model_template"]
                with open(os.path.join(models_dir, row["dynamics_params"])) as f:
                    params[type_id] = json.load(f)
            population["params"] = [params[int(t)] for t in type_ids]
            population["names"] = [n.decode("latin-1") for n in group["0"]["name"][()]]
        self.populations[name] = population

    @staticmethod
    def read_edges(entry, manifest):
        _, group = read_population(resolve(entry["edges_file"], manifest), "edges")
        return {
            "source_population": group["source_node_id"].attrs["node_population"],
            "target_population": group["target_node_id"].attrs["node_population"],
            "sources": np.asarray(group["source_node_id"][()], dtype=np.int64),
            "targets": np.asarray(group["target_node_id"][()], dtype=np.int64),
            "weights": np.asarray(group["0"]["syn_weight"][()], dtype=float),
            "delays": np.asarray(group["0"]["delay"][()], dtype=float),
        }


NEURON_MODEL = """
y : 1
inbuf : 1
stimbuf : 1
r : integer
floor_hits : integer
stimuli_dropped : integer
P33 : 1 (constant)
P30 : 1 (constant)
I_e : 1 (constant)
theta : 1 (constant)
y_min : 1 (constant)
y_reset : 1 (constant)
refractory_steps : integer (constant)
"""

# NEST's update of one step, before the threshold test. Brian2's abstract
# code has no branches: `free` selects the not-refractory case.
NEURON_UPDATE = """
free = int(r == 0)
raw = P30 * I_e + P33 * y + inbuf + stimbuf
floor_hits += free * int(raw <= y_min)
stimuli_dropped += (1 - free) * int(stimbuf != 0)
y = free * clip(raw, y_min, inf) + (1 - free) * y
r = r - (1 - free)
inbuf = 0
stimbuf = 0
"""


def neuron_arrays(params, dt):
    def column(key):
        return np.array([float(p[key]) for p in params])

    e_l = column("E_L")
    tau = column("tau_m")
    p33 = np.exp(-dt / tau)
    assert not any(p["refractory_input"] for p in params)
    return {
        "P33": p33,
        "P30": 1.0 / column("C_m") * (1.0 - p33) * tau,
        "I_e": column("I_e"),
        "theta": column("V_th") - e_l,
        "y_min": column("V_min") - e_l,
        "y_reset": column("V_reset") - e_l,
        "y": column("V_m") - e_l,
        "refractory_steps": np.rint(column("t_ref") / dt).astype(int),
    }


def simulate(net):
    import brian2 as b2

    b2.prefs.codegen.target = "numpy"
    b2.defaultclock.dt = net.dt * b2.ms
    (cells_name,) = [n for n, p in net.populations.items() if p["model_type"] != "virtual"]
    cells = net.populations[cells_name]
    group = b2.NeuronGroup(cells["size"], NEURON_MODEL, threshold="y >= theta",
                           reset="y = y_reset\nr = refractory_steps", method="exact")
    for key, values in neuron_arrays(cells["params"], net.dt).items():
        setattr(group, key, values)
    group.run_regularly(NEURON_UPDATE, when="start")
    objects = [group]

    generators = {}
    for node_set, ids, stamps in net.inputs:
        size = net.populations[node_set]["size"]
        # A spike stamped T is sent in the step that ends at T.
        generators[node_set] = b2.SpikeGeneratorGroup(size, ids, (stamps - net.dt) * b2.ms)
        objects.append(generators[node_set])

    for edges in net.edges:
        assert edges["target_population"] == cells_name
        source = edges["source_population"]
        stimulus = source != cells_name
        pre = generators[source] if stimulus else group
        synapses = b2.Synapses(pre, group, "w : 1",
                               on_pre=("stimbuf_post += w" if stimulus else "inbuf_post += w"))
        if len(edges["sources"]):
            synapses.connect(i=edges["sources"], j=edges["targets"])
            synapses.w = edges["weights"]
            synapses.delay = (edges["delays"] - net.dt) * b2.ms
        objects.append(synapses)

    monitor = b2.SpikeMonitor(group)
    objects.append(monitor)
    network = b2.Network(*objects)
    network.run(net.tstop * b2.ms)
    stamps = np.rint(np.asarray(monitor.t / b2.ms) / net.dt).astype(int) * net.dt + net.dt
    return {
        "names": cells["names"],
        "listed": neuron_arrays(cells["params"], net.dt)["refractory_steps"] > 0,
        "spikes": list(zip(stamps.tolist(), monitor.i[:].tolist())),
        "floor_hits": int(np.sum(group.floor_hits[:])),
        "stimuli_dropped": int(np.sum(group.stimuli_dropped[:])),
    }


def read_spike_list(path):
    """(step, name) of every record of zellnetz's spike list log."""
    records = []
    with open(path, "rb") as f:
        for line in f.read().decode("latin-1").splitlines():
            words = line.split()
            if len(words) == 2 and words[0].lstrip("-").isdigit():
                records.append((int(words[0]), words[1]))
    return records


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    min_spikes = 1
    for option in argv[3:]:
        if option.startswith("--min-spikes="):
            min_spikes = int(option.split("=", 1)[1])
    net = Network(argv[1])
    result = simulate(net)
    names = result["names"]
    # zellnetz's spike list shows a firing only while the cell's refractory
    # count equals its period and is above 0: cells without a refractory
    # period are not listed.
    exported = collections.Counter(
        (int(round(stamp / net.dt - SHIFT_MS / net.dt)), names[i])
        for stamp, i in result["spikes"] if result["listed"][i])
    zellnetz = collections.Counter(read_spike_list(argv[2]))
    print(f"check_sonata: {sum(zellnetz.values())} spikes in zellnetz, "
          f"{sum(exported.values())} in the exported run over {net.tstop:g} ms, "
          f"{result['floor_hits']} floor hits, {result['stimuli_dropped']} stimuli dropped")
    if result["floor_hits"] or result["stimuli_dropped"]:
        print("check_sonata: the net leaves the class in which the runs must agree", file=sys.stderr)
        return 3
    if sum(zellnetz.values()) < min_spikes:
        print(f"check_sonata: fewer than {min_spikes} spikes, too quiet to tell", file=sys.stderr)
        return 3
    if exported != zellnetz:
        only_zellnetz = sorted((zellnetz - exported).elements())[:10]
        only_exported = sorted((exported - zellnetz).elements())[:10]
        print(f"check_sonata: spikes differ; only in zellnetz: {only_zellnetz}; "
              f"only in the exported run: {only_exported}", file=sys.stderr)
        return 1
    print("check_sonata: the spike trains agree step for step")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
