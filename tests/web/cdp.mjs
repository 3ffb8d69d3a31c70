// A small client of Chromium's DevTools protocol over a WebSocket: just what the browser test needs, so the
// test downloads nothing.
import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import { mkdtempSync, readFileSync, rmSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

// Node 20's WebSocket, or Debian's node-ws on node 18.
const WebSocketClass = globalThis.WebSocket ?? createRequire(import.meta.url)('/usr/share/nodejs/ws');

export const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

// Starts headless Chromium on a fresh profile with the debugging port on 127.0.0.1, and connects to its
// first page. The profile stays for the whole run (a reload keeps IndexedDB) and is removed at close().
export async function launch({ chromium = 'chromium', width, height } = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'dread-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-default-apps',
    // WebGL 2 on the CPU: no GPU on CI machines.
    '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    `--user-data-dir=${profile}`, '--remote-debugging-address=127.0.0.1', '--remote-debugging-port=0',
    `--window-size=${width},${height}`, 'about:blank',
  ];
  // Chromium's sandbox refuses to run as root; the project's users are not root, CI containers often are.
  if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
  const child = spawn(chromium, args, { stdio: ['ignore', 'ignore', 'pipe'] });
  let stderr = '';
  child.stderr.on('data', d => { stderr += d; });
  const portFile = join(profile, 'DevToolsActivePort');
  for (let i = 0; !existsSync(portFile) || readFileSync(portFile, 'utf8').split('\n').length < 2; i++) {
    if (child.exitCode !== null || i > 300) throw new Error(`chromium did not start:\n${stderr.slice(-2000)}`);
    await sleep(100);
  }
  const port = readFileSync(portFile, 'utf8').split('\n')[0].trim();
  const targets = await (await fetch(`http://127.0.0.1:${port}/json/list`)).json();
  const page = targets.find(t => t.type === 'page');
  const session = new Session(page.webSocketDebuggerUrl);
  await session.open();
  session.close = async () => {
    session.ws.close();
    child.kill();
    await new Promise(resolve => child.exitCode !== null ? resolve() : child.once('exit', resolve));
    // Chromium's helper processes may still be writing to the profile for a moment after it exits.
    for (let attempt = 0; ; attempt++) {
      try {
        rmSync(profile, { recursive: true, force: true });
        break;
      } catch (e) {
        if (attempt === 30) { console.error(`note: the profile ${profile} stays: ${e.message}`); break; }
        await sleep(200);
      }
    }
  };
  return session;
}

class Session {
  constructor(url) {
    this.url = url;
    this.nextId = 0;
    this.pending = new Map();
    this.console = [];
    this.errors = [];
  }
  open() {
    this.ws = new WebSocketClass(this.url);
    this.ws.onmessage = message => {
      const data = JSON.parse(message.data);
      if (data.id && this.pending.has(data.id)) {
        const { resolve, reject, method } = this.pending.get(data.id);
        this.pending.delete(data.id);
        if (data.error) reject(new Error(`${method}: ${data.error.message}`));
        else resolve(data.result);
      } else if (data.method === 'Runtime.consoleAPICalled') {
        const text = data.params.args.map(a => a.value ?? a.description ?? '').join(' ');
        this.console.push(`${data.params.type}: ${text}`);
      } else if (data.method === 'Runtime.exceptionThrown') {
        this.errors.push(data.params.exceptionDetails.exception?.description ?? data.params.exceptionDetails.text);
      }
    };
    return new Promise((resolve, reject) => { this.ws.onopen = resolve; this.ws.onerror = reject; });
  }
  send(method, params = {}) {
    const id = ++this.nextId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      this.ws.send(JSON.stringify({ id, method, params }));
    });
  }
  async evaluate(expression) {
    const result = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (result.exceptionDetails) throw new Error(`${expression}: ${result.exceptionDetails.exception?.description}`);
    return result.result.value;
  }
}
