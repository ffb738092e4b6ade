#!/usr/bin/env python3
"""Where the heap goes at its peak, from a heaptrack recording of the game.

    DISPLAY=:93 heaptrack -o /tmp/yard build/release/bin/haulbay --scene levels --quit-after 8
    tools/memory/heap_breakdown.py /tmp/yard.zst

Mesa's software rasteriser keeps textures, buffers and compiled shaders in host memory, so GL
resources show up here under the game code that made them. Each allocation is counted once,
under the first group (in the order below) that one of its callers belongs to.
"""
import collections
import re
import subprocess
import sys
import tempfile

GROUPS = [
    ("interface fonts (ImGui atlas, font files)",
     r"ImFont|ImGui_ImplOpenGL3_CreateFontsTexture|UiFonts|createSlimFontTexture"),
    ("textures (generated, text atlas)", r"hb::Texture::|hb::generateTexture|hb::Font::load"),
    ("shadow map", r"hb::ShadowMap::"),
    ("frame targets (MSAA, effects, mirrors)", r"hb::FrameTarget::|hb::RenderTexture::"),
    ("meshes", r"hb::Mesh::"),
    ("shader programs (driver compiles)", r"hb::ShaderProgram::|ImGui_ImplOpenGL3_CreateDeviceObjects"),
    ("draw-time driver state", r"hb::Renderer::|hb::RenderSystem::|ImGui_ImplOpenGL3_RenderDrawData"),
    ("window and GL context", r"hb::Window::|glX|SDL_GL_|SDL_CreateWindow"),
    ("physics (Bullet)", r"hb::Physics|hb::detail::WorldState|btDiscreteDynamicsWorld|libBullet|libLinearMath"),
    ("audio", r"hb::AudioMixer|hb::ClipLibrary|hb::loadWav|hb::AudioService"),
    ("scene objects and loading", r"hb::Scene|hb::GameObject|hb::TypeRegistry|hb::Schema|nlohmann"),
    ("player data (SQLite)", r"sqlite3|hb::PrefsStore|hb::Sqlite"),
]


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with tempfile.NamedTemporaryFile(suffix=".txt") as graph:
        subprocess.run(["heaptrack_print", "-f", sys.argv[1], "--print-peaks", "0",
                        "--print-allocators", "0", "--print-temporary", "0", "--print-leaks",
                        "0", "--print-flamegraph", graph.name, "--flamegraph-cost-type", "peak"],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        totals = collections.Counter()
        patterns = [(name, re.compile(p)) for name, p in GROUPS]
        for line in open(graph.name):
            stack, _, cost = line.rstrip().rpartition(" ")
            group = "other"
            for name, pattern in patterns:
                if pattern.search(stack):
                    group = name
                    break
            totals[group] += int(cost)
    whole = sum(totals.values())
    print(f"{'heap at its peak':44} {whole / 2**20:8.1f} MB")
    for name, _ in GROUPS + [("other", None)]:
        print(f"  {name:42} {totals[name] / 2**20:8.1f} MB")


if __name__ == "__main__":
    main()
