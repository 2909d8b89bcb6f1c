#!/usr/bin/env python3
"""A small analytics collector for the tests, on 127.0.0.1 and a free port.

    collector.py DIR

Writes DIR/port once it listens. Before each request it reads DIR/mode:
  ok    answer 200: the batch is stored (default)
  500   answer 500 Internal Server Error
  drop  close the connection without an answer
  slow  wait 1.5 s, then answer 200
Every request is recorded as one JSON line in DIR/requests.jsonl (path, headers, body lines, mode)
as soon as its body is read, before the answer.
"""
import http.server
import json
import os
import sys
import time

folder = sys.argv[1]


def mode():
    try:
        with open(os.path.join(folder, "mode")) as f:
            return f.read().strip() or "ok"
    except FileNotFoundError:
        return "ok"


class Collector(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length).decode("utf-8")
        current = mode()
        record = {"path": self.path, "headers": dict(self.headers.items()), "lines": body.splitlines(), "mode": current}
        with open(os.path.join(folder, "requests.jsonl"), "a") as f:
            f.write(json.dumps(record) + "\n")
        if current == "drop":
            self.close_connection = True
            self.connection.shutdown(2)
            return
        if current == "slow":
            time.sleep(1.5)
        status = 500 if current == "500" else 200
        reply = b'{"ok":true}' if status == 200 else b'{"error":"try later"}'
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(reply)))
        self.end_headers()
        self.wfile.write(reply)

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Collector)
with open(os.path.join(folder, "port.tmp"), "w") as f:
    f.write(str(server.server_address[1]))
os.rename(os.path.join(folder, "port.tmp"), os.path.join(folder, "port"))
server.serve_forever()
