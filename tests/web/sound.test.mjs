// The browser game is heard: after the first tap the page's audio context
// runs, the game's OpenAL sources play, and what they play reaches the
// context's output (an analyser on the game's master gain hears it).
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { Frames, OpenGame, WaitForBoot } from './WebPage.mjs';

const PHONE = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
const AL_PLAYING = 0x1012;

// Watches, once a frame, how many of the game's sources play and how loud
// the game's output is.
function Listen(playing) {
  const ctx = AL.currentCtx;
  const analyser = ctx.audioCtx.createAnalyser();
  analyser.fftSize = 2048;
  ctx.gain.connect(analyser);
  const buffer = new Float32Array(analyser.fftSize);
  window.mlHeard = { peak: 0, mostPlaying: 0 };
  const poll = () => {
    analyser.getFloatTimeDomainData(buffer);
    for (const v of buffer) mlHeard.peak = Math.max(mlHeard.peak, Math.abs(v));
    let n = 0;
    for (const id in ctx.sources) if (ctx.sources[id].state === playing) ++n;
    mlHeard.mostPlaying = Math.max(mlHeard.mostPlaying, n);
    requestAnimationFrame(poll);
  };
  poll();
}

test('after the first tap the audio context runs and the game is heard', async () => {
  const game = await OpenGame(PHONE);
  try {
    await game.page.goto(`${game.url}?seed=3`);
    await WaitForBoot(game.page);
    await Frames(game.page, 30);
    // Headless Chromium lets any page play (whatever its autoplay flag says):
    // the test holds the audio back as a phone's browser does before a gesture,
    // while the home music and the sounds to come are already playing.
    const before = await game.page.evaluate(async () => {
      if (!AL.currentCtx) return 'no context';
      await AL.currentCtx.audioCtx.suspend();
      return AL.currentCtx.audioCtx.state;
    });
    assert.equal(before, 'suspended', 'the game opened no OpenAL context');
    await game.page.evaluate(Listen, AL_PLAYING);

    // The first tap, outside every button, starts the level, stops the home
    // music and plays the start's sound: the one heard here, within a third
    // of a second, before the first pile is reached.
    const cdp = await game.page.context().newCDPSession(game.page);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: 180, y: 380, id: 1 }] });
    await Frames(game.page, 2);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    // Only what follows the gesture counts: the music stopped at the press.
    await game.page.evaluate(() => (mlHeard = { peak: 0, mostPlaying: 0 }));
    await Frames(game.page, 20);

    const after = await game.page.evaluate(() => ({ state: AL.currentCtx.audioCtx.state, ...mlHeard }));
    console.log(`after the tap: ${JSON.stringify(after)}`);
    assert.equal(after.state, 'running');
    assert.ok(after.mostPlaying >= 1, 'no OpenAL source played after the tap');
    assert.ok(after.peak > 0.01, `the output stayed silent (peak ${after.peak})`);
    assert.deepEqual(game.errors, []);
  } finally {
    await game.Close();
  }
});
