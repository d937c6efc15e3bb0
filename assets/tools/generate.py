#!/usr/bin/env python3
"""Writes the asset files that repeat one design with different numbers, from the tables below.

    assets/tools/generate.py            write them into the assets folder
    assets/tools/generate.py --out DIR  write them into DIR instead (the same paths below it)
    assets/tools/generate.py --check    write them into a temporary folder and compare them with the assets
                                        folder's: exit status 1, naming each file that differs, when the
                                        checked-in files are not what this script writes (a test runs this)

What it writes:
- key_shines.json: the clip of each hidden key coming out of its hiding place (lvlN_key_shine);
- the plain buttons, pictures/.../button_WxH.svg: the sun-yellow button that captions are written over.

To change one of these, change the table or the design here and run the script; an edit made to a written
file by hand fails the check. Standard library only.
"""
import argparse
import difflib
import json
import sys
import tempfile
from dataclasses import dataclass, field
from pathlib import Path

ASSETS = Path(__file__).resolve().parent.parent


# ---- the hidden keys coming out -------------------------------------------------------------------------

RIGHT, LEFT = 1, -1      # where the key lies before it is found: tipped right (x 14) or, mirrored, left
LOOK, FADES = "look", "fades"   # the flash: the clip's own look (gone with the clip), or one fading into a glow

FRAMES = 73          # the key clip holds its shine on frames 2 to 74
SPIN_STEPS = 7       # the key spins up in seven flips of six frames each (frames 1-42) ...
SPIN_FRAMES = 6
SETTLE_TO = 50       # ... comes back to its own size by frame 50 and rests there to the end
START = (14, -20)    # the key tipped in its hiding place (mirrored on the left), as the key clip's frame 1 shows it
START_TURN = -40
START_SCALE, SPIN_SCALE = 0.42, 1.15
# Sparkles about the settled key: where (from the key) and the frame each one opens on; each opens over 7
# frames and closes over the 8 after them.
TWINKLES = [((-40, -22), 40), ((42, -30), 46), ((6, 28), 52)]


@dataclass
class Stage:
    """A stretch of the burst's turn after it has flared up: the values it reaches on frame `to`."""
    to: int
    ease: str | None = None
    end: dict = field(default_factory=dict)


def turn(rotation, scale=0.75, alpha=None):
    """The burst shrinking as it turns through `rotation` degrees to the clip's end, slow at both ends."""
    end = {"scale": scale}
    if alpha is not None:
        end["alpha"] = alpha
    end["rotation"] = rotation
    return [Stage(FRAMES, "inOut", end)]


def turn_then_drift(rotation, drift):
    """The burst shrinking as it turns through `rotation` degrees by frame 40, then drifting on to `drift`."""
    return [Stage(40, "out", {"scale": 0.6, "alpha": 0.7, "rotation": rotation}), Stage(FRAMES, None, {"rotation": drift})]


@dataclass
class Key:
    level: int
    side: int              # RIGHT or LEFT
    settle: tuple          # where the key comes to rest, in the hiding place's space
    flash: str             # LOOK or FADES
    burst: list            # the Stages of the burst after it flares up


# One row a hidden key, in the order of the levels.
KEYS = [
    Key(3, RIGHT, (-22, -66), FADES, turn(60, scale=0.6, alpha=0.7)),
    Key(8, RIGHT, (34, -72), LOOK, turn(45)),
    Key(10, LEFT, (-44, -62), LOOK, turn(-45)),
    Key(13, RIGHT, (34, -64), LOOK, turn(45)),
    Key(20, LEFT, (-30, -64), FADES, turn(-60, scale=0.6, alpha=0.7)),
    Key(21, RIGHT, (34, -64), LOOK, turn(45)),
    Key(25, RIGHT, (44, -64), FADES, turn(60, scale=0.6, alpha=0.7)),
    Key(27, LEFT, (-34, -64), LOOK, turn_then_drift(-30, -45)),
    Key(29, LEFT, (-32, -64), FADES, turn_then_drift(-30, -45)),
    Key(38, LEFT, (-26, -66), FADES, turn(-60, scale=0.6, alpha=0.7)),
]


def placement(symbol, x, y, frm, to, name=None, **values):
    p = {"name": name} if name else {}
    p.update({"symbol": symbol, "x": x, "y": y, "from": frm, "to": to})
    p.update(values)
    return p


def spin(key):
    """The key flipping over as it rises: eased out, its turn and size move the same way as its place."""
    sx, sy = key.settle
    x0, y0 = key.side * START[0], START[1]
    poses = []
    for k in range(SPIN_STEPS + 1):
        p = 1 - (1 - k / SPIN_STEPS) ** 2
        flip = key.side * (-1) ** k
        size = round(START_SCALE + (SPIN_SCALE - START_SCALE) * p, 3)
        poses.append({"x": round(x0 + (sx - x0) * p, 1), "y": round(y0 + (sy - y0) * p, 1),
                      "rotation": round(key.side * START_TURN * (1 - p), 1), "scaleX": flip * size, "scaleY": size})
    out = []
    for k in range(SPIN_STEPS):
        a, b = poses[k], poses[k + 1]
        frm = 1 + k * SPIN_FRAMES
        out.append(placement("key_found_key", a["x"], a["y"], frm, frm + SPIN_FRAMES - 1, rotation=a["rotation"],
                             scaleX=a["scaleX"], scaleY=a["scaleY"], tween={**b, "ease": "inOut"}))
    last = poses[-1]
    out.append(placement("key_found_key", last["x"], last["y"], SPIN_STEPS * SPIN_FRAMES + 1, SETTLE_TO,
                         rotation=last["rotation"], scaleX=last["scaleX"], scaleY=last["scaleY"],
                         tween={"scaleX": 1, "scaleY": 1, "ease": "out"}))
    out.append(placement("key_found_key", sx, sy, SETTLE_TO + 1, FRAMES, rotation=0, scaleX=1, scaleY=1))
    return out


def burst(key):
    sx, sy = key.settle
    out = [placement("key_burst", sx, sy, 1, 14, scale=0.1, alpha=0.4, tween={"scale": 0.95, "alpha": 1, "ease": "out"})]
    name = "burst" if len(key.burst) > 1 else None   # one instance through its stretches
    own, frm = {"scale": 0.95}, 15
    for stage in key.burst:
        tween = dict(stage.end)
        if stage.ease:
            tween["ease"] = stage.ease
        out.append(placement("key_burst", sx, sy, frm, stage.to, name=name, **own, tween=tween))
        own, frm = {**own, **stage.end}, stage.to + 1
    return out


def twinkles(key):
    sx, sy = key.settle
    out = []
    for (dx, dy), opens in TWINKLES:
        x, y = sx + dx, sy + dy
        out.append(placement("key_twinkle", x, y, opens, opens + 6, scale=0.1,
                             tween={"scale": 1.2, "rotation": 45, "ease": "out"}))
        out.append(placement("key_twinkle", x, y, opens + 7, opens + 14, scale=1.2, rotation=45,
                             tween={"scale": 0.1, "rotation": 90, "ease": "in"}))
    return out


def flash(key):
    if key.flash == LOOK:
        return []
    return [placement("key_flash", 0, 0, 1, 58, name="flash"),
            placement("key_flash", 0, 0, 59, 72, name="flash", tween={"alpha": 0}),
            placement("key_glow", 0, 0, 59, 73, alpha=0, tween={"alpha": 1})]


def shine_symbol(key):
    sx, sy = key.settle
    fades = "the flash fades into the glow the found key leaves; " if key.flash == FADES else ""
    lines = [
        f'    "lvl{key.level}_key_shine": {{',
        f'      "comment": "The key jumps out of its hiding place on a flash, spins up on a burst of light and settles '
        f'at {sx}, {sy}; {fades}plays once.",',
        f'      "frames": {FRAMES},',
        '      "loop": false,',
    ]
    if key.flash == LOOK:
        lines.append('      "look": {"x": -30, "y": -30, "w": 60, "h": 60, "color": "#ffe14d", "label": "", '
                     '"picture": "pictures/shared/key_flash.svg"},')
    children = flash(key) + burst(key) + spin(key) + twinkles(key)
    lines.append('      "children": [')
    lines.append(",\n".join("        " + json.dumps(c) for c in children))
    lines.append("      ]")
    lines.append("    }")
    return "\n".join(lines)


def key_shines():
    head = ('{\n  "format": "gnorp-assets",\n  "version": 1,\n'
            '  "comment": "The hidden keys coming out of their hiding places, one clip a key, placed by its key clip '
            '(keys.json, and a drawn scene\'s own file) on frames 2-74. Written by tools/generate.py from its table '
            'of keys: change the table and run it rather than editing this file.",\n  "symbols": {\n')
    return head + ",\n".join(shine_symbol(k) for k in KEYS) + "\n  }\n}\n"


# ---- the plain buttons ----------------------------------------------------------------------------------

# Sizes in stage units, by the folder of the screens that use them.
BUTTONS = {
    "pictures/shell": [(160, 90), (174, 90), (180, 70), (180, 90), (190, 90), (200, 64), (200, 80), (220, 80),
                       (220, 90), (240, 90), (300, 80), (300, 90), (420, 90)],
    "pictures/minigames": [(220, 64)],
}


def button_svg(w, h):
    """Sun yellow on an ink shadow 6 units down, an ink outline, a light band along the top (thinner on a low
    button); the caption is written over the middle."""
    body = f'x="4" y="3" width="{w - 8}" height="{h - 13}" rx="16"'
    band = 8 if h >= 80 else 6
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {w} {h}" width="{w}" height="{h}">\n<g>\n'
            f'  <rect x="4" y="9" width="{w - 8}" height="{h - 13}" rx="16" fill="#2b2140"/>\n'
            f'  <rect {body} fill="#ffc233"/>\n'
            f'  <rect x="10" y="7" width="{w - 20}" height="{band}" rx="{band // 2}" fill="#ffe08a"/>\n'
            f'  <rect {body} fill="none" stroke="#2b2140" stroke-width="4" stroke-linejoin="round"/>\n'
            '</g></svg>\n')


# ---- writing and checking -------------------------------------------------------------------------------

def generated():
    """Every file this script writes, by its path below the assets folder."""
    files = {"key_shines.json": key_shines()}
    for folder, sizes in BUTTONS.items():
        for w, h in sizes:
            files[f"{folder}/button_{w}x{h}.svg"] = button_svg(w, h)
    return files


def write(out, files):
    for name, text in files.items():
        path = out / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(text.encode("utf-8"))


def check():
    """Writes everything into a temporary folder and compares it with the assets folder, file by file."""
    files = generated()
    with tempfile.TemporaryDirectory(prefix="gnorp-generate-") as tmp:
        write(Path(tmp), files)
        differ = []
        for name in files:
            made = (Path(tmp) / name).read_bytes()
            kept = ASSETS / name
            if kept.is_file() and kept.read_bytes() == made:
                continue
            differ.append(name)
            old = kept.read_text(encoding="utf-8").splitlines() if kept.is_file() else []
            diff = difflib.unified_diff(old, made.decode("utf-8").splitlines(), f"assets/{name}",
                                        f"written by {Path(__file__).name}", lineterm="", n=1)
            print("\n".join(list(diff)[:20]), file=sys.stderr)
    if differ:
        print(f"{len(differ)} file(s) differ from what assets/tools/generate.py writes: " + ", ".join(differ) +
              "\nchange the tables in the script and run it, rather than editing these files", file=sys.stderr)
        return 1
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=Path, default=ASSETS, help="the folder to write into (default: the assets folder)")
    parser.add_argument("--check", action="store_true", help="compare with the assets folder instead of writing")
    args = parser.parse_args()
    if args.check:
        return check()
    write(args.out, generated())
    return 0


if __name__ == "__main__":
    sys.exit(main())
