#!/usr/bin/python3
"""Measures a running zellnetz-batch from outside: how long it takes to load
the net, and its resident memory after a number of steps.

The program reads its input file step by step, after loading the net. The
probe hands it the input through a named pipe: opening the pipe for writing
returns when the program opens its input, that is when loading is done; the
probe then feeds the records up to step STEPS and the first record of the
step after, and once the program waits for more, it reads the process's
resident memory (VmRSS) and its peak (VmHWM) from /proc. It then stops the
program it started. Prints:

    probe load_s=L load_cpu_s=C rss_bytes=R peak_bytes=P

L is wall-clock time, C the processor time the program had used by then
(user and system). Both include the program's start-up; run the probe on a
net of one cell to see how much.
"""
import argparse
import os
import signal
import subprocess
import sys
import tempfile
import time
import fcntl
import struct
import termios


def records_through(input_file, last_step):
    """The input file's lines up to step LAST_STEP and the first line of a
    later step (so that the program asks for the line after it)."""
    lines = []
    with open(input_file, "rb") as f:
        for line in f:
            words = line.split()
            if len(words) >= 2 and words[1].lstrip(b"-").isdigit():
                lines.append(line)
                if int(words[1]) > last_step:
                    break
            else:
                lines.append(line)
                break
    return b"".join(lines)


def status_bytes(pid, key):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith(key + ":"):
                return int(line.split()[1]) * 1024
    raise RuntimeError("no %s in /proc/%d/status" % (key, pid))


def cpu_ticks(pid):
    """The process's state letter and its user and system time in ticks."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return fields[0], int(fields[11]) + int(fields[12])


def cpu_seconds(pid):
    return cpu_ticks(pid)[1] / os.sysconf("SC_CLK_TCK")


def pending_bytes(fd):
    return struct.unpack("i", fcntl.ioctl(fd, termios.FIONREAD, b"\0\0\0\0"))[0]


def wait_until_blocked(process, fd, timeout):
    """Waits until the program has read everything and sleeps without using
    the processor for a while."""
    deadline = time.monotonic() + timeout
    last = None
    while time.monotonic() < deadline:
        if process.poll() is not None:
            raise RuntimeError("zellnetz-batch ended early (status %d)" % process.returncode)
        state, ticks = cpu_ticks(process.pid)
        now = (state, ticks)
        if pending_bytes(fd) == 0 and state == "S" and now == last:
            return
        last = now
        time.sleep(0.2)
    raise RuntimeError("zellnetz-batch did not wait for input within %d s" % timeout)


def probe(args):
    lines = records_through(args.input, args.steps)
    with tempfile.TemporaryDirectory(prefix="zellnetz-probe-") as folder:
        fifo = os.path.join(folder, "input.pipe")
        os.mkfifo(fifo)
        command = [os.path.abspath(args.batch), "Probe", os.path.abspath(args.net), fifo]
        command += args.options + ["--step=%d" % (args.steps + 1000000)]
        start = time.monotonic()
        process = subprocess.Popen(command, cwd=folder, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.PIPE)
        fd = None
        try:
            # Blocks until the program opens its input after loading.
            fd = os.open(fifo, os.O_WRONLY)
            load_s = time.monotonic() - start
            load_cpu_s = cpu_seconds(process.pid)
            view = memoryview(lines)
            while view:
                written = os.write(fd, view)
                view = view[written:]
            wait_until_blocked(process, fd, args.timeout)
            rss = status_bytes(process.pid, "VmRSS")
            peak = status_bytes(process.pid, "VmHWM")
        finally:
            # The program waits for input inside a step, and SIGTERM ends a
            # run after its step: the end of the input ends that step.
            if fd is not None:
                os.close(fd)
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
            process.wait()
    print("probe load_s=%.4f load_cpu_s=%.2f rss_bytes=%d peak_bytes=%d"
          % (load_s, load_cpu_s, rss, peak))


def main(argv):
    parser = argparse.ArgumentParser(
        description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("batch", help="the zellnetz-batch program")
    parser.add_argument("net", help="net description file")
    parser.add_argument("input", help="input file (read up to step STEPS + 1)")
    parser.add_argument("--steps", type=int, default=200,
                        help="steps run before the memory is read (default 200)")
    parser.add_argument("--timeout", type=int, default=600,
                        help="seconds to wait for the steps (default 600)")
    parser.add_argument("options", nargs="*", help="option letters and values, e.g. p 100")
    args = parser.parse_intermixed_args(argv[1:])
    try:
        probe(args)
    except (OSError, RuntimeError) as error:
        print("resident_probe: %s" % error, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
