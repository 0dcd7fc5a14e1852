// The palette's 128 colours, the luminance in columns and the hue in rows as the machine numbers
// them (code = luminance × 16 + hue). Each colour tells its code and #RRGGBB on hover or focus;
// a click (or Enter) puts it on the selected stop, and a drag onto the bar adds a stop there.
import { codeText, colorText } from './colours.js';

export class PaletteGrid {
  #swatches = [];
  #focused = 0;
  #shown = null;
  #justDropped = false; // the click that follows a drag's release is not a pick

  // actions: pick(code), drop(code, clientX, clientY) at the end of a drag, dragging(x, y) while
  // one goes on (null when it ends).
  constructor(element, told, actions) {
    for (let code = 0; code < 128; ++code) {
      const swatch = document.createElement('button');
      swatch.type = 'button';
      swatch.className = 'swatch';
      swatch.tabIndex = code === 0 ? 0 : -1;
      const tell = () => (told.textContent = `${codeText(code)} ${swatch.dataset.hex}`);
      swatch.addEventListener('pointerenter', tell);
      swatch.addEventListener('focus', () => {
        this.#focused = code;
        tell();
      });
      swatch.addEventListener('click', () => {
        if (!this.#justDropped) actions.pick(code);
      });
      swatch.addEventListener('keydown', (event) => {
        const moves = { ArrowUp: -1, ArrowDown: 1, ArrowLeft: -16, ArrowRight: 16 };
        if (!(event.key in moves)) return;
        event.preventDefault();
        const to = code + moves[event.key];
        if (to >= 0 && to < 128) this.#focus(to);
      });
      this.#dragFrom(swatch, code, actions);
      element.append(swatch);
      this.#swatches.push(swatch);
    }
  }

  show(palette) {
    const shown = palette.join();
    if (shown === this.#shown) return;
    this.#shown = shown;
    palette.forEach((rgb, code) => {
      const swatch = this.#swatches[code];
      const hex = colorText(rgb);
      swatch.dataset.hex = hex;
      swatch.style.background = hex;
      swatch.title = `${codeText(code)} ${hex}`;
      swatch.setAttribute('aria-label', `Colour ${codeText(code)}, ${hex}`);
    });
  }

  #focus(code) {
    this.#swatches[this.#focused].tabIndex = -1;
    this.#swatches[code].tabIndex = 0;
    this.#swatches[code].focus();
  }

  // A press that moves beyond a few pixels is a drag; released elsewhere than where it began, a
  // drop, and no click.
  #dragFrom(swatch, code, actions) {
    let start = null;
    let dragging = false;
    swatch.addEventListener('pointerdown', (event) => {
      if (event.button !== 0) return;
      start = { x: event.clientX, y: event.clientY };
      dragging = false;
      swatch.setPointerCapture(event.pointerId);
    });
    swatch.addEventListener('pointermove', (event) => {
      if (!start) return;
      if (!dragging && Math.hypot(event.clientX - start.x, event.clientY - start.y) < 5) return;
      dragging = true;
      actions.dragging(code, event.clientX, event.clientY);
    });
    swatch.addEventListener('pointerup', (event) => {
      if (dragging) {
        actions.dragging(null);
        actions.drop(code, event.clientX, event.clientY);
        this.#justDropped = true;
        setTimeout(() => (this.#justDropped = false));
      }
      start = null;
      dragging = false;
    });
    swatch.addEventListener('pointercancel', () => {
      if (dragging) actions.dragging(null);
      start = null;
      dragging = false;
    });
  }
}
