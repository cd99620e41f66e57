#!/usr/bin/env python3
"""A hostile or plain HTTP server on 127.0.0.1 for the trials. Prints its port on the first
line of its output, then serves until it is ended.

  site --history FILE   the video site; its main page clicks a burst of reelnet links
                        numbered on from the highest title in the history file FILE
  stall                 accepts every connection and never answers
  update --size N [--drop N] [--no-length] [--stall-after N] [--names TEXT]
                        the update server: Version.html, list.html (TEXT, default
                        "trial.bin") and every listed file (N bytes); a GET of a whole file
                        is cut after --drop bytes, sent without Content-Length, or stops
                        sending after --stall-after bytes
"""

import argparse
import re
import socket
import sys
import threading
import time

BURST = 1200


def body_of(size):
    pattern = bytes((i * 7 + 3) % 251 for i in range(251))
    return (pattern * (size // 251 + 1))[:size]


def read_head(conn):
    data = b""
    while b"\r\n\r\n" not in data:
        chunk = conn.recv(65536)
        if not chunk:
            return None
        data += chunk
        if len(data) > 1 << 20:
            return None
    head = data.split(b"\r\n\r\n", 1)[0].decode("latin-1")
    lines = head.split("\r\n")
    parts = lines[0].split(" ")
    headers = {}
    for line in lines[1:]:
        if ":" in line:
            key, value = line.split(":", 1)
            headers[key.strip().lower()] = value.strip()
    return parts[0], parts[1] if len(parts) > 1 else "/", headers


def reply(conn, status, body, extra=(), length=True, content_type="text/html"):
    head = [f"HTTP/1.1 {status}", f"Content-Type: {content_type}", "Connection: close"]
    if length:
        head.append(f"Content-Length: {len(body)}")
    head.extend(extra)
    conn.sendall(("\r\n".join(head) + "\r\n\r\n").encode("latin-1") + body)


def next_title_number(history):
    try:
        text = open(history, encoding="utf-8", errors="replace").read()
    except OSError:
        return 1
    numbers = [int(n) for n in re.findall(r'title="?T(\d{6})X', text)]
    return max(numbers, default=0) + 1


def site_page(start):
    # One synchronous burst: hidden panes may throttle timers, a loop is not throttled.
    return f"""<html><head><title>trial</title></head><body>
<div id="urlinput"></div><input type="hidden" name="allid" id="allid" value="allclose">
<a id="l" href="#">trial</a>
<script>
var a = document.getElementById('l');
for (var n = {start}; n < {start + BURST}; n++) {{
  var t = 'T' + ('00000' + n).slice(-6) + 'X';
  a.setAttribute('href', 'reelnet:///nonexistent/' + t + '.mp4&&&' + t + '&&&1&&&e&&&0');
  a.click();
}}
</script></body></html>""".encode()


def serve_site(conn, args):
    request = read_head(conn)
    if request is None:
        return
    method, path, _ = request
    if path.startswith("/indexcs.html") and method == "GET":
        reply(conn, "200 OK", site_page(next_title_number(args.history)))
    else:
        reply(conn, "200 OK", b"<html><body></body></html>")


def serve_update(conn, args):
    request = read_head(conn)
    if request is None:
        return
    method, path, headers = request
    path = path.split("?", 1)[0]
    if path.startswith("/player/update/Version.html"):
        reply(conn, "200 OK", args.version.encode())
        return
    if path.startswith("/player/update/list.html"):
        reply(conn, "200 OK", args.names.encode("utf-8", "surrogateescape"))
        return
    if not path.startswith("/player/update/"):
        reply(conn, "404 Not Found", b"<h1>404</h1>")
        return
    body = body_of(args.size)
    octet = "application/octet-stream"
    if method == "HEAD":
        head = ["HTTP/1.1 200 OK", f"Content-Type: {octet}", f"Content-Length: {len(body)}",
                "Accept-Ranges: bytes", "Connection: close"]
        conn.sendall(("\r\n".join(head) + "\r\n\r\n").encode())
        return
    match = re.match(r"bytes=(\d+)-(\d*)", headers.get("range", ""))
    if match:
        first = int(match.group(1))
        last = min(int(match.group(2) or len(body) - 1), len(body) - 1)
        reply(conn, "206 Partial Content", body[first:last + 1],
              [f"Content-Range: bytes {first}-{last}/{len(body)}"], content_type=octet)
        return
    if args.stall_after is not None:
        reply(conn, "200 OK", body[:args.stall_after], length=False, content_type=octet)
        time.sleep(3600)
        return
    sent = body if args.drop is None else body[:args.drop]
    # A reply without Content-Length ends where the connection closes.
    head = ["HTTP/1.1 200 OK", f"Content-Type: {octet}", "Connection: close"]
    if not args.no_length:
        head.append(f"Content-Length: {len(body)}")
    conn.sendall(("\r\n".join(head) + "\r\n\r\n").encode() + sent)


def handle(conn, serve, args):
    try:
        if serve is None:
            time.sleep(3600)  # accepted, never answered
        else:
            serve(conn, args)
    except OSError:
        pass
    finally:
        try:
            conn.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        conn.close()


def main():
    parser = argparse.ArgumentParser()
    sub = parser.add_subparsers(dest="mode", required=True)
    site = sub.add_parser("site")
    site.add_argument("--history", required=True)
    sub.add_parser("stall")
    update = sub.add_parser("update")
    update.add_argument("--size", type=int, default=1_000_000)
    update.add_argument("--drop", type=int)
    update.add_argument("--no-length", action="store_true")
    update.add_argument("--stall-after", type=int)
    update.add_argument("--names", default="trial.bin")
    update.add_argument("--version", default="9.9.9-trial")
    args = parser.parse_args()
    if args.mode == "update":
        args.names = args.names.encode("utf-8").decode("unicode_escape").encode(
            "latin-1").decode("utf-8", "surrogateescape")
    serve = {"site": serve_site, "stall": None, "update": serve_update}[args.mode]

    listener = socket.socket()
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(512)
    print(listener.getsockname()[1], flush=True)
    while True:
        conn, _ = listener.accept()
        threading.Thread(target=handle, args=(conn, serve, args), daemon=True).start()


if __name__ == "__main__":
    sys.exit(main())
