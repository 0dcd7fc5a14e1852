// A user's paths through the page in Chromium, with real pointer and key events: a bar designed
// and copied, stops dragged and nudged, undo and redo, projects opened, dropped and saved, links,
// and every kind of bad input, told beside what caused it with the design kept.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, describe, it } from 'node:test';
import { cliOnProject, copied, downloaded, linkOf, openPage, settled, shownProject, startBrowser } from './support.mjs';

let session;
before(async () => (session = await startBrowser()));
after(async () => session.close());

async function dragMouse(page, from, to, { release = true } = {}) {
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  for (let step = 1; step <= 8; ++step)
    await page.mouse.move(from.x + ((to.x - from.x) * step) / 8, from.y + ((to.y - from.y) * step) / 8);
  if (release) await page.mouse.up();
}

async function centre(page, selector) {
  const box = await page.locator(selector).boundingBox();
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

async function typeInto(page, selector, text) {
  await page.fill(selector, '');
  await page.type(selector, text);
  await page.press(selector, 'Enter');
}

async function viewPixels(page) {
  return page.locator('#view').screenshot();
}

function closePage(page) {
  assert.deepEqual(page.consoleMessages, [], 'the page wrote to the console');
  return page.context().close();
}

describe('designing a bar', () => {
  it('from opening the page to Copy, and the saved project gives velloran-cli the same text', async () => {
    const page = await openPage(session);
    // The page starts on the new design, saying where to begin.
    assert.match(await page.textContent('#status'), /^To begin: drag a colour from the palette onto the bar/);
    assert.equal(await page.locator('.stop-handle').count(), 4);
    // A colour dragged from the palette onto the middle of the bar adds a stop there.
    const strip = await page.locator('#stops canvas').boundingBox();
    await dragMouse(page, await centre(page, '#grid .swatch >> nth=58'), { x: strip.x + strip.width / 2, y: strip.y + strip.height / 2 });
    await page.waitForFunction(() => document.querySelectorAll('.stop-handle').length === 5);
    assert.equal(await page.textContent('#status'), '', 'the first edit leaves where to begin untold');
    assert.equal(await page.inputValue('#stop-color'), '3A');
    await typeInto(page, '#lines', '24');
    await page.selectOption('#mode', 'pal');
    await page.selectOption('#rule', 'ciede2000');
    await page.selectOption('#format', 'ca65');
    const copy = await copied(page);
    assert.equal(await page.textContent('#status'), 'Copied 5 lines to the clipboard');
    const saved = await downloaded(page, '#save');
    assert.equal(saved.name, 'untitled.velloran');
    assert.equal(saved.bytes.toString(), await shownProject(page));
    assert.equal(copy, cliOnProject('gradient', saved.bytes.toString()).stdout.toString());
    assert.match(copy, /^; velloran-cli gradient 06@0 4E@40 3A@\d+ 6D@75 71@100 --mode pal .*--steps 24 --rule ciede2000/m);
    await closePage(page);
  });

  it('a dragged stop changes the view before the button is let go, and Escape puts it back', async () => {
    const page = await openPage(session, linkOf(JSON.stringify({ bar: { lines: 40, mode: 'pal' }, rule: 'oklab' })));
    await page.click('.stop-handle >> nth=1');
    await settled(page);
    const before = await viewPixels(page);
    const handle = await centre(page, '.stop-handle >> nth=1');
    await dragMouse(page, handle, { x: handle.x - 200, y: handle.y }, { release: false });
    assert.ok(!(await viewPixels(page)).equals(before), 'the view did not follow the drag');
    const line = Number(await page.inputValue('#stop-line'));
    assert.ok(line < 39, `the stop is still on line ${line}`);
    await page.keyboard.press('Escape');
    await page.mouse.up();
    await settled(page);
    assert.equal(await page.inputValue('#stop-line'), '39');
    assert.ok((await viewPixels(page)).equals(before), 'Escape left the bar changed');
    // Dragged and let go, the move is one step to undo.
    await dragMouse(page, handle, { x: handle.x - 200, y: handle.y });
    await settled(page);
    assert.notEqual(await page.inputValue('#stop-line'), '39');
    await page.keyboard.press('Control+z');
    assert.equal(await page.inputValue('#stop-line'), '39');
    await closePage(page);
  });

  it('undo and redo by their keys, a stop\'s nudges within a second being one step', async () => {
    const page = await openPage(session, linkOf('{}'));
    const start = await shownProject(page);
    await typeInto(page, '#lines', '30');
    await page.selectOption('#mode', 'dither');
    const edited = await shownProject(page);
    await page.click('.stop-handle >> nth=1');
    for (let i = 0; i < 3; ++i) await page.keyboard.press('ArrowLeft');
    assert.equal(await page.inputValue('#stop-line'), '26');
    await page.keyboard.press('Control+z');
    assert.equal(await page.inputValue('#stop-line'), '29', 'the three nudges are not one step');
    assert.equal(await shownProject(page), edited);
    await page.keyboard.press('Control+z');
    assert.equal(await page.inputValue('#mode'), 'nearest');
    await page.keyboard.press('Control+z');
    assert.equal(await shownProject(page), start);
    await page.keyboard.press('Control+Shift+Z');
    assert.equal(await page.inputValue('#lines'), '30');
    await page.keyboard.press('Control+y');
    assert.equal(await page.inputValue('#mode'), 'dither');
    // The selection stays on the stop an undo changes.
    await page.keyboard.press('Control+y');
    assert.equal(await page.inputValue('#stop-line'), '26');
    await closePage(page);
  });

  it('a colour dropped on a stop colours it, and a click colours the selected stop', async () => {
    const page = await openPage(session, linkOf('{}'));
    await dragMouse(page, await centre(page, '#grid .swatch >> nth=93'), await centre(page, '.stop-handle >> nth=1'));
    await page.waitForFunction(() => document.getElementById('stop-color').value === '5D');
    assert.equal(await page.locator('.stop-handle').count(), 2);
    await page.click('.stop-handle >> nth=0');
    await page.click('#grid .swatch >> nth=2');
    assert.equal(await page.inputValue('#stop-color'), '02');
    assert.match(await shownProject(page), /"color": "02"[\s\S]*"color": "5D"/);
    await closePage(page);
  });

  it('stops added with Insert and by a double click, and deleted with Delete', async () => {
    const page = await openPage(session, linkOf(JSON.stringify({ bar: { lines: 21 } })));
    await page.click('.stop-handle >> nth=0');
    await page.keyboard.press('Insert');
    assert.equal(await page.locator('.stop-handle').count(), 3);
    assert.equal(await page.inputValue('#stop-line'), '10');
    await page.keyboard.press('Delete');
    assert.equal(await page.locator('.stop-handle').count(), 2);
    const view = await page.locator('#view').boundingBox();
    // Line 5 of the view: 22 pixels of captions and 8 of margin above the lines.
    const height = await page.evaluate(() => document.getElementById('view').clientHeight);
    const lineHeight = Math.floor((height - 22 - 8 - 34) / 21);
    await page.mouse.dblclick(view.x + 100, view.y + 22 + 8 + 5 * lineHeight + 1);
    assert.equal(await page.locator('.stop-handle').count(), 3);
    assert.equal(await page.inputValue('#stop-line'), '5');
    // A bar keeps two stops.
    for (let i = 0; i < 3; ++i) await page.click('#delete-stop', { force: true });
    assert.equal(await page.locator('.stop-handle').count(), 2);
    await closePage(page);
  });
});

describe('projects and links', () => {
  it('a project opened from a file, then dropped on the page, shows its design', async () => {
    const page = await openPage(session);
    const project = JSON.stringify({ bar: { lines: 33, mode: 'interlace' }, rule: 'redmean' });
    await page.setInputFiles('#open-file', { name: 'mine.velloran', mimeType: 'application/json', buffer: Buffer.from(project) });
    await page.waitForFunction(() => document.getElementById('file-name').textContent === 'mine.velloran');
    assert.equal(await page.inputValue('#lines'), '33');
    assert.equal(await page.inputValue('#rule'), 'redmean');
    const dropped = JSON.stringify({ bar: { lines: 12 }, output: { format: 'json' } });
    await page.evaluate((text) => {
      const data = new DataTransfer();
      data.items.add(new File([text], 'dropped.velloran', { type: 'application/json' }));
      document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
    }, dropped);
    await page.waitForFunction(() => document.getElementById('file-name').textContent === 'dropped.velloran');
    assert.equal(await page.inputValue('#format'), 'json');
    assert.equal(await copied(page), cliOnProject('gradient', dropped).stdout.toString());
    await closePage(page);
  });

  it('a file the studio saved opens as the same design and saves as the same bytes', async () => {
    const studio = readFileSync(new URL('projects/studio.velloran', import.meta.url));
    const page = await openPage(session);
    await page.setInputFiles('#open-file', { name: 'studio.velloran', mimeType: 'application/json', buffer: studio });
    await page.waitForFunction(() => document.getElementById('file-name').textContent === 'studio.velloran');
    assert.equal(await copied(page), cliOnProject('gradient', studio.toString()).stdout.toString());
    const saved = await downloaded(page, '#save');
    assert.ok(saved.bytes.equals(studio), 'the page saved other bytes than the studio did');
    await closePage(page);
  });

  it('a link is the design: Share copies it, and a page opened with it shows that design', async () => {
    const page = await openPage(session);
    await typeInto(page, '#lines', '48');
    await page.selectOption('#mode', 'interlace');
    await page.selectOption('#format', 'acme');
    const copy = await copied(page);
    await page.click('#share');
    const link = await page.evaluate(() => navigator.clipboard.readText());
    assert.ok(link.startsWith(session.url + '#p='), link);
    const other = await openPage(session, link.slice(session.url.length));
    assert.equal(await other.inputValue('#lines'), '48');
    assert.equal(await copied(other), copy);
    await closePage(page);
    await closePage(other);
  });
});

describe('bad input is told beside what caused it, and the design stays', () => {
  const Broken = [
    ['not JSON', '{"bar": ', /^broken\.velloran: not a project: not JSON$/],
    ['a key out of range', '{"bar": {"lines": 500}}', /^broken\.velloran: bar\.lines: 500 is outside 2-401$/],
    ['an unknown key', '{"colour": 1}', /^broken\.velloran: colour: unknown key$/],
  ];
  for (const [what, text, message] of Broken)
    it(`a project file with ${what}`, async () => {
      const page = await openPage(session);
      const shown = await shownProject(page);
      await page.setInputFiles('#open-file', { name: 'broken.velloran', mimeType: 'application/json', buffer: Buffer.from(text) });
      await page.waitForSelector('#project-problem:not([hidden])');
      assert.match(await page.textContent('#project-problem'), message);
      assert.equal(await shownProject(page), shown);
      assert.equal(await page.textContent('#file-name'), 'untitled.velloran');
      await closePage(page);
    });

  it('a palette file that is no palette', async () => {
    const page = await openPage(session);
    const shown = await shownProject(page);
    await page.setInputFiles('#palette-file', { name: 'short.vpl', mimeType: 'text/plain', buffer: Buffer.from('00 00 00\n') });
    await page.waitForSelector('#palette-problem:not([hidden])');
    assert.match(await page.textContent('#palette-problem'), /short\.vpl: 1 entries; a Plus\/4 palette needs 128/);
    assert.equal(await shownProject(page), shown);
    await closePage(page);
  });

  it('a code typed that is no code, its text kept to be corrected', async () => {
    const page = await openPage(session);
    const shown = await shownProject(page);
    await typeInto(page, '#stop-color', 'zz');
    assert.equal(await page.textContent('#stop-problem'), "'zz' is not a palette code 00-7F or a colour #RRGGBB");
    assert.equal(await page.inputValue('#stop-color'), 'zz');
    await typeInto(page, '#lines', '999');
    assert.equal(await page.textContent('#lines-problem'), '999 is over the maximum, 401');
    assert.equal(await shownProject(page), shown);
    // The next edit takes the messages away.
    await typeInto(page, '#stop-color', '#80FFFF');
    assert.ok(await page.locator('#stop-problem').isHidden());
    await closePage(page);
  });

  it('the raster line follows the video system: its limit, and a line beyond an NTSC frame', async () => {
    const page = await openPage(session);
    await page.selectOption('#format', 'prg');
    await settled(page);
    await typeInto(page, '#raster-line', '300');
    await page.selectOption('#video', 'ntsc');
    await settled(page);
    assert.equal(await page.inputValue('#raster-line'), '261');
    const { output } = JSON.parse(await shownProject(page));
    assert.deepEqual([output.video, output.rasterLine], ['ntsc', 261]);
    await typeInto(page, '#raster-line', '262');
    assert.equal(await page.textContent('#raster-line-problem'), '262 is over the maximum, 261');
    await closePage(page);
  });

  it('a link whose design does not decode, or does not read', async () => {
    for (const [fragment, message] of [
      ['#p=%%%', /^The link's design cannot be shown: the link is cut or altered/],
      [linkOf('{"bar": {"mode": "pal"}, "rule": "luminance"}'), /^The link's design cannot be shown: shared\.velloran: rule: the pal mode cannot use luminance/],
    ]) {
      const page = await openPage(session, fragment);
      assert.match(await page.textContent('#project-problem'), message);
      assert.equal(await page.inputValue('#lines'), '48', 'the new design stays');
      await closePage(page);
    }
  });

  it('a project whose palette file is not open waits for it', async () => {
    const page = await openPage(session);
    const project = JSON.stringify({ palette: 'pals/grey.vpl', output: { format: 'commas' } });
    await page.setInputFiles('#open-file', { name: 'grey.velloran', mimeType: 'application/json', buffer: Buffer.from(project) });
    await page.waitForSelector('#project-problem:not([hidden])');
    assert.match(await page.textContent('#project-problem'), /palette file pals\/grey\.vpl: open that file too/);
    const grey = Array.from({ length: 128 }, (_, i) => `${(i * 2).toString(16).padStart(2, '0')} `.repeat(3).trim()).join('\n');
    await page.setInputFiles('#open-file', { name: 'grey.vpl', mimeType: 'text/plain', buffer: Buffer.from(grey) });
    await page.waitForFunction(() => document.getElementById('file-name').textContent === 'grey.velloran');
    assert.equal(await copied(page), cliOnProject('gradient', project, { palettes: { 'pals/grey.vpl': grey } }).stdout.toString());
    await closePage(page);
  });
});
