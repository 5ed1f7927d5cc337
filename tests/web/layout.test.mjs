// Every window the player meets first (home, settings, playing, failure)
// stays inside the canvas, and inside the safe area where it is laid out in
// one, on a landscape screen, a small phone at a pixel ratio of 3 and a tall
// phone with a notch and a home bar.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { Finger, OpenGame, Screenshot, Shown, WaitForBoot, WaitForState } from './WebPage.mjs';

// Headless Chromium has no notch: the page's safe-area probe is given the
// insets a phone would report.
function Notch(top, bottom) {
  return `document.addEventListener('DOMContentLoaded', () => {
    const style = document.createElement('style');
    style.textContent = '#safe-area { padding: ${top}px 0 ${bottom}px 0 !important; }';
    document.head.appendChild(style);
  });`;
}

const SCREENS = [
  { name: 'landscape', shot: 'web-landscape.png', context: { viewport: { width: 800, height: 400 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true } },
  { name: 'phone 360x640 at 3x', shot: 'web-phone-3x.png', context: { viewport: { width: 360, height: 640 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true } },
  {
    name: 'tall 1080x2400 with a notch',
    shot: 'web-tall.png',
    failShot: 'web-tall-failed.png',
    context: { viewport: { width: 1080, height: 2400 }, deviceScaleFactor: 1, hasTouch: true, isMobile: true },
    insets: [90, 60],
  },
];

const SLACK = 1;

function Inside([x, y, w, h], [ax, ay, aw, ah]) {
  return x >= ax - SLACK && y >= ay - SLACK && x + w <= ax + aw + SLACK && y + h <= ay + ah + SLACK;
}

function CheckInside(s, window) {
  const [w, h] = s.screen;
  const drawn = s.elements.filter((e) => e.window === window);
  assert.ok(drawn.length > 0, `${window} draws nothing`);
  for (const e of drawn) {
    assert.ok(Inside(e.rect, [0, 0, w, h]), `${window}/${e.path} ${e.rect} leaves the canvas ${w}x${h}`);
    if (e.safe) assert.ok(Inside(e.rect, s.safeArea), `${window}/${e.path} ${e.rect} leaves the safe area ${s.safeArea}`);
  }
}

function Centre(s, window, path) {
  const e = s.elements.find((x) => x.window === window && x.path === path);
  assert.ok(e, `no ${window}/${path} on screen`);
  return [e.rect[0] + e.rect[2] / 2, e.rect[1] + e.rect[3] / 2];
}

for (const screen of SCREENS) {
  test(`windows stay inside the canvas and the safe area: ${screen.name}`, async () => {
    const game = await OpenGame(screen.context, screen.insets ? Notch(...screen.insets) : null);
    try {
      await game.page.goto(`${game.url}?seed=3`);
      await WaitForBoot(game.page);
      const home = await WaitForState(game.page, 'the home window, uncovered', (s) => Shown(s, 'Home') && s.uncoveredMs > 0);
      // The game keeps a portrait column on a landscape screen.
      const [w, h] = home.screen;
      assert.ok(h > w, `the canvas is ${w}x${h}`);
      if (screen.insets) {
        const ratio = screen.context.deviceScaleFactor;
        const [top, bottom] = screen.insets.map((i) => i * ratio);
        assert.deepEqual(home.safeArea, [0, bottom, w, h - top - bottom]);
      }
      CheckInside(home, 'Home');
      await Screenshot(game.page, screen.shot);

      const finger = await Finger(game.page);
      await finger.Tap(Centre(home, 'Home', 'SafeArea/SettingButton'));
      const settings = await WaitForState(game.page, 'the settings', (s) => Shown(s, 'Setting'));
      CheckInside(settings, 'Setting');
      await finger.Tap(Centre(settings, 'Setting', 'Popup/CloseButton'));
      await WaitForState(game.page, 'the settings to close', (s) => !Shown(s, 'Setting'));

      await finger.Tap([w / 2, h * 0.6]);
      const playing = await WaitForState(game.page, 'the playing window', (s) => Shown(s, 'Playing'));
      CheckInside(playing, 'Playing');

      assert.ok(await game.page.evaluate(() => Module.mlTestFail()));
      const failed = await WaitForState(game.page, 'the failure window', (s) => Shown(s, 'Failed'));
      CheckInside(failed, 'Failed');
      if (screen.failShot) await Screenshot(game.page, screen.failShot);
      assert.deepEqual(game.errors, []);
    } finally {
      await game.Close();
    }
  });
}
