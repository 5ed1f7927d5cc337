// A player's progress in one browser: the bot plays a whole level through
// the shop to the next one (vibrating on the purchase); a reload keeps the
// cleared levels and the coins; the vibration switch turned off survives the
// page being hidden and reloaded, and no purchase vibrates after that.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  Finger,
  OpenGame,
  SavesDurable,
  Screenshot,
  SetPageHidden,
  Shown,
  WaitForBoot,
  WaitForState,
} from './WebPage.mjs';

const PHONE = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
// A whole level takes the bot about a minute of game time; a slow machine
// draws fewer frames, each taken as 0.1 s at most, so give it room. The page
// plays PACE game frames to each frame it draws, and only the drawn ones count
// in the frame times.
const LEVEL_MS = 480000;
const PACE = 4;
const PURCHASE_PATTERN = [20];

// Every navigator.vibrate call, kept where the test can read it.
function SpyOnVibrate() {
  window.vibrations = [];
  navigator.vibrate = (pattern) => {
    window.vibrations.push(Array.isArray(pattern) ? pattern : [pattern]);
    return true;
  };
}

async function Vibrations(page) {
  return page.evaluate(() => window.vibrations);
}

// Waits on the shopping floor until the balance drops: a purchase.
// `onShop` runs as the floor is entered.
async function WaitForPurchase(page, onShop = async () => {}) {
  await WaitForState(page, 'the level to start', (s) => s.levelStarted, LEVEL_MS);
  const shop = await WaitForState(page, 'the shop', (s) => Shown(s, 'Shopping'), LEVEL_MS);
  const vibrationsBefore = (await Vibrations(page)).length;
  await onShop();
  const bought = await WaitForState(page, 'a purchase', (s) => s.save.storedCoin < shop.save.storedCoin, LEVEL_MS);
  return { shop, bought, vibrationsBefore };
}

async function Center(snapshot, window, path) {
  const e = snapshot.elements.find((x) => x.window === window && x.path === path);
  assert.ok(e, `no ${window}/${path} on screen`);
  return [e.rect[0] + e.rect[2] / 2, e.rect[1] + e.rect[3] / 2];
}

test('progress in one browser', async (t) => {
  const game = await OpenGame(PHONE, SpyOnVibrate);
  try {
    let balanceAfterLevel = 0;

    await t.test('the bot plays a level through the shop to the next level, vibrating on a purchase', async () => {
      await game.page.goto(`${game.url}?bot=1&seed=3&pace=${PACE}`);
      await WaitForBoot(game.page);
      await WaitForState(game.page, 'the level to start', (s) => s.levelStarted);
      await game.page.evaluate(() => Module.mlClearFrameStats());
      // At once: at this pace the bot soon buys the first floor's item.
      const { bought, vibrationsBefore } = await WaitForPurchase(game.page, () => Screenshot(game.page, 'web-shop.png'));
      const frames = bought.frameCpu;
      console.log(
        `game frame CPU time on the course, ${frames.frames} frames: mean ${frames.meanMs.toFixed(2)} ms, ` +
          `median ${frames.medianMs.toFixed(2)} ms, p95 ${frames.p95Ms.toFixed(2)} ms, max ${frames.maxMs.toFixed(1)} ms`,
      );
      const after = (await Vibrations(game.page)).slice(vibrationsBefore);
      assert.ok(
        after.some((p) => JSON.stringify(p) === JSON.stringify(PURCHASE_PATTERN)),
        `no purchase vibration; calls since the shop: ${JSON.stringify(after)}`,
      );

      const next = await WaitForState(
        game.page,
        'the next level',
        (s) => s.save.clearCount === 1 && Shown(s, 'Home') && !s.levelStarted && s.uncoveredMs > 0 && SavesDurable(s),
        LEVEL_MS,
      );
      balanceAfterLevel = next.save.storedCoin;
      assert.ok(balanceAfterLevel > 0);
    });

    await t.test('a reload keeps the cleared levels and the coins', async () => {
      await game.page.goto(`${game.url}?seed=3`);
      await WaitForBoot(game.page);
      const s = await WaitForState(game.page, 'the home window', (x) => Shown(x, 'Home'));
      assert.equal(s.save.clearCount, 1);
      assert.equal(s.save.storedCoin, balanceAfterLevel);
      assert.equal(s.save.hapticEnabled, true);
    });

    await t.test('the page hidden writes a save; the vibration switch turned off survives a reload', async () => {
      const home = await WaitForState(game.page, 'the home window, uncovered', (s) => Shown(s, 'Home') && s.uncoveredMs > 0);
      const finger = await Finger(game.page);
      await finger.Tap(await Center(home, 'Home', 'SafeArea/SettingButton'));
      const settings = await WaitForState(game.page, 'the settings', (s) => Shown(s, 'Setting'));
      await finger.Tap(await Center(settings, 'Setting', 'Popup/VibrationRow/Switch'));
      const off = await WaitForState(game.page, 'vibration off', (s) => !s.save.hapticEnabled);
      assert.equal(off.haptics, false);

      await SetPageHidden(game.page, true);
      const saved = await WaitForState(game.page, 'a save', (s) => s.storage.writes > off.storage.writes && SavesDurable(s));
      assert.equal(saved.storage.failures, 0);
      await SetPageHidden(game.page, false);

      await game.page.reload();
      await WaitForBoot(game.page);
      const s = await WaitForState(game.page, 'the home window', (x) => Shown(x, 'Home'));
      assert.equal(s.save.hapticEnabled, false);
      assert.equal(s.haptics, false);
      assert.equal(s.save.clearCount, 1);
    });

    await t.test('with vibration off a purchase does not vibrate', async () => {
      await game.page.goto(`${game.url}?bot=1&seed=3&pace=${PACE}`);
      await WaitForBoot(game.page);
      await WaitForPurchase(game.page);
      assert.deepEqual(await Vibrations(game.page), []);
    });

    assert.deepEqual(game.errors, []);
  } finally {
    await game.Close();
  }
});
