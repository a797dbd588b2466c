#!/usr/bin/env python3
"""Checks that includes under src/ point only downwards and that libraries stay wrapped."""

import pathlib
import re
import sys

SOURCES = pathlib.Path(__file__).resolve().parents[2] / "src"

# A library's headers, and the folders that may include them.
WRAPPED = {
    r"SDL": ["engine/platform"],
    r"GLES|EGL": ["engine/render", "engine/platform"],
    r"bt[A-Z]|Bullet|LinearMath": ["engine/physics"],
    r"Recast|Detour": ["engine/navigation"],
    r"tiny_gltf|stb": ["engine/assets"],
    r"AL/": ["engine/audio"],
    r"ft2build|freetype": ["engine/canvas"],
    r"theora|ogg": ["engine/video"],
    r"nlohmann": ["engine/reflection", "engine/assets"],
    r"openssl|curl|CLI/": ["engine/platform"],
    r"imgui": ["engine/debug_panel"],
}


def read_layers():
    declared = (SOURCES / "CMakeLists.txt").read_text()
    return re.findall(r"^korvath_layer\((\w+)", declared, re.MULTILINE) + ["app"]


def faults_in(path, layers):
    name = path.relative_to(SOURCES).as_posix()
    layer = name.split("/")[0]
    if layer not in layers:
        yield f"{name}: {layer}/ is not a layer"
        return
    allowed = layers[: layers.index(layer) + 1]
    for opening, header in re.findall(r'^#include ([<"])(.+)[>"]', path.read_text(), re.MULTILINE):
        if opening == '"':
            if header.split("/")[0] not in allowed:
                yield f'{name}: "{header}" is not a path from src/ into this or an earlier layer'
            continue
        for library, folders in WRAPPED.items():
            if re.match(library, header) and not any(name.startswith(f + "/") for f in folders):
                yield f"{name}: <{header}> belongs in {' or '.join(folders)}"


def main():
    layers = read_layers()
    paths = sorted(p for p in SOURCES.rglob("*") if p.suffix in (".h", ".cpp"))
    faults = [fault for path in paths for fault in faults_in(path, layers)]
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
