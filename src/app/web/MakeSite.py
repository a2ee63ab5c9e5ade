#!/usr/bin/env python3
"""Makes the web page's site from the linked program and the baked assets.

    MakeSite.py --program DIR --assets DIR --density 2 --groups asset-groups.txt
                --page index.html --worker sw.js --manifest manifest.webmanifest
                [--icon FILE ...] --cache DIR --site DIR

Every file the page loads besides the page itself, its service worker and
its manifest is named by its content's hash, so that a browser may keep it
for ever and a new version never mixes with an old one:

- the program, zandrel-<hash>.js and zandrel-<hash>.wasm;
- one pack per asset group (asset-groups.txt), <group>-<hash>.pack: a
  4-byte little-endian length, that many bytes of a JSON index (one
  [path, width, height, size] per file, width and height 0 for a sound),
  then the files one after the other: the pictures of one density as WebP,
  the sounds as MP3 (which every current browser's Web Audio decodes). The
  members of a "sheet" series (the glyphs of a font, numbered from 1) are
  one WebP picture, side by side from the left, top-aligned: its entry is
  [folder, width, height, size, member widths, member heights];
- the icons the manifest names, the PNG files of --icon.

The page gets the list of these files (the program, the groups in their
order with their sizes, the version) and the catalogue of every picture and
sound (its group's number, and a picture's size) in place of "/*SITE*/";
the service worker gets the version and the files in place of "/*SITE*/",
and so changes whenever any of them does. WebP conversions are kept in --cache by the hash of their PNG.
"""

import argparse
import concurrent.futures
import hashlib
import json
import os
import pathlib
import shutil
import struct
import subprocess
import sys
import zlib

# Lossy pictures: high quality, their alpha kept exact. Lossless ones: the
# slower, smaller effort (the conversions are cached).
ENCODINGS = {
    "lossy": ["-q", "90", "-alpha_q", "100", "-m", "6", "-sharp_yuv"],
    "lossless": ["-lossless", "-z", "9"],
}
# Sound effects: mono, variable bit rate of good quality.
MP3 = ["lame", "--quiet", "-m", "m", "-V", "4", "IN", "OUT"]
HASH_LENGTH = 12


def fail(message):
    print("MakeSite: " + message, file=sys.stderr)
    sys.exit(1)


def content_hash(data):
    return hashlib.sha256(data).hexdigest()[:HASH_LENGTH]


def read_groups(file):
    """The table's rows as (prefix, group, encoding), and the group order."""
    rows, order = [], []
    for number, line in enumerate(pathlib.Path(file).read_text().splitlines(), 1):
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        fields = line.split()
        if len(fields) != 3 or fields[2] not in ("lossy", "lossless", "sheet", "-"):
            fail(f"{file}:{number}: expected a prefix, a group and lossy, lossless, sheet or -")
        rows.append(tuple(fields))
        if fields[1] not in order:
            order.append(fields[1])
    if not order or order[0] != "start":
        fail(f"{file}: the first group must be start")
    return rows, order


def matches(path, prefix):
    """A prefix ending in "$" names one path exactly."""
    return path == prefix[:-1] if prefix.endswith("$") else path.startswith(prefix)


def group_of(path, rows):
    best = None
    for prefix, group, encoding in rows:
        if matches(path, prefix) and (best is None or len(prefix) > len(best[0])):
            best = (prefix, group, encoding)
    if best is None:
        fail(f"no line of the groups table matches the resource {path}")
    return best[1], best[2]


def png_size(data, name):
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        fail(f"{name} is not a PNG file")
    return struct.unpack(">II", data[16:24])


def png_rows(data, name):
    """The RGBA rows of an 8-bit RGBA PNG, as the baker writes them."""
    width, height = png_size(data, name)
    if data[24:29] != bytes([8, 6, 0, 0, 0]):
        fail(f"{name} is not an 8-bit RGBA PNG without interlacing")
    compressed, at = b"", 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        if kind == b"IDAT":
            compressed += data[at + 8:at + 8 + length]
        at += 12 + length
    raw, stride, rows, previous = zlib.decompress(compressed), width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - 4] if i >= 4 else 0
            up, corner = previous[i], previous[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - corner
                near = min((abs(guess - left), 0, left), (abs(guess - up), 1, up), (abs(guess - corner), 2, corner))
                line[i] = (line[i] + near[2]) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, rows


def png_bytes(width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    header = struct.pack(">II", width, height) + bytes([8, 6, 0, 0, 0])
    pixels = zlib.compress(b"".join(b"\0" + row for row in rows), 6)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", pixels) + chunk(b"IEND", b"")


def sheet(members, cache):
    """The pictures of `members` ([path, png file], numbered 1 to N) side by
    side in one lossless WebP, top-aligned: its entry and body."""
    pictures = [(path, *png_rows(file.read_bytes(), file)) for path, file in members]
    width = sum(picture[1] for picture in pictures)
    height = max(picture[2] for picture in pictures)
    rows = []
    for y in range(height):
        rows.append(b"".join(picture[3][y] if y < picture[2] else bytes(picture[1] * 4) for picture in pictures))
    png = cache / (content_hash(b"".join(b"".join(picture[3]) for picture in pictures)) + ".sheet.png")
    if not png.exists():
        png.write_bytes(png_bytes(width, height, rows))
    webp = converted(png, ["cwebp", "-quiet", *ENCODINGS["lossless"], "-exact", "IN", "-o", "OUT"], ".webp", cache)[1]
    folder = members[0][0].rsplit("/", 1)[0] + "/"
    if [path for path, _ in members] != [folder + str(n) for n in range(1, len(members) + 1)]:
        fail(f"the sheet {folder} is not numbered 1 to {len(members)}")
    widths = [picture[1] for picture in pictures]
    heights = [picture[2] for picture in pictures]
    return (folder, width, height), webp, widths, heights


def converted(source, command, extension, cache):
    """The output of `command` (its "IN" and "OUT" replaced by the files),
    kept in `cache` by the hash of the source and the command."""
    data = source.read_bytes()
    key = content_hash(data + " ".join(command).encode())
    cached = cache / (key + extension)
    if not cached.exists():
        partial = cache / (key + ".part" + extension)
        files = {"IN": str(source), "OUT": str(partial)}
        result = subprocess.run([files.get(word, word) for word in command], capture_output=True, text=True)
        if result.returncode != 0:
            fail(f"{command[0]} could not convert {source}: {result.stderr.strip()}")
        partial.rename(cached)
    return data, cached.read_bytes()


def gather(assets, density, rows, cache):
    """Every picture of `density` and every sound, as pack entries by group."""
    suffix = f"@{density}x.png"
    jobs = []
    for file in sorted(assets.rglob("*")):
        name = file.relative_to(assets).as_posix()
        if name.endswith(suffix):
            jobs.append((name[: -len(suffix)], "picture", file))
        elif name.endswith(".wav"):
            jobs.append((name[: -len(".wav")], "sound", file))
    if not jobs:
        fail(f"{assets} holds no pictures of density {density}")

    def make(job):
        path, kind, file = job
        group, encoding = group_of(path, rows)
        if encoding == "sheet":
            return group, None, (path, file)
        if kind == "sound":
            return group, [path, 0, 0], converted(file, MP3, ".mp3", cache)[1]
        png, webp = converted(file, ["cwebp", "-quiet", *ENCODINGS[encoding], "-exact", "IN", "-o", "OUT"], ".webp",
                              cache)
        width, height = png_size(png, file)
        return group, [path, width, height], webp

    with concurrent.futures.ThreadPoolExecutor(max_workers=3) as pool:
        made = list(pool.map(make, jobs))
    # The members of each sheet series, in member order, as one sheet.
    series = {}
    for group, entry, member in made:
        if entry is None:
            folder = member[0].rsplit("/", 1)[0]
            series.setdefault((group, folder), []).append(member)
    sheets = []
    for (group, folder), members in sorted(series.items()):
        members.sort(key=lambda member: int(member[0].rsplit("/", 1)[1]))
        (path, width, height), webp, widths, heights = sheet(members, cache)
        sheets.append((group, [path, width, height, widths, heights], webp))
    return [item for item in made if item[1] is not None] + sheets


def write_pack(entries):
    index, bodies = [], []
    for entry, body in entries:
        index.append([*entry[:3], len(body), *entry[3:]])
        bodies.append(body)
    header = json.dumps(index, separators=(",", ":")).encode()
    return struct.pack("<I", len(header)) + header + b"".join(bodies)


def put(site, stem, extension, data):
    name = f"{stem}-{content_hash(data)}{extension}"
    (site / name).write_bytes(data)
    return name


def main():
    parser = argparse.ArgumentParser()
    for option in ("program", "assets", "groups", "page", "worker", "manifest", "cache", "site"):
        parser.add_argument("--" + option, required=True)
    parser.add_argument("--density", type=int, required=True)
    parser.add_argument("--icon", action="append", default=[])
    options = parser.parse_args()

    site, cache = pathlib.Path(options.site), pathlib.Path(options.cache)
    shutil.rmtree(site, ignore_errors=True)
    site.mkdir(parents=True)
    (site / "assets").mkdir()
    cache.mkdir(parents=True, exist_ok=True)
    rows, order = read_groups(options.groups)

    program = pathlib.Path(options.program)
    listing = {
        "wasm": put(site, "zandrel", ".wasm", (program / "zandrel.wasm").read_bytes()),
    }
    listing["js"] = put(site, "zandrel", ".js", (program / "zandrel.js").read_bytes())
    listing["density"] = options.density

    by_group = {group: [] for group in order}
    catalogue = {}
    for group, entry, body in gather(pathlib.Path(options.assets), options.density, rows, cache):
        by_group[group].append((entry, body))
        if len(entry) == 5:  # a sheet: its members
            for number, (width, height) in enumerate(zip(entry[3], entry[4]), 1):
                catalogue[entry[0] + str(number)] = [order.index(group), width, height]
        else:
            catalogue[entry[0]] = [order.index(group), entry[1], entry[2]]
    listing["groups"] = []
    for group in order:
        pack = write_pack(by_group[group])
        listing["groups"].append({"name": group, "file": "assets/" + put(site / "assets", group, ".pack", pack),
                                  "bytes": len(pack)})

    manifest = json.loads(pathlib.Path(options.manifest).read_text())
    manifest["icons"] = []
    for icon in map(pathlib.Path, options.icon):
        width, height = png_size(icon.read_bytes(), icon)
        manifest["icons"].append({"src": put(site, f"icon-{width}", ".png", icon.read_bytes()),
                                  "sizes": f"{width}x{height}", "type": "image/png", "purpose": "any"})
    (site / "manifest.webmanifest").write_text(json.dumps(manifest, indent=2) + "\n")

    files = [listing["js"], listing["wasm"], *(group["file"] for group in listing["groups"]),
             *(icon["src"] for icon in manifest["icons"])]
    listing["version"] = content_hash("\n".join(files).encode() + (site / "manifest.webmanifest").read_bytes()
                                      + pathlib.Path(options.page).read_bytes())
    listing["files"] = files
    worker = {"version": listing["version"], "files": files}
    listing["catalogue"] = catalogue
    for template, target, content in ((options.page, "index.html", listing), (options.worker, "sw.js", worker)):
        source = pathlib.Path(template).read_text()
        if "/*SITE*/" not in source:
            fail(f"{template} has no /*SITE*/ to put the site's list in")
        (site / target).write_text(source.replace("/*SITE*/", json.dumps(content, separators=(",", ":"))))
    total = sum(f.stat().st_size for f in site.rglob("*") if f.is_file())
    start = listing["groups"][0]["bytes"]
    print(f"web site {listing['version']}: {total / 1048576:.2f} MB, start group {start / 1048576:.2f} MB")


if __name__ == "__main__":
    main()
