"""The soak's system mode (scripts/soak --modes system): two consoles, "FOH" and "MON", each on a loopback address
of its own with its board simulators and a stage box on its link, and a driver unit (the test kit's KivNetTestUnit)
in their system. For the time given the driver works both consoles from a seed: faders set over the bus and moved
by hand on the simulated motor-fader board, stage-box pre-amps set over the bus, the boxes' sync lock lost and
found and their quality-of-service errors raised, and scenes recalled across the units (a scene of each console
recalls a scene of the other; each recall is checked at the far end); at times one console is killed (SIGKILL) and
started again. After each restart and at the end the driver reads every value back from the consoles (new links,
answered at once) and from the boxes, and compares them with the values it set last. The consoles are stopped in
order at the end (SIGTERM and SIGINT); crashes, crash dumps, sanitizer reports, error lines nobody would expect
and values that are not what the driver set fail the mode. The report gives each console's runs and memory, the
driver's work, and each restart's times (to boot, to be reached again by a recall, to answer the driver again).
"""

import glob
import os
import random
import re
import signal
import statistics
import time

import oru_units as units
from oru_units import SANITIZER, Program, sanitizer_summary, signal_name

BOOT_TIMEOUT_S = 180
STOP_TIMEOUT_S = 60
RSS_EVERY_S = 5.0
ANSWER_S = 20
REACH_S = 40
FADERS = 2  # inputs 1 and 2 of each console, on motor faders 1 and 2
# The motor faders' law: (position, wire gain) breakpoints, linear between them, cut to a whole unit.
FADER_LAW = ((0, 0), (1, 0x1D00), (2, 0x2298), (8, 0x3B00), (16, 0x4E00), (31, 0x5800), (124, 0x7600),
             (157, 0x7B00), (196, 0x8000), (231, 0x8500), (232, 0x8577), (255, 0x8A00))
# Error lines a console prints in this system that say nothing is wrong: a sandbox without custom meter pages yet,
# and a peer that ended (killed) without saying goodbye.
EXPECTED_ERRORS = re.compile(r"ERROR: (Couldn't get CustomMetering file|"
                             r"Connection to \S+ not made within \d+ ms|"
                             r"TCP Connection must exist before GetRemoteAddress)")


def law_gain(position):
    for (a, gain_a), (b, gain_b) in zip(FADER_LAW, FADER_LAW[1:]):
        if position <= b:
            return gain_a + (position - a) * (gain_b - gain_a) // (b - a)
    return FADER_LAW[-1][1]


def word_hex(value):
    return "%02x%02x" % (value >> 8, value & 0xFF)


class Console:
    """One console of the system: its address, sandbox, boards and stage box, and the runs of its program."""

    def __init__(self, soak, name, index):
        self.soak = soak
        self.name = name
        self.index = index
        self.folder = os.path.join(soak.work, name)
        self.root = os.path.join(self.folder, "sandbox")
        self.address = None
        self.boards = []
        self.program = None
        self.events = units.EventLog(self.root)
        self.runs = []
        self.dumps_seen = set()
        self.next_rss = 0.0

    def start_helpers(self):
        os.makedirs(self.root, exist_ok=True)
        units.install_stand_ins(self.soak.build, self.root)
        self.address = units.claim_unit_address()
        units.prepare_sandbox(self.root, self.address.value, self.name)
        self.boards = units.start_boards(self.soak.build, self.root, os.path.join(self.folder, "boards.log"))
        self.board(units.DSP_NODE, "link 1 up")
        self.board(units.DSP_NODE, "stagebox add 0 1 %d" % (0x10 + self.index))

    def stop_helpers(self):
        units.stop_processes(self.boards)
        if self.address:
            self.address.release()

    def board(self, node, request):
        return units.board_request(self.root, node, request)

    def start(self):
        """A run of the console program; true once it has booted."""
        run = {"number": len(self.runs) + 1, "rss": [], "end": None, "hwm": None, "started": time.monotonic()}
        self.runs.append(run)
        environment = dict(os.environ, ORU_SANDBOX_ROOT=self.root, QT_QPA_PLATFORM="offscreen",
                           ORU_KIVNET_DISCOVERY_PORT=str(self.soak.discovery.value))
        for variable in ("ORU_KIVNET_TCP_PORT", "ORU_MIDI_TCP_PORT", "DISPLAY"):
            environment.pop(variable, None)
        self.program = Program([os.path.join(self.soak.build, "Oru-Firmware/Oru-Firmware"), "nodialog"],
                               os.path.join(self.folder, "run-%d.log" % run["number"]), cwd=self.root,
                               env=environment)
        booted = self.program.wait_line("Booted", BOOT_TIMEOUT_S) is not None
        run["booted"] = time.monotonic() - run["started"] if booted else None
        if not booted:
            self.end("during start-up", signal.SIGTERM)
        return booted

    def sample_memory(self, final=False):
        """The run's resident memory, every RSS_EVERY_S when asked often enough, and at its end."""
        now = time.monotonic()
        if not self.program or not self.program.running() or (now < self.next_rss and not final):
            return
        self.next_rss = now + RSS_EVERY_S
        try:
            with open("/proc/%d/status" % self.program.process.pid) as status:
                fields = dict(line.split(":", 1) for line in status if ":" in line)
            self.runs[-1]["rss"].append(int(fields["VmRSS"].split()[0]))
            if final:
                self.runs[-1]["hwm"] = int(fields["VmHWM"].split()[0])
        except (OSError, KeyError, ValueError):
            pass

    def end(self, why, stop_signal):
        """Stops the run with the signal (SIGKILL: killed, as a power cut) and notes how it ended."""
        run = self.runs[-1]
        program = self.program
        if program.running():
            self.sample_memory(final=True)
            program.process.send_signal(stop_signal)
            status = program.finish(STOP_TIMEOUT_S)
            if status is None:
                self.soak.problems.append("%s run %d hung %s: no end %d s after the stop signal (SIGABRT sent)"
                                          % (self.name, run["number"], why, STOP_TIMEOUT_S))
                program.process.send_signal(signal.SIGABRT)
                status = program.finish(20)
                if status is None:
                    program.process.kill()
                    status = program.finish(10)
        else:
            status = program.finish(10)
        run["end"] = (why, status)
        if stop_signal != signal.SIGKILL:
            if status is not None and status < 0:
                self.soak.problems.append("%s run %d ended %s by signal %s"
                                          % (self.name, run["number"], why, signal_name(-status)))
            elif status not in (None, 0):
                self.soak.problems.append("%s run %d ended %s with exit status %d"
                                          % (self.name, run["number"], why, status))
        run["lines"] = list(program.lines)
        reports = [line for line in program.lines if SANITIZER.search(line)]
        if reports:
            self.soak.problems.append("%s run %d: sanitizer report: %s" % (self.name, run["number"], reports[0]))
        run["errors"] = [line for line in program.lines if line.startswith("ERROR: ")]
        for error in run["errors"]:
            if not EXPECTED_ERRORS.match(error):
                self.soak.problems.append("%s run %d: %s" % (self.name, run["number"], error))
                break
        run["dumps"] = []
        for dump in sorted(glob.glob(os.path.join(self.root, units.EVENT_LOGS, "*.dmp"))):
            if dump not in self.dumps_seen:
                self.dumps_seen.add(dump)
                run["dumps"].append(dump)
                self.soak.problems.append("%s run %d: crash dump %s" % (self.name, run["number"],
                                                                        os.path.basename(dump)))

    def event_count(self, ending):
        """The event-log lines so far that end with the text."""
        return self.events.count(ending)


class SystemSoak:
    """The system mode's soak (see the module's text)."""

    def __init__(self, args, work):
        self.args = args
        self.build = args.build
        self.work = work
        self.random = random.Random("%s-system" % args.seed)
        self.problems = []
        self.interrupted = False
        self.discovery = None
        self.consoles = []
        self.driver = None
        self.listener = 0  # the driver's next listener parameter for a read-back
        self.expected = {}  # (console, what) -> value
        self.done = {}  # kind of work -> count
        self.reaches = []  # seconds from a recall to its far end
        self.restarts = []  # one record per restart

    # The driver unit.
    def start_driver(self):
        address = units.claim_unit_address()
        self.driver_address = address
        program = os.path.join(self.build, "tests/KivNet/QT/KivNetTestUnit")
        self.driver = Program([program, "--name", "Soak Driver", "--address", address.value, "--discovery-port",
                               str(self.discovery.value), "--discovery-ms", "200"],
                              os.path.join(self.work, "driver.log"), talk=True)
        if not self.driver.wait_line(r"ready \d+", ANSWER_S):
            raise RuntimeError("the driver unit did not start")

    def ask(self, command, pattern, timeout=ANSWER_S):
        match = self.driver.ask(command, pattern, timeout)
        if match is None:
            raise RuntimeError("the driver got no answer to %r" % command)
        return match

    def finds(self, console, timeout=REACH_S):
        """The driver has found the console at its address."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.ask("found " + console.name, r"found %s (\S+)" % console.name).group(1) == console.address.value:
                return True
            time.sleep(0.2)
        return False

    def link(self, console):
        """The driver's values on a console's input faders and its stage box's first pre-amp."""
        for fader in range(FADERS):
            self.driver.send("link Test Object|%x|%s/Input Mixer|%x|0|0"
                             % (0x1000 + console.index * 4 + fader, console.name, 0x1600 + fader))
        self.driver.send("link Test Object|%x|%s/Remote Rivlo Analogue Input, Number 01|1001|0|0"
                         % (0x1000 + console.index * 4 + 2, console.name))
        deadline = time.monotonic() + REACH_S
        while self.ask("linked", r"linked (\d)").group(1) != "1":
            if time.monotonic() > deadline:
                raise RuntimeError("the driver's links to %s were not made" % console.name)
            time.sleep(0.1)

    def send(self, path, method, data, reply=False):
        """One message from the driver to a console's object; the reply's match when one is waited for."""
        start = self.driver.line_count()
        self.driver.send("send %s|%x|%s" % (path, method, data))
        if self.driver.wait_line(r"sent \d+|send failed", ANSWER_S, start) is None:
            raise RuntimeError("no answer to a send to " + path)
        return self.driver.wait_line(r"reply (\w+) .*", ANSWER_S, start) if reply else None

    def add_recall(self, console, scene, target, target_scene):
        """A scene of the console recalls a scene of the target, added as the embedded recall page adds it."""
        self.send("%s/Embedded Scene Recall" % console.name, 0x100,
                  word_hex(target_scene) + "0000" + (target.name.encode("latin-1") + b"\0").hex())
        reply = self.send("%s/Patch Manager" % console.name, 0x100,
                          word_hex(scene) + b"Embedded Scene Recall".hex() + "000000", reply=True)
        if reply is None or reply.group(1) != "2":
            raise RuntimeError("the recall was not added to scene %d of %s" % (scene, console.name))

    def read_back(self, console, parameter, path):
        """A new link to the console's parameter, answered at once: the value it holds, or None."""
        listener = 0x1000 + self.listener
        self.listener = (self.listener + 1) % 16
        start = self.driver.line_count()
        self.driver.send("link %s/%s|%x|Listener|%x|0|1" % (console.name, path, parameter, listener))
        match = self.driver.wait_line(r"recv %x conn=\d+ value=(\d+)" % listener, ANSWER_S, start)
        self.driver.send("unlink %s/%s|%x|Listener|%x|0|0" % (console.name, path, parameter, listener))
        return int(match.group(1)) if match else None

    def check(self, console, when):
        """What the console and its box hold is what the driver set last."""
        for fader in range(FADERS):
            expected = self.expected.get((console.name, "fader", fader))
            if expected is None:
                continue
            held = self.read_back(console, 0x1600 + fader, "Input Mixer")
            if held != expected:
                self.problems.append("%s %s: input %d's fader holds %s, the driver set %d"
                                     % (console.name, when, fader + 1, held, expected))
        gain = self.expected.get((console.name, "gain"))
        if gain is not None:
            held = self.read_back(console, 0x1001, "Remote Rivlo Analogue Input, Number 01")
            box = console.board(units.DSP_NODE, "stagebox preamp 0 1")
            decibels = (gain - 0x8000) // 256
            gains = re.match(r"gain=(\d+)(?:-(\d+))?", box)
            if held != gain or not gains or not int(gains.group(1)) <= decibels <= int(gains.group(2) or gains.group(1)):
                self.problems.append("%s %s: pre-amp 1 holds %s and the box %r; the driver set %d (%d dB)"
                                     % (console.name, when, held, box, gain, decibels))
        # A console that has just started finds its box and asks for its status first.
        deadline = time.monotonic() + REACH_S
        lock = self.read_back(console, 0x1014, "Rivlo Device Status Repeater")
        while lock != 1 and time.monotonic() < deadline:
            time.sleep(0.5)
            lock = self.read_back(console, 0x1014, "Rivlo Device Status Repeater")
        if lock != 1:
            self.problems.append("%s %s: its stage box is not shown locked (%s)" % (console.name, when, lock))

    # The driver's work.
    def set_fader(self, console):
        fader = self.random.randrange(FADERS)
        value = self.random.randrange(0x3B00, 0x8A00)
        self.ask("set %d|%d" % (console.index * 4 + fader, value), r"set done")
        self.expected[(console.name, "fader", fader)] = value
        return "bus fader"

    def move_fader(self, console):
        """A hand on motor fader n: held, moved, let go once the console has read it."""
        fader = self.random.randrange(FADERS)
        position = self.random.randrange(8, 256)
        console.board(units.MOTOR_NODE, "touch %d 1" % fader)
        console.board(units.MOTOR_NODE, "fader %d %d" % (fader, position))
        self.after_ticks(console, 3)
        console.board(units.MOTOR_NODE, "touch %d 0" % fader)
        self.expected[(console.name, "fader", fader)] = law_gain(position)
        return "motor fader"

    def set_gain(self, console):
        value = 0x8000 + 256 * self.random.randrange(5, 61)
        self.ask("set %d|%d" % (console.index * 4 + 2, value), r"set done")
        self.expected[(console.name, "gain")] = value
        return "pre-amp gain"

    def box_lock(self, console):
        console.board(units.DSP_NODE, "stagebox lock 0 0")
        self.after_ticks(console, 15)
        console.board(units.DSP_NODE, "stagebox lock 0 1")
        return "sync lock lost and found"

    def box_error(self, console):
        console.board(units.DSP_NODE, "stagebox qos 0")
        return "quality-of-service error"

    def recall(self, console):
        """Scene 1 of the console, which recalls scene 2 of the other: reached at the far end."""
        other = self.consoles[1 - console.index]
        before = other.event_count(":: Scene Recall: 2")
        started = time.monotonic()
        deadline = started + REACH_S
        while other.event_count(":: Scene Recall: 2") <= before:
            if time.monotonic() > deadline:
                self.problems.append("a recall of %s's scene 1 never reached %s" % (console.name, other.name))
                return "scene recall across"
            self.send("%s/Patch Manager" % console.name, 0x1000, "0001")
            wait = time.monotonic() + 3
            while other.event_count(":: Scene Recall: 2") <= before and time.monotonic() < wait:
                time.sleep(0.05)
        self.reaches.append(time.monotonic() - started)
        return "scene recall across"

    def after_ticks(self, console, ticks):
        def exchanges():
            try:
                return int(console.board(units.DSP_NODE, "exchanges 0").split()[0])
            except (ValueError, IndexError):
                return 0
        start = exchanges()
        deadline = time.monotonic() + 5
        while exchanges() < start + ticks and time.monotonic() < deadline:
            time.sleep(0.02)

    def restart(self, console):
        """The console killed, as by a power cut, and started again; the times until it has booted, a recall of
        the other console reaches it, and the driver's links answer again."""
        killed = time.monotonic()
        console.end("killed", signal.SIGKILL)
        record = {"console": console.name, "killed_after": killed - self.started}
        if not console.start():
            self.problems.append("%s did not start again after the kill" % console.name)
            self.restarts.append(record)
            return "restart"
        record["boot"] = time.monotonic() - killed
        record["found"] = record["box"] = None
        if self.finds(console):
            record["found"] = time.monotonic() - killed
        self.recall(self.consoles[1 - console.index])
        record["reached"] = time.monotonic() - killed
        self.link(console)
        record["linked"] = time.monotonic() - killed
        # Each run finds the box once: it stayed on the link.
        found = "Found Rivlo Tarvo-Velta1, MAC Address: 00:c1:44:33:22:%02x" % (0x10 + console.index)
        deadline = time.monotonic() + REACH_S
        while console.event_count(found) < len(console.runs) and time.monotonic() < deadline:
            time.sleep(0.1)
        if console.event_count(found) >= len(console.runs):
            record["box"] = time.monotonic() - killed
        else:
            self.problems.append("%s did not find its stage box again after its restart" % console.name)
        self.check(console, "after its restart")
        self.restarts.append(record)
        return "restart"

    def soak(self):
        self.started = time.monotonic()
        for console in self.consoles:
            if not console.start():
                raise RuntimeError("%s did not boot" % console.name)
        self.start_driver()
        for console in self.consoles:
            if not self.finds(console):
                raise RuntimeError("the driver does not find " + console.name)
            self.link(console)
        foh, mon = self.consoles
        self.add_recall(foh, 1, mon, 2)
        self.add_recall(mon, 1, foh, 2)
        duration = self.args.system_minutes * 60
        restart_every = self.args.restart_every or duration / 2
        next_restart = restart_every
        kinds = ((self.set_fader, 30), (self.move_fader, 25), (self.set_gain, 15), (self.recall, 15),
                 (self.box_lock, 5), (self.box_error, 5))
        while not self.interrupted:
            now = time.monotonic() - self.started
            if now >= duration:
                break
            for console in self.consoles:
                console.sample_memory()
            if now >= next_restart:
                next_restart += restart_every
                kind = self.restart(self.random.choice(self.consoles))
            else:
                work = self.random.choices([k for k, _ in kinds], [w for _, w in kinds])[0]
                kind = work(self.random.choice(self.consoles))
            self.done[kind] = self.done.get(kind, 0) + 1
            for console in self.consoles:
                if not console.program.running():
                    self.problems.append("%s ended during the soak" % console.name)
                    console.end("during the soak", signal.SIGTERM)
                    if not console.start():
                        raise RuntimeError("%s did not start again" % console.name)
            time.sleep(self.random.uniform(0.05, 0.4))
        for console in self.consoles:
            self.check(console, "at the end")

    def run(self):
        try:
            self.discovery = units.claim_port()
            for index, name in enumerate(("FOH", "MON")):
                console = Console(self, name, index)
                self.consoles.append(console)
                console.start_helpers()
            self.soak()
        except Exception as error:  # the report says why the soak could not go on
            self.problems.append("the soak could not go on: %s" % error)
        finally:
            if self.driver and self.driver.running():
                self.driver.send("quit")
                if self.driver.finish(10) is None:
                    self.driver.process.kill()
                    self.driver.finish(5)
            for console, stop_signal in zip(self.consoles, (signal.SIGTERM, signal.SIGINT)):
                if console.program and console.program.running():
                    console.end("at the orderly stop", stop_signal)
            for console in reversed(self.consoles):
                console.stop_helpers()
            if self.discovery:
                self.discovery.release()
            if getattr(self, "driver_address", None):
                self.driver_address.release()
        return self.report()

    def report(self):
        lines = ["== system: FOH and MON for %.1f min, %s; seed %s; work folder %s"
                 % (self.args.system_minutes, ", ".join("%d %s" % (n, k) for k, n in sorted(self.done.items())),
                    self.args.seed, self.work)]
        if self.reaches:
            lines.append("recalls across the units: %d, reached in %.2f s median, %.2f s at most"
                         % (len(self.reaches), statistics.median(self.reaches), max(self.reaches)))
        for record in self.restarts:
            lines.append("restart of %s after %.0f s: booted in %s, found by the driver in %s, reached by a recall in "
                         "%s, linked again in %s, its stage box found in %s"
                         % (record["console"], record["killed_after"],
                            *("%.1f s" % record[key] if record.get(key) is not None else "-"
                              for key in ("boot", "found", "reached", "linked", "box"))))
        for console in self.consoles:
            for run in console.runs:
                why = (run["end"] or ("-", None))[0]
                memory, samples = units.memory_report(run["rss"], run["hwm"], RSS_EVERY_S)
                lines.append("%s run %d: booted in %s, ended %s (%s); %s"
                             % (console.name, run["number"], "%.1f s" % run["booted"] if run.get("booted") else "-",
                                why, units.run_ending(run), memory))
                lines += samples
                lines += ["  " + line for line in sanitizer_summary(run.get("lines", []))]
                for dump in run.get("dumps", []):
                    lines.append("  crash dump " + dump)
                counted = {}
                for error in run.get("errors", []):
                    counted[error] = counted.get(error, 0) + 1
                for text, times in sorted(counted.items(), key=lambda item: -item[1])[:8]:
                    lines.append("  %4d x %s" % (times, text))
        lines += ["PROBLEM: " + problem for problem in self.problems]
        return {"mode": "system", "lines": lines, "failed": bool(self.problems), "work": self.work}
