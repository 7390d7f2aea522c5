// The web build in a real headless Chromium: serves the site on 127.0.0.1, plays a play script
// by mouse through the page's canvas on the game's own clock, and compares the trace the page
// prints with the desktop's for the same script. Then reloads the page and plays a second
// script, which only matches when the progress of the first run was kept in IndexedDB.
//
//   node tests/web/browser_test.js --site build-web/site --shots DIR \
//     --play tests/play/experiment06.play --expect exp06.trace \
//     --replay tests/web/reopen.play --expect-replay reopen.trace
// Needs puppeteer-core on NODE_PATH and Chromium ($CHROMIUM or on PATH).
'use strict';

const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const puppeteer = require('puppeteer-core');

const kDesign = { width: 1024, height: 768 };
const kFrame = 1 / 60;
// Wider than the canvas's 4:3, so the page pillarboxes it; at this height the canvas shows at
// its design size, so a touch lands on the very pixel the desktop runner touches (a scaled
// canvas rounds touches to whole CSS pixels, and a drop may then come a frame sooner or later).
const kViewport = { width: 1280, height: 768 };

function options(argv) {
  const o = { shots: [] };
  for (let i = 2; i < argv.length; i += 2) o[argv[i].replace(/^--/, '').replace(/-(\w)/g, (_, c) => c.toUpperCase())] = argv[i + 1];
  for (const need of ['site', 'play', 'expect', 'replay', 'expectReplay', 'shotDir'])
    if (!o[need]) throw new Error(`missing --${need.replace(/[A-Z]/g, (c) => '-' + c.toLowerCase())}`);
  return o;
}

// --- the site on 127.0.0.1 --------------------------------------------------------------------
const kTypes = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };

function serve(dir) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(dir, name === '/' ? 'index.html' : path.normalize(name).replace(/^(\.\.[/\\])+/, ''));
    fs.readFile(file, (err, body) => {
      if (err) {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
      res.end(body);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// --- Chromium ---------------------------------------------------------------------------------
function chromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch (e) {
      // try the next name
    }
  }
  throw new Error('no Chromium on PATH (set CHROMIUM)');
}

async function launch(profile) {
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--use-gl=swiftshader', '--enable-unsafe-swiftshader',
    '--ignore-gpu-blocklist',
    `--window-size=${kViewport.width},${kViewport.height}`,
  ];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: chromium(), headless: true, userDataDir: profile, args, defaultViewport: kViewport });
}

// --- the page ---------------------------------------------------------------------------------
class Page {
  constructor(page) {
    this.page = page;
    this.trace = [];
    this.logs = [];
    page.on('console', (m) => {
      const text = m.text();
      if (m.type() === 'log' && /^\d+\.\d{3} \S/.test(text)) {
        this.trace.push(text);
        if (/^\S+ scene HelloWorld$/.test(text) && !this.titleAt) this.titleAt = Date.now();
      }
      else this.logs.push(`${m.type()}: ${text}`);
    });
    page.on('pageerror', (e) => this.logs.push(`pageerror: ${e.message}`));
  }

  // Opens the game and waits for its first frame; returns the seconds from the request to the
  // first frame (the splash) and to the title.
  async open(url) {
    this.trace = [];
    this.titleAt = 0;
    const started = Date.now();
    await this.page.goto(url, { waitUntil: 'load' });
    await this.page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun && !document.getElementById('loading'), { timeout: 60000, polling: 50 });
    const firstFrame = (Date.now() - started) / 1000;
    this.canvas = await this.page.evaluate(() => {
      const b = document.getElementById('canvas').getBoundingClientRect();
      return { left: b.left, top: b.top, width: b.width, height: b.height };
    });
    await this.page.waitForFunction(() => Module._quorvex_game_time() >= 1, { timeout: 60000, polling: 50 });
    return { firstFrame, title: (this.titleAt - started) / 1000 };
  }

  time() {
    return this.page.evaluate(() => Module._quorvex_game_time());
  }

  // Lets the held game run until its clock reads `t`, and waits for it there.
  until(t) {
    return this.page.evaluate(
      (t) => new Promise((resolve) => {
        Module._quorvex_run_until(t);
        const check = () => (Module._quorvex_game_time() >= t - 1e-6 ? resolve() : requestAnimationFrame(check));
        check();
      }),
      t,
    );
  }

  // A design point (origin bottom left) in page coordinates, through the letterboxed canvas.
  point(x, y) {
    const r = this.canvas;
    return { x: r.left + (x * r.width) / kDesign.width, y: r.top + ((kDesign.height - y) * r.height) / kDesign.height };
  }

  // A finger (with `this.touch`) or the mouse, down, moving or lifted at a design point.
  async mouse(action, x, y) {
    const p = this.point(x, y);
    if (this.touch) {
      if (action === 'down') await this.page.touchscreen.touchStart(p.x, p.y);
      else if (action === 'move') await this.page.touchscreen.touchMove(p.x, p.y);
      else await this.page.touchscreen.touchEnd();
      return;
    }
    await this.page.mouse.move(p.x, p.y);
    if (action === 'down') await this.page.mouse.down();
    if (action === 'up') await this.page.mouse.up();
  }

  // The tab hidden or shown again, as the page sees it (a headless tab cannot really be hidden).
  visibility(hidden) {
    return this.page.evaluate((hidden) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
  }

  audioState() {
    return this.page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
  }

  shot(file) {
    return this.page.screenshot({ path: file });
  }
}

// --- play scripts, on the game's clock --------------------------------------------------------
function readScript(file) {
  return fs.readFileSync(file, 'utf8').split('\n').map((l) => l.replace(/#.*/, '').trim()).filter(Boolean).map((l) => {
    const [word, ...rest] = l.split(/\s+/);
    // The desktop runner reads numbers as single-precision floats ("wait 3.2" is 193 frames
    // there, 3.2 being a hair over 3.2 as a float); so does this one, to play the same frames.
    return { word, n: rest.map((w) => Math.fround(Number(w))) };
  });
}

// Plays `script` from the game time `start`, taking the screenshots of `shots` ([{at, file}],
// script seconds) on the way. Returns the script's end time.
async function play(page, script, start, shots = []) {
  let t = start;
  const pending = [...shots].sort((a, b) => a.at - b.at);
  const advance = async (to) => {
    while (pending.length && start + pending[0].at <= to) {
      const s = pending.shift();
      await page.until(start + s.at);
      await page.shot(s.file);
    }
    await page.until(to);
    t = to;
  };
  for (const { word, n } of script) {
    switch (word) {
    case 'wait':
      await advance(t + Math.ceil(n[0] / kFrame - 1e-6) * kFrame);
      break;
    case 'down': case 'move': case 'up':
      await page.mouse(word, n[0], n[1]);
      break;
    case 'tap':
      await page.mouse('down', n[0], n[1]);
      await advance(t + kFrame);
      await page.mouse('up', n[0], n[1]);
      break;
    case 'drag': {
      const frames = Math.max(1, Math.ceil((n[4] ?? 0.5) / kFrame - 1e-6));
      await page.mouse('down', n[0], n[1]);
      for (let i = 1; i <= frames; ++i) {
        await advance(t + kFrame);
        await page.mouse('move', n[0] + ((n[2] - n[0]) * i) / frames, n[1] + ((n[3] - n[1]) * i) / frames);
      }
      await page.mouse('up', n[2], n[3]);
      break;
    }
    case 'background': case 'foreground':
      await page.visibility(word === 'background');
      break;
    default:
      throw new Error(`the browser test does not play "${word}"`);
    }
  }
  await advance(t);
  return t;
}

// --- comparing traces -------------------------------------------------------------------------
function parse(line) {
  const m = /^(\d+\.\d{3}) (.*)$/.exec(line);
  return { time: Number(m[1]), what: m[2] };
}

// The page's trace must say what the desktop's says, in the same order and at the same times.
// Returns the problems found.
function compare(name, got, want) {
  const g = got.map(parse);
  const w = want.filter(Boolean).map(parse);
  const problems = [];
  for (let i = 0; i < Math.max(g.length, w.length); ++i) {
    if (!g[i] || !w[i] || g[i].what !== w[i].what) {
      problems.push(`${name}: line ${i + 1} is "${got[i] ?? '(none)'}", the desktop has "${want[i] ?? '(none)'}"`);
      break;
    }
    if (Math.abs(g[i].time - w[i].time) > 1e-3)
      problems.push(`${name}: "${w[i].what}" at ${g[i].time.toFixed(3)}, the desktop at ${w[i].time.toFixed(3)}`);
  }
  return problems;
}

async function main() {
  const o = options(process.argv);
  const server = await serve(o.site);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quorvex-chromium-'));
  fs.mkdirSync(o.shotDir, { recursive: true });
  const browser = await launch(profile);
  const problems = [];
  let page;
  try {
    page = new Page(await browser.newPage());
    // Experiment 6 is open, as after playing the first five.
    const toTitle = await page.open(`${base}?trace&seed=1&hold=1&set=IsFirstTime=true&set=levelNoSeq=6`);
    await play(page, readScript(o.play), 0, [
      { at: 3.4, file: path.join(o.shotDir, 'title.png') },
      { at: 37.0, file: path.join(o.shotDir, 'lab.png') },
      { at: 48.0, file: path.join(o.shotDir, 'conclusion.png') },
    ]);
    problems.push(...compare(path.basename(o.play), page.trace, fs.readFileSync(o.expect, 'utf8').split('\n')));
    // The sound plays after the first touch (headless Chromium lets it start even before: a
    // browser in front of a child waits for the touch, which the page's audio listens for).
    const audio = await page.audioState();
    if (audio !== 'running') problems.push(`audio: the page's sound is ${audio} after the touches, not running`);
    const firstTrace = page.trace;

    // The progress must come back from IndexedDB: no settings in the address this time.
    await page.open(`${base}?trace&seed=1&hold=1`);
    await play(page, readScript(o.replay), 0);
    problems.push(...compare(path.basename(o.replay), page.trace, fs.readFileSync(o.expectReplay, 'utf8').split('\n')));

    // Without a usable IndexedDB the game still starts, says so once, and keeps its settings
    // in memory.
    const noStorage = {
      'no IndexedDB': () => Object.defineProperty(window, 'indexedDB', { value: undefined }),
      'IndexedDB refusing to open': () => {
        indexedDB.open = () => {
          throw new DOMException('refused by the test', 'SecurityError');
        };
      },
    };
    // These pages are also narrower than 4:3: the canvas shrinks to the width, centred, and a
    // touch on the lamp, scaled through it, still opens the list: a finger on the first page,
    // the mouse on the second.
    const narrow = { width: 800, height: 900, hasTouch: true };
    let finger = true;
    for (const [name, breakIt] of Object.entries(noStorage)) {
      const other = new Page(await browser.newPage());
      other.touch = finger;
      finger = false;
      await other.page.setViewport(narrow);
      await other.page.evaluateOnNewDocument(breakIt);
      await other.open(`${base}?trace&seed=1&hold=1`);
      const c = other.canvas;
      if (c.left !== 0 || c.top !== 150 || c.width !== 800 || c.height !== 600)
        problems.push(`${name}: the canvas is ${c.width} x ${c.height} at ${c.left}, ${c.top}, not 800 x 600 at 0, 150`);
      await play(other, [{ word: 'wait', n: [3.5] }, { word: 'tap', n: [512, 200] }, { word: 'wait', n: [1.2] }], 0);
      if (!other.trace.includes('4.500 scene LevelScreen')) problems.push(`${name}: the lamp touched on a scaled canvas did not open the list`);
      const said = other.logs.filter((l) => l.includes('settings are kept in memory this visit'));
      if (said.length !== 1) problems.push(`${name}: ${said.length} lines about the settings, not one: ${said.join(' / ')}`);
      if (!other.trace.includes('1.000 scene HelloWorld')) problems.push(`${name}: the title did not come`);
      if (!other.trace.includes('0.000 store IsFirstTime true'))
        problems.push(`${name}: the game did not start from empty settings`);
      await other.page.close();
    }

    fs.writeFileSync(path.join(o.shotDir, 'trace.txt'), firstTrace.join('\n') + '\n');
    fs.writeFileSync(path.join(o.shotDir, 'replay-trace.txt'), page.trace.join('\n') + '\n');
    console.log(`browser: ${toTitle.firstFrame.toFixed(2)} s from the request to the first frame, ${toTitle.title.toFixed(2)} s to the title`);
  } catch (e) {
    problems.push(`browser: ${e.stack || e}`);
  } finally {
    if (page) fs.writeFileSync(path.join(o.shotDir, 'console.txt'), page.logs.join('\n') + '\n');
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  for (const p of problems) console.log(p);
  console.log(`${problems.length === 0 ? 1 : 0} passed, ${problems.length === 0 ? 0 : 1} failed`);
  process.exit(problems.length === 0 ? 0 : 1);
}

main();
