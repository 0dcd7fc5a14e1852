// What the browser tests share: the built site served as a static host would, the system's
// Chromium driven by Playwright as a person would (real pointer and key events), and
// velloran-cli run on the same project for the bytes the page must give.
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { chromium } from 'playwright-core';
import { serve } from '../serve.mjs';

export const Site = process.env.VELLORAN_SITE ?? new URL('../../build/wasm/site', import.meta.url).pathname;
export const Cli = process.env.VELLORAN_CLI ?? new URL('../../build/default/cli/velloran-cli', import.meta.url).pathname;

// Chromium as root needs no sandbox; the rest keeps it from reaching for the network.
const ChromiumArguments = [
  '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync',
];

// A server and a browser for a file of tests; close() ends both.
export async function startBrowser() {
  const server = await serve(Site);
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ChromiumArguments });
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    browser,
    async close() {
      await browser.close();
      server.close();
    },
  };
}

// A page of the site, ready, whose messages to the console fail the test that reads them.
export async function openPage(session, fragment = '', viewport = { width: 1400, height: 900 }) {
  const context = await session.browser.newContext({ viewport, acceptDownloads: true });
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: session.url });
  const page = await context.newPage();
  page.consoleMessages = [];
  page.on('console', (message) => page.consoleMessages.push(`${message.type()}: ${message.text()}`));
  page.on('pageerror', (error) => page.consoleMessages.push(`error: ${error.message}`));
  await page.goto(session.url + fragment);
  await page.waitForSelector('body[data-ready="true"]');
  await settled(page);
  return page;
}

// Waits until the output is final: the exact codes and their output have come.
export async function settled(page) {
  await page.waitForFunction(() => document.getElementById('output').getAttribute('aria-busy') === 'false');
}

export async function copied(page) {
  await settled(page);
  await page.click('#copy');
  return page.evaluate(() => navigator.clipboard.readText());
}

export async function downloaded(page, button) {
  await settled(page);
  const [download] = await Promise.all([page.waitForEvent('download'), page.click(button)]);
  return { name: download.suggestedFilename(), bytes: readFileSync(await download.path()) };
}

// The project the page shows, as the link Share copies holds it.
export async function shownProject(page) {
  await page.click('#share');
  const link = await page.evaluate(() => navigator.clipboard.readText());
  return Buffer.from(link.slice(link.indexOf('#p=') + 3), 'base64url').toString();
}

export function linkOf(text) {
  return `#p=${Buffer.from(text, 'utf8').toString('base64url')}`;
}

// velloran-cli on a project file, in a folder of its own with the palette files it names:
// {stdout, files: {name: bytes}} of the outputs asked for.
export function cliOnProject(command, projectText, { palettes = {}, output = null, png = false } = {}) {
  const dir = mkdtempSync(join(tmpdir(), 'velloran-web-'));
  writeFileSync(join(dir, 'p.velloran'), projectText);
  for (const [name, bytes] of Object.entries(palettes)) {
    mkdirSync(dirname(join(dir, name)), { recursive: true });
    writeFileSync(join(dir, name), bytes);
  }
  const args = [command, '--project', 'p.velloran'];
  if (output) args.push('-o', output);
  if (png) args.push('--png', 'out.png');
  const stdout = execFileSync(Cli, args, { cwd: dir });
  const read = (name) => readFileSync(join(dir, name));
  return { stdout, file: output ? read(output) : null, png: png ? read('out.png') : null };
}

export const ProjectsFolder = new URL('projects/', import.meta.url).pathname;
