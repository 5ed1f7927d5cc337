// The browser game boots: the home window is drawn on a phone-sized page,
// with nothing written to the console as an error.
import assert from 'node:assert/strict';
import { writeFileSync, mkdirSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { DecodePng } from './Png.mjs';
import { Frames, OpenGame, ROOT, WaitForBoot } from './WebPage.mjs';

const PHONE = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };

function IsGreen([r, g, b]) {
  return g > r + 60 && g > b + 60;
}

test('the home window is on screen after boot, without errors', async () => {
  const game = await OpenGame(PHONE);
  try {
    const started = Date.now();
    await game.page.goto(`${game.url}?seed=3`);
    await WaitForBoot(game.page);
    console.log(`booted ${Date.now() - started} ms after navigation`);
    await Frames(game.page, 60);

    // The canvas' backing store is its CSS size times the pixel ratio.
    const backing = await game.page.evaluate(() => {
      const c = document.getElementById('canvas');
      return [c.width, c.height, c.clientWidth, c.clientHeight];
    });
    assert.deepEqual(backing, [720, 1280, 360, 640]);

    const shot = await game.page.screenshot();
    // Frames follow real time, so each run's picture differs a little: the
    // tests keep theirs in the build; SHOTS=docs/screenshots renews the README's.
    const shots = path.join(ROOT, process.env.SHOTS || 'build-web/screenshots');
    mkdirSync(shots, { recursive: true });
    writeFileSync(path.join(shots, 'web-home.png'), shot);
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
