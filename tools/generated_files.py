"""Keeps committed generated files in step with their generator (standard library only).

A generator builds every output in memory as {path: bytes} and hands it to sync(), which
writes what differs and removes stray files from the output folder, or with check_only only
reports them. Byte comparison keeps the outputs stable across machines and runs.
"""

import os


def sync(files, folder, root, check_only):
    """Writes or checks files; returns the exit status (1 when check_only finds a difference)."""
    stale = []
    for dirpath, _, names in os.walk(folder):
        for n in names:
            p = os.path.join(dirpath, n)
            if p not in files:
                stale.append(p)
    differs = []
    for path, content in files.items():
        old = None
        if os.path.exists(path):
            with open(path, "rb") as f:
                old = f.read()
        if old != content:
            differs.append(path)
            if not check_only:
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "wb") as f:
                    f.write(content)
    if not check_only:
        for p in stale:
            os.remove(p)
    changed = differs + stale
    for p in changed:
        print(("differs: " if check_only else "wrote: ") + os.path.relpath(p, root))
    return 1 if (check_only and changed) else 0
