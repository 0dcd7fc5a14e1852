// The bar's stops as handles under a strip of its colours: the first half of the bar under mirror,
// which the stops span. A colour dropped on a handle colours its stop. A handle is a slider of the line its stop lands on: dragged with the
// pointer (snapping to lines, Escape putting it back), moved a line with the arrow keys, ten with
// Page Up and Page Down; Delete removes its stop, Insert adds one, and a double click on the strip
// adds one there.
import { drawColumn } from './bar_view.js';
import { colorText } from './colours.js';

export class StopStrip {
  #element;
  #canvas;
  #handles = [];
  #targets = [];
  #lastLine = 1;
  #actions;
  #drag = null;
  #width = 0; // the strip's size in CSS pixels, as last laid out
  #height = 0;

  // actions: select(index), move(index, line) while dragging or by a key, endMove(commit),
  // add(line), remove(index), insert().
  constructor(element, actions) {
    this.#element = element;
    this.#actions = actions;
    this.#canvas = document.createElement('canvas');
    this.#canvas.className = 'stop-colours';
    this.#canvas.setAttribute('aria-hidden', 'true');
    element.append(this.#canvas);
    this.#canvas.addEventListener('dblclick', (event) => actions.add(this.lineAtClientX(event.clientX)));
    new ResizeObserver(([entry]) => {
      this.#width = entry.contentRect.width;
      this.#height = this.#canvas.clientHeight;
      this.#layout(true);
    }).observe(this.#canvas);
  }

  // stops: [{text, rgb, line}], the colours of the lines they span, and the last line they reach.
  show(stops, selected, targets, lastLine) {
    const colours = targets !== this.#targets || Math.max(1, lastLine) !== this.#lastLine;
    this.#targets = targets;
    this.#lastLine = Math.max(1, lastLine);
    while (this.#handles.length > stops.length) this.#handles.pop().remove();
    while (this.#handles.length < stops.length) this.#handles.push(this.#makeHandle(this.#handles.length));
    stops.forEach((stop, i) => {
      const handle = this.#handles[i];
      handle.dataset.line = stop.line;
      handle.style.setProperty('--stop-colour', colorText(stop.rgb));
      handle.classList.toggle('selected', i === selected);
      handle.tabIndex = i === selected ? 0 : -1;
      handle.setAttribute('aria-label', `Stop ${i + 1} of ${stops.length}, colour ${stop.text}`);
      handle.setAttribute('aria-valuemax', String(lastLine));
      handle.setAttribute('aria-valuenow', String(stop.line));
      handle.setAttribute('aria-valuetext', `line ${stop.line}`);
    });
    this.#layout(colours);
  }

  focusSelected() {
    this.#handles.find((handle) => handle.tabIndex === 0)?.focus();
  }

  // The line of the bar under a point of the page, clamped to the stops' span.
  lineAtClientX(x) {
    const box = this.#canvas.getBoundingClientRect();
    const line = Math.floor(((x - box.left) / box.width) * (this.#lastLine + 1));
    return Math.max(0, Math.min(this.#lastLine, line));
  }

  // The index of the stop whose handle is under a point of the page, or null.
  stopAt(x, y) {
    const index = this.#handles.findIndex((handle) => {
      const box = handle.getBoundingClientRect();
      return x >= box.left && x <= box.right && y >= box.top && y <= box.bottom;
    });
    return index < 0 ? null : index;
  }

  contains(x, y) {
    const box = this.#element.getBoundingClientRect();
    return x >= box.left && x <= box.right && y >= box.top && y <= box.bottom;
  }

  #x(line) {
    return ((line + 0.5) / (this.#lastLine + 1)) * this.#width;
  }

  // The handles where their lines are, and the colours drawn again when they or the size
  // changed.
  #layout(colours) {
    const canvas = this.#canvas;
    const width = this.#width;
    for (const handle of this.#handles) handle.style.left = `${this.#x(Number(handle.dataset.line))}px`;
    if (!colours) return;
    // The strip's size is the page's to lay out; the backing store follows it.
    const ratio = window.devicePixelRatio || 1;
    const pixelWidth = Math.round(width * ratio), pixelHeight = Math.round(this.#height * ratio);
    if (canvas.width !== pixelWidth || canvas.height !== pixelHeight) {
      canvas.width = pixelWidth;
      canvas.height = pixelHeight;
    }
    const g = canvas.getContext('2d');
    drawColumn(g, this.#targets.slice(0, this.#lastLine + 1), 0, 0, pixelWidth, pixelHeight, { across: true });
  }

  #makeHandle(index) {
    const handle = document.createElement('div');
    handle.className = 'stop-handle';
    handle.setAttribute('role', 'slider');
    handle.setAttribute('aria-valuemin', '0');
    handle.setAttribute('aria-orientation', 'horizontal');
    handle.addEventListener('pointerdown', (event) => {
      if (event.button !== 0) return;
      event.preventDefault();
      handle.focus();
      this.#actions.select(index);
      handle.setPointerCapture(event.pointerId);
      this.#drag = { index, pointer: event.pointerId, line: Number(handle.dataset.line), moved: false };
    });
    handle.addEventListener('pointermove', (event) => {
      const drag = this.#drag;
      if (!drag || event.pointerId !== drag.pointer) return;
      const line = this.lineAtClientX(event.clientX);
      if (line === drag.line) return;
      drag.line = line;
      drag.moved = true;
      this.#actions.move(drag.index, line);
    });
    const end = (commit) => {
      const drag = this.#drag;
      if (!drag) return;
      this.#drag = null;
      if (drag.moved) this.#actions.endMove(commit);
    };
    handle.addEventListener('pointerup', () => end(true));
    handle.addEventListener('pointercancel', () => end(false));
    handle.addEventListener('keydown', (event) => {
      if (event.key === 'Escape' && this.#drag) {
        end(false);
        event.preventDefault();
        return;
      }
      const line = Number(handle.dataset.line);
      const moves = { ArrowLeft: -1, ArrowDown: -1, ArrowRight: 1, ArrowUp: 1, PageDown: -10, PageUp: 10 };
      let to = null;
      if (event.key in moves) to = line + moves[event.key];
      else if (event.key === 'Home') to = 0;
      else if (event.key === 'End') to = this.#lastLine;
      else if (event.key === 'Delete' || event.key === 'Backspace') this.#actions.remove(index);
      else if (event.key === 'Insert') this.#actions.insert();
      else return;
      event.preventDefault();
      if (to !== null) {
        to = Math.max(0, Math.min(this.#lastLine, to));
        if (to !== line) this.#actions.move(index, to, { key: true });
      }
    });
    handle.addEventListener('focus', () => this.#actions.select(index));
    this.#element.append(handle);
    return handle;
  }
}
