// What a screen reader and a keyboard get: axe-core finds no serious or critical violation in the
// page's main states, and every control can be reached with Tab and has a name.
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { after, before, describe, it } from 'node:test';
import { linkOf, openPage, settled, startBrowser } from './support.mjs';

const axe = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

let session;
before(async () => (session = await startBrowser()));
after(async () => session.close());

async function violations(page) {
  await page.addScriptTag({ path: axe });
  const results = await page.evaluate(() => window.axe.run(document, { resultTypes: ['violations'] }));
  return results.violations
    .filter((v) => v.impact === 'serious' || v.impact === 'critical')
    .map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
}

describe('axe-core', () => {
  const States = [
    ['a new design', '', async () => {}],
    ['a pal bar, its colour above open', linkOf('{"bar": {"mode": "pal"}, "rule": "oklab"}'), async () => {}],
    ['an interlace bar with both frames', linkOf('{"bar": {"mode": "interlace"}}'), async () => {}],
    ['the fades', '', async (page) => page.click('#tab-fade')],
    ['a mistake told under its field', '', async (page) => {
      await page.fill('#lines', '999');
      await page.press('#lines', 'Enter');
    }],
  ];
  for (const [state, fragment, reach] of States)
    it(`finds nothing serious in ${state}`, async () => {
      const page = await openPage(session, fragment);
      await reach(page);
      await settled(page);
      assert.deepEqual(await violations(page), []);
      await page.context().close();
    });
});

describe('the keyboard', () => {
  it('reaches every control with Tab, each with a name', async () => {
    const page = await openPage(session, linkOf('{"bar": {"mode": "interlace"}}'));
    const reached = new Set();
    for (let i = 0; i < 80; ++i) {
      await page.keyboard.press('Tab');
      reached.add(await page.evaluate(() => {
        const e = document.activeElement;
        return e.id || e.className || e.tagName;
      }));
    }
    const controls = await page.evaluate(() =>
      [...document.querySelectorAll('button, input, select, textarea, [role="slider"], canvas[tabindex]')]
        .filter((e) => !e.disabled && e.offsetParent !== null && !e.matches('[role="tab"], .swatch, .stop-handle'))
        .map((e) => e.id || e.className));
    const missed = controls.filter((control) => !reached.has(control));
    assert.deepEqual(missed, [], 'controls Tab does not reach');
    // One of each roving group: the palette, the stops and the tabs.
    assert.ok(reached.has('swatch'));
    assert.ok(reached.has('stop-handle selected'));
    assert.ok(reached.has('tab-bar'));
    await page.context().close();
  });

  it('designs a bar without the pointer: a stop added, coloured from the palette and moved', async () => {
    const page = await openPage(session, linkOf('{}'));
    await page.focus('.stop-handle >> nth=0');
    await page.keyboard.press('Insert');
    await page.focus('#grid .swatch >> nth=0');
    for (let i = 0; i < 3; ++i) await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    assert.equal(await page.inputValue('#stop-color'), '31');
    await page.focus('.stop-handle >> nth=1');
    await page.keyboard.press('ArrowRight');
    assert.equal(await page.inputValue('#stop-line'), '9');
    await page.context().close();
  });
});
