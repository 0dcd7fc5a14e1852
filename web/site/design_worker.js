// The page's side of the worker: the newest design asked for wins. A request made while an older
// one runs waits for it, unless the older one has run long enough that starting a new worker is
// quicker (WebAssembly cannot be interrupted). The page's palette files, a map it shares, go to
// every worker started.
const RestartAfterMs = 150;

export class DesignWorker {
  #compiled;
  #files;
  #worker = null;
  #running = null; // {id, started}
  #wanted = null; // {id, job, done}
  #byteRequests = new Map(); // id -> {request, resolve, reject}
  #nextId = 1;

  constructor(compiled, files) {
    this.#compiled = compiled;
    this.#files = files;
    this.#start();
  }

  // A file put into the shared map after the worker started.
  sendFile(name) {
    this.#worker.postMessage({ file: { name, bytes: this.#files.get(name) } });
  }

  // Works the job ({name, text, design}) out; done(answer, error) is called for the newest job
  // only.
  compute(job, done) {
    this.#wanted = { id: this.#nextId++, job, done };
    if (this.#running && performance.now() - this.#running.started > RestartAfterMs) this.#restart();
    if (!this.#running) this.#send();
  }

  // The bytes of the design's output in a format: a promise of a Uint8Array.
  bytes(request) {
    return new Promise((resolve, reject) => {
      const id = this.#nextId++;
      this.#byteRequests.set(id, { request, resolve, reject });
      this.#worker.postMessage({ bytes: { id, ...request } });
    });
  }

  #start() {
    this.#worker = new Worker(new URL('worker.js', import.meta.url), { type: 'module' });
    this.#worker.postMessage({ compiled: this.#compiled });
    for (const [name, bytes] of this.#files) this.#worker.postMessage({ file: { name, bytes } });
    for (const [id, { request }] of this.#byteRequests) this.#worker.postMessage({ bytes: { id, ...request } });
    this.#worker.onmessage = ({ data }) => this.#received(data);
  }

  #restart() {
    this.#worker.terminate();
    this.#running = null;
    this.#start();
  }

  #send() {
    const { id, job } = this.#wanted;
    this.#running = { id, started: performance.now() };
    this.#worker.postMessage({ job: { id, ...job } });
  }

  #received(data) {
    const request = this.#byteRequests.get(data.id);
    if (request) {
      this.#byteRequests.delete(data.id);
      if (data.error !== undefined) request.reject(new Error(data.error));
      else request.resolve(data.bytes);
      return;
    }
    if (!this.#running || data.id !== this.#running.id) return;
    this.#running = null;
    if (data.id === this.#wanted.id) this.#wanted.done(data.answer, data.error);
    else this.#send();
  }
}
