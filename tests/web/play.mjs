// The browser test: the web build (build-web/apps/web) served on 127.0.0.1 and played in headless Chromium
// at a phone's viewport with touch, through the DevTools protocol. New Game, the intro skipped, the hall's
// matches taken by a real touch where the game says the node is, the page reloaded, Continue, and the
// matches still in the inventory bar. On the way: the canvas follows a rotation, no touch also arrives as
// a mouse press, and screenshots are saved.
//
//   node --experimental-websocket tests/web/play.mjs --dir build-web/apps/web --shots DIR [--size 390x844]
//        [--name phone] [--scale 1] [--no-reload]
// Prints timings and the download's sizes, and exits non-zero with the reason when a step fails.
import { createServer } from 'node:http';
import { readFileSync, writeFileSync, mkdirSync, statSync } from 'node:fs';
import { join, extname, resolve } from 'node:path';
import { gzipSync, brotliCompressSync, constants } from 'node:zlib';
import { launch, sleep } from './cdp.mjs';

const args = Object.fromEntries(process.argv.slice(2).reduce((pairs, a, i, all) => {
  if (a.startsWith('--')) pairs.push([a.slice(2), all[i + 1] && !all[i + 1].startsWith('--') ? all[i + 1] : true]);
  return pairs;
}, []));
const dir = resolve(args.dir ?? 'build-web/apps/web');
const shots = args.shots ? resolve(args.shots) : null;
const [width, height] = (args.size ?? '390x844').split('x').map(Number);
const name = args.name ?? 'phone';
const scale = Number(args.scale ?? 1);
const timeout = Number(process.env.DREAD_WEB_TEST_TIMEOUT ?? 120) * 1000;

// The demo's first room and its first find, as the chapter test knows them.
const kFirstRoom = 'zero';
const kFirstItemNode = 'hall_matches';
const kFirstItemTool = 'matches';
const kCloseUpZone = 'hall_candles';

function fail(message) {
  throw new Error(message);
}

// A static server for the build folder, on a free port of 127.0.0.1.
function serve(root) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
  const server = createServer((req, res) => {
    const path = join(root, decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/$/, '/index.html'));
    if (!path.startsWith(root)) { res.writeHead(403); res.end(); return; }
    try {
      const body = readFileSync(path);
      res.writeHead(200, { 'Content-Type': types[extname(path)] ?? 'application/octet-stream', 'Cache-Control': 'no-store' });
      res.end(body);
    } catch {
      res.writeHead(404); res.end();
    }
  });
  return new Promise(ok => server.listen(0, '127.0.0.1', () => ok(server)));
}

function sizes(root) {
  const out = {};
  for (const file of ['dread.wasm', 'dread.js', 'dread.data', 'index.html']) {
    const body = readFileSync(join(root, file));
    out[file] = {
      bytes: body.length,
      gzip: gzipSync(body, { level: 9 }).length,
      brotli: brotliCompressSync(body, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length,
    };
  }
  return out;
}

const server = await serve(dir);
const url = `http://127.0.0.1:${server.address().port}/index.html`;
const page = await launch({ chromium: process.env.DREAD_CHROMIUM ?? 'chromium', width, height });
const deadline = Date.now() + timeout;
const report = { viewport: `${width}x${height}`, sizes: sizes(dir) };

async function until(what, test, ms = timeout) {
  const end = Math.min(deadline, Date.now() + ms);
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) fail(`timed out waiting for ${what}\n${page.console.slice(-15).join('\n')}\n${page.errors.join('\n')}`);
    await sleep(50);
  }
}
// One evaluation each, so that a reload between two of them cannot mix two pages.
// A page that is being replaced answers nothing yet.
const ask = async call => {
  let text;
  try {
    text = await page.evaluate(
      `typeof Module !== 'undefined' && Module.calledRun && Module.ccall && Module.dreadSave ? ${call} : null`);
  } catch (e) {
    if (/navigated or closed|context/i.test(e.message)) return null;
    throw e;
  }
  return text ? JSON.parse(text) : null;
};
const node = path => ask(`Module.ccall('dread_debug_node', 'string', ['string'], [${JSON.stringify(path)}])`);
const state = () => ask("Module.ccall('dread_debug_state', 'string', [], [])");
const shown = async path => { const n = await node(path); return n && n.found && n.shown ? n : null; };
const save = () => page.evaluate('Module.dreadSave');

async function viewport(w, h) {
  await page.send('Emulation.setDeviceMetricsOverride', { width: w, height: h, deviceScaleFactor: scale, mobile: true });
  await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
}

// Every finger put down, counted to compare with what the page received.
let fingersSent = 0;
const touch = (type, points) => {
  if (type === 'touchStart') fingersSent += points.length;
  return page.send('Input.dispatchTouchEvent', { type, touchPoints: points });
};

const onPage = (n, frame) => n.x >= 0 && n.y >= 0 && n.x < frame[0] && n.y < frame[1];

// A finger down and up at the node's centre, as a phone sends it.
async function tap(path) {
  const n = await until(`${path} on the screen`, () => shown(path));
  const frame = (await state()).frame;
  if (!onPage(n, frame)) fail(`${path} is at ${n.x},${n.y}, outside the ${frame.join('x')} page`);
  const point = { x: n.x, y: n.y, id: 1 };
  await touch('touchStart', [point]);
  await sleep(60);
  await touch('touchEnd', []);
  return n;
}

async function shot(label) {
  if (!shots) return;
  mkdirSync(shots, { recursive: true });
  await sleep(300);  // a few frames, so that what the game drew is on the page
  const { data } = await page.send('Page.captureScreenshot', { format: 'png' });
  writeFileSync(join(shots, `web_${name}_${label}.png`), Buffer.from(data, 'base64'));
}

// Waits until every write of the save has reached IndexedDB, at least `count` of them in all.
async function saveStored(count) {
  await until('the save written to IndexedDB', async () => {
    const s = await save();
    return s && !s.busy && s.stored >= count;
  });
  const s = await save();
  if (s.failed) fail(`${s.failed} write(s) of the save to IndexedDB failed`);
}

try {
  await page.send('Runtime.enable');
  await page.send('Page.enable');
  await viewport(width, height);
  const start = Date.now();
  await page.send('Page.navigate', { url });
  await until('the menu', () => shown('new_game_btn'));
  report.firstMenuMs = Date.now() - start;
  const menu = await state();
  if (menu.frame[0] !== width || menu.frame[1] !== height)
    fail(`the game's frame is ${menu.frame.join('x')}, not the page's ${width}x${height}`);
  await shot('menu');

  // A landscape game: in portrait a narrow slice of the room shows, so a phone held upright turns sideways
  // for New Game, and the canvas and the game's frame follow at once. Back upright after the reload, the
  // continued room is laid out for the upright screen.
  const portrait = height > width;
  async function turn(w, h) {
    await viewport(w, h);
    await until(`the frame to turn to ${w}x${h}`, async () => {
      const f = (await state()).frame;
      return f[0] === w && f[1] === h;
    }, 5000);
  }
  if (portrait) await turn(height, width);

  const audio = () => page.evaluate("Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'");
  report.audioBeforeTouch = await audio();
  const newGame = Date.now();
  await tap('new_game_btn');
  // The page's audio starts with the first touch.
  await until(`the audio to start (it is ${await audio()})`, async () => (await audio()) === 'running', 5000);
  await tap('skip_video');
  await until(`the room "${kFirstRoom}"`, async () => (await state()).room === kFirstRoom);
  report.firstRoomMs = Date.now() - start;
  report.newGameToRoomMs = Date.now() - newGame;

  // The room's opening hint takes the first touches; the find waits until it has gone.
  await until('the opening hint to go', async () => !(await shown('frame_rame')), 15000);
  const storedBefore = (await save()).stored;
  await tap(kFirstItemNode);
  await until(`"${kFirstItemTool}" in the inventory bar`, async () => (await state()).bar.includes(kFirstItemTool));
  await saveStored(storedBefore + 1);
  const afterFind = await state();
  if (afterFind.mouseDown !== 0) fail(`${afterFind.mouseDown} touch(es) also arrived as mouse presses`);
  if (afterFind.fingersDown !== fingersSent)
    fail(`${fingersSent} fingers put down arrived as ${afterFind.fingersDown} finger presses`);
  const suffix = portrait ? '_landscape' : '';
  await shot(`room${suffix}`);
  await tap(kCloseUpZone);
  await until('the close-up', () => shown('close'));
  await shot(`closeup${suffix}`);
  await saveStored((await save()).stored);
  report.saveFiles = await page.evaluate(
    "Object.fromEntries(FS.readdir('/save').filter(f => f[0] !== '.').map(f => [f, FS.stat('/save/' + f).size]))");

  if (!args['no-reload']) {
    if (portrait) await turn(width, height);
    await page.send('Page.reload', { ignoreCache: true });
    await until('the menu after the reload', () => shown('play_btn'));
    await tap('play_btn');
    await until(`the room "${kFirstRoom}" continued`, async () => (await state()).room === kFirstRoom);
    const continued = await state();
    if (!continued.bar.includes(kFirstItemTool))
      fail(`after the reload the inventory bar holds [${continued.bar}], not "${kFirstItemTool}"`);
    report.continued = continued;
    if (portrait) {
      await shot('room');
      await tap(kCloseUpZone);
      await until('the close-up', () => shown('close'));
      await shot('closeup');
    }
  }
  if (page.errors.length) fail(`the page threw:\n${page.errors.join('\n')}`);
  console.log(JSON.stringify(report, null, 1));
} catch (e) {
  console.error(`web test (${name} ${width}x${height}): ${e.message}`);
  if (shots) await shot('failure').catch(() => {});
  process.exitCode = 1;
} finally {
  await page.close();
  server.close();
}
