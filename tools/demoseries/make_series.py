#!/usr/bin/env python3
"""Writes the demo series that simulated devices chart: resources/history/JSONs/*.json.

Each file is {"values": [{"timeStamp", "value"}, ...]} in ascending time, pretty-printed with four
spaces. The numbers come from a small generator of our own with a fixed seed, so the files are
the same on every machine and every run; nothing reads the clock, the locale or the time zone
(time stamps are computed as calendar arithmetic without a zone). Standard library only.

    tools/demoseries/make_series.py              write the files
    tools/demoseries/make_series.py --check      exit 1 when the committed files differ
    tools/demoseries/make_series.py --out DIR    write the files into DIR instead
"""

import datetime
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import generated_files  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "resources", "history", "JSONs")

MASK64 = (1 << 64) - 1


class Rng:
    """splitmix64: tiny, fast and fully specified, so the output never depends on Python's own."""

    def __init__(self, seed):
        self.state = seed & MASK64

    def next(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & MASK64
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK64
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK64
        return z ^ (z >> 31)

    def below(self, n):
        """0 .. n-1 (the tiny modulo bias does not matter for demo data)."""
        return self.next() % n

    def between(self, lo, hi):
        """lo .. hi, both included."""
        return lo + self.below(hi - lo + 1)

    def shuffle(self, items):
        for i in range(len(items) - 1, 0, -1):
            j = self.below(i + 1)
            items[i], items[j] = items[j], items[i]


def stamp(t):
    return "%04d-%02d-%02dT%02d:%02d:%02d.%03d" % (
        t.year, t.month, t.day, t.hour, t.minute, t.second, t.microsecond // 1000)


def document(points):
    """The file text: the layout of a four-space indented JSON document, keys in sorted order."""
    lines = ["{", '    "values": [']
    for i, (t, v) in enumerate(points):
        lines.append("        {")
        lines.append('            "timeStamp": "%s",' % stamp(t))
        lines.append('            "value": %d' % v)
        lines.append("        }" + ("," if i + 1 < len(points) else ""))
    lines.append("    ]")
    lines.append("}")
    return ("\n".join(lines) + "\n").encode("ascii")


def ms(n):
    return datetime.timedelta(milliseconds=n)


def hours_of(t):
    return t.hour + t.minute / 60.0 + t.second / 3600.0


# --- The device series: 58 days of spring, one reading per base gap with outages between. ---

DEVICE_FIRST = datetime.datetime(2016, 3, 17, 16, 43, 11, 831000)
DEVICE_LAST = datetime.datetime(2016, 5, 14, 23, 14, 22, 346000)
BASE_GAP_MS = 2252649
DEVICE_POINTS = 981
SINGLE_GAPS = 747
LONGEST_GAP = 211  # base gaps: 5.5 days


def device_times(rng):
    span = int((DEVICE_LAST - DEVICE_FIRST) / ms(1))
    units = span // BASE_GAP_MS
    assert units * BASE_GAP_MS == span
    gaps = DEVICE_POINTS - 1
    # The outages: one of the longest length, the rest between 2 and 12 base gaps, filled up
    # until their total makes the span.
    others = gaps - SINGLE_GAPS
    long_gaps = [LONGEST_GAP] + [2] * (others - 1)
    rest = units - SINGLE_GAPS - sum(long_gaps)
    while rest > 0:
        i = 1 + rng.below(others - 1)
        if long_gaps[i] < 12:
            long_gaps[i] += 1
            rest -= 1
    assert rest == 0
    all_gaps = [1] * SINGLE_GAPS + long_gaps
    rng.shuffle(all_gaps)
    times = [DEVICE_FIRST]
    k = 0
    for g in all_gaps:
        k += g
        times.append(DEVICE_FIRST + ms(k * BASE_GAP_MS))
    assert times[-1] == DEVICE_LAST
    return times


def spring_curve(rng, times, lo, hi, first, last, grid):
    """A day-night swing over a slow rise, with noise, on a grid of `grid`, inside [lo, hi]; the
    first and last values are given and both bounds are reached."""
    n = len(times)
    values = []
    for i, t in enumerate(times):
        season = lo + (hi - lo) * (0.35 + 0.45 * i / (n - 1))
        day = (hi - lo) * 0.22 * math.cos(2 * math.pi * (hours_of(t) - 15.0) / 24.0)
        noise = (hi - lo) * 0.04 * (rng.below(2001) / 1000.0 - 1.0)
        v = int(round((season + day + noise) / grid)) * grid
        values.append(min(hi, max(lo, v)))
    values[0] = first
    values[-1] = last
    inner = range(1, n - 1)
    values[min(inner, key=lambda i: values[i])] = lo
    if hi not in values:
        values[max(inner, key=lambda i: values[i])] = hi
    return values


def valve_series(rng, times):
    """The water valve: the device stamps plus short extra readings inside some gaps."""
    extra = 167
    shortest = 47682
    chosen = list(range(len(times) - 1))
    rng.shuffle(chosen)
    chosen = sorted(chosen[:extra])
    inserted = {}
    for n, i in enumerate(chosen):
        gap = int((times[i + 1] - times[i]) / ms(1))
        offset = shortest if n == 0 else shortest + rng.below(gap - 2 * shortest + 1)
        inserted[i] = times[i] + ms(offset)
    all_times = []
    for i, t in enumerate(times):
        all_times.append(t)
        if i in inserted:
            all_times.append(inserted[i])
    values = []
    level = 1500
    for _ in all_times:
        level += 5 * rng.between(-40, 40)
        level = min(3235, max(0, level))
        values.append(level)
    values[-1] = 0
    inner = range(1, len(values) - 1)
    if 0 not in values[:-1]:
        values[min(inner, key=lambda i: values[i])] = 0
    if 3235 not in values:
        values[max(inner, key=lambda i: values[i])] = 3235
    return list(zip(all_times, values))


# --- The lighting series: two weeks of December on a four-minute grid. ---

LIGHT_FIRST = datetime.datetime(2016, 12, 1)
LIGHT_DAYS = 15
GRID = datetime.timedelta(seconds=240)


def is_day(t):
    return 8 <= hours_of(t) < 20


def is_edge(t):
    return t.minute == 0 and t.second == 0 and t.hour in (8, 20)


def grid_times(rng, drop, keep_edges):
    """The grid from 00:00 of the first day to 23:56 of the last, less `drop` points: first the
    08:00 and 20:00 points (so that no point sits on the day's boundary) unless keep_edges, then
    random ones, never three in a row (gaps stay at 240, 480 or 720 s) and never the ends."""
    count = LIGHT_DAYS * 24 * 15
    times = [LIGHT_FIRST + i * GRID for i in range(count)]
    removed = set()
    if not keep_edges:
        removed = {i for i, t in enumerate(times) if is_edge(t)}
    while len(removed) < drop:
        i = rng.between(1, count - 2)
        if i in removed:
            continue
        run = 1
        j = i - 1
        while j in removed:
            run += 1
            j -= 1
        j = i + 1
        while j in removed:
            run += 1
            j += 1
        if run <= 2:
            removed.add(i)
    return [t for i, t in enumerate(times) if i not in removed]


def force_extremes(values, pick, lo, hi):
    """Sets the smallest and the largest of the picked indices to lo and hi."""
    idx = [i for i in range(len(values)) if pick(i)]
    values[min(idx, key=lambda i: values[i])] = lo
    values[max(idx, key=lambda i: values[i])] = hi


def day_and_night(rng, drop, day_range, night_range, base, swing, noise):
    """A hill from 08:00 to 20:00 over a flat, noisy night; both ranges reached exactly."""
    times = grid_times(rng, drop, False)
    values = []
    for t in times:
        if is_day(t):
            hill = math.sin(math.pi * (hours_of(t) - 8.0) / 12.0)
            v = int(base + swing * hill) + rng.between(-noise, noise)
            values.append(min(day_range[1], max(day_range[0], v)))
        else:
            values.append(rng.between(night_range[0] + 10, night_range[1] - 10))
    force_extremes(values, lambda i: is_day(times[i]), *day_range)
    force_extremes(values, lambda i: not is_day(times[i]), *night_range)
    return list(zip(times, values))


def light_sensors(rng):
    """Daylight sensors: readings from 08:00 to 20:00 only, lowest at midday's blinds-down hour."""
    times = [LIGHT_FIRST]
    for d in range(LIGHT_DAYS):
        day = LIGHT_FIRST + datetime.timedelta(days=d, hours=8)
        times.extend(day + i * GRID for i in range(181))
    drop = len(times) - 2621
    removed = set()
    while len(removed) < drop:
        i = rng.between(1, len(times) - 1)
        t = times[i]
        if is_edge(t) or i in removed or i - 1 in removed or i + 1 in removed:
            continue
        removed.add(i)
    times = [t for i, t in enumerate(times) if i not in removed]
    values = []
    for t in times:
        h = hours_of(t)
        if t == LIGHT_FIRST:
            values.append(800)
        elif 13 <= h <= 14:
            values.append(190)
        else:
            shape = ((13 - h) / 5.0) ** 2 if h < 13 else ((h - 14) / 6.0) ** 2
            v = 190 + int(610 * shape) + (rng.between(-6, 6) if shape > 0.1 else 0)
            values.append(min(808, max(191, v)))
    edge = [i for i, t in enumerate(times) if is_edge(t)]
    values[edge[rng.below(len(edge))]] = 809
    return list(zip(times, values))


def twice_a_day(on_value):
    points = []
    for d in range(LIGHT_DAYS):
        day = LIGHT_FIRST + datetime.timedelta(days=d)
        points.append((day + datetime.timedelta(hours=8), on_value))
        points.append((day + datetime.timedelta(hours=20), 0))
    return points


def build():
    rng = Rng(0x5EED_2016_0317)
    times = device_times(rng)
    tmp = spring_curve(rng, times, 27915, 30815, 29825, 30815, 5)
    humi = spring_curve(rng, times, 2025, 3815, 2825, 3815, 5)
    flap = humi[:-1] + [0]
    series = {
        "TmpLbkData.json": list(zip(times, tmp)),
        "HumiLbkData.json": list(zip(times, humi)),
        "PressLbkData.json": list(zip(times, humi)),
        "FlapLbkData.json": list(zip(times, flap)),
        "ValveLbkData.json": valve_series(rng, times),
        "OnOffLbkData.json": twice_a_day(100),
        "LightPercentage.json": twice_a_day(850),
        "LightTotal.json": day_and_night(rng, 169, (1259, 2459), (900, 1100), 1300, 1100, 40),
        "LightSensors.json": light_sensors(rng),
        "LightAttendance.json": day_and_night(rng, 265, (200, 800), (100, 300), 220, 520, 30),
    }
    return {name: document(points) for name, points in series.items()}


def main(argv):
    out = OUT
    if "--out" in argv:
        out = os.path.abspath(argv[argv.index("--out") + 1])
    files = {os.path.join(out, name): text for name, text in build().items()}
    return generated_files.sync(files, out, ROOT, "--check" in argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
