// What the screen will show: a raster line a row of 2 pixels or more, the targets, the codes
// written (frames A and B under interlace) and what the mode's model of the screen shows, each
// strip captioned; the lines numbered, a mark at each stop's line, and each line's dE00 plotted
// on a numbered scale. The line pointed at, or reached with the arrow keys, is told.
import { colorText, codeText, differenceColor, plotScale } from './colours.js';

const Ground = '#1e1e1e';
const Frame = '#5a5a5a';
const Caption = '#dcdcdc';
const PlotGround = '#2a2a2a';
const Margin = 8;
const HeaderHeight = 22;
const NumbersWidth = 30;
const MarksWidth = 14;
const Gap = 10;
const PlotWidth = 130;
const FooterHeight = 34;

export class BarView {
  #canvas;
  #scroller;
  #told;
  #bar = null;
  #palette = [];
  #stopLines = [];
  #selectedStop = 0;
  #zoom = 'fit';
  #current = -1;
  #onAddStop;
  #drawing = false; // a draw is asked for in the next frame
  #strips = null; // each strip's caption and its lines' colours
  #drawn = true; // the bar shown has been drawn
  #hatch = null;

  // told: where the line is told; onAddStop(line): a double click on a line.
  constructor(canvas, scroller, told, onAddStop) {
    this.#canvas = canvas;
    this.#scroller = scroller;
    this.#told = told;
    this.#onAddStop = onAddStop;
    canvas.addEventListener('pointermove', (event) => this.#setCurrent(this.lineAt(event.offsetY), false));
    canvas.addEventListener('pointerleave', () => this.#setCurrent(-1, false));
    canvas.addEventListener('dblclick', (event) => {
      const line = this.lineAt(event.offsetY);
      if (line >= 0) this.#onAddStop(line);
    });
    canvas.addEventListener('keydown', (event) => this.#key(event));
    new ResizeObserver(() => this.#redraw()).observe(scroller);
  }

  // bar: the core's lines ({targets, codes, codesB, seen, dE00, mean, max}); exact: the mode's
  // own codes rather than the nearest.
  show(bar, palette, exact) {
    this.#bar = bar;
    this.#palette = palette;
    this.exact = exact;
    this.#strips = null;
    this.#drawn = false;
    this.#current = Math.min(this.#current, this.lines - 1);
    this.#redraw();
    this.#tell();
  }

  showStops(lines, selected) {
    this.#stopLines = lines;
    this.#selectedStop = selected;
    this.#redraw();
  }

  // Pixels a line, or 'fit' for the most that lets the whole bar fit the view (2 at least).
  setZoom(zoom) {
    this.#zoom = zoom;
    this.#redraw();
  }

  get lines() {
    return this.#bar ? this.#bar.targets.length : 0;
  }

  get summary() {
    const bar = this.#bar;
    if (!bar) return '';
    return bar.mean === null ? 'no line has a code' : `mean dE00 ${bar.mean.toFixed(2)}, max ${bar.max.toFixed(2)}`;
  }

  lineHeight() {
    if (this.#zoom !== 'fit') return Number(this.#zoom);
    const room = this.#scroller.clientHeight - HeaderHeight - FooterHeight - 2 * Margin;
    return Math.max(2, Math.floor(room / Math.max(1, this.lines)));
  }

  lineAt(y) {
    const line = Math.floor((y - HeaderHeight - Margin) / this.lineHeight());
    return line >= 0 && line < this.lines ? line : -1;
  }

  lineText(line) {
    const bar = this.#bar;
    let codes = codeText(bar.codes[line]);
    if (bar.codesB.length) codes = `frames ${codes} and ${codeText(bar.codesB[line])}`;
    let text = `Line ${line}: ${codes}, target ${colorText(bar.targets[line])}`;
    if (bar.seen[line] !== null) text += `, seen ${colorText(bar.seen[line])}, dE00 ${bar.dE00[line].toFixed(2)}`;
    return text;
  }

  // Each strip's caption and its lines' colours, null where a line has no code.
  #stripsOf() {
    if (this.#strips) return this.#strips;
    const bar = this.#bar;
    const codes = (list) => list.map((code) => (code < 0 ? null : this.#palette[code]));
    const strips = [{ caption: 'Target', colours: bar.targets }];
    if (bar.codesB.length) {
      strips.push({ caption: 'Frame A', colours: codes(bar.codes) });
      strips.push({ caption: 'Frame B', colours: codes(bar.codesB) });
    } else {
      strips.push({ caption: 'Codes', colours: codes(bar.codes) });
    }
    strips.push({ caption: 'Seen', colours: bar.seen });
    return (this.#strips = strips);
  }

  // Draws in the next frame, once for every change made before it.
  #redraw() {
    if (this.#drawing) return;
    this.#drawing = true;
    requestAnimationFrame(() => {
      this.#drawing = false;
      this.#draw();
    });
  }

  #draw() {
    const canvas = this.#canvas;
    if (!this.#bar) return;
    const strips = this.#stripsOf();
    const height = this.lineHeight();
    const available = this.#scroller.clientWidth - (Margin + NumbersWidth + MarksWidth + PlotWidth + 2 * Gap + Margin);
    const stripWidth = Math.max(40, Math.min(160, Math.floor(available / strips.length) - Gap));
    const stripsLeft = Margin + NumbersWidth + MarksWidth;
    const stripLeft = (i) => stripsLeft + i * (stripWidth + Gap);
    const plotLeft = stripLeft(strips.length) + Gap;
    const width = plotLeft + PlotWidth + Margin;
    const top = HeaderHeight + Margin;
    const totalHeight = top + this.lines * height + FooterHeight;

    const g = sizeCanvas(canvas, width, totalHeight);
    g.fillStyle = Ground;
    g.fillRect(0, 0, width, totalHeight);
    g.font = '12px system-ui, sans-serif';
    g.textBaseline = 'middle';

    // Captions.
    g.fillStyle = Caption;
    g.textAlign = 'center';
    strips.forEach((strip, i) => g.fillText(strip.caption, stripLeft(i) + stripWidth / 2, HeaderHeight / 2 + 2));
    g.fillText('dE00', plotLeft + PlotWidth / 2, HeaderHeight / 2 + 2);

    // The strips, a line a row; hatched where a line has no code.
    this.#hatch ??= hatchPattern(g);
    strips.forEach((strip, i) => {
      drawColumn(g, strip.colours, stripLeft(i), top, stripWidth, this.lines * height);
      g.fillStyle = this.#hatch;
      strip.colours.forEach((rgb, line) => {
        if (rgb === null) g.fillRect(stripLeft(i), top + line * height, stripWidth, height);
      });
      g.strokeStyle = Frame;
      g.strokeRect(stripLeft(i) - 0.5, top - 0.5, stripWidth + 1, this.lines * height + 1);
    });

    // Line numbers, as often as they fit.
    const every = [1, 2, 5, 10, 20, 50, 100, 200].find((step) => step * height >= 14) ?? 200;
    g.fillStyle = Caption;
    g.textAlign = 'right';
    for (let line = 0; line < this.lines; line += every)
      g.fillText(String(line), Margin + NumbersWidth - 4, top + line * height + height / 2);

    // The stops' marks, the selected one larger and white.
    this.#stopLines.forEach((line, i) => {
      const selected = i === this.#selectedStop;
      const size = selected ? 6 : 4;
      const middle = top + (line + 0.5) * height;
      const tip = stripsLeft - 2;
      g.beginPath();
      g.moveTo(tip, middle);
      g.lineTo(tip - size * 1.5, middle - size);
      g.lineTo(tip - size * 1.5, middle + size);
      g.closePath();
      g.fillStyle = selected ? '#ffffff' : '#9a9a9a';
      g.fill();
    });

    // The plot, on a scale of whole steps, numbered below.
    const scale = plotScale(this.#bar.max ?? 0);
    g.fillStyle = PlotGround;
    g.fillRect(plotLeft, top, PlotWidth, this.lines * height);
    const tick = scale <= 10 ? 1 : scale / 10;
    g.strokeStyle = '#4a4a4a';
    for (let step = 1; step * tick < scale; ++step) {
      const x = Math.round(plotLeft + (step * tick / scale) * PlotWidth) + 0.5;
      g.beginPath();
      g.moveTo(x, top);
      g.lineTo(x, top + this.lines * height);
      g.stroke();
    }
    for (let line = 0; line < this.lines; ++line) {
      const difference = this.#bar.dE00[line];
      if (!(difference > 0)) continue;
      g.fillStyle = differenceColor(difference);
      g.fillRect(plotLeft, top + line * height, Math.max(1, Math.round((difference / scale) * PlotWidth)), height);
    }
    g.strokeStyle = Frame;
    g.strokeRect(plotLeft - 0.5, top - 0.5, PlotWidth + 1, this.lines * height + 1);
    const below = top + this.lines * height + 10;
    g.fillStyle = Caption;
    for (const [value, align] of [[0, 'left'], [scale / 2, 'center'], [scale, 'right']]) {
      g.textAlign = align;
      g.fillText(String(value), plotLeft + (value / scale) * PlotWidth, below);
    }
    this.#legend(g, plotLeft, below + 14);

    // The current line, outlined.
    if (this.#current >= 0) {
      g.strokeStyle = '#ffffff';
      g.strokeRect(stripsLeft - 1.5, top + this.#current * height - 0.5, plotLeft + PlotWidth - stripsLeft + 3, height + 1);
    }
    canvas.setAttribute('aria-label', `The bar: ${this.lines} lines, ${this.summary}`);
    // For bench/web_bench.mjs: the frame that first shows a bar, and whose codes.
    if (!this.#drawn) performance.mark(this.exact ? 'velloran-exact-bar' : 'velloran-nearest-bar');
    this.#drawn = true;
  }

  #legend(g, left, y) {
    g.textAlign = 'left';
    let x = left;
    for (const [limit, text] of [[0.5, '<1'], [2, '<3'], [4, '≥3']]) {
      g.fillStyle = differenceColor(limit);
      g.fillRect(x, y - 4, 8, 8);
      g.fillStyle = Caption;
      g.fillText(text, x + 11, y);
      x += 40;
    }
  }

  #setCurrent(line, scroll) {
    if (line === this.#current) return;
    this.#current = line;
    this.#redraw();
    this.#tell();
    if (scroll && line >= 0) {
      const y = HeaderHeight + Margin + line * this.lineHeight();
      const scroller = this.#scroller;
      if (y < scroller.scrollTop || y + this.lineHeight() > scroller.scrollTop + scroller.clientHeight)
        scroller.scrollTop = y - scroller.clientHeight / 2;
    }
  }

  #tell() {
    this.#told.textContent = this.#current >= 0 && this.#bar ? this.lineText(this.#current) : '';
  }

  #key(event) {
    const page = Math.max(1, Math.floor(this.#scroller.clientHeight / this.lineHeight()) - 1);
    const moves = { ArrowUp: -1, ArrowDown: 1, PageUp: -page, PageDown: page };
    let line;
    if (event.key in moves) line = Math.max(0, this.#current) + moves[event.key];
    else if (event.key === 'Home') line = 0;
    else if (event.key === 'End') line = this.lines - 1;
    else if (event.key === 'Enter' && this.#current >= 0) {
      this.#onAddStop(this.#current);
      event.preventDefault();
      return;
    } else return;
    event.preventDefault();
    this.#setCurrent(Math.max(0, Math.min(this.lines - 1, line)), true);
  }
}

// A canvas of a size in CSS pixels, as sharp as the screen: its context, scaled, to draw on.
// Its backing store is only made anew when the size changes.
export function sizeCanvas(canvas, width, height) {
  const ratio = window.devicePixelRatio || 1;
  const pixelWidth = Math.round(width * ratio);
  const pixelHeight = Math.round(height * ratio);
  if (canvas.width !== pixelWidth || canvas.height !== pixelHeight) {
    canvas.width = pixelWidth;
    canvas.height = pixelHeight;
    canvas.style.width = `${width}px`;
    canvas.style.height = `${height}px`;
  }
  const g = canvas.getContext('2d');
  g.setTransform(ratio, 0, 0, ratio, 0, 0);
  return g;
}

// Diagonal lines: a line with no code.
function hatchPattern(g) {
  const tile = document.createElement('canvas');
  tile.width = tile.height = 6;
  const t = tile.getContext('2d');
  t.fillStyle = Ground;
  t.fillRect(0, 0, 6, 6);
  t.strokeStyle = '#606060';
  t.beginPath();
  t.moveTo(0, 6);
  t.lineTo(6, 0);
  t.stroke();
  return g.createPattern(tile, 'repeat');
}

// Colours (0xRRGGBB, or null for none, which is left as it is) drawn as bands from top to
// bottom in a rectangle of the context's: a picture a pixel a colour, scaled, far quicker than a
// rectangle a colour. across: the bands from left to right instead.
const scratch = document.createElement('canvas');
const scratchContext = scratch.getContext('2d');
export function drawColumn(g, colours, x, y, width, height, { across = false } = {}) {
  const count = Math.max(1, colours.length);
  const image = new ImageData(across ? count : 1, across ? 1 : count);
  colours.forEach((rgb, i) => {
    if (rgb !== null) image.data.set([rgb >> 16, (rgb >> 8) & 0xff, rgb & 0xff, 255], 4 * i);
  });
  if (scratch.width < image.width || scratch.height < image.height) {
    scratch.width = Math.max(scratch.width, image.width);
    scratch.height = Math.max(scratch.height, image.height);
  }
  scratchContext.putImageData(image, 0, 0);
  g.imageSmoothingEnabled = false;
  g.drawImage(scratch, 0, 0, image.width, image.height, x, y, width, height);
}
