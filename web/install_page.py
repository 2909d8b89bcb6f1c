#!/usr/bin/env python3
"""Puts the page around the game into a built site folder, as the last step of the web build:

    install_page.py SITE_DIR RESOURCES_DIR

copies web/site/ (the page, its script and style, the service worker, the manifest), the web
icons and the start overlay's background from the generated RESOURCES_DIR, then writes
SITE_DIR/precache.json: every file of the site with its size and hash, and a version (the hash
of that list) under which the service worker caches them. Files are copied only when they
differ, so a second run leaves an unchanged site untouched.
"""
import hashlib
import json
import os
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
PAGE = os.path.join(HERE, "site")

# Generated art the page uses, as (path under RESOURCES_DIR, path in the site).
ART = [
    ("AppIcons/web/icon-192.png", "icons/icon-192.png"),
    ("AppIcons/web/icon-512.png", "icons/icon-512.png"),
    ("AppIcons/web/maskable-192.png", "icons/maskable-192.png"),
    ("AppIcons/web/maskable-512.png", "icons/maskable-512.png"),
    ("AppIcons/web/apple-touch-icon.png", "icons/apple-touch-icon.png"),
    ("AppIcons/web/favicon-32.png", "icons/favicon-32.png"),
    ("UI/Backgrounds/Cute.png", "art/start-background.png"),
]

# Not precached: the worker itself (the browser fetches it) and the list.
UNLISTED = {"sw.js", "precache.json"}


def copy_if_changed(source, target):
    if not os.path.isfile(source):
        sys.exit(f"install_page: {source} is missing")
    if os.path.isfile(target):
        with open(source, "rb") as a, open(target, "rb") as b:
            if a.read() == b.read():
                return
    os.makedirs(os.path.dirname(target), exist_ok=True)
    shutil.copyfile(source, target)


def digest(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            h.update(block)
    return h.hexdigest()


def site_files(site):
    files = []
    for folder, dirs, names in os.walk(site):
        dirs.sort()
        for name in sorted(names):
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, site).replace(os.sep, "/")
            if relative in UNLISTED or name.startswith("."):
                continue
            files.append({"path": relative, "size": os.path.getsize(path), "sha256": digest(path)})
    return files


def write_if_changed(path, text):
    if os.path.isfile(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    with open(path + ".tmp", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(path + ".tmp", path)


def main(argv):
    if len(argv) != 3:
        sys.exit("usage: install_page.py SITE_DIR RESOURCES_DIR")
    site, resources = argv[1], argv[2]
    if not os.path.isfile(os.path.join(site, "loopstage.js")):
        sys.exit(f"install_page: {site} holds no built game (loopstage.js)")
    for folder, _, names in os.walk(PAGE):
        for name in names:
            source = os.path.join(folder, name)
            copy_if_changed(source, os.path.join(site, os.path.relpath(source, PAGE)))
    for source, target in ART:
        copy_if_changed(os.path.join(resources, source), os.path.join(site, target))
    files = site_files(site)
    version = hashlib.sha256(json.dumps(files, sort_keys=True).encode()).hexdigest()[:16]
    write_if_changed(os.path.join(site, "precache.json"),
                     json.dumps({"version": version, "files": files}, indent=1) + "\n")
    total = sum(f["size"] for f in files)
    print(f"install_page: {len(files)} files, {total / 1e6:.1f} MB, version {version}")


if __name__ == "__main__":
    main(sys.argv)
