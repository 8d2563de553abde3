"""What the scripts that run units side by side share (scripts/run-system, scripts/soak): claims of loopback
addresses and ports among every test, benchmark and script on the machine, a console's sandbox with its unit
address, the board simulators with their control sockets, and a private Xvfb.

Claims: an exclusive lock on a file named after what is claimed, in a folder under the temporary folder
("oru-unit-addresses", "oru-test-ports"), held for as long as the claim object lives; the test kit claims the same
way (tests/kit/Claims.h), and the kernel lets a claim go when its process ends.
"""

import fcntl
import glob
import os
import random
import re
import shutil
import signal
import socket
import subprocess
import tempfile
import threading
import time

NODES = ("/dev/kiv_usb_dsp", "/dev/kiv_usb_proc", "/dev/kiv_usb_motor")
DSP_NODE = NODES[0]
PROCESSING_NODE = NODES[1]
MOTOR_NODE = NODES[2]
# The ports a console binds on its own address: the bus's TCP server, the TCP MIDI server (TCP) and the legacy
# peer's port (UDP).
CONSOLE_TCP_PORTS = (51321, 51325)
CONSOLE_UDP_PORTS = (51324,)
LOOPBACK_BROADCAST = "127.255.255.255"
EVENT_LOGS = "home/ubuntu/PersistentData/EventLogs"
UNIT_NAME_FILE = "home/ubuntu/PersistentData/UnitName.dat"


class Claim:
    """A claimed name (an address, a port) and the lock that holds it."""

    def __init__(self, value, descriptor):
        self.value = value
        self.descriptor = descriptor

    def release(self):
        if self.descriptor is not None:
            os.close(self.descriptor)
            self.descriptor = None


def _claim(folder, name):
    """The locked descriptor, or None when another process holds the name."""
    path = os.path.join(tempfile.gettempdir(), folder)
    os.makedirs(path, exist_ok=True)
    descriptor = os.open(os.path.join(path, name), os.O_RDWR | os.O_CREAT | os.O_CLOEXEC, 0o666)
    try:
        fcntl.flock(descriptor, fcntl.LOCK_EX | fcntl.LOCK_NB)
    except OSError:
        os.close(descriptor)
        return None
    return descriptor


def _binds(address, port, kind):
    with socket.socket(socket.AF_INET, kind) as probe:
        try:
            probe.bind((address, port))
            return True
        except OSError:
            return False


def claim_unit_address():
    """The first loopback address of 127.0.0.2, 127.0.0.3, ... (up to 127.0.3.254) that nobody has claimed and on
    which the console's ports are free, claimed."""
    for index in range(4 * 253):
        address = "127.0.%d.%d" % (index // 253, 2 + index % 253)
        descriptor = _claim("oru-unit-addresses", address)
        if descriptor is None:
            continue
        if (all(_binds(address, port, socket.SOCK_STREAM) for port in CONSOLE_TCP_PORTS)
                and all(_binds(address, port, socket.SOCK_DGRAM) for port in CONSOLE_UDP_PORTS)):
            return Claim(address, descriptor)
        os.close(descriptor)
    raise RuntimeError("no free loopback address for a unit")


def claim_port(kind=socket.SOCK_DGRAM):
    """A free port below the kernel's ephemeral range (where no outgoing connection takes it first), claimed. A
    discovery port is free when nothing listens on it, the loopback broadcast address included."""
    first = 32768
    try:
        with open("/proc/sys/net/ipv4/ip_local_port_range") as ports:
            first = int(ports.read().split()[0])
    except (OSError, ValueError, IndexError):
        pass
    for _ in range(200):
        port = random.SystemRandom().randrange(max(1024, first - 12000), first)
        descriptor = _claim("oru-test-ports", str(port))
        if descriptor is None:
            continue
        addresses = ("127.0.0.1", LOOPBACK_BROADCAST) if kind == socket.SOCK_DGRAM else ("127.0.0.1",)
        if all(_binds(address, port, kind) for address in addresses):
            return Claim(port, descriptor)
        os.close(descriptor)
    raise RuntimeError("no free port")


def network_settings(address):
    """The sandbox's network settings file: static, the unit's own loopback address (what the Network page shows
    and the console binds)."""
    return ("# This file describes the network interfaces available on your system\n"
            "# and how to activate them. For more information, see interfaces(5).\n"
            "# The loopback network interface\nauto lo\niface lo inet loopback\n"
            "# The primary network interface\nauto eth0\niface eth0 inet static\n"
            "address %s\nnetmask 255.0.0.0\ngateway 127.0.0.1\n" % address)


def prepare_sandbox(root, address, name=None):
    """Gives a console's sandbox its unit address (every start: the address is this run's claim) and, when the
    sandbox has none yet, its unit name."""
    os.makedirs(os.path.join(root, "etc/network"), exist_ok=True)
    with open(os.path.join(root, "etc/network/interfaces"), "w") as settings:
        settings.write(network_settings(address))
    name_file = os.path.join(root, UNIT_NAME_FILE)
    if name and not os.path.exists(name_file):
        os.makedirs(os.path.dirname(name_file), exist_ok=True)
        with open(name_file, "w") as names:
            names.write(name)


def board_request(root, node, request, timeout=2):
    """One request to a board simulator's control socket and its reply ("" when it does not answer)."""
    try:
        with socket.socket(socket.AF_UNIX, socket.SOCK_SEQPACKET) as control:
            control.settimeout(timeout)
            control.connect(root + node + ".control")
            control.send(request.encode("ascii"))
            return control.recv(65536).decode("latin-1").strip()
    except OSError:
        return ""


def start_boards(build, root, log_path, nodes=NODES):
    """The three board simulators serving the sandbox's nodes, each in a session of its own (Ctrl+C in a terminal
    does not reach them); waits until every node is served: a node is served before its control socket, and a
    socket's file is there a moment before it listens, so until each control socket answers."""
    log = open(log_path, "ab")
    boards = [subprocess.Popen([os.path.join(build, "tools/board-sim/board-sim"), "--root", root, node],
                               stdout=log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                               start_new_session=True) for node in nodes]
    log.close()
    deadline = time.monotonic() + 20
    while not all(os.path.exists(root + node + ".control") and board_request(root, node, "ready?") for node in nodes):
        if time.monotonic() > deadline or any(board.poll() is not None for board in boards):
            stop_processes(boards)
            raise RuntimeError("the board simulators did not come up in " + root)
        time.sleep(0.05)
    return boards


def start_xvfb():
    """A private Xvfb, large enough for the surface simulator's window; (process, display name)."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp", "-screen", "0",
                             "1600x1100x24"], pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, start_new_session=True)
    os.close(write_end)
    with os.fdopen(read_end) as number:
        display = number.readline().strip()
    if not display:
        xvfb.kill()
        raise RuntimeError("Xvfb did not start")
    return xvfb, ":" + display


def stop_processes(processes, timeout=10):
    """SIGTERM to each that runs, last first; killed when it has not ended in time."""
    for process in reversed(processes):
        if process.poll() is None:
            process.terminate()
    for process in reversed(processes):
        try:
            process.wait(timeout)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def resident_kb(pid):
    """The process's resident memory in kB (VmRSS), or None."""
    try:
        with open("/proc/%d/status" % pid) as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except (OSError, ValueError, IndexError):
        pass
    return None


def install_stand_ins(build, root):
    """What the maker ships beside the program and the help set, where an installed console has them: the build's
    stand-ins."""
    os.makedirs(os.path.join(root, "home/ubuntu"), exist_ok=True)
    content = os.path.join(build, "factory-content")
    if os.path.isdir(content):
        shutil.copytree(content, root, dirs_exist_ok=True)
    help_set = os.path.join(build, "stand-ins/home/ubuntu/Help")
    if os.path.isdir(help_set):
        shutil.copytree(help_set, os.path.join(root, "home/ubuntu/Help"), dirs_exist_ok=True)


SANITIZER = re.compile(r"ERROR: (AddressSanitizer|LeakSanitizer|ThreadSanitizer)|runtime error: |"
                       r"SUMMARY: (Address|Leak|Thread|UndefinedBehavior)Sanitizer|WARNING: ThreadSanitizer")


def signal_name(number):
    try:
        return signal.Signals(number).name
    except ValueError:
        return "number %d" % number


def sanitizer_summary(lines, frames=8):
    """The first sanitizer report of a run's output, shortened: its title, and the head of each of its first three
    parts (the access and its stack, where the memory was freed, where it was made)."""
    first = next((i for i, line in enumerate(lines) if SANITIZER.search(line)), None)
    if first is None:
        return []
    summary = ["sanitizer: " + lines[first].strip()]
    parts = 0
    taken = 0
    for line in lines[first + 1:]:
        if re.match(r"\s*#\d+ ", line):
            if taken < frames:
                summary.append("    " + line.strip())
            taken += 1
        elif line.strip() and taken > 0 or re.search(r"(READ|WRITE) of size|freed by|previously allocated", line):
            parts += 1
            if parts > 3 or line.startswith("SUMMARY") or "Shadow bytes" in line:
                break
            summary.append("  " + line.strip())
            taken = 0
    return summary


class Program:
    """One run of a program whose output is kept in a file and read as lines; with talk=True its standard input is
    a pipe for commands, one a line."""

    def __init__(self, command, log_path, talk=False, **options):
        self.log = open(log_path, "ab")
        self.lines = []
        self.lock = threading.Lock()
        self.grew = threading.Condition(self.lock)
        self.process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                        stdin=subprocess.PIPE if talk else subprocess.DEVNULL,
                                        start_new_session=True, **options)
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        for raw in self.process.stdout:
            self.log.write(raw)
            self.log.flush()
            with self.lock:
                self.lines.append(raw.decode("utf-8", "replace").rstrip("\n"))
                self.grew.notify_all()

    def printed(self, text, start=0):
        with self.lock:
            return any(text in line for line in self.lines[start:])

    def line_count(self):
        with self.lock:
            return len(self.lines)

    def send(self, line):
        try:
            self.process.stdin.write((line + "\n").encode("latin-1"))
            self.process.stdin.flush()
        except OSError:
            pass

    def wait_line(self, pattern, timeout, start=0):
        """The match of the first line from `start` on that matches the whole pattern, or None when none came in
        time."""
        expression = re.compile(pattern + "$")
        deadline = time.monotonic() + timeout
        with self.lock:
            while True:
                for line in self.lines[start:]:
                    match = expression.match(line)
                    if match:
                        return match
                start = len(self.lines)
                left = deadline - time.monotonic()
                if left <= 0 or self.process.poll() is not None:
                    return None
                self.grew.wait(min(left, 0.5))

    def ask(self, command, pattern, timeout=10):
        """Sends a command and waits for the answer that matches."""
        start = self.line_count()
        self.send(command)
        return self.wait_line(pattern, timeout, start)

    def running(self):
        return self.process.poll() is None

    def finish(self, timeout):
        """Waits for the end and the last output; the exit status, or None when it did not end in time."""
        try:
            status = self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            return None
        self.reader.join(10)
        self.log.close()
        return status


def run_ending(run):
    """How a run of a program ended, for a report: its exit status or signal, or "no end"."""
    status = (run["end"] or ("-", None))[1]
    return ("exit status %d" % status if status is not None and status >= 0 else
            "signal %s" % signal_name(-status) if status is not None else "no end")


def memory_report(rss, hwm, every_s):
    """A run's resident memory for a report: the summary (first, last and highest of the samples in kB, the peak),
    and a line of at most 24 of the samples spread over the run, in MB, which tell a plateau from a steady climb
    (none for fewer than three samples)."""
    summary = ("resident memory %d kB first, %d kB last, %d kB highest%s over %d samples"
               % (rss[0], rss[-1], max(rss), ", peak %d kB" % hwm if hwm else "", len(rss))
               if rss else "no memory sample")
    if len(rss) <= 2:
        return summary, []
    shown = [rss[i * (len(rss) - 1) // 23] for i in range(24)] if len(rss) > 24 else rss
    return summary, ["  resident memory, MB every %.0f s: %s" % (every_s * (len(rss) - 1) / (len(shown) - 1),
                                                                 " ".join("%d" % (kb // 1024) for kb in shown))]


class EventLog:
    """A console's event log read as it grows, across its rotations (EventLog.log becomes EventLog.log.1, which
    becomes EventLog.log.2, ...; the oldest goes): every line it ever held, kept here, so that counts never fall."""

    def __init__(self, root):
        self.path = os.path.join(root, EVENT_LOGS, "EventLog.log")
        self.inode = None
        self.offset = 0
        self.lines = []

    def _read(self, path, offset):
        """The whole lines of the file from the offset on, and the offset after the last of them."""
        try:
            with open(path, "rb") as log:
                log.seek(offset)
                data = log.read()
        except OSError:
            return [], offset
        end = data.rfind(b"\n") + 1
        return data[:end].decode("latin-1").splitlines(), offset + end

    def update(self):
        try:
            inode = os.stat(self.path).st_ino
        except OSError:
            return
        if self.inode is not None and inode != self.inode:
            # Rotated: the rest of the file read so far, under its new name.
            for old in glob.glob(self.path + ".*"):
                try:
                    if os.stat(old).st_ino == self.inode:
                        self.lines += self._read(old, self.offset)[0]
                        break
                except OSError:
                    continue
            self.offset = 0
        self.inode = inode
        lines, self.offset = self._read(self.path, self.offset)
        self.lines += lines

    def count(self, ending):
        """The lines that end with the text, as the log holds them now."""
        self.update()
        return sum(1 for line in self.lines if line.endswith(ending))
