// The web page's figures, for docs/benchmarks.md: the site's compressed size, page load to the
// first painted bar, an edit to the exact codes painted, how long input waits while a long bar
// is worked out, and the bar modes in WebAssembly beside the same code built natively.
// Needs ./dev.sh web-test's builds: node bench/web_bench.mjs
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { linkOf, openPage, settled, Site, startBrowser } from '../web/tests/support.mjs';

const root = new URL('..', import.meta.url).pathname;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function siteSize() {
  let raw = 0, compressed = 0;
  for (const name of readdirSync(Site)) {
    const bytes = readFileSync(join(Site, name));
    raw += bytes.length;
    compressed += gzipSync(bytes, { level: 9 }).length;
  }
  return { raw, compressed };
}

// From the navigation's start to the frame that draws the first bar, each load in a new context,
// so that nothing comes from a cache.
async function loadTimes(session, loads) {
  const times = [];
  for (let i = 0; i < loads; ++i) {
    const context = await session.browser.newContext({ viewport: { width: 1400, height: 900 } });
    const page = await context.newPage();
    await page.goto(session.url);
    times.push(await page.evaluate(() => new Promise((done) => {
      const seen = () => performance.getEntriesByType('mark').find((m) => /^velloran-.*-bar$/.test(m.name));
      const wait = () => (seen() ? done(seen().startTime) : setTimeout(wait, 5));
      wait();
    })));
    await context.close();
  }
  return times;
}

// Nudges of a stop, each timed from the key to the frame that draws the exact codes.
async function editTimes(session, project, edits) {
  const page = await openPage(session, linkOf(JSON.stringify(project)));
  await page.click('.stop-handle >> nth=1');
  await settled(page);
  const times = await page.evaluate(async (count) => {
    const handle = document.querySelector('.stop-handle.selected');
    // The view draws in an animation frame, which the screen shows as soon as it ends.
    const exactAfter = (start) => new Promise((done) => {
      const look = () => {
        const mark = performance.getEntriesByName('velloran-exact-bar').find((m) => m.startTime >= start);
        if (mark) done(mark.startTime - start);
        else setTimeout(look, 5);
      };
      look();
    });
    const times = [];
    for (let i = 0; i < count; ++i) {
      await new Promise((done) => setTimeout(done, 50));
      const start = performance.now();
      handle.dispatchEvent(new KeyboardEvent('keydown', { key: i % 2 ? 'ArrowRight' : 'ArrowLeft', bubbles: true }));
      times.push(await exactAfter(start));
    }
    return times;
  }, edits);
  await page.context().close();
  return times;
}

// Keys typed while a 401-line dither bar is worked out: the longest any waited to be shown
// (Event Timing: from the key to the frame after its handlers), and how long the edit that set
// the bar going took itself.
async function inputDuringWork(session) {
  const page = await openPage(session, linkOf(JSON.stringify({ bar: { lines: 401, mode: 'dither' }, rule: 'ciede2000' })));
  await page.click('.stop-handle >> nth=1');
  await settled(page);
  await page.evaluate(() => {
    window.events = [];
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) window.events.push({ name: e.name, start: e.startTime, duration: e.duration });
    }).observe({ type: 'event', durationThreshold: 16 });
    new MutationObserver(() => (window.doneAt ??= performance.now()))
      .observe(document.getElementById('output'), { attributeFilter: ['aria-busy'] });
    window.doneAt = undefined;
  });
  await page.keyboard.press('ArrowLeft');
  const startedAt = await page.evaluate(() => performance.now());
  await page.evaluate(() => (window.doneAt = undefined));
  await page.focus('#stop-color');
  let keys = 0;
  while ((await page.getAttribute('#output', 'aria-busy')) === 'true' && keys < 200) {
    await page.keyboard.type(String(keys % 10));
    ++keys;
  }
  await settled(page);
  await page.waitForTimeout(200);
  const { events, doneAt } = await page.evaluate(() => ({ events: window.events, doneAt: window.doneAt }));
  await page.context().close();
  const edit = events.filter((e) => e.name === 'keydown' && e.start < startedAt);
  const during = events.filter((e) => e.start > startedAt && e.start < doneAt);
  return {
    keys,
    working: doneAt - startedAt,
    longest: Math.max(16, ...during.map((e) => e.duration)),
    edit: Math.max(16, ...edit.map((e) => e.duration)),
  };
}

function barModeTimes(command) {
  const lines = execFileSync(command[0], command.slice(1), { encoding: 'utf8' }).trim().split('\n');
  return Object.fromEntries(lines.map((line) => line.split(' ')).map(([name, ms]) => [name, Number(ms)]));
}

const size = siteSize();
console.log(`site: ${size.raw} bytes, ${size.compressed} compressed (gzip -9)`);
const session = await startBrowser();
const loads = await loadTimes(session, 9);
console.log(`load to the first painted bar: median ${median(loads).toFixed(0)} ms (${loads.map((t) => t.toFixed(0)).join(', ')})`);
for (const rule of ['oklab', 'ciede2000']) {
  const project = { bar: { stops: [{ color: '06', position: 0 }, { color: '3A', position: 50 }, { color: '71', position: 100 }], lines: 200, mode: 'pal' }, rule };
  const times = await editTimes(session, project, 31);
  console.log(`edit to painted exact codes, 200-line pal ${rule}: median ${median(times).toFixed(1)} ms, longest ${Math.max(...times).toFixed(1)} ms`);
}
const input = await inputDuringWork(session);
console.log(`input while a 401-line dither ciede2000 bar is worked out (${input.working.toFixed(0)} ms, ${input.keys} keys typed): ` +
  `longest wait ${input.longest.toFixed(0)} ms (16 or less is shown as 16); the edit that set it going ${input.edit.toFixed(0)} ms`);
await session.close();

const native = barModeTimes([join(root, 'build/default/bench/bar_modes_timing')]);
const wasm = barModeTimes(['node', join(root, 'build/wasm/bench/bar_modes_timing.js')]);
console.log('bar modes, median ms: native, WebAssembly, ratio');
for (const name of Object.keys(native))
  console.log(`  ${name}: ${native[name].toFixed(2)}, ${wasm[name].toFixed(2)}, ${(wasm[name] / native[name]).toFixed(2)}`);
