// The core in WebAssembly, as the page and its worker call it. Every call takes the project as
// its file does, a name and a text, and answers JSON or throws a CoreError whose message is the
// core's own ("bar.velloran: bar.lines: 500 is outside 2-401").
import loadVelloran from './velloran.js';

export class CoreError extends Error {}

// The module compiled once: the page and the worker each make an instance of it.
export function compileCore() {
  const url = new URL('velloran.wasm', import.meta.url);
  return WebAssembly.compileStreaming(fetch(url)).catch(async () =>
    // A server that gives .wasm another type than application/wasm.
    WebAssembly.compile(await (await fetch(url)).arrayBuffer()));
}

export async function startCore(compiled) {
  const module = await loadVelloran({
    instantiateWasm(imports, receive) {
      WebAssembly.instantiate(compiled, imports).then((instance) => receive(instance, compiled));
      return {};
    },
  });
  return new Core(module);
}

export class Core {
  constructor(module) {
    this.module = module;
  }

  #answer(json) {
    const answer = JSON.parse(json);
    if (answer.error !== undefined) throw new CoreError(answer.error);
    return answer;
  }

  // A palette file of the page's, at the path a project names it by.
  writeFile(name, bytes) {
    return this.#answer(this.module.writePageFile(name, bytes));
  }

  readProject(name, text) {
    return this.#answer(this.module.readProject(name, text));
  }

  insertStop(name, text, color, position) {
    return this.#answer(this.module.insertStop(name, text, color, position));
  }

  moveStop(name, text, index, position) {
    return this.#answer(this.module.moveStop(name, text, index, position));
  }

  removeStop(name, text, index) {
    return this.#answer(this.module.removeStop(name, text, index));
  }

  positionOnLine(name, text, line) {
    return this.#answer(this.module.positionOnLine(name, text, line)).position;
  }

  nearestBar(name, text) {
    return this.#answer(this.module.nearestBar(name, text));
  }

  barTargets(name, text) {
    return this.#answer(this.module.barTargets(name, text)).targets;
  }

  computeDesign(name, text, design) {
    return this.#answer(this.module.computeDesign(name, text, design));
  }

  // A Uint8Array, or throws the reason there is none.
  outputBytes(name, text, design, format) {
    const bytes = this.module.outputBytes(name, text, design, format);
    if (typeof bytes === 'string') throw new CoreError(bytes);
    return bytes;
  }

  // The project a new design starts as.
  newDesign() {
    return this.#answer(this.module.newDesign()).text;
  }

  choices() {
    return this.#answer(this.module.choices());
  }
}
