#!/usr/bin/env python3
"""Serves the browser build on 127.0.0.1 as a static host must: the WebAssembly type, the
cross-origin isolation headers that the game's threads need, and the big files compressed.

    web/serve.py [FOLDER] [--port N]
"""
import argparse
import functools
import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".webmanifest": "application/manifest+json",
        ".data": "application/octet-stream",
        ".svg": "image/svg+xml",
    }

    def send_head(self):
        # A file's gzip twin (web/stage.sh makes them) goes to a browser that takes gzip.
        path = self.translate_path(self.path)
        twin = path + ".gz"
        if (os.path.isfile(path) and os.path.isfile(twin)
                and "gzip" in self.headers.get("Accept-Encoding", "")):
            try:
                f = open(twin, "rb")
            except OSError:
                return super().send_head()
            size = os.fstat(f.fileno()).st_size
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Encoding", "gzip")
            self.send_header("Content-Length", str(size))
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return f
        return super().send_head()

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cross-Origin-Resource-Policy", "same-origin")
        # The service worker decides what is kept; the browser's own cache keeps nothing stale.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        if os.environ.get("TRIO_SERVE_QUIET") != "1":
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder", nargs="?", default=os.path.join(os.path.dirname(__file__), "..", "build", "web"))
    parser.add_argument("--port", type=int, default=8080, help="0: any free port")
    args = parser.parse_args()
    folder = os.path.abspath(args.folder)
    if not os.path.isfile(os.path.join(folder, "index.html")):
        sys.exit(f"serve: {folder} holds no build (run make web)")
    handler = functools.partial(Handler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    print(f"Trio Tiles: http://127.0.0.1:{server.server_address[1]}/  (serving {folder}; Ctrl-C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
