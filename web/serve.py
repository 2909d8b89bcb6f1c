#!/usr/bin/env python3
"""Serves the built web site on this machine only, as a static host would:

    serve.py SITE_DIR [PORT] [--no-isolation]

Files only, from SITE_DIR, with the right types (the game's code is application/wasm), the
cross-origin isolation headers that let the page use threads, and gzip for the types a static
host compresses. PORT 0 picks a free port (none given: 8080); the address is printed on the
first line of the output either way, so a test can read it. --no-isolation leaves the isolation
headers out, as a host that cannot set headers does.
"""
import gzip
import http.server
import os
import sys
import threading

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".ico": "image/x-icon",
    ".wav": "audio/wav",
    ".ogg": "audio/ogg",
    ".ttf": "font/ttf",
    ".txt": "text/plain; charset=utf-8",
    ".script": "text/plain; charset=utf-8",
}
# Already compressed formats gain nothing from gzip.
COMPRESSED = {".png", ".ogg"}


class Compressed:
    """gzip'd bodies, made once per file version (path, size, modification time)."""

    def __init__(self):
        self.lock = threading.Lock()
        self.bodies = {}

    def get(self, path, stat):
        key = (path, stat.st_size, stat.st_mtime_ns)
        with self.lock:
            body = self.bodies.get(key)
        if body is None:
            with open(path, "rb") as f:
                body = gzip.compress(f.read(), compresslevel=9, mtime=0)
            with self.lock:
                self.bodies = {k: v for k, v in self.bodies.items() if k[0] != path}
                self.bodies[key] = body
        return body


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {"": "application/octet-stream", **TYPES}
    compressed = Compressed()
    isolation = True

    def end_headers(self):
        # Isolation (SharedArrayBuffer for threads); every file is this site's own.
        if self.isolation:
            self.send_header("Cross-Origin-Opener-Policy", "same-origin")
            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
            self.send_header("Cross-Origin-Resource-Policy", "same-origin")
        # Always revalidated: the service worker, not the HTTP cache, keeps the site offline.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            return super().send_head()  # redirects to the folder's "/" or serves index.html
        extension = os.path.splitext(path)[1].lower()
        wants_gzip = "gzip" in self.headers.get("Accept-Encoding", "")
        if not wants_gzip or extension in COMPRESSED or not os.path.isfile(path):
            return super().send_head()
        stat = os.stat(path)
        if self.headers.get("If-None-Match") == self.etag(stat):
            self.send_response(304)
            self.send_header("ETag", self.etag(stat))
            self.end_headers()
            return None
        body = self.compressed.get(path, stat)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("ETag", self.etag(stat))
        self.send_header("Last-Modified", self.date_time_string(stat.st_mtime))
        self.end_headers()
        return BodyFile(body)

    @staticmethod
    def etag(stat):
        return f'"{stat.st_size:x}-{stat.st_mtime_ns:x}-gz"'

    def log_message(self, format, *args):
        if os.environ.get("LOOPSTAGE_SERVE_QUIET") != "1":
            super().log_message(format, *args)


class BodyFile:
    """The file-like object send_head returns, over bytes already in memory."""

    def __init__(self, data):
        self.data = data

    def read(self, *_):
        data, self.data = self.data, b""
        return data

    def close(self):
        pass


def main(argv):
    args = [a for a in argv[1:] if a != "--no-isolation"]
    if len(args) not in (1, 2) or any(a.startswith("--") for a in args):
        sys.exit("usage: serve.py SITE_DIR [PORT] [--no-isolation]")
    SiteHandler.isolation = "--no-isolation" not in argv
    site = os.path.abspath(args[0])
    if not os.path.isfile(os.path.join(site, "index.html")):
        sys.exit(f"serve.py: {site} holds no site (no index.html); build it with scripts/web")
    port = int(args[1]) if len(args) == 2 else 8080
    handler = lambda *a, **k: SiteHandler(*a, directory=site, **k)  # noqa: E731
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    print(f"serving {site} at http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main(sys.argv)
