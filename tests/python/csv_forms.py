"""The recordings' CSV forms, written from what the module hands out."""

import decimal
import math


def csv_text(text):
    """A field as the recordings write it: quoted when it holds , " blank tab CR LF."""
    if any(c in text for c in ',"\t\r\n '):
        return '"' + text.replace('"', '""') + '"'
    return text


def csv_number(value):
    """The shortest form that reads back to the same double, fixed or with an
    exponent, whichever is shorter (fixed on a tie), as the recordings write it."""
    if math.isnan(value):
        return "nan"
    if math.isinf(value):
        return "inf" if value > 0 else "-inf"
    sign, raw, exponent = decimal.Decimal(repr(value)).as_tuple()
    raw = "".join(map(str, raw))
    digits = raw.rstrip("0") or "0"
    # value = 0.<digits> * 10**point
    point = len(raw) + exponent if digits != "0" else 1
    minus = "-" if sign else ""
    if point <= 0:
        fixed = "0." + "0" * -point + digits
    elif point >= len(digits):
        fixed = digits + "0" * (point - len(digits))
    else:
        fixed = digits[:point] + "." + digits[point:]
    power = point - 1
    mantissa = digits[0] + ("." + digits[1:] if len(digits) > 1 else "")
    scientific = f"{mantissa}e{'-' if power < 0 else '+'}{abs(power):02d}"
    return minus + (fixed if len(fixed) <= len(scientific) else scientific)


def spike_csv(names, steps, cells):
    rows = ["step,position,cell"]
    rows += [f"{step},{cell + 1},{csv_text(names[cell])}" for step, cell in zip(steps, cells)]
    return ("\r\n".join(rows) + "\r\n").encode()


def potential_csv(names, steps, history):
    rows = ["step," + ",".join(csv_text(name) for name in names)]
    rows += [f"{step}," + ",".join(csv_number(v) for v in row) for step, row in zip(steps, history)]
    return ("\r\n".join(rows) + "\r\n").encode()
