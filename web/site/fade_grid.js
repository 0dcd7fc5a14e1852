// A fade table as cells of its codes' colours: a row a faded colour, a column a step, each row
// headed by the colour's code and each column by the step's number, and each cell by its code.
// Cells are 16 pixels or more: as wide as fills the view and as tall as fits it, or squares of a
// size chosen. Pointing at a cell, or moving to it with the arrow keys, tells it.
import { sizeCanvas } from './bar_view.js';
import { codeText, colorText, inkOn } from './colours.js';

const Ground = '#1e1e1e';
const Caption = '#dcdcdc';
const RowHeader = 40;
const ColumnHeader = 20;
const Least = 16;

export class FadeGrid {
  #canvas;
  #scroller;
  #told;
  #fade = null;
  #palette = [];
  #size = 'fit';
  #current = null; // [row, step]

  constructor(canvas, scroller, told) {
    this.#canvas = canvas;
    this.#scroller = scroller;
    this.#told = told;
    canvas.addEventListener('pointermove', (event) => this.#setCurrent(this.cellAt(event.offsetX, event.offsetY)));
    canvas.addEventListener('pointerleave', () => this.#setCurrent(null));
    canvas.addEventListener('keydown', (event) => this.#key(event));
    new ResizeObserver(() => this.#draw()).observe(scroller);
  }

  // fade: the core's {codes, matches, targets}.
  show(fade, palette) {
    this.#fade = fade;
    this.#palette = palette;
    if (this.#current && (this.#current[0] >= this.#rows() || this.#current[1] >= this.#steps())) this.#current = null;
    this.#draw();
    this.#tell();
  }

  // Pixels a cell's side, or 'fit'.
  setCellSize(size) {
    this.#size = size;
    this.#draw();
  }

  #rows() {
    return this.#fade ? this.#fade.matches.length : 0;
  }

  #steps() {
    return this.#fade && this.#fade.matches.length ? this.#fade.matches[0].length : 0;
  }

  cellSize() {
    if (this.#size !== 'fit') return [Number(this.#size), Number(this.#size)];
    const width = Math.floor((this.#scroller.clientWidth - RowHeader - 4) / Math.max(1, this.#steps()));
    const height = Math.floor((this.#scroller.clientHeight - ColumnHeader - 4) / Math.max(1, this.#rows()));
    return [Math.max(Least, width), Math.max(Least, height)];
  }

  cellAt(x, y) {
    const [width, height] = this.cellSize();
    const row = Math.floor((y - ColumnHeader) / height);
    const step = Math.floor((x - RowHeader) / width);
    return row >= 0 && row < this.#rows() && step >= 0 && step < this.#steps() ? [row, step] : null;
  }

  cellText([row, step]) {
    const fade = this.#fade;
    return `Colour ${codeText(fade.codes[row])}, step ${step}: ${codeText(fade.matches[row][step])}, target ${colorText(fade.targets[row][step])}`;
  }

  #draw() {
    if (!this.#fade) return;
    const [width, height] = this.cellSize();
    const totalWidth = RowHeader + this.#steps() * width + 2;
    const totalHeight = ColumnHeader + this.#rows() * height + 2;
    const canvas = this.#canvas;
    const g = sizeCanvas(canvas, totalWidth, totalHeight);
    g.fillStyle = Ground;
    g.fillRect(0, 0, totalWidth, totalHeight);
    g.font = '11px system-ui, sans-serif';
    g.textAlign = 'center';
    g.textBaseline = 'middle';
    const every = Math.max(1, Math.ceil(24 / width));
    g.fillStyle = Caption;
    for (let step = 0; step < this.#steps(); step += every)
      g.fillText(String(step), RowHeader + step * width + width / 2, ColumnHeader / 2);
    this.#fade.matches.forEach((row, r) => {
      const y = ColumnHeader + r * height;
      g.fillStyle = Caption;
      g.textAlign = 'right';
      g.fillText(codeText(this.#fade.codes[r]), RowHeader - 6, y + height / 2);
      g.textAlign = 'center';
      row.forEach((code, step) => {
        const x = RowHeader + step * width;
        const rgb = code < 0 ? null : this.#palette[code];
        g.fillStyle = rgb === null ? Ground : colorText(rgb);
        g.fillRect(x, y, width - 1, height - 1);
        if (width >= Least && height >= 12) {
          g.fillStyle = rgb === null ? Caption : inkOn(rgb);
          g.fillText(code < 0 ? '--' : code.toString(16).toUpperCase().padStart(2, '0'), x + width / 2, y + height / 2);
        }
      });
    });
    if (this.#current) {
      const [r, step] = this.#current;
      g.strokeStyle = '#ffffff';
      g.lineWidth = 2;
      g.strokeRect(RowHeader + step * width, ColumnHeader + r * height, width - 1, height - 1);
    }
    canvas.setAttribute('aria-label', `The fade table: ${this.#rows()} colours, ${this.#steps()} steps`);
  }

  #setCurrent(cell) {
    if (String(cell) === String(this.#current)) return;
    this.#current = cell;
    this.#draw();
    this.#tell();
  }

  #tell() {
    this.#told.textContent = this.#current && this.#fade ? this.cellText(this.#current) : '';
  }

  #key(event) {
    const moves = { ArrowUp: [-1, 0], ArrowDown: [1, 0], ArrowLeft: [0, -1], ArrowRight: [0, 1] };
    if (!(event.key in moves) || !this.#rows()) return;
    event.preventDefault();
    const [row, step] = this.#current ?? [0, 0];
    const [dr, ds] = this.#current ? moves[event.key] : [0, 0];
    this.#setCurrent([Math.max(0, Math.min(this.#rows() - 1, row + dr)), Math.max(0, Math.min(this.#steps() - 1, step + ds))]);
  }
}
