#!/usr/bin/env python3
"""A small analytics collector for the tests, on 127.0.0.1 and a free port.

    collector.py DIR

Writes DIR/port once it listens. Before each request it reads DIR/mode:
  ok      answer 200: the batch is stored (default)
  500     answer 500 Internal Server Error
  400     answer 400 Bad Request (the collector cannot take this batch)
  429     answer 429 Too Many Requests with "Retry-After: 2"
  drop    close the connection without an answer
  slow    wait 1.5 s (or the seconds after the word: "slow 12"), then answer 200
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


ANSWERS = {"500": (500, b'{"error":"try later"}'), "400": (400, b"Cannot parse input: expected opening quote"),
           "429": (429, b'{"error":"slow down"}')}


class Collector(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length).decode("utf-8")
        current, _, argument = mode().partition(" ")
        record = {"path": self.path, "headers": dict(self.headers.items()), "lines": body.splitlines(), "mode": current,
                  "at": time.time()}
        with open(os.path.join(folder, "requests.jsonl"), "a") as f:
            f.write(json.dumps(record) + "\n")
        if current == "drop":
            self.close_connection = True
            self.connection.shutdown(2)
            return
        if current == "slow":
            time.sleep(float(argument or 1.5))
        status, reply = ANSWERS.get(current, (200, b'{"ok":true}'))
        self.send_response(status)
        if status == 429:
            self.send_header("Retry-After", "2")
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
