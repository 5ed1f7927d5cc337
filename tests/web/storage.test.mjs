// Saves in the browser as on the desktop: a stored save that is not JSON is
// set aside and the game starts afresh; a save IndexedDB refuses is not
// counted as written and is reported like a failed save on the desktop.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { OpenGame, SavesDurable, SetPageHidden, Shown, WaitForBoot, WaitForState } from './WebPage.mjs';

const PHONE = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
const CORRUPT = '{"SaveData": {"ClearCount": 7, "StoredCoin": 9';

async function Boot(game, query = '?seed=3') {
  await game.page.goto(`${game.url}${query}`);
  await WaitForBoot(game.page);
  return WaitForState(game.page, 'the home window', (s) => Shown(s, 'Home'));
}

// Pauses the game as a hidden page does, and waits for its save to settle.
async function SaveByHiding(page, before, settled) {
  await SetPageHidden(page, true);
  const s = await WaitForState(page, 'the save to settle', (x) => x.storage.writes > before.storage.writes && settled(x));
  await SetPageHidden(page, false);
  return s;
}

test('a corrupt stored save is set aside and the game starts from the beginning', async () => {
  const game = await OpenGame(PHONE);
  try {
    const first = await Boot(game);
    await SaveByHiding(game.page, first, SavesDurable);

    // From another page of the same site, with no game running: the save
    // file in IndexedDB is replaced by a cut-off one. (The browser asks
    // that page for an icon the site does not have.)
    await game.page.route('**/favicon.ico', (route) => route.fulfill({ status: 204 }));
    await game.page.goto(`${game.url}fonts-LICENSE.txt`);
    await game.page.evaluate(
      (text) =>
        new Promise((done, fail) => {
          const open = indexedDB.open('/save');
          open.onerror = () => fail(open.error);
          open.onsuccess = () => {
            const tx = open.result.transaction(['FILE_DATA'], 'readwrite');
            const entry = { timestamp: new Date(), mode: 0o100666, contents: new TextEncoder().encode(text) };
            tx.objectStore('FILE_DATA').put(entry, '/save/save.json');
            tx.oncomplete = () => done();
            tx.onerror = () => fail(tx.error);
          };
        }),
      CORRUPT,
    );

    const s = await Boot(game);
    assert.equal(s.save.clearCount, 0);
    assert.equal(s.save.storedCoin, 0);
    const kept = await game.page.evaluate(() =>
      FS.readdir('/save')
        .filter((n) => n.startsWith('save.json.bad'))
        .map((n) => FS.readFile(`/save/${n}`, { encoding: 'utf8' })),
    );
    assert.deepEqual(kept, [CORRUPT], 'the corrupt file is kept aside as it was');

    // The next save is a good one again.
    const saved = await SaveByHiding(game.page, s, SavesDurable);
    assert.equal(saved.storage.failures, 0);
    // Said once, as the desktop says it.
    assert.equal(game.errors.length, 1, game.errors.join('\n'));
    assert.match(game.errors[0], /save\.json/);
  } finally {
    await game.Close();
  }
});

test('a save IndexedDB refuses is reported, and the next one goes through', async () => {
  const game = await OpenGame(PHONE);
  try {
    const s = await Boot(game);
    await game.page.evaluate(() => {
      window.realPut = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = () => {
        throw new DOMException('the disk is full', 'QuotaExceededError');
      };
    });
    const failed = await SaveByHiding(game.page, s, (x) => x.storage.failures > 0);
    assert.ok(!SavesDurable(failed), 'a refused save counts as written');
    assert.match(failed.storage.lastError, /saving to IndexedDB failed: .*disk is full/);

    await game.page.evaluate(() => {
      IDBObjectStore.prototype.put = window.realPut;
    });
    const saved = await SaveByHiding(game.page, failed, SavesDurable);
    assert.equal(saved.storage.failures, failed.storage.failures);
    // The one failure, told as the desktop tells a failed save.
    assert.equal(game.errors.length, 1, game.errors.join('\n'));
    assert.match(game.errors[0], /saving to IndexedDB failed/);
  } finally {
    await game.Close();
  }
});
