// The browser game boots: the home window is drawn on a phone-sized page,
// with nothing written to the console as an error.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { DecodePng } from './Png.mjs';
import { Frames, OpenGame, Screenshot, Shown, WaitForBoot, WaitForState } from './WebPage.mjs';

const PHONE = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };

function IsGreen([r, g, b]) {
  return g > r + 60 && g > b + 60;
}

test('the home window is on screen after boot, without errors', async () => {
  const game = await OpenGame(PHONE);
  try {
    await game.page.goto(`${game.url}?seed=3`);
    await WaitForBoot(game.page);
    // Times from the page's own clock, which starts at the navigation.
    const home = await WaitForState(game.page, 'the home window, uncovered', (s) => Shown(s, 'Home') && s.uncoveredMs > 0);
    assert.equal(home.language, 'English');
    console.log(
      `first frame of the home window ${Math.round(home.firstHomeFrameMs)} ms after navigation, ` +
        `loading cover gone at ${Math.round(home.uncoveredMs)} ms`,
    );
    await Frames(game.page, 30);

    // The canvas' backing store is its CSS size times the pixel ratio.
    const backing = await game.page.evaluate(() => {
      const c = document.getElementById('canvas');
      return [c.width, c.height, c.clientWidth, c.clientHeight];
    });
    assert.deepEqual(backing, [720, 1280, 360, 640]);

    // Frames follow real time, so each run's picture differs a little: the
    // tests keep theirs in the build; SHOTS=docs/screenshots renews the README's.
    const shot = await Screenshot(game.page, 'web-home.png');
    const png = DecodePng(shot);
    assert.equal(png.width, 720);
    // The course is drawn behind the window (not the black of an empty or
    // failed canvas), and the green start button sits in the lower part.
    let lit = 0, samples = 0;
    for (let y = 0; y < png.height; y += 16)
      for (let x = 0; x < png.width; x += 16, ++samples) if (png.pixel(x, y).some((c) => c > 40)) ++lit;
    assert.ok(lit > samples * 0.8, `only ${lit} of ${samples} sampled pixels are lit`);
    let green = 0;
    for (let y = Math.floor(png.height * 0.7); y < png.height * 0.9; y += 4)
      if (IsGreen(png.pixel(png.width >> 1, y))) ++green;
    assert.ok(green > 5, 'no green start button in the lower part of the screen');

    assert.deepEqual(game.errors, []);
  } finally {
    await game.Close();
  }
});
