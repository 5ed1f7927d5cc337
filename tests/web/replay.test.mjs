// Replays in the browser game: each golden replay, recorded by the desktop
// build and fetched by the page (?replay=NAME&fast=1), ends in the state
// hash its summary holds, as natively and under node; a replay that cannot
// be fetched stops the start with a clear message.
import assert from 'node:assert/strict';
import { existsSync, readFileSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { OpenGame, ROOT, Screenshot } from './WebPage.mjs';

// 1080 × 1920 canvas pixels: the screen the goldens were recorded on.
const PHONE = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const REPLAYS = path.join(ROOT, 'tests/replays');
const REPLAY_MS = 180000;

function EndHash(name) {
  const summary = readFileSync(path.join(REPLAYS, name.replace(/\.mlreplay$/, '.summary')), 'utf8');
  return summary.match(/end state hash ([0-9a-f]{16})/)[1];
}

// The page's site serves tests/replays/ as replays/.
async function ServeReplays(page) {
  await page.route('**/replays/**', (route) => {
    const file = path.join(REPLAYS, path.basename(new URL(route.request().url()).pathname));
    if (!existsSync(file)) return route.fulfill({ status: 404, body: 'not found' });
    return route.fulfill({ body: readFileSync(file), contentType: 'application/octet-stream' });
  });
}

async function Verdict(page) {
  await page.waitForFunction(
    () => window.Module && Module.mlReplayStatus && !['fetching', 'playing'].includes(Module.mlReplayStatus().status),
    null,
    { timeout: REPLAY_MS, polling: 250 },
  );
  return page.evaluate(() => Module.mlReplayStatus());
}

test('replays in the browser', async (t) => {
  const game = await OpenGame(PHONE);
  try {
    await ServeReplays(game.page);
    const goldens = readdirSync(REPLAYS)
      .filter((f) => f.endsWith('.mlreplay'))
      .sort();
    assert.ok(goldens.length >= 2, 'the golden replays are missing');
    for (const name of goldens) {
      await t.test(`${name} ends in its recorded state`, async () => {
        game.errors.length = 0;
        const started = Date.now();
        // As the native golden test: a content edit that changes no state passes.
        await game.page.goto(`${game.url}?replay=replays/${name}&fast=1&othercontent=1`);
        const status = await Verdict(game.page);
        console.log(`${name}: ${status.verdict} (${((Date.now() - started) / 1000).toFixed(1)} s in the page)`);
        assert.equal(status.status, 'matched', status.verdict);
        assert.equal(status.frames, status.of);
        assert.match(status.verdict, new RegExp(`end state hash ${EndHash(name)}`));
        assert.match(await game.page.textContent('#verdict'), /matched/);
        assert.deepEqual(game.errors, []);
      });
    }
    await Screenshot(game.page, 'web-replay-verdict.png');

    await t.test('a replay the site does not have is a clear error', async () => {
      game.errors.length = 0;
      await game.page.goto(`${game.url}?replay=replays/missing.mlreplay`);
      const status = await Verdict(game.page);
      assert.equal(status.status, 'failed');
      assert.match(status.verdict, /cannot fetch replays\/missing\.mlreplay: HTTP 404/);
      assert.match(await game.page.textContent('#message'), /cannot fetch replays\/missing\.mlreplay/);
    });
  } finally {
    await game.Close();
  }
});
