#!/usr/bin/env python3
"""The season's pages of a real archive in headless Chromium at 360 and 1280 px, and through the
HTML5 validator: no page scrolls sideways, no console error, every link leads to a file of the
archive, every chart is drawn. Screenshots are kept in the artefacts folder.

Usage: season_pages_browser_test.py WIBO SOURCE_ROOT ARTEFACTS [VNU_JAR]
       season_pages_browser_test.py --guide WIBO SOURCE_ROOT PNG
Exit 77 (skipped) only where Chromium or the validator is missing outside CI. With --guide it
writes the screenshot of the example game's index for the game master's guide.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import urllib.parse
from pathlib import Path

SKIP = 77
WIDTHS = (360, 1280)
RUNS = 4

# Read back from the page as the browser built it; stands first in the test copy's head (the
# errors) and last in its body (the measures), percent-encoded so the dump keeps it as it is.
PROBE_HEAD = """<script>window.__errors=[];
addEventListener('error',function(e){__errors.push('error: '+(e.message||e.target.outerHTML))},true);
var __ce=console.error;console.error=function(){__errors.push('console: '+[].join.call(arguments,' '));__ce.apply(console,arguments)};
</script>"""
PROBE_BODY = """<script>(function(){
var out={scrollWidth:document.documentElement.scrollWidth,innerWidth:innerWidth,errors:__errors,
links:[].map.call(document.querySelectorAll('a[href]'),function(a){return a.getAttribute('href')}),
charts:[].map.call(document.querySelectorAll('svg'),function(s){var r=s.getBoundingClientRect();
var marks=s.querySelectorAll('polyline,circle');var drawn=0;
[].forEach.call(marks,function(m){var b=m.getBoundingClientRect();if(b.width>0||b.height>0)drawn++});
var t=s.querySelector('title');return {width:r.width,height:r.height,marks:marks.length,drawn:drawn,
title:t?t.textContent:''}})};
parent.postMessage(encodeURIComponent(JSON.stringify(out)),'*')})();</script>"""

# Headless Chromium keeps its window at least 500 px wide: the page is measured in a frame of the
# width, which hands the measures to the frame's page (file:// frames are of another origin).
FRAME = """<!DOCTYPE html><html><body style="margin:0">
<iframe src="{page}" style="border:0;width:{width}px;height:{height}px"></iframe>
<script>addEventListener('message',function(e){{var p=document.createElement('pre');
p.id='probe';p.textContent=e.data;document.body.appendChild(p)}})</script></body></html>"""


def find_chromium():
    for name in ("chromium", "chromium-browser"):
        path = shutil.which(name)
        if path:
            return path
    return None


def chromium_command(chromium, profile, width, height):
    command = [chromium, "--headless", "--disable-gpu", "--no-first-run",
               "--disable-background-networking", "--disable-component-update", "--disable-sync",
               "--hide-scrollbars", "--virtual-time-budget=5000", f"--user-data-dir={profile}",
               f"--window-size={max(width, 500) + 20},{height}"]
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        command.append("--no-sandbox")
    return command


def missing(what):
    """A tool the test needs is missing: a failure in CI, where scripts/test installs it."""
    print(f"season_pages_browser_test: {what} is missing", file=sys.stderr)
    return 1 if os.environ.get("CI") else SKIP


def make_archive(wibo, source, folder, testNames=True):
    """The example game in automatic mode over RUNS runs, with three names that test the pages."""
    tournament = (source / "examples" / "Beispiel.TUR").read_bytes()
    at = tournament.rfind(b"N (J/N)")
    (folder / "Beispiel.TUR").write_bytes(tournament[:at] + b"J" + tournament[at + 1:])
    players = (source / "examples" / "Beispiel.SPI").read_bytes()
    if testNames:
        players = players.replace(b"Bernd K\x81hn\r\n", b"Bernd <K\x81hn> & \"Co\"\r\n")
        players = players.replace(b"Anna Falk\r\n", b"Annamariaelisabethkarolin\r\n")
        # As long, in the widest letters: no break in it, not even in the chart's legend.
        players = players.replace(b"Carla Stern\r\n", b"WWWWWWWWWWWWWWWWWWWWWWWWW\r\n")
    (folder / "Beispiel.SPI").write_bytes(players)
    environment = dict(os.environ, WIBO_TEST_SEED="5", LANG="C.UTF-8", LC_ALL="C.UTF-8")
    for run in range(RUNS):
        done = subprocess.run([wibo, "Beispiel"], cwd=folder, input=b"1.1.2027\n\n",
                              capture_output=True, env=environment, timeout=60)
        if done.returncode != 0:
            raise SystemExit(f"run {run + 1} failed:\n{done.stdout.decode('cp437', 'replace')}")
    return folder / "Beispiel-Archiv"


def probe(chromium, page, work, width):
    html = page.read_text(encoding="utf-8")
    copy = work / f"probe-{width}-{page.name}"
    copy.write_text(html.replace("<head>", "<head>" + PROBE_HEAD, 1)
                    .replace("</body>", PROBE_BODY + "</body>", 1), encoding="utf-8")
    frame = work / f"frame-{width}-{page.name}"
    frame.write_text(FRAME.format(page=copy.name, width=width, height=900), encoding="utf-8")
    done = subprocess.run(chromium_command(chromium, work / "profile", width, 950) +
                          ["--dump-dom", frame.as_uri()], capture_output=True, timeout=60)
    dom = done.stdout.decode("utf-8", "replace")
    start = dom.find('<pre id="probe">')
    if start < 0:
        return None
    end = dom.find("</pre>", start)
    return json.loads(urllib.parse.unquote(dom[start + len('<pre id="probe">'):end]))


def guide_screenshot(wibo, source, png):
    chromium = find_chromium()
    if not chromium:
        return missing("chromium")
    with tempfile.TemporaryDirectory(prefix="wibo_pages_") as temp:
        work = Path(temp)
        (work / "game").mkdir()
        archive = make_archive(wibo, source, work / "game", testNames=False)
        subprocess.run(chromium_command(chromium, work / "profile", 800, 1500) +
                       [f"--screenshot={Path(png).resolve()}", (archive / "index.html").as_uri()],
                       capture_output=True, timeout=60)
    return 0 if Path(png).is_file() else 1


def main():
    if sys.argv[1] == "--guide":
        return guide_screenshot(sys.argv[2], Path(sys.argv[3]), sys.argv[4])
    wibo, source, artefacts = sys.argv[1], Path(sys.argv[2]), Path(sys.argv[3])
    vnu = Path(sys.argv[4]) if len(sys.argv) > 4 and sys.argv[4] else None
    chromium = find_chromium()
    if not chromium:
        return missing("chromium")
    java = shutil.which("java")
    if not java or not vnu or not vnu.is_file():
        return missing("the HTML5 validator (java and vnu.jar of the npm package vnu-jar)")
    faults = []
    shutil.rmtree(artefacts, ignore_errors=True)
    artefacts.mkdir(parents=True)
    with tempfile.TemporaryDirectory(prefix="wibo_pages_") as temp:
        work = Path(temp)
        game = work / "game"
        game.mkdir()
        archive = make_archive(wibo, source, game)
        pages = sorted(archive.glob("*.html"))
        if len(pages) != 9 or not (archive / "index.html").exists():
            faults.append(f"expected the index and 8 players' pages, found {[p.name for p in pages]}")
        archived = {p.name for p in archive.iterdir()}
        for page in pages:
            for width in WIDTHS:
                where = f"{page.name} at {width} px"
                found = probe(chromium, page, work, width)
                if found is None:
                    faults.append(f"{where}: the browser gave no result")
                    continue
                if found["scrollWidth"] > found["innerWidth"]:
                    faults.append(f"{where}: scrolls sideways ({found['scrollWidth']} > "
                                  f"{found['innerWidth']})")
                faults += [f"{where}: {error}" for error in found["errors"]]
                for link in found["links"]:
                    target = urllib.parse.unquote(link)
                    if "/" in target or target not in archived:
                        faults.append(f"{where}: the link {link} leads to no file of the archive")
                if not found["charts"]:
                    faults.append(f"{where}: no chart")
                for chart in found["charts"]:
                    if (chart["width"] < 100 or chart["height"] < 50 or chart["marks"] == 0 or
                            chart["drawn"] != chart["marks"] or not chart["title"]):
                        faults.append(f"{where}: a chart not drawn: {chart}")
        # What a reader sees, kept beside the build: the index and the first player's page.
        players = [page for page in pages if page.name != "index.html"]
        for page in [archive / "index.html"] + players[:1]:
            for width in WIDTHS:
                shot = artefacts / f"{page.stem}-{width}.png"
                frame = archive / f"frame-{width}.html"
                frame.write_text(FRAME.format(page=page.name, width=width, height=1600),
                                 encoding="utf-8")
                subprocess.run(chromium_command(chromium, work / "profile", width, 1600) +
                               [f"--screenshot={shot}", frame.as_uri()], capture_output=True,
                               timeout=60)
                frame.unlink()
                if not shot.is_file() or shot.stat().st_size == 0:
                    faults.append(f"no screenshot {shot.name}")
        checked = subprocess.run([java, "-jar", str(vnu), "--errors-only", "--format", "text",
                                  *map(str, pages)], capture_output=True, timeout=120)
        if checked.returncode != 0:
            faults.append("the validator finds faults:\n" +
                          (checked.stdout + checked.stderr).decode("utf-8", "replace"))
    for fault in faults:
        print(fault)
    print(f"{len(pages) * len(WIDTHS)} page views, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
