"""A small DevTools-protocol client for headless Chromium, on Debian's python3-websockets.

It starts the browser with its own profile folder, talks to the page target and keeps the
page's console lines. Used by the browser test and the browser benchmark."""
import asyncio
import base64
import json
import os
import re
import signal
import socket
import struct
import subprocess
import time
import urllib.parse
import urllib.request
import zlib

import websockets


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Server:
    """python3 -m http.server over a folder, on a free port of its own."""

    def __init__(self, folder):
        self.port = free_port()
        self.proc = subprocess.Popen(
            ["/usr/bin/python3", "-m", "http.server", "--bind", "127.0.0.1", str(self.port), "--directory", folder],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.time() + 10
        while time.time() < deadline:
            try:
                with socket.create_connection(("127.0.0.1", self.port), timeout=0.5):
                    return
            except OSError:
                time.sleep(0.1)
        raise RuntimeError("the page server did not start")

    def url(self, path):
        return f"http://127.0.0.1:{self.port}/{path}"

    def stop(self):
        self.proc.terminate()
        self.proc.wait(5)


class Browser:
    """Headless Chromium with software WebGL 2 and a profile folder that outlives reloads."""

    def __init__(self, profile, width=540, height=960):
        self.profile = profile
        # A port file left by the last browser on this profile would point at a closed port.
        port_file = os.path.join(profile, "DevToolsActivePort")
        if os.path.exists(port_file):
            os.remove(port_file)
        self.log = open(os.path.join(profile, "chromium.log"), "wb")
        self.proc = subprocess.Popen(
            ["/usr/bin/chromium", "--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
             "--remote-debugging-port=0", f"--user-data-dir={profile}", f"--window-size={width},{height}",
             "--no-first-run", "--no-default-browser-check", "--disable-background-timer-throttling",
             "--disable-renderer-backgrounding", "about:blank"],
            stdout=self.log, stderr=self.log, start_new_session=True)
        deadline = time.time() + 30
        while time.time() < deadline and not os.path.exists(port_file):
            time.sleep(0.1)
        if not os.path.exists(port_file):
            raise RuntimeError("chromium did not open its DevTools port")
        time.sleep(0.2)
        self.port = int(open(port_file).read().split()[0])

    def page_socket_url(self):
        with urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/list", timeout=10) as r:
            for t in json.load(r):
                if t.get("type") == "page":
                    return t["webSocketDebuggerUrl"]
        raise RuntimeError("chromium has no page target")

    def new_page_socket_url(self, url):
        """Opens a new tab at url, beside the open ones; the DevTools socket of its page."""
        req = urllib.request.Request(f"http://127.0.0.1:{self.port}/json/new?{urllib.parse.quote(url, safe=':/?&=')}", method="PUT")
        with urllib.request.urlopen(req, timeout=10) as r:
            return json.load(r)["webSocketDebuggerUrl"]

    def stop(self):
        try:
            os.killpg(self.proc.pid, signal.SIGTERM)
            self.proc.wait(10)
        except (ProcessLookupError, subprocess.TimeoutExpired):
            try:
                os.killpg(self.proc.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        self.log.close()


class Page:
    """One DevTools session on the page target: commands, and the console lines as they come."""

    def __init__(self, ws):
        self.ws = ws
        self.next_id = 0
        self.pending = {}
        self.console = []
        # Uncaught script errors and program aborts of every page load, kept across navigations.
        self.failures = []
        self.reader = asyncio.get_event_loop().create_task(self._read())

    @classmethod
    async def connect(cls, url):
        ws = await websockets.connect(url, max_size=64 * 1024 * 1024, ping_interval=None)
        page = cls(ws)
        await page.send("Runtime.enable")
        await page.send("Page.enable")
        return page

    async def _read(self):
        async for raw in self.ws:
            msg = json.loads(raw)
            if "id" in msg:
                fut = self.pending.pop(msg["id"], None)
                if fut and not fut.done():
                    fut.set_result(msg)
            elif msg.get("method") == "Runtime.consoleAPICalled":
                p = msg["params"]
                text = " ".join(str(a.get("value", a.get("description", ""))) for a in p.get("args", []))
                self.console.append((p.get("type"), text))
                if text.startswith("Aborted("):
                    self.failures.append(text)
            elif msg.get("method") == "Runtime.exceptionThrown":
                d = msg["params"]["exceptionDetails"]
                text = d.get("exception", {}).get("description", d.get("text", ""))
                self.console.append(("exception", text))
                self.failures.append(text)

    async def send(self, method, timeout=60, **params):
        self.next_id += 1
        fut = asyncio.get_event_loop().create_future()
        self.pending[self.next_id] = fut
        await self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        msg = await asyncio.wait_for(fut, timeout)
        if "error" in msg:
            raise RuntimeError(f"{method}: {msg['error']}")
        return msg.get("result", {})

    async def evaluate(self, expression, timeout=60):
        r = await self.send("Runtime.evaluate", timeout=timeout, expression=expression, awaitPromise=True, returnByValue=True)
        if "exceptionDetails" in r:
            raise RuntimeError(f"page script failed: {r['exceptionDetails'].get('exception', {}).get('description')}")
        return r.get("result", {}).get("value")

    async def navigate(self, url):
        self.console.clear()
        await self.send("Page.navigate", url=url)

    async def wait_for_line(self, pattern, timeout):
        """The first console line matching the pattern, waiting up to timeout seconds; None if none came."""
        rx = re.compile(pattern)
        deadline = time.time() + timeout
        seen = 0
        while time.time() < deadline:
            while seen < len(self.console):
                kind, text = self.console[seen]
                seen += 1
                for line in text.splitlines():
                    if rx.search(line):
                        return line
            await asyncio.sleep(0.1)
        return None

    def lines(self):
        return [l for _, t in self.console for l in t.splitlines()]

    async def tap(self, x, y):
        """One finger down and up at CSS pixel (x, y), as a phone's touch screen sends it."""
        point = [{"x": x, "y": y, "id": 1, "radiusX": 4, "radiusY": 4, "force": 1}]
        await self.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=point)
        await asyncio.sleep(0.12)
        await self.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    async def click(self, x, y):
        """A left mouse click at CSS pixel (x, y), as a desktop browser sends it."""
        await self.send("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
        await self.send("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y, button="left", buttons=1, clickCount=1)
        await asyncio.sleep(0.12)
        await self.send("Input.dispatchMouseEvent", type="mouseReleased", x=x, y=y, button="left", buttons=0, clickCount=1)

    async def press_key(self, letter):
        """One letter key down and up, as a keyboard sends it."""
        code = f"Key{letter.upper()}"
        vk = ord(letter.upper())
        await self.send("Input.dispatchKeyEvent", type="keyDown", code=code, key=letter.lower(), text=letter.lower(),
                        windowsVirtualKeyCode=vk)
        await asyncio.sleep(0.12)
        await self.send("Input.dispatchKeyEvent", type="keyUp", code=code, key=letter.lower(), windowsVirtualKeyCode=vk)

    async def screenshot(self):
        r = await self.send("Page.captureScreenshot", format="png")
        return base64.b64decode(r["data"])

    async def close(self):
        self.reader.cancel()
        await self.ws.close()

    async def close_tab(self):
        """Closes the page itself, as a player closes its tab."""
        try:
            await self.send("Page.close", timeout=10)
        except (RuntimeError, asyncio.TimeoutError, websockets.ConnectionClosed):
            pass  # the tab may go before it answers
        await self.close()


def png_pixels(data):
    """Width, height and RGB rows of an 8-bit RGB or RGBA PNG (what Chromium captures)."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, color = struct.unpack(">IIBB", body[:10])
            if depth != 8 or color not in (2, 6):
                raise ValueError("unexpected PNG format")
            channels = 3 if color == 2 else 4
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        f = raw[i]
        line = bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = prev[x]
            c = prev[x - channels] if x >= channels else 0
            if f == 1:
                line[x] = (line[x] + a) & 255
            elif f == 2:
                line[x] = (line[x] + b) & 255
            elif f == 3:
                line[x] = (line[x] + ((a + b) >> 1)) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line[k] for k in range(stride) if k % channels < 3))
        prev = line
    return width, height, rows
