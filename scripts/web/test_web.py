"""The browser test: the web build in headless Chromium, driven as a phone would drive it.

1. A new profile, with the developer console's keys: the untouched start menu, which writes no
   file, pushes nothing to IndexedDB; touches on the buttons where the game draws
   them open the shop, switch its tabs and close it (the first touch starts the page's sound),
   then start level 1. The page hidden and shown again reaches the game as focus changes; the
   canvas follows the viewport's size and pixel ratio, and the screen's safe area the page's insets,
   which move the DEV toggle out from under the notch.
   The console's key loses the level, "No, thanks" is touched on the lose screen; a mouse click
   starts the level again, the console's key wins it, and the victory screen is answered by touch.
2. The bot wins level 2; a screenshot of the page is a real picture.
3. The browser is closed and started again on the same profile: the bot goes on at level 3, so
   the progress came back from IndexedDB. With the coins won, a rope is bought in the shop by touch.
   A second tab of the game waits while the first is open, and starts with its progress once the
   first tab closes.
4. The save in IndexedDB is damaged: the game sets it aside with a console message and plays.
5. The storage refuses every write, as a full disk does: the game still starts, says so in the
   console and on the page, and the last visit's journal stays until a save goes through.
The first page's address carries parameters a shared link adds (utm_source, fbclid): they are
named in the console and ignored.
Prints one line and exits non-zero on failure."""
import asyncio
import json
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools  # noqa: E402

WAIT = 150  # seconds any one step may take on a software rasteriser with two cores

EVENTS = "/data/analytics-events.jsonl"
SAVE = "/data/GameModel.save"

READ_SESSIONS = """(() => { try { return JSON.parse(Module.FS.readFile('/data/AnalyticsModel.save', {encoding: 'utf8'})).NumSessions || 0; } catch (e) { return 0; } })()"""
READ_EVENTS = f"""(() => {{ try {{ return Module.FS.readFile('{EVENTS}', {{encoding: 'utf8'}}); }} catch (e) {{ return ''; }} }})()"""
EXISTS = "(() => {{ try {{ Module.FS.stat('{0}'); return true; }} catch (e) {{ return false; }} }})()"

# The game page left its last state in localStorage as it went, which the next visit would put back
# over the storage's copy: that copy alone is damaged here.
DAMAGE_SAVE = f"""new Promise((resolve, reject) => {{
  localStorage.removeItem('morphfall-data-journal');
  const open = indexedDB.open('/data');
  open.onerror = () => reject('cannot open the data folder store: ' + open.error);
  open.onsuccess = () => {{
    const tx = open.result.transaction('FILE_DATA', 'readwrite');
    const store = tx.objectStore('FILE_DATA');
    const get = store.get('{SAVE}');
    get.onsuccess = () => {{
      if (!get.result) {{ reject('no save in IndexedDB'); return; }}
      const entry = get.result;
      entry.contents = new TextEncoder().encode('{{"Level": 2, "Mon');
      entry.timestamp = new Date();
      store.put(entry, '{SAVE}');
    }};
    tx.oncomplete = () => resolve(true);
    tx.onerror = () => reject('the damaged save was not written: ' + tx.error);
  }};
}})"""


# A full disk as the browser reports it: a write transaction aborts at its commit, with no failing
# request and no error event (the data itself is let through). Only on a page whose address says so.
STORAGE_FULL = """(() => { if (!location.hash.includes('storage-full')) return;
  window.mfAborted = 0;
  window.mfStorageFull = true;  // the test frees the storage by clearing it
  for (const m of ['put', 'add', 'delete']) {
    const real = IDBObjectStore.prototype[m];
    IDBObjectStore.prototype[m] = function() { this.transaction.mfWrote = true; return real.apply(this, arguments); };
  }
  const open = IDBDatabase.prototype.transaction;
  IDBDatabase.prototype.transaction = function(names, mode) {
    const tx = open.apply(this, arguments);
    if (mode !== 'readwrite') return tx;
    let complete = null;
    Object.defineProperty(tx, 'oncomplete', {configurable: true, get() { return complete; }, set(f) { complete = f; }});
    tx.addEventListener('complete', e => {
      if (!tx.mfWrote || !window.mfStorageFull) { if (complete) complete.call(tx, e); return; }
      window.mfAborted++;
      tx.dispatchEvent(new Event('abort'));
    });
    return tx;
  };
})()"""
JOURNAL_LENGTH = "(localStorage.getItem('morphfall-data-journal') || '').length"


# Vibration calls are recorded (a desktop browser's own call does nothing one could see).
RECORD_VIBRATION = """window.mfVibrations = [];
Object.defineProperty(navigator, 'vibrate', {configurable: true, value: function(p) {
  window.mfVibrations.push(Array.isArray(p) ? p.slice() : [p]); return true; }});"""

# The page as the browser reports a switch to another tab and back.
def set_hidden(hidden):
    state = "hidden" if hidden else "visible"
    return f"""(() => {{
  Object.defineProperty(document, 'hidden', {{configurable: true, get: () => {str(hidden).lower()}}});
  Object.defineProperty(document, 'visibilityState', {{configurable: true, get: () => '{state}'}});
  document.dispatchEvent(new Event('visibilitychange'));
  return true; }})()"""


# The game as the page's test query describes it (app/PageProbe.h), or null before it runs.
PROBE = "(() => { try { return JSON.parse(Module.UTF8ToString(Module._mf_probe())); } catch (e) { return null; } })()"

# Where the named button is drawn, in CSS pixels of the page, and whether it can be pressed: the
# game's rectangle (buffer pixels, y up) mapped through the canvas's place on the page.
BUTTON_AT = """(name => {
  const b = (JSON.parse(Module.UTF8ToString(Module._mf_probe())).buttons || {})[name];
  if (!b) return null;
  const c = document.getElementById('canvas'), r = c.getBoundingClientRect();
  const [x, y, w, h] = b.rect;
  return [r.left + (x + w / 2) * r.width / c.width, r.top + (c.height - y - h / 2) * r.height / c.height, b.interactable];
})"""

AUDIO = "(Module.mfAudio ? Module.mfAudio() : null)"

# Counts the page's pushes of the data folder to IndexedDB from now on: each one reads the whole
# store back to compare, so a page that pushes with nothing new keeps a phone's storage busy.
COUNT_SYNCS = """(() => { if (!window.mfSyncs) { window.mfSyncs = {n: 0}; const push = Module.FS.syncfs;
  Module.FS.syncfs = function(populate) { if (!populate) window.mfSyncs.n++; return push.apply(this, arguments); }; }
  window.mfSyncs.n = 0; return true; })()"""
DATA_FOLDER = """JSON.stringify(Module.FS.readdir('/data').filter(n => n !== '.' && n !== '..').sort()
  .map(n => [n, Module.FS.stat('/data/' + n).mtime.getTime()]))"""


class Failure(Exception):
    pass


def check(ok, why):
    if not ok:
        raise Failure(why)


def picture_summary(png):
    w, h, rows = devtools.png_pixels(png)
    counts = {}
    for row in rows[::4]:
        for x in range(0, len(row), 12):
            px = row[x:x + 3]
            counts[px] = counts.get(px, 0) + 1
    total = sum(counts.values())
    top = max(counts.values()) / total
    return w, h, len(counts), top


async def wait_until(page, expression, timeout):
    deadline = time.time() + timeout
    while time.time() < deadline:
        if await page.evaluate(expression):
            return True
        await asyncio.sleep(0.25)
    return False


async def wait_probe(page, test, timeout):
    """The probe once test(probe) holds, waiting up to timeout seconds; None if it never did."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        p = await page.evaluate(PROBE)
        if p and test(p):
            return p
        await asyncio.sleep(0.2)
    return None


def in_state(*states):
    return lambda p: p.get("state") in states


async def press(page, name, done, what, mouse=False):
    """Touches (or clicks) the named button where the game draws it, and waits for done(probe). A
    screen still fading in may not take the first touch: a player touches again, so does this."""
    for _ in range(4):
        at = await page.evaluate(f"{BUTTON_AT}({json.dumps(name)})")
        if not at or not at[2]:
            await asyncio.sleep(1)
            continue
        if mouse:
            await page.click(at[0], at[1])
        else:
            await page.tap(at[0], at[1])
        p = await wait_probe(page, done, 5)
        if p:
            return p
    p = await page.evaluate(PROBE) or {}
    raise Failure(f"{what}: the game is in state {p.get('state')}, live buttons {sorted((p.get('buttons') or {}).keys())}")


def inside(rect, area, slack=1.0):
    """Whether rect (x, y, width, height) lies within area."""
    x, y, w, h = rect
    ax, ay, aw, ah = area
    return x >= ax - slack and y >= ay - slack and x + w <= ax + aw + slack and y + h <= ay + ah + slack


def near(a, b, slack=1.5):
    return len(a) == len(b) and all(abs(x - y) <= slack for x, y in zip(a, b))


async def open_page(browser):
    return await devtools.Page.connect(browser.page_socket_url())


async def run(dist, work):
    server = devtools.Server(dist)
    profile = os.path.join(work, "profile")
    os.makedirs(profile)
    browser = devtools.Browser(profile)
    notes = []
    try:
        page = await open_page(browser)
        await page.send("Page.addScriptToEvaluateOnNewDocument", source=RECORD_VIBRATION)

        # 1. The shop and the level by touch; no level starts before a touch, no sound either. The
        # address is a shared link's, with parameters of the chat that shared it.
        await page.navigate(server.url("index.html?seed=1&dev&utm_source=chat&fbclid=IwAR0abc"))
        check(await page.wait_for_line(r"^first frame drawn ", WAIT), "the page drew no first frame: " + " | ".join(page.lines()[-5:]))
        check(any("ignored: --utm-source chat --fbclid IwAR0abc" in l for l in page.lines()),
              "the link's own parameters were not named as ignored: " + " | ".join(page.lines()[-5:]))
        check(await wait_probe(page, in_state("StartMenu"), 30), "the start menu did not show")
        await asyncio.sleep(2)  # the start menu settles in
        events = await page.evaluate(READ_EVENTS)
        check('"status":"start"' not in events, "a level started before any touch")
        audio = await page.evaluate(AUDIO)
        check(audio and audio["state"] == "suspended", f"before any touch the page's sound is {audio}, not suspended")
        # An untouched start menu writes nothing, so nothing may go to the browser's storage either.
        folder = await page.evaluate(DATA_FOLDER)
        await page.evaluate(COUNT_SYNCS)
        await asyncio.sleep(4)
        if await page.evaluate(DATA_FOLDER) == folder:
            syncs = await page.evaluate("window.mfSyncs.n")
            check(syncs == 0, f"the idle start menu wrote no file, yet pushed the data folder to IndexedDB {syncs} times in 4 s")
            notes.append("idle start menu leaves the storage alone")
        else:
            notes.append("the data folder changed at the idle start menu, so its pushes were not counted")
        await press(page, "ShopButton", in_state("Shop"), "a touch on the shop button did not open the shop")
        audio = await page.evaluate(AUDIO)
        check(audio["state"] == "running", f"after the first touch the page's sound is {audio['state']}, not running")
        rope = "ShopUnlockRandomRopeButton"
        await press(page, "ShopRopesTabButton", lambda p: rope in p["buttons"], "the rope tab did not open")
        await press(page, "ShopSkinsTabButton", lambda p: rope not in p["buttons"], "the skin tab did not come back")
        await press(page, "ShopCloseButton", in_state("StartMenu"), "closing the shop did not bring back the start menu")
        notes.append("shop by touch, sound started")
        await press(page, "StartScreenPanel", in_state("Game"), "a touch on the start menu did not start level 1")
        started = await wait_until(page, READ_EVENTS + ".includes('\"status\":\"start\",\"name\":\"Level 0\"')", 20)
        check(started, "level 1 started without its analytics event")
        notes.append("touch started level 1")

        # A hidden page is a lost focus; coming back starts a new analytics session.
        count = "(" + READ_EVENTS + r""".match(/"name":"Session:\d+:Started"/g) || []).length"""
        sessions = await page.evaluate(count)
        await page.evaluate(set_hidden(True))
        await asyncio.sleep(0.5)
        await page.evaluate(set_hidden(False))
        more = f"{count} > {sessions}"
        check(await wait_until(page, more, 10), "hiding and showing the page did not reach the game as focus changes")
        notes.append("hidden page lost focus")

        # The canvas follows the viewport: a phone's pixel ratio gives a sharper buffer, a wide
        # window a portrait column with the page's background beside it.
        canvas = "[document.getElementById('canvas').width, document.getElementById('canvas').height]"
        await page.send("Emulation.setDeviceMetricsOverride", width=360, height=640, deviceScaleFactor=2, mobile=True)
        check(await wait_until(page, f"JSON.stringify({canvas}) === '[720,1280]'", 10),
              f"at 360x640 CSS pixels and ratio 2 the canvas is {await page.evaluate(canvas)}, not 720x1280")
        await page.send("Emulation.setDeviceMetricsOverride", width=960, height=540, deviceScaleFactor=1, mobile=False)
        check(await wait_until(page, f"JSON.stringify({canvas}) === '[303,540]'", 10),
              f"a 960x540 window gives the canvas {await page.evaluate(canvas)}, not a 303x540 column")
        await asyncio.sleep(0.5)
        w, h, rows = devtools.png_pixels(await page.screenshot())
        beside = {rows[y][x * 3:x * 3 + 3] for y in range(0, h, 20) for x in (5, w - 5)}
        check(beside == {bytes([0x1d, 0x24, 0x33])}, f"beside the column the page shows {beside}")
        middle = {rows[y][(w // 2) * 3:(w // 2) * 3 + 3] for y in range(0, h, 20)}
        check(len(middle) > 3, "the column in the middle is empty")

        # The page's safe-area insets (CSS pixels) reach the screen's safe area in buffer pixels,
        # which the game's SafeArea panels anchor to.
        await page.send("Emulation.setDeviceMetricsOverride", width=360, height=640, deviceScaleFactor=2, mobile=True)
        await page.send("Emulation.setSafeAreaInsetsOverride", insets={"top": 30, "bottom": 20, "left": 0, "right": 0})
        safe = [0, 40, 720, 1180]
        p = await wait_probe(page, lambda p: near(p["safeArea"], safe, 0.01), 10)
        check(p, f"with insets 30 and 20 at ratio 2 the game's safe area is {(await page.evaluate(PROBE))['safeArea']}, not {safe}")
        # The DEV toggle in the top corner moves out from under the notch with its panel.
        toggle = lambda p: (p.get("buttons") or {}).get("ConsoleToggle", {}).get("rect")
        p = await wait_probe(page, lambda p: toggle(p) and inside(toggle(p), safe), 10)
        check(p, f"with insets the DEV toggle is drawn at {toggle(await page.evaluate(PROBE))}, not inside the safe area {safe}")
        await page.send("Emulation.setSafeAreaInsetsOverride", insets={})
        check(await wait_probe(page, lambda p: near(p["safeArea"], [0, 0, 720, 1280], 0.01), 10), "without insets the whole screen is not safe")
        await page.send("Emulation.clearDeviceMetricsOverride")
        notes.append("canvas follows size and pixel ratio, safe area the insets, DEV toggle clear of them")

        # The end screens as a player answers them: the console's keys end the level.
        await page.press_key("L")
        check(await wait_probe(page, in_state("LevelFailed"), 10), "the console's L did not lose the level")
        await press(page, "LoseNoThanksButton", in_state("StartMenu"), "\"No, thanks\" on the lose screen did not go back to the level")
        check((await page.evaluate(PROBE))["level"] == "1", "after a lost level the start menu is not level 1's")
        await press(page, "StartScreenPanel", in_state("Game"), "a mouse click on the start menu did not start the level", mouse=True)
        sounds = (await page.evaluate(AUDIO))["started"]
        await page.press_key("W")
        check(await wait_probe(page, in_state("LevelCompleted"), 10), "the console's W did not win the level")
        check(await wait_until(page, f"{AUDIO}.started > {sounds}", 10), "the victory screen played no sound")
        p = await press(page, "VictoryNoThanksButton", in_state("StartMenu", "ItemUnlocked"), "the victory screen's \"No, thanks\" did not go on")
        if p["state"] == "ItemUnlocked":
            p = await press(page, "UnlockNoThanksButton", in_state("StartMenu"), "the unlock screen's \"No, thanks\" did not go on")
        check(p["level"] == "2", f"after the won level the start menu is level {p['level']}'s, not level 2's")
        notes.append("lose and victory screens by touch, mouse click, console keys")

        # A reload ends the visit too, with no time for IndexedDB: its session is counted all the same.
        sessions = await page.evaluate(READ_SESSIONS)
        await page.evaluate("window.mfBeforeReload = true")
        await page.send("Page.reload")
        check(await wait_until(page, "window.mfBeforeReload === undefined", 30), "the page did not reload")
        p = await wait_probe(page, in_state("StartMenu"), WAIT)
        check(p and p["level"] == "2", f"after a reload the start menu is level {p and p['level']}'s, not level 2's")
        ended = await page.evaluate(READ_SESSIONS)
        check(ended == sessions + 1, f"the reloaded page's session was not counted: {sessions} sessions before, {ended} after")
        notes.append("a reload ends its session")

        # 2. The bot wins the level; the page shows a real picture.
        await page.navigate(server.url("index.html?autoplay&levels=1&seed=1"))
        line = await page.wait_for_line(r"^level \d+: (won|lost)", WAIT)
        check(line is not None, "the bot's level did not end: " + " | ".join(page.lines()[-5:]))
        check(line.startswith("level 2: won"), f"expected level 2 won, got '{line}'")
        check(await page.wait_for_line(r"^the run ended with exit code 0", 20), "the run did not end cleanly")
        png = await page.screenshot()
        # Kept beside the page's folder for a look after the run.
        with open(os.path.join(os.path.dirname(os.path.abspath(dist)), "web-test-screenshot.png"), "wb") as f:
            f.write(png)
        w, h, colours, top = picture_summary(png)
        check(w >= 300 and h >= 500, f"the screenshot is {w}x{h}")
        check(colours >= 40 and top < 0.6, f"the screenshot is not a picture ({colours} colours, the commonest covers {top:.0%})")
        notes.append(f"level 2 won by the bot, screenshot {w}x{h} with {colours} colours")
        vibrations = await page.evaluate("window.mfVibrations")
        check(vibrations and [22] in vibrations, f"the finish did not vibrate (calls: {vibrations})")
        notes.append(f"{len(vibrations)} vibrations")
        await asyncio.sleep(1.5)  # the last save reaches IndexedDB
        failures = list(page.failures)
        await page.close()

        # 3. A new browser on the same profile goes on at level 3.
        browser.stop()
        browser = devtools.Browser(profile)
        page = await open_page(browser)
        await page.navigate(server.url("index.html?autoplay&levels=1&seed=1"))
        line = await page.wait_for_line(r"^level \d+: (won|lost)", WAIT)
        check(line is not None and line.startswith("level 3:"), f"after a restart expected level 3, got '{line}'")
        notes.append("level 3 after a browser restart")
        check(await page.wait_for_line(r"^the run ended with exit code 0", 20), "the second run did not end cleanly")
        await asyncio.sleep(1.5)

        # The coins won buy a rope in the shop, by touch.
        await page.navigate(server.url("index.html?seed=1"))
        p = await wait_probe(page, in_state("StartMenu"), WAIT)
        check(p, "the start menu did not show after the restart")
        money = p["money"]
        price = await page.evaluate("JSON.parse(Module.FS.readFile('/content/assets/GlobalsModel.json', {encoding: 'utf8'})).RopeUnlockPrice")
        await asyncio.sleep(2)
        await press(page, "ShopButton", in_state("Shop"), "the shop did not open")
        await press(page, "ShopRopesTabButton", lambda p: p["buttons"].get(rope, {}).get("interactable"),
                    f"with {money} coins the rope tab offers no rope to buy")
        p = await press(page, rope, lambda p: p["money"] < money, "touching the rope's price bought nothing")
        check(p["money"] == money - price, f"a rope cost {money - p['money']} coins, not its price {price}")
        await press(page, "ShopCloseButton", in_state("StartMenu"), "closing the shop did not bring back the start menu")
        notes.append("rope bought in the shop")
        await asyncio.sleep(1.5)

        # A second tab on the same storage waits while this one plays (it would write its older
        # saves over this one's), and starts with this one's progress once this one closes.
        second = await devtools.Page.connect(browser.new_page_socket_url(server.url("index.html?seed=1")))
        check(await wait_until(second, "typeof Module !== 'undefined' && Module.mfWaitingForOtherPage === true", 30),
              "a second tab of the game did not wait for the first one")
        await asyncio.sleep(2)
        check(not any(l.startswith("first frame drawn") for l in second.lines()), "a second tab started while the first one played")
        # In the background it does not take the game once the first one closes (the player may be
        # reloading that one): it waits until it is shown.
        await second.evaluate(set_hidden(True))
        failures += page.failures
        sessions = await page.evaluate(READ_SESSIONS)
        await page.close_tab()
        page = second
        await asyncio.sleep(2)
        check(await page.evaluate("Module.mfWaitingForOtherPage === true"), "a tab in the background took the game as the first one closed")
        await page.evaluate(set_hidden(False))
        p = await wait_probe(page, in_state("StartMenu"), WAIT)
        check(p and p["money"] == money - price, f"the second tab started with {p and p['money']} coins, not the first one's {money - price}")
        notes.append("a second tab waits for the first")
        # Closing a tab is how a player's visit ends: its analytics session is counted.
        ended = await page.evaluate(READ_SESSIONS)
        check(ended == sessions + 1, f"the closed tab's session was not counted: {sessions} sessions before it closed, {ended} after")
        notes.append("a closed tab ends its session")

        # 4. A damaged save in IndexedDB is set aside, with a console line naming it.
        await page.navigate(server.url("not-the-game"))
        await asyncio.sleep(1)
        await page.evaluate(DAMAGE_SAVE)
        await page.navigate(server.url("index.html?autoplay&levels=1&seed=1"))
        aside = await page.wait_for_line(r"GameModel\.save: .*moved to /data/GameModel\.save\.bad", 60)
        check(aside is not None, "the damaged save was not reported: " + " | ".join(page.lines()[-5:]))
        line = await page.wait_for_line(r"^level \d+: (won|lost)", WAIT)
        check(line is not None and line.startswith("level 1:"), f"after the damaged save expected level 1, got '{line}'")
        check(await page.evaluate(EXISTS.format(SAVE + ".bad")), "the damaged file is not kept aside")
        notes.append("damaged save set aside")

        # 5. A full storage: the journal this visit leaves cannot be pushed at the next start.
        await page.send("Page.addScriptToEvaluateOnNewDocument", source=STORAGE_FULL)
        await page.navigate(server.url("not-the-game"))
        await asyncio.sleep(1)
        check(await page.evaluate(JOURNAL_LENGTH) > 0, "the visit left no journal in localStorage")
        await page.navigate(server.url("index.html?seed=1#storage-full"))
        check(await page.wait_for_line(r"^first frame drawn ", WAIT), "with a full storage the page drew no first frame: " + " | ".join(page.lines()[-5:]))
        check(await page.evaluate("window.mfAborted") > 0, "no write reached the full storage")
        check(any("did not take" in l for l in page.lines()), "the refused write was not reported: " + " | ".join(page.lines()[-5:]))
        check(await page.evaluate(JOURNAL_LENGTH) > 0, "the journal went although the storage never took it")
        saving = await page.evaluate("[getComputedStyle(document.getElementById('saving')).display, document.getElementById('saving').textContent]")
        check(saving[0] != "none" and "not being saved" in saving[1], f"the player is not told that progress is not saved: {saving}")
        # Room again: the next save that goes through holds the journal's changes, which must not
        # come back over newer saves at a visit that ends without a pagehide.
        await page.evaluate("window.mfStorageFull = false")
        await press(page, "StartScreenPanel", in_state("Game"), "a touch on the start menu did not start the level")
        check(await wait_until(page, JOURNAL_LENGTH + " === 0", 30), "a save went through, yet the refused journal stayed")
        check(await wait_until(page, "getComputedStyle(document.getElementById('saving')).display === 'none'", 10),
              "the line saying progress is not saved stayed after a save went through")
        notes.append("a full storage still starts and keeps the journal until a save goes through")
        await page.close()
        check(not failures + page.failures, "the page failed: " + "".join((failures + page.failures)[:1]))
        return notes
    finally:
        browser.stop()
        server.stop()


def main():
    dist = sys.argv[1] if len(sys.argv) > 1 else "build-web/dist"
    work = tempfile.mkdtemp(prefix="morphfall-web-")
    start = time.time()
    try:
        notes = asyncio.run(run(dist, work))
        print(f"web test: passed in {time.time() - start:.0f} s ({'; '.join(notes)})")
        shutil.rmtree(work, ignore_errors=True)
        return 0
    except (Failure, RuntimeError, OSError, asyncio.TimeoutError, ValueError) as e:
        print(f"web test: FAILED after {time.time() - start:.0f} s: {e} (profile and logs in {work})")
        return 1


if __name__ == "__main__":
    sys.exit(main())
