// The browser tests' fixture: build-web/ served by scripts/serve-web on a
// loopback port, the chromium found on PATH (never a downloaded one), and a
// page whose console errors and page errors are kept.
import { execFileSync, spawn } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import { once } from 'node:events';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

export const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

function FindChromium() {
  return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

async function Serve(dir) {
  const server = spawn(path.join(ROOT, 'scripts/serve-web'), [dir, '0'], { stdio: ['ignore', 'pipe', 'ignore'] });
  let said = '';
  while (!/http:\/\/\S+\//.test(said)) {
    const [chunk] = await Promise.race([
      once(server.stdout, 'data'),
      once(server, 'exit').then(() => {
        throw new Error('serve-web stopped before serving');
      }),
    ]);
    said += chunk;
  }
  return { server, url: said.match(/http:\/\/\S+\//)[0] };
}

// `pageOptions` are Playwright's context options (viewport, touch, ...);
// `initScript` runs in the page before the game's own scripts; `site` is the
// folder served.
export async function OpenGame(pageOptions = {}, initScript = null, site = path.join(ROOT, 'build-web')) {
  const { server, url } = await Serve(site);
  const args = ['--enable-unsafe-swiftshader'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await chromium.launch({ executablePath: FindChromium(), args });
  const context = await browser.newContext(pageOptions);
  if (initScript) await context.addInitScript(initScript);
  const page = await context.newPage();
  const errors = [];
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(`console: ${m.text()}`);
  });
  page.on('pageerror', (e) => errors.push(`page: ${e.message}`));
  return {
    page,
    context,
    errors,
    url,
    async Close() {
      await browser.close();
      server.kill();
    },
  };
}

// Resolves once the game has booted (the page's cover is gone).
export async function WaitForBoot(page, timeout = 30000) {
  await page.waitForFunction(() => document.getElementById('cover').style.display === 'none', null, { timeout });
}

// Lets the page draw this many animation frames.
export async function Frames(page, count) {
  await page.evaluate(
    (n) =>
      new Promise((done) => {
        const step = () => (--n <= 0 ? done() : requestAnimationFrame(step));
        requestAnimationFrame(step);
      }),
    count,
  );
}

// The game's state as the page's test export gives it (null before boot).
export async function Snapshot(page) {
  return page.evaluate(() => (window.Module && Module.mlTestSnapshot ? Module.mlTestSnapshot() : null));
}

// Polls the snapshot until `until(snapshot)` holds; returns that snapshot.
export async function WaitForState(page, what, until, timeout = 30000) {
  const end = Date.now() + timeout;
  let last = null;
  while (Date.now() < end) {
    last = await Snapshot(page);
    if (last && until(last)) return last;
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(last && { ...last, elements: undefined })}`);
}

export function Shown(snapshot, window) {
  return snapshot.windows.includes(window);
}

// Screenshots go to build-web/screenshots/, or to SHOTS (docs/screenshots
// renews the README's pictures).
export async function Screenshot(page, name) {
  const dir = path.join(ROOT, process.env.SHOTS || 'build-web/screenshots');
  mkdirSync(dir, { recursive: true });
  const shot = await page.screenshot();
  writeFileSync(path.join(dir, name), shot);
  return shot;
}

// A finger on the page through CDP, in the game's canvas pixels (y up from
// the bottom, as the game reads them).
export async function Finger(page) {
  const cdp = await page.context().newCDPSession(page);
  const box = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height, pixelsX: c.width, pixelsY: c.height };
  });
  const toCss = ([x, y]) => ({
    x: box.left + (x * box.width) / box.pixelsX,
    y: box.top + box.height - (y * box.height) / box.pixelsY,
    id: 1,
  });
  const send = (type, at) =>
    cdp.send('Input.dispatchTouchEvent', { type, touchPoints: at ? [toCss(at)] : [] });
  return {
    box,
    Down: (at) => send('touchStart', at),
    Move: (at) => send('touchMove', at),
    Up: () => send('touchEnd', null),
    async Tap(at) {
      await send('touchStart', at);
      await Frames(page, 2);
      await send('touchEnd', null);
      await Frames(page, 2);
    },
  };
}

// The page as when the player switches to another tab (or back): the
// browser's visibilitychange, which the game takes as a pause.
export async function SetPageHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// Every save written so far has reached IndexedDB.
export function SavesDurable(s) {
  return s.storage.durableWrites >= s.storage.writes;
}
