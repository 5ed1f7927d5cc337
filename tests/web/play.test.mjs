// A new player's first minute in the browser, with real touches: a tap
// outside the buttons starts the level, a drag steers the runner; and the
// built-in bot plays a whole level through the shop to the next one.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { Finger, Frames, OpenGame, Screenshot, Shown, Snapshot, WaitForBoot, WaitForState } from './WebPage.mjs';

const PHONE = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };

test('a tap outside the buttons starts the level and a drag moves the runner sideways', async () => {
  const game = await OpenGame(PHONE);
  try {
    await game.page.goto(`${game.url}?seed=3`);
    await WaitForBoot(game.page);
    const home = await WaitForState(game.page, 'the home window, uncovered', (s) => Shown(s, 'Home') && s.uncoveredMs > 0);
    assert.equal(home.levelStarted, false);

    // Between the level label and the drag hint: no button there.
    const finger = await Finger(game.page);
    const [w, h] = home.screen;
    await finger.Tap([w / 2, h * 0.6]);
    const playing = await WaitForState(game.page, 'the level to start', (s) => s.levelStarted && Shown(s, 'Playing'));
    assert.ok(!Shown(playing, 'Home'));

    // A slow drag to the right, held a little: the runner glides right.
    const startX = playing.player.position[0];
    await finger.Down([w * 0.3, h * 0.4]);
    for (let i = 1; i <= 10; ++i) {
      await finger.Move([w * (0.3 + 0.04 * i), h * 0.4]);
      await Frames(game.page, 1);
    }
    await Frames(game.page, 10);
    const right = await Snapshot(game.page);
    await Screenshot(game.page, 'web-run.png');
    await finger.Up();
    assert.ok(right.player.position[0] > startX + 0.5, `the runner stayed at x ${right.player.position[0]}`);
    assert.ok(right.player.position[2] > playing.player.position[2], 'the runner does not run forward');

    // And back to the left.
    await finger.Down([w * 0.7, h * 0.4]);
    for (let i = 1; i <= 10; ++i) {
      await finger.Move([w * (0.7 - 0.06 * i), h * 0.4]);
      await Frames(game.page, 1);
    }
    await Frames(game.page, 10);
    const left = await Snapshot(game.page);
    await finger.Up();
    assert.ok(left.player.position[0] < right.player.position[0] - 0.5, `the runner stayed at x ${left.player.position[0]}`);

    assert.deepEqual(game.errors, []);
  } finally {
    await game.Close();
  }
});
