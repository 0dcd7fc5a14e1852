// The page: one project document, shown by the palette, the settings, the stops, the view, the
// fades and the output, each of which sends edits to the document. The core answers at once on
// this thread for what takes no time (reading a project, the stops, each line's nearest code);
// the worker works out the mode's own codes and the output, the newest edit winning.
import { colorText } from './colours.js';
import { compileCore, startCore } from './core.js';
import { BarView } from './bar_view.js';
import { DesignWorker } from './design_worker.js';
import { FadeGrid } from './fade_grid.js';
import { fragmentText, linkFragment } from './link.js';
import { PaletteGrid } from './palette_grid.js';
import { ProjectDocument } from './project_document.js';
import { StopStrip } from './stop_strip.js';

const $ = (id) => document.getElementById(id);
const Untitled = 'untitled.velloran';
const Shared = 'shared.velloran';
const LinkAfterMs = 250;
const NearestAfterMs = 16;
const Extensions = {
  line: 'txt', commas: 'txt', acme: 'a', ca65: 's', kickass: 'asm', '64tass': 'asm', dasm: 'asm',
  c: 'c', bin: 'bin', prg: 'prg', preview: 'txt', json: 'json', png: 'png',
};

const compiled = await compileCore();
const core = await startCore(compiled);
// The palette files opened, by the names projects know them by.
const paletteFiles = new Map();
// The exact codes and the output on one worker; each line's nearest code, shown until they come,
// on another, started with the first edit, so that this thread only reads and shows.
const worker = new DesignWorker(compiled, paletteFiles);
let nearestWorker = null;
const choices = core.choices();
const doc = new ProjectDocument(core, () => render());

let tab = 'bar';
let result = null; // the worker's answer for the document's text and tab
let shownBar = { text: null, bar: null }; // the bar's lines shown, nearest or exact, and whose
let waitingFor = null; // the text and tab the worker is asked for
let pendingProject = null; // a project waiting for the palette file it names
const problems = new Map(); // field id -> its message, its text kept as typed

// ---- what the user is told

function status(text) {
  $('status').textContent = text;
}

function showProblem(id, message) {
  const element = $(`${id}-problem`) ?? $('project-problem');
  element.textContent = message;
  element.hidden = !message;
  if (message) problems.set(id, message);
  else problems.delete(id);
}

function clearProblems() {
  for (const id of [...problems.keys()]) showProblem(id, '');
  showProblem('project', '');
  showProblem('palette', '');
}

// The core names the file and the key; a field's own message needs neither.
function fieldMessage(error) {
  return error.message.replace(/^[^:]*\.velloran: [A-Za-z.[\]0-9]+: /, '');
}

// ---- edits

// Applies edit to a copy of the project; a mistake is told under the field and changes nothing.
function editProject(field, edit, options) {
  let answer;
  try {
    answer = doc.edited(edit);
  } catch (error) {
    showProblem(field, fieldMessage(error));
    return false;
  }
  clearProblems();
  doc.change(answer, options);
  return true;
}

function stopCall(call, field = 'stop') {
  try {
    return call();
  } catch (error) {
    showProblem(field, fieldMessage(error));
    return null;
  }
}

// The line's colour in the bar as it stands, so that a stop added there keeps the bar's look.
function barColourAt(line) {
  const targets = shownBar.text === doc.text ? shownBar.bar.targets : core.barTargets(doc.name, doc.text);
  return colorText(targets[line]);
}

function positionOn(line) {
  return core.positionOnLine(doc.name, doc.text, line);
}

function addStopAt(line, color = barColourAt(line)) {
  const position = positionOn(Math.min(line, doc.info.lastStopLine));
  const answer = stopCall(() => core.insertStop(doc.name, doc.text, color, position));
  if (answer) {
    clearProblems();
    doc.change(answer);
  }
}

// Halfway between the selected stop and the next (the last's: before it).
function insertStop() {
  const lines = doc.info.stopLines;
  let index = doc.selected;
  if (index === lines.length - 1) index -= 1;
  addStopAt(Math.round((lines[index] + lines[index + 1]) / 2));
}

function removeStop(index) {
  const answer = stopCall(() => core.removeStop(doc.name, doc.text, index));
  if (answer) doc.change(answer);
}

// A stop put on a line; by a key, the moves of one stop within a second are one undo step.
function moveStop(index, line, { key = false, live = false } = {}) {
  const answer = stopCall(() => core.moveStop(doc.name, doc.text, index, positionOn(line)));
  if (!answer) return;
  if (live) doc.preview(answer, answer.index);
  else doc.change(answer, { merge: key ? `nudge ${answer.index}` : null });
}

function colourStop(color) {
  const index = doc.selected;
  return editProject('stop', (project) => (project.bar.stops[index].color = color));
}

// ---- opening and saving

async function openFiles(files) {
  const projects = files.filter((file) => /\.velloran$/i.test(file.name));
  const palettes = files.filter((file) => !projects.includes(file));
  for (const file of palettes) await openPalette(file, projects.length === 0);
  for (const file of projects) openProject(file.name, await file.text(), 'file');
}

// A project from a file or a link; a bad one is told, and the design shown stays.
function openProject(name, text, from) {
  try {
    doc.open(name, text);
    pendingProject = null;
    clearProblems();
    status({ link: 'The design of the link', example: `The example ${name}: Save keeps it` }[from] ?? `Opened ${name}`);
  } catch (error) {
    const palette = paletteFileNamed(text);
    if (palette && !paletteFiles.has(palette)) {
      pendingProject = { name, text, palette, from };
      showProblem('project', `${name} takes its colours from the palette file ${palette}: open that file too (Open… or drop it here).`);
    } else {
      showProblem('project', from === 'link' ? `The link's design cannot be shown: ${error.message}` : error.message);
    }
  }
}

function paletteFileNamed(text) {
  try {
    const palette = JSON.parse(text).palette;
    return typeof palette === 'string' && !choices.palettes.some((p) => p.name === palette) ? palette : null;
  } catch {
    return null;
  }
}

// A palette file: kept where a waiting project names it, else under its own name, and chosen.
async function openPalette(file, choose) {
  const bytes = new Uint8Array(await file.arrayBuffer());
  const name = pendingProject?.palette ?? file.name;
  try {
    core.writeFile(name, bytes);
  } catch (error) {
    showProblem('palette', error.message);
    return;
  }
  paletteFiles.set(name, bytes);
  worker.sendFile(name);
  nearestWorker?.sendFile(name);
  if (pendingProject) {
    const { name: project, text, from } = pendingProject;
    pendingProject = null;
    openProject(project, text, from);
  } else if (choose && editProject('palette', (project) => (project.palette = name))) {
    status(`Palette ${name}`);
  }
}


function download(bytes, name, type = 'application/octet-stream') {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], { type }));
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

function saveProject() {
  download(doc.text, doc.name, 'application/json');
  doc.markSaved();
  status(`Saved ${doc.name}`);
}

// The design's output file in a format: its name from the project's, with the format's
// extension.
async function downloadOutput(format) {
  const base = doc.name.replace(/\.velloran$/i, '') + (tab === 'fade' ? '-fade' : '');
  const name = `${base}.${Extensions[format]}`;
  try {
    const bytes = await worker.bytes({ name: doc.name, text: doc.text, design: tab, format });
    download(bytes, name);
    status(`Downloaded ${name}, ${bytes.length} bytes`);
  } catch (error) {
    showProblem('output', error.message);
  }
}

// ---- working the design out

function recompute() {
  const wanted = { name: doc.name, text: doc.text, design: tab };
  if (waitingFor && waitingFor.text === wanted.text && waitingFor.design === wanted.design && waitingFor.name === wanted.name) return;
  if (result && result.text === wanted.text && result.design === wanted.design) return;
  waitingFor = wanted;
  worker.compute(wanted, (answer, error) => {
    waitingFor = null;
    result = { ...wanted, answer, error };
    showResult();
  });
  $('output').setAttribute('aria-busy', 'true');
  // The first bar at once, from this thread, while the worker starts.
  if (tab === 'bar' && !shownBar.bar) showBar(wanted.text, core.nearestBar(doc.name, doc.text), false);
  // Each line's nearest code once the exact ones are a frame late: sooner, it would only take
  // the machine from them.
  else if (tab === 'bar')
    setTimeout(() => {
      if (waitingFor !== wanted) return;
      nearestWorker ??= new DesignWorker(compiled, paletteFiles);
      nearestWorker.compute({ ...wanted, design: 'nearest' }, (answer) => {
        if (waitingFor === wanted && answer) showBar(wanted.text, answer, false);
      });
    }, NearestAfterMs);
}

// The view and the strip show the bar's lines; the view draws once a frame, the latest lines.
function showBar(text, bar, exact) {
  shownBar = { text, bar };
  view.show(bar, doc.info.palette, exact);
  showStops();
  showLinesTold();
}

function showStops() {
  const bar = doc.project.bar;
  stops.show(
    bar.stops.map((s, i) => ({ text: s.color, rgb: stopRgb(s.color), line: doc.info.stopLines[i] })),
    doc.selected, shownBar.bar?.targets ?? [], doc.info.lastStopLine);
  view.showStops(doc.info.stopLines, doc.selected);
}

function showResult() {
  const { answer, error } = result;
  const output = $('output');
  if (error) {
    output.value = '';
    showProblem('output', error);
  } else {
    if (answer.bar) showBar(result.text, answer.bar, true);
    if (answer.fade) fadeGrid.show(answer.fade, doc.info.palette);
    if (answer.output?.text !== undefined) output.value = answer.output.text;
    else if (answer.output?.binary) output.value = `The ${doc.project.output.format} format's ${answer.output.size} bytes are not shown: Download saves them.`;
    else output.value = '';
    showProblem('output', answer.outputError ?? '');
  }
  showLinesTold();
  output.setAttribute('aria-busy', 'false');
}

function showLinesTold() {
  if (tab !== 'bar') return;
  $('summary').textContent = view.exact ? view.summary : `${view.summary}; the nearest codes, the exact ones are on their way`;
}

// ---- showing the document

// The title and the address follow the design a moment after the edits stop: the browser
// takes milliseconds to change either, which a dragged stop would pay every move.
let linkShown = null;
let linkTimer = null;
function showLink() {
  clearTimeout(linkTimer);
  linkTimer = setTimeout(showLinkNow, LinkAfterMs);
}

function showLinkNow() {
  clearTimeout(linkTimer);
  const title = `${doc.changed ? '*' : ''}${doc.name} — Velloran`;
  if (document.title !== title) document.title = title;
  const link = linkFragment(doc.text);
  if (link !== linkShown) history.replaceState(null, '', link);
  linkShown = link;
}

// Fields change only where they show something else: a write costs the page a new layout.
function setValue(id, value) {
  const element = $(id);
  if (problems.has(id) || element === document.activeElement && element.dataset.typed === 'yes') return;
  if (element.type === 'checkbox') {
    if (element.checked !== value) element.checked = value;
  } else if (element.value !== String(value)) element.value = value;
}

function enable(id, on, why) {
  const element = $(id);
  if (element.disabled === on) element.disabled = !on;
  const title = on ? '' : why;
  if (element.title !== title) element.title = title;
}

// What the status line told of the design before an edit is stale after it.
let renderedText = null;

function render() {
  // The worker first, so that it works while the page shows the rest.
  recompute();
  if (renderedText !== null && doc.text !== renderedText) status('');
  renderedText = doc.text;
  const project = doc.project;
  const bar = project.bar;
  $('file-name').textContent = doc.name;
  $('changed').hidden = !doc.changed;
  $('undo').disabled = !doc.canUndo;
  $('redo').disabled = !doc.canRedo;
  showLink();

  palette.show(doc.info.palette);
  showPaletteChoice(project.palette);

  setValue('lines', bar.lines);
  setValue('mode', bar.mode);
  const closed = [];
  for (const option of $('rule').options) {
    const problem = choices.ruleProblems[bar.mode][option.value];
    option.disabled = problem !== '';
    option.title = problem;
    if (problem) closed.push(option.value);
  }
  $('rule-note').textContent = closed.length ? `The ${bar.mode} mode cannot use ${closed.join(' or ')}.` : '';
  setValue('rule', project.rule);
  setValue('space', project.space);
  setValue('flicker', bar.flicker);
  setValue('above', bar.above ?? '');
  setValue('mirror', bar.mirror);
  enable('flicker', bar.mode === 'interlace', 'Only the interlace mode has a flicker limit');
  enable('above', bar.mode === 'pal', 'Only the pal mode mixes the first line with the colour above');

  const stop = bar.stops[doc.selected];
  setValue('stop-color', stop.color);
  setValue('stop-line', doc.info.stopLines[doc.selected]);
  $('stop-line').max = doc.info.lastStopLine;
  $('stop-position').textContent = `${stop.position} %`;
  $('delete-stop').disabled = bar.stops.length <= 2;
  showStops();

  const fade = project.fade;
  setValue('fade-codes', fade.codes);
  setValue('fade-to', fade.to);
  setValue('fade-steps', fade.steps);
  setValue('fade-layout', fade.layout);
  setValue('fade-keep-hue', fade.keepHue);

  const output = project.output;
  const takes = doc.info.takes;
  setValue('format', output.format);
  setValue('label', output.label);
  $('label').placeholder = takes.label ? (tab === 'bar' ? 'gradient' : 'fade') : '';
  setValue('segment', output.segment);
  setValue('align', output.align);
  setValue('lower', output.lower);
  setValue('routine', output.routine);
  setValue('video', output.video);
  setValue('raster-line', output.rasterLine ?? '');
  $('raster-line').max = lastRasterLine();
  setValue('outside', output.outside);
  const lacks = (what) => `The ${output.format} format has no ${what}`;
  enable('label', takes.label, lacks('labels'));
  enable('segment', takes.segment, lacks('segments'));
  enable('align', takes.align, lacks('alignment'));
  enable('lower', takes.lower, lacks('hex digits to write in lower case'));
  enable('routine', takes.routine, 'Only an assembler\'s tables can come with the raster routine');
  enable('video', takes.placesBar, 'The television system is the program\'s, or the routine\'s');
  enable('raster-line', takes.placesBar, 'The raster line is the program\'s, or the routine\'s');
  enable('outside', takes.placesBar, 'The outside colour is the program\'s, or the routine\'s');
  enable('download-prg', tab === 'bar', 'A fade table makes no program');
}

function stopRgb(color) {
  if (color.startsWith('#')) return parseInt(color.slice(1), 16);
  return doc.info.palette[parseInt(color.replace(/^\$|^0x/i, ''), 16)];
}

function showPaletteChoice(chosen) {
  const select = $('palette');
  const files = [...paletteFiles.keys()];
  if (typeof chosen === 'string' && !choices.palettes.some((p) => p.name === chosen) && !files.includes(chosen)) files.push(chosen);
  const wanted = ['', ...choices.palettes.map((p) => p.name), ...files];
  if (select.options.length !== wanted.length || [...select.options].some((o, i) => o.value !== wanted[i])) {
    select.replaceChildren();
    select.add(new Option('colodore (default)', ''));
    for (const p of choices.palettes) {
      const option = new Option(p.name, p.name);
      option.title = p.description;
      select.add(option);
    }
    for (const file of files) select.add(new Option(`file ${file}`, file));
  }
  select.value = chosen ?? '';
}

// ---- the controls

function fill(id, names) {
  for (const name of names) $(id).add(new Option(name, name));
}

// A number typed into a field: its range checked here, as the studio's fields tell it.
function numberIn(id, min, max, apply, { empty } = {}) {
  const input = $(id);
  input.addEventListener('input', () => (input.dataset.typed = 'yes'));
  input.addEventListener('change', () => {
    input.dataset.typed = '';
    const text = input.value.trim();
    if (text === '' && empty !== undefined) return editProject(id, (project) => apply(project, empty));
    const value = Number(text);
    // A limit that follows the project is a function.
    const most = typeof max === 'function' ? max() : max;
    if (text === '' || !Number.isInteger(value)) return showProblem(id, `'${input.value}' is not a whole number ${min}-${most}`);
    if (value < min) return showProblem(id, `${value} is under the minimum, ${min}`);
    if (value > most) return showProblem(id, `${value} is over the maximum, ${most}`);
    editProject(id, (project) => apply(project, value));
  });
}

function textIn(id, apply, problem = id) {
  const input = $(id);
  input.addEventListener('input', () => (input.dataset.typed = 'yes'));
  input.addEventListener('change', () => {
    input.dataset.typed = '';
    editProject(problem, (project) => apply(project, input.value.trim()));
  });
}

function choiceIn(id, apply) {
  $(id).addEventListener('change', (event) => editProject(id, (project) => apply(project, event.target.value)));
}

function checkIn(id, apply) {
  $(id).addEventListener('change', (event) => editProject(id, (project) => apply(project, event.target.checked)));
}

fill('mode', choices.modes);
fill('rule', choices.rules);
fill('space', choices.spaces);
fill('fade-layout', choices.layouts);
fill('format', choices.formats);
fill('video', choices.videos);

numberIn('lines', 2, 401, (p, v) => (p.bar.lines = v));
numberIn('flicker', 0, 255, (p, v) => (p.bar.flicker = v));
numberIn('fade-steps', 2, 401, (p, v) => (p.fade.steps = v));
// The last raster line of the project's system, as the core counts its frame.
function lastRasterLine(project = doc.project) {
  return choices.lastRasterLines[project.output.video];
}
numberIn('raster-line', 0, () => lastRasterLine(), (p, v) => (p.output.rasterLine = v), { empty: null });
textIn('above', (p, v) => (p.bar.above = v === '' ? null : v));
textIn('fade-codes', (p, v) => (p.fade.codes = v));
textIn('fade-to', (p, v) => (p.fade.to = v));
textIn('label', (p, v) => (p.output.label = v));
textIn('segment', (p, v) => (p.output.segment = v));
textIn('outside', (p, v) => (p.output.outside = v));
checkIn('mirror', (p, v) => (p.bar.mirror = v));
checkIn('fade-keep-hue', (p, v) => (p.fade.keepHue = v));
checkIn('align', (p, v) => (p.output.align = v));
checkIn('lower', (p, v) => (p.output.lower = v));
checkIn('routine', (p, v) => (p.output.routine = v));
choiceIn('rule', (p, v) => (p.rule = v));
choiceIn('space', (p, v) => (p.space = v));
choiceIn('fade-layout', (p, v) => (p.fade.layout = v));
choiceIn('format', (p, v) => (p.output.format = v));
// A raster line beyond the frame of the system chosen becomes its last line, as in the studio.
choiceIn('video', (p, v) => {
  p.output.video = v;
  p.output.rasterLine &&= Math.min(p.output.rasterLine, lastRasterLine(p));
});
choiceIn('palette', (p, v) => (p.palette = v === '' ? null : v));

// A mode that cannot use the rule takes keep-track, and says so.
$('mode').addEventListener('change', (event) => {
  const mode = event.target.value;
  const problem = choices.ruleProblems[mode][doc.project.rule];
  if (editProject('mode', (p) => {
    p.bar.mode = mode;
    if (problem) p.rule = 'keep-track';
  }) && problem) status(`Rule keep-track: ${problem}`);
});

textIn('stop-color', (p, v) => (p.bar.stops[doc.selected].color = v), 'stop');
$('stop-line').addEventListener('input', (event) => (event.target.dataset.typed = 'yes'));
$('stop-line').addEventListener('change', (event) => {
  event.target.dataset.typed = '';
  const line = Number(event.target.value);
  const last = doc.info.lastStopLine;
  if (!Number.isInteger(line) || event.target.value.trim() === '') return showProblem('stop', `'${event.target.value}' is not a line 0-${last}`);
  if (line > last) return showProblem('stop', `${line} is over the last line a stop reaches, ${last}`);
  if (line < 0) return showProblem('stop', `${line} is under the minimum, 0`);
  moveStop(doc.selected, line);
});
$('add-stop').addEventListener('click', insertStop);
$('delete-stop').addEventListener('click', () => removeStop(doc.selected));

const palette = new PaletteGrid($('grid'), $('swatch-told'), {
  pick: (code) => colourStop(code.toString(16).toUpperCase().padStart(2, '0')),
  dragging: (code, x, y) => document.body.classList.toggle('dragging-colour', code !== null),
  drop: (code, x, y) => {
    const hex = code.toString(16).toUpperCase().padStart(2, '0');
    const onStop = stops.stopAt(x, y);
    if (onStop !== null) {
      doc.select(onStop);
      colourStop(hex);
    } else if (stops.contains(x, y)) addStopAt(stops.lineAtClientX(x), hex);
    else {
      const box = $('view').getBoundingClientRect();
      const line = view.lineAt(y - box.top);
      if (x >= box.left && x <= box.right && line >= 0) addStopAt(line, hex);
    }
  },
});

const stops = new StopStrip($('stops'), {
  select: (index) => doc.select(index),
  move: (index, line, { key = false } = {}) => moveStop(index, line, { key, live: !key }),
  endMove: (commit) => doc.endPreview(commit),
  add: (line) => addStopAt(line),
  remove: removeStop,
  insert: insertStop,
});

const view = new BarView($('view'), $('view-scroll'), $('line-told'), (line) => addStopAt(line));
const fadeGrid = new FadeGrid($('fade-grid'), $('fade-scroll'), $('cell-told'));
$('zoom').addEventListener('change', (event) => view.setZoom(event.target.value));
$('cell-size').addEventListener('change', (event) => fadeGrid.setCellSize(event.target.value));

// Insert and Delete on the view work on the stops, as on the strip.
$('view').addEventListener('keydown', (event) => {
  if (event.key === 'Insert') insertStop();
  else if (event.key === 'Delete') removeStop(doc.selected);
  else return;
  event.preventDefault();
});

function showTab(name) {
  tab = name;
  for (const which of ['bar', 'fade']) {
    const button = $(`tab-${which}`);
    button.setAttribute('aria-selected', String(which === name));
    button.tabIndex = which === name ? 0 : -1;
    $(`panel-${which}`).hidden = which !== name;
  }
  result = null;
  render();
}
for (const which of ['bar', 'fade']) $(`tab-${which}`).addEventListener('click', () => showTab(which));
$('tab-bar').parentElement.addEventListener('keydown', (event) => {
  if (event.key !== 'ArrowLeft' && event.key !== 'ArrowRight') return;
  showTab(tab === 'bar' ? 'fade' : 'bar');
  $(`tab-${tab}`).focus();
});

$('new').addEventListener('click', () => {
  doc.change(core.readProject(Untitled, core.newDesign()), { name: Untitled, selected: 0 });
  status('A new design');
});

// The example designs, each opened as a new design to save where one likes.
const examples = await (await fetch(new URL('examples/index.json', import.meta.url))).json();
for (const name of examples) $('examples').add(new Option(name, name));
$('examples').addEventListener('change', async (event) => {
  const name = event.target.value;
  event.target.value = '';
  if (!name) return;
  const text = await (await fetch(new URL(`examples/${name}.velloran`, import.meta.url))).text();
  openProject(`${name}.velloran`, text, 'example');
});
$('open').addEventListener('click', () => $('open-file').click());
$('open-file').addEventListener('change', async (event) => {
  await openFiles([...event.target.files]);
  event.target.value = '';
});
$('open-palette').addEventListener('click', () => $('palette-file').click());
$('palette-file').addEventListener('change', async (event) => {
  const [file] = event.target.files;
  if (file) await openPalette(file, true);
  event.target.value = '';
});
$('save').addEventListener('click', saveProject);
$('share').addEventListener('click', async () => {
  showLinkNow();
  await copyText(location.href);
  status('Copied the link to this design');
});
$('undo').addEventListener('click', () => doc.undo());
$('redo').addEventListener('click', () => doc.redo());

async function copyText(text) {
  try {
    await navigator.clipboard.writeText(text);
  } catch {
    const area = $('output');
    const shown = area.value;
    area.value = text;
    area.select();
    document.execCommand('copy');
    area.value = shown;
  }
}

$('copy').addEventListener('click', async () => {
  const text = $('output').value;
  if ($('output').getAttribute('aria-busy') === 'true' || result?.answer?.output?.text === undefined) {
    status('Nothing to copy: the output is not text yet');
    return;
  }
  await copyText(text);
  const lines = (text.match(/\n/g) ?? []).length;
  status(`Copied ${lines} line${lines === 1 ? '' : 's'} to the clipboard`);
});
$('download').addEventListener('click', () => downloadOutput(doc.project.output.format));
$('download-prg').addEventListener('click', () => downloadOutput('prg'));
$('download-png').addEventListener('click', () => downloadOutput('png'));

// Undo and redo from anywhere, but for text being typed, which the field undoes itself.
document.addEventListener('keydown', (event) => {
  const typing = event.target.dataset?.typed === 'yes';
  const key = event.key.toLowerCase();
  if (!(event.ctrlKey || event.metaKey) || event.altKey) return;
  if (key === 'z' && !typing) event.shiftKey ? doc.redo() : doc.undo();
  else if (key === 'y' && !typing) doc.redo();
  else if (key === 's') saveProject();
  else if (key === 'o') $('open-file').click();
  else return;
  event.preventDefault();
});

// Files dropped anywhere on the page.
document.addEventListener('dragover', (event) => {
  if (!event.dataTransfer.types.includes('Files')) return;
  event.preventDefault();
  $('drop-hint').hidden = false;
});
document.addEventListener('dragleave', (event) => {
  if (event.relatedTarget === null) $('drop-hint').hidden = true;
});
document.addEventListener('drop', async (event) => {
  event.preventDefault();
  $('drop-hint').hidden = true;
  await openFiles([...event.dataTransfer.files]);
});

// A link of another design, pasted into the address bar of this page.
window.addEventListener('pagehide', showLinkNow);
window.addEventListener('hashchange', () => {
  if (location.hash !== linkShown) openLink(location.hash);
});

function openLink(fragment) {
  let text;
  try {
    text = fragmentText(fragment);
  } catch (error) {
    showProblem('project', `The link's design cannot be shown: ${error.message}`);
    return;
  }
  if (text !== null) openProject(Shared, text, 'link');
}

// The page starts on the design of its link, else on a new one, and says where to begin until
// the first edit; a link that cannot be shown stays in the address bar until the first edit.
const fragment = location.hash;
doc.open(Untitled, core.newDesign());
status('To begin: drag a colour from the palette onto the bar, or double-click the bar to add a stop there');
openLink(fragment);
showLinkNow();
if (problems.has('project')) history.replaceState(null, '', fragment);
document.body.dataset.ready = 'true';
