#!/usr/bin/env python3
"""The rankings page in a real browser: headless chromium, driven over its DevTools
pipe, against railwind-server on loopback with an SQLite file seeded by score posts.

usage: browser_test.py SERVER_BINARY SHOT_DIR
Exits 77 (skipped) when chromium is not installed."""
import base64
import http.server
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.error
import urllib.parse
import urllib.request
import zlib

SKIP = 77
HOSTILE = ['<script>document.title="owned"</script>', '<img src=x onerror="document.title=\'owned\'">']


def png(width, height, rgb):
    """A small solid PNG, made here so the test needs no picture file."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    rows = b"".join(b"\x00" + bytes(rgb) * width for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


class Pictures(http.server.BaseHTTPRequestHandler):
    """Stands for the social network's picture host."""
    def do_GET(self):
        body = png(48, 48, (245, 197, 24)) if self.path == "/me.png" else b"not a picture"
        self.send_response(200)
        self.send_header("Content-Type", "image/png")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


class Browser:
    """Chromium over --remote-debugging-pipe: NUL-terminated JSON both ways."""
    def __init__(self, chromium, profile):
        to_browser_r, self.to_browser = os.pipe()
        self.from_browser, from_browser_w = os.pipe()

        def as_fds_3_and_4():  # chromium reads commands on fd 3 and answers on fd 4
            high_r, high_w = os.dup(to_browser_r) + 100, os.dup(from_browser_w) + 100
            os.dup2(to_browser_r, high_r)
            os.dup2(from_browser_w, high_w)
            os.dup2(high_r, 3)
            os.dup2(high_w, 4)

        self.process = subprocess.Popen(
            [chromium, "--headless", "--no-sandbox", "--disable-gpu", "--remote-debugging-pipe",
             "--user-data-dir=" + profile, "--no-first-run", "--lang=en-US", "about:blank"],
            close_fds=False, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            preexec_fn=as_fds_3_and_4)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self.buffer = b""
        self.next_id = 0
        target = self.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        self.session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]

    def call(self, method, params=None, session=None):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        while True:
            while b"\0" not in self.buffer:
                data = os.read(self.from_browser, 1 << 16)
                if not data:
                    raise RuntimeError("chromium closed its pipe")
                self.buffer += data
            raw, self.buffer = self.buffer.split(b"\0", 1)
            reply = json.loads(raw)
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise RuntimeError(f"{method}: {reply['error']}")
                return reply["result"]

    def page(self, method, params=None):
        return self.call(method, params, self.session)

    def eval(self, expression):
        result = self.page("Runtime.evaluate", {"expression": expression, "returnByValue": True})
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def wait_for(self, expression, what, seconds=10):
        end = time.monotonic() + seconds
        guarded = f"(() => {{ try {{ return Boolean({expression}); }} catch (e) {{ return false; }} }})()"
        while time.monotonic() < end:  # the document may still be the one before the navigation
            if self.eval(guarded):
                return
            time.sleep(0.05)
        raise AssertionError(f"timed out waiting for {what}")

    def open(self, url, width, height):
        self.page("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": width < 600})
        # The marker of the page before goes first, so a wait sees only the new page's.
        self.eval("document.body && delete document.body.dataset.loaded")
        self.page("Page.navigate", {"url": url})

    def screenshot(self, path):
        with open(path, "wb") as f:
            f.write(base64.b64decode(self.page("Page.captureScreenshot", {"format": "png"})["data"]))

    def close(self):
        self.process.kill()
        self.process.wait()


FAILURES = []


def check(condition, what):
    if not condition:
        FAILURES.append(what)
        print("FAIL:", what)


def get(url):
    try:
        with urllib.request.urlopen(url) as r:
            return r.status, dict(r.headers), r.read()
    except urllib.error.HTTPError as e:
        return e.code, dict(e.headers), e.read()


def post(base, id_user, name, score, country, win=0, avatar="Null"):
    form = {"table": "useRailwind", "idUser": id_user, "name": name, "avatar": avatar, "score": score,
            "country": country, "win": win, "lose": 0, "fail": 0, "key": (id_user * 32)[:32].encode().hex()[:32]}
    with urllib.request.urlopen(base + "/PostScoreRW.php", urllib.parse.urlencode(form).encode()) as r:
        assert r.read() == b"Done", id_user


def rows(browser, list_id="rows"):
    return browser.eval(f"""Array.from(document.querySelectorAll('#{list_id} .row')).map(r => [
        r.querySelector('.place').textContent, r.querySelector('.name').textContent,
        r.querySelector('.value').textContent, r.classList.contains('me')])""")


def main():
    server_binary, shots = sys.argv[1], sys.argv[2]
    chromium = shutil.which("chromium") or shutil.which("chromium-browser")
    if not chromium:
        print("chromium is not installed: the browser test is skipped")
        return SKIP
    os.makedirs(shots, exist_ok=True)
    work = tempfile.mkdtemp(prefix="rw-web-")
    pictures = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Pictures)
    threading.Thread(target=pictures.serve_forever, daemon=True).start()
    picture_base = f"http://127.0.0.1:{pictures.server_address[1]}"
    server = subprocess.Popen([server_binary, "serve", "--http", "127.0.0.1:0", "--db", f"sqlite:{work}/s.sqlite3",
                               "--rate-limit", "0", "--access-log", "off", "--avatar-hosts", "any"],
                              stdout=subprocess.PIPE, text=True)
    browser = None
    try:
        port = None
        for line in server.stdout:
            if "listening on" in line:
                port = int(line.rsplit(":", 1)[1])
                break
        base = f"http://127.0.0.1:{port}"
        # France: five players in a known order, two of them hostile; Germany: one.
        post(base, "fr-a", "Amélie", 900, "FR", win=4)
        post(base, "fr-b", HOSTILE[0], 700, "FR", win=1)
        post(base, "fr-c", "Bruno", 800, "FR", avatar=picture_base + "/me.png")
        post(base, "fr-d", HOSTILE[1], 600, "FR")
        post(base, "fr-e", "Chloé", 500, "FR", win=2)
        post(base, "de-a", "Dieter", 1200, "DE")

        # Headers and errors over plain HTTP.
        for path in ["/", "/rankings", "/rankings.js", "/api/rankings?table=race", "/api/rankings?table=nope"]:
            status, headers, _ = get(base + path)
            csp = headers.get("Content-Security-Policy", "")
            check("script-src 'self'" in csp and "unsafe-inline" not in csp and "frame-ancestors 'none'" in csp,
                  f"{path}: strict Content-Security-Policy")
            check(headers.get("X-Content-Type-Options") == "nosniff", f"{path}: nosniff")
            check(headers.get("Referrer-Policy") == "no-referrer", f"{path}: no referrer")
            check(headers.get("X-Frame-Options") == "DENY", f"{path}: no framing")
        for path, status_wanted, type_wanted in [("/", 200, "text/html"), ("/rankings.css", 200, "text/css"),
                                                 ("/rankings.js", 200, "text/javascript"),
                                                 ("/flags.svg", 200, "image/svg+xml")]:
            status, headers, _ = get(base + path)
            check(status == status_wanted and headers.get("Content-Type", "").startswith(type_wanted),
                  f"{path}: {status_wanted} {type_wanted}")
        status, headers, _ = get(base + "/rankings")
        check(headers.get("Cache-Control") == "no-cache" and headers.get("ETag"), "the page is revalidated by ETag")
        again = urllib.request.Request(base + "/rankings", headers={"If-None-Match": headers.get("ETag", "")})
        check(get(again)[0] == 304, "an unchanged page is not sent again")
        for query in ["table=country", "table=country&country=fr", "table=race&country=FR", "table=x",
                      "table=race&table=race", "table=race&extra=1", "table=country&country=FR&player=%3Cb%3E"]:
            status, headers, body = get(base + "/api/rankings?" + query)
            check(status == 400 and "error" in json.loads(body), f"?{query}: 400 with a JSON error")

        browser = Browser(chromium, os.path.join(work, "profile"))
        share = base + "/rankings?table=country&country=FR&player=fr-e"
        browser.open(share, 390, 844)
        browser.wait_for("document.body.dataset.loaded === 'country:FR'", "the French table")
        names = [r[1] for r in rows(browser)]
        check(names == ["Amélie", "Bruno", HOSTILE[0], HOSTILE[1], "Chloé"], f"French rows in order: {names}")
        check([r[0] for r in rows(browser)] == ["1", "2", "3", "4", "5"], "places 1 to 5")
        check([r[3] for r in rows(browser)] == [False] * 4 + [True], "the shared player's row is highlighted")
        check(browser.eval("document.title") == "Railwind Rush · Rankings", "the title is the page's own")
        check(browser.eval("document.querySelectorAll('#rows script, #rows img[src=\"x\"], [onerror]').length") == 0,
              "hostile names made no elements")
        browser.wait_for("(() => { const i = document.querySelector('#rows .row:nth-child(2) img');"
                         " return i && i.complete && i.naturalWidth === 48; })()", "Bruno's picture through the server")
        check(browser.eval("document.querySelector('#rows .row:nth-child(2) img').getAttribute('src')"
                           ".startsWith('/api/avatar?v=')"), "the picture comes from the server")
        browser.screenshot(os.path.join(shots, "rankings-phone.png"))

        browser.eval("document.querySelector('[data-country=DE]').click()")
        browser.wait_for("document.body.dataset.loaded === 'country:DE'", "the German table after a tap")
        check([r[1] for r in rows(browser)] == ["Dieter"], "the picker switched to Germany")
        check(browser.eval("location.search").find("country=DE") >= 0, "the address follows the picker")

        browser.eval("document.getElementById('tab-race').click()")
        browser.wait_for("document.body.dataset.loaded === 'race:'", "the live-race table")
        check([r[1] for r in rows(browser)] == ["Amélie", "Chloé", HOSTILE[0]], "race rows by wins")
        check([r[3] for r in rows(browser)] == [False, True, False], "the shared player's race row")

        browser.open(base + "/rankings?table=country&country=FR&player=fr-e&lang=ar", 1280, 800)
        browser.wait_for("document.body.dataset.loaded === 'country:FR'", "the Arabic page")
        check(browser.eval("document.documentElement.dir") == "rtl", "Arabic reads right to left")
        check(browser.eval("document.documentElement.lang") == "ar", "the page says it is Arabic")
        check(browser.eval("document.getElementById('heading').textContent") == "الترتيب", "Arabic heading")
        browser.screenshot(os.path.join(shots, "rankings-desktop-ar.png"))

        browser.open(share + "&lang=de", 1280, 800)
        browser.wait_for("document.body.dataset.loaded === 'country:FR'", "the German-language page")
        check(browser.eval("document.documentElement.dir") == "ltr", "German reads left to right")
        check(browser.eval("document.getElementById('tab-race').textContent") == "Live-Rennen", "German tab")
        browser.screenshot(os.path.join(shots, "rankings-desktop.png"))
        check(browser.eval("document.title") == "Railwind Rush · Ranglisten", "nothing but the page set the title")
    finally:
        if browser:
            browser.close()
        server.terminate()
        server.wait()
        pictures.shutdown()
        shutil.rmtree(work, ignore_errors=True)
    if FAILURES:
        print(f"{len(FAILURES)} check(s) failed")
        return 1
    print("the rankings page works in chromium; screenshots in", shots)
    return 0


if __name__ == "__main__":
    sys.exit(main())
