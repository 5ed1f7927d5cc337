// Where the browser game's start goes: RUNS first visits (a fresh browser
// each, so nothing is cached), each timed by the page's own clock from the
// navigation: the downloads (resource timing), the page's and the game's
// performance marks (ml-*), and the first frame of the home window. Prints
// the median and range of each and writes them as JSON. With more than one
// folder the visits take turns, so that the machine's load falls on each alike.
// Usage: node bench/web/boot.mjs [--runs N] [--out F.json] [SITE ...]   (default build-web/)
import { writeFileSync } from 'node:fs';
import path from 'node:path';
import { parseArgs } from 'node:util';
import { OpenGame, ROOT, Shown, WaitForBoot, WaitForState } from '../../tests/web/WebPage.mjs';

const { values, positionals } = parseArgs({
  options: { runs: { type: 'string', default: '7' }, out: { type: 'string', default: 'build-web/bench-boot.json' } },
  allowPositionals: true,
});
const RUNS = Number(values.runs);
const SITES = positionals.length ? positionals.map((p) => path.resolve(p)) : [path.join(ROOT, 'build-web')];
const PHONE = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const FILES = ['moneylane.js', 'moneylane.wasm', 'moneylane.data'];

async function OneVisit(site) {
  const game = await OpenGame(PHONE, null, site);
  try {
    await game.page.goto(`${game.url}?seed=3`);
    await WaitForBoot(game.page);
    const home = await WaitForState(game.page, 'the home window', (s) => Shown(s, 'Home') && s.firstHomeFrameMs > 0);
    const times = await game.page.evaluate((files) => {
      const out = {};
      for (const e of performance.getEntriesByType('resource')) {
        const file = files.find((f) => e.name.endsWith(f));
        if (file) {
          out[`${file} requested`] = e.startTime;
          out[`${file} downloaded`] = e.responseEnd;
        }
      }
      for (const m of performance.getEntriesByType('mark')) if (m.name.startsWith('ml-')) out[m.name] = m.startTime;
      return out;
    }, FILES);
    times['first home frame'] = home.firstHomeFrameMs;
    return times;
  } finally {
    await game.Close();
  }
}

function Median(v) {
  const s = [...v].sort((a, b) => a - b);
  return s.length % 2 ? s[s.length >> 1] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
}

function Summary(runs) {
  const names = [...new Set(runs.flatMap((r) => Object.keys(r)))];
  return names
    .map((name) => {
      const v = runs.map((r) => r[name]).filter((x) => x !== undefined);
      return { name, medianMs: Median(v), minMs: Math.min(...v), maxMs: Math.max(...v), runs: v.length };
    })
    .sort((a, b) => a.medianMs - b.medianMs);
}

const visits = SITES.map(() => []);
for (let i = 0; i < RUNS; ++i) for (const [k, site] of SITES.entries()) visits[k].push(await OneVisit(site));
const results = SITES.map((site, k) => ({ site, summary: Summary(visits[k]), each: visits[k] }));
for (const r of results) {
  console.log(`== ${r.site}: ${RUNS} first visits, ms after the navigation: median (range)`);
  for (const s of r.summary)
    console.log(`${s.medianMs.toFixed(0).padStart(6)}  (${s.minMs.toFixed(0)}..${s.maxMs.toFixed(0)})  ${s.name}`);
}
writeFileSync(values.out, JSON.stringify({ runs: RUNS, results }, null, 2));
