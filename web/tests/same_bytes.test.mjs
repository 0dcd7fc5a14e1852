// The page gives velloran-cli's bytes: for a table of projects (every mode, several rules and
// palettes, a palette file, a fade), the text Copy puts on the clipboard and every file the page
// downloads equal what `velloran-cli gradient --project` or `fade --project` writes.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { after, before, describe, it } from 'node:test';
import { cliOnProject, copied, downloaded, linkOf, openPage, settled, shownProject, startBrowser } from './support.mjs';

const TextFormats = ['line', 'commas', 'acme', 'ca65', 'kickass', '64tass', 'dasm', 'c', 'preview', 'json'];
const Yape = readFileSync(new URL('../../tests/data/vice/yape-ntsc.vpl', import.meta.url));

const Projects = [
  {
    name: 'two stops, nearest, the palette beside the program',
    project: {},
    formats: [...TextFormats, 'bin', 'prg', 'png'],
  },
  {
    name: 'pal, ciede2000, three stops mirrored, yape-pal',
    project: {
      bar: { stops: [{ color: '06', position: 0 }, { color: '3A', position: 40 }, { color: '71', position: 100 }], mirror: true, lines: 24, mode: 'pal', above: '00' },
      rule: 'ciede2000', palette: 'yape-pal', output: { label: 'sky', align: true },
    },
    formats: ['ca65', 'json', 'bin', 'prg', 'png'],
  },
  {
    name: 'interlace, oklab, a colour of its own, the routine',
    project: {
      bar: { stops: [{ color: '#102040', position: 0 }, { color: '5D', position: 100 }], lines: 40, mode: 'interlace', flicker: 20 },
      rule: 'oklab', space: 'oklab', output: { routine: true, rasterLine: 100, outside: '11', lower: true },
    },
    formats: ['acme', '64tass', 'dasm', 'json', 'bin', 'prg', 'png'],
  },
  {
    name: 'pal, a program for an NTSC Plus/4 from its raster line 0',
    project: {
      bar: { stops: [{ color: '06', position: 0 }, { color: '71', position: 100 }], lines: 30, mode: 'pal' },
      rule: 'redmean', palette: 'yape-ntsc', output: { format: 'prg', video: 'ntsc', rasterLine: 0 },
    },
    formats: ['ca65', 'prg'],
  },
  {
    name: 'dither, hyab, the legacy vice table',
    project: { bar: { stops: [{ color: '02', position: 0 }, { color: '77', position: 100 }], lines: 30, mode: 'dither' }, rule: 'hyab', palette: 'vice' },
    formats: ['line', 'c', 'preview', 'bin', 'png'],
  },
];

const Fades = [
  {
    name: 'a fade to black of some codes, by colour, keeping hue',
    project: { fade: { codes: '00-0F,71', to: '00', steps: 8, layout: 'by-colour', keepHue: true }, output: { format: 'acme', align: true } },
    formats: ['acme', 'ca65', 'c', 'json', 'preview', 'bin', 'png'],
  },
];

let session;
before(async () => (session = await startBrowser()));
after(async () => session.close());

async function setFormat(page, format) {
  if ((await page.inputValue('#format')) !== format) await page.selectOption('#format', format);
  await settled(page);
}

async function compare(page, command, text, format, palettes) {
  if (format === 'png') {
    const expected = cliOnProject(command, text, { palettes, png: true }).png;
    const { name, bytes } = await downloaded(page, '#download-png');
    assert.ok(name.endsWith('.png'), name);
    assert.ok(bytes.equals(expected), 'the PNG differs from velloran-cli --png');
    return;
  }
  await setFormat(page, format);
  const projectText = await shownProject(page);
  if (format === 'bin' || format === 'prg') {
    const expected = cliOnProject(command, projectText, { palettes, output: `out.${format}` }).file;
    const button = format === 'prg' && command === 'gradient' ? '#download-prg' : '#download';
    const { name, bytes } = await downloaded(page, button);
    assert.ok(name.endsWith(`.${format}`), name);
    assert.ok(bytes.equals(expected), `the ${format} bytes differ from velloran-cli's`);
  } else {
    const expected = cliOnProject(command, projectText, { palettes }).stdout.toString();
    assert.equal(await copied(page), expected, `${format}: Copy differs from velloran-cli's`);
    const { bytes } = await downloaded(page, '#download');
    assert.equal(bytes.toString(), expected, `${format}: the download differs from velloran-cli's`);
  }
}

for (const [command, table] of [['gradient', Projects], ['fade', Fades]]) {
  describe(`${command} --project`, () => {
    for (const { name, project, formats } of table) {
      it(name, async () => {
        const page = await openPage(session, linkOf(JSON.stringify(project)));
        if (command === 'fade') await page.click('#tab-fade');
        for (const format of formats) await compare(page, command, JSON.stringify(project), format, {});
        assert.deepEqual(page.consoleMessages, []);
        await page.context().close();
      });
    }
  });
}

describe('the examples', () => {
  const folder = new URL('../../data/examples/', import.meta.url);
  for (const file of readdirSync(folder).filter((name) => name.endsWith('.velloran'))) {
    it(`${file}, opened from the page's list, gives velloran-cli's text`, async () => {
      const name = file.replace('.velloran', '');
      const command = name.startsWith('fade') ? 'fade' : 'gradient';
      const page = await openPage(session);
      await page.selectOption('#examples', name);
      await page.waitForFunction((f) => document.getElementById('file-name').textContent === f, file);
      if (command === 'fade') await page.click('#tab-fade');
      const text = readFileSync(new URL(file, folder), 'utf8');
      assert.equal(await copied(page), cliOnProject(command, text).stdout.toString());
      assert.deepEqual(page.consoleMessages, []);
      await page.context().close();
    });
  }
});

describe('a palette file opened with its project', () => {
  it('gives velloran-cli\'s bytes for the project beside the file', async () => {
    const project = { bar: { mode: 'pal', lines: 20 }, rule: 'oklab', palette: 'ntsc.vpl', output: { format: 'ca65' } };
    const page = await openPage(session);
    await page.setInputFiles('#open-file', [
      { name: 'bar.velloran', mimeType: 'application/json', buffer: Buffer.from(JSON.stringify(project)) },
      { name: 'ntsc.vpl', mimeType: 'text/plain', buffer: Yape },
    ]);
    await page.waitForFunction(() => document.getElementById('file-name').textContent === 'bar.velloran');
    for (const format of ['ca65', 'json', 'prg']) await compare(page, 'gradient', JSON.stringify(project), format, { 'ntsc.vpl': Yape });
    assert.deepEqual(page.consoleMessages, []);
    await page.context().close();
  });
});
