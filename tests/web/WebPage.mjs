// The browser tests' fixture: build-web/ served by scripts/serve-web on a
// loopback port, the chromium found on PATH (never a downloaded one), and a
// page whose console errors and page errors are kept.
import { execFileSync, spawn } from 'node:child_process';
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

export async function OpenGame(pageOptions = {}) {
  const { server, url } = await Serve(path.join(ROOT, 'build-web'));
  const args = ['--enable-unsafe-swiftshader'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await chromium.launch({ executablePath: FindChromium(), args });
  const context = await browser.newContext(pageOptions);
  const page = await context.newPage();
  const errors = [];
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(`console: ${m.text()}`);
  });
  page.on('pageerror', (e) => errors.push(`page: ${e.message}`));
  return {
    page,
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
