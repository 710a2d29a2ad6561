"""Random nets and inputs that exercise firing, inhibition, learning and refractoriness."""

import random


def write_random_net(folder, seed, cells=40, steps=300):
    """Writes net.txt and input.txt into `folder`; returns their paths.

    Every cell gets a few connections with delays 1 to 4, a fifth of them
    inhibitory; some cells take the pairing rule (negative plasticity change)
    and some connections learn with an increment, a bound and a factor. The
    input stimulates random cells up to `steps`, with a stop marker halfway.
    """
    rng = random.Random(seed)
    names = [f"Z{i}" for i in range(cells)]
    lines = ["* random net, seed %d" % seed]
    for name in names:
        lines.append(f"z {name} {rng.randrange(30)} {rng.randrange(60)}")
        lines.append(f"s {rng.uniform(1.0, 4.0):.3f}")
        lines.append(f"a {rng.uniform(0.2, 0.95):.3f}")
        lines.append(f"r {rng.randrange(0, 4)}")
        if rng.random() < 0.3:
            lines.append(f"v {rng.uniform(0.5, 1.5):.2f}")
            lines.append(f"g {rng.uniform(0.1, 0.9):.2f}")
            lines.append(f"h {rng.choice([-0.5, 0.3, 1.0]):.2f}")
        for _ in range(rng.randrange(1, 5)):
            target = rng.choice(names)
            weight = rng.uniform(0.3, 2.5) * (-1 if rng.random() < 0.2 else 1)
            lines.append(f"c {target} {weight:.3f} {rng.randrange(1, 5)}")
            if rng.random() < 0.3:
                lines.append(f"l {rng.uniform(0.01, 0.2):.3f}")
                lines.append(f"m {rng.uniform(2.0, 4.0):.2f}")
            if rng.random() < 0.2:
                lines.append(f"i {rng.uniform(0.95, 1.0):.3f}")
                lines.append(f"x {rng.randrange(1, 6)}")
    records = []
    for step in range(0, steps, 3):
        for name in rng.sample(names, 2):
            records.append(f"{name} {step}")
        if step == steps // 2 - (steps // 2) % 3:
            records.append(f"*** {step}")
    records.append(".")
    net = folder / f"random{seed}_net.txt"
    input = folder / f"random{seed}_input.txt"
    net.write_text("\r\n".join(lines) + "\r\n")
    input.write_text("\r\n".join(records) + "\r\n")
    return net, input
