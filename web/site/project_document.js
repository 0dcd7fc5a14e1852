// The one project the page shows, as its .velloran file holds it, with undo and redo. Every
// change goes through the core, which reads the new text as velloran-cli would and gives it back
// as the file is saved; the page shows the document and never its own idea of it.
const MergeWithinMs = 1000;

export class ProjectDocument {
  #core;
  #done = [];
  #undone = [];
  #mergeKey = null;
  #mergeTime = 0;
  #saved = null;
  #previewBase = null;

  // onChange() after every change of the project or the selected stop.
  constructor(core, onChange) {
    this.#core = core;
    this.onChange = onChange;
  }

  // Opens a project as a new document, or throws the core's reason.
  open(name, text) {
    this.#set(name, this.#core.readProject(name, text), 0);
    this.#done = [];
    this.#undone = [];
    this.#saved = this.text;
    this.#mergeKey = null;
    this.onChange();
  }

  // Replaces the project, the change undoable: the new text of the file, read by the core, or
  // a core answer that holds it (and the stop to select, as index). merge: a key that joins this
  // change to the last one of the same key made within a second, as nudges of one stop are.
  change(answer, { name = this.name, selected = answer.index ?? this.selected, merge = null } = {}) {
    if (answer.text === this.text && name === this.name) {
      this.select(selected);
      return;
    }
    const now = performance.now();
    const merging = merge !== null && merge === this.#mergeKey && now - this.#mergeTime < MergeWithinMs;
    if (!merging) this.#done.push(this.#state());
    this.#undone = [];
    this.#mergeKey = merge;
    this.#mergeTime = now;
    this.#set(name, answer, selected);
    this.onChange();
  }

  // The text with edit applied to its parsed project, read by the core; throws its reason.
  edited(edit) {
    const project = structuredClone(this.project);
    edit(project);
    return this.#core.readProject(this.name, JSON.stringify(project));
  }

  // A change on its way, as a stop being dragged shows where it goes: kept as one change, or
  // undone, by endPreview.
  preview(answer, selected) {
    this.#previewBase ??= this.#state();
    this.#set(this.name, answer, selected);
    this.onChange();
  }

  endPreview(keep) {
    const base = this.#previewBase;
    if (!base) return;
    this.#previewBase = null;
    if (keep && base.answer.text !== this.text) {
      this.#done.push(base);
      this.#undone = [];
      this.#mergeKey = null;
    } else {
      this.#set(base.name, base.answer, base.selected);
    }
    this.onChange();
  }

  select(index) {
    const selected = Math.max(0, Math.min(this.project.bar.stops.length - 1, index));
    if (selected === this.selected) return;
    this.selected = selected;
    this.#mergeKey = null;
    this.onChange();
  }

  undo() {
    this.#step(this.#done, this.#undone);
  }

  redo() {
    this.#step(this.#undone, this.#done);
  }

  get canUndo() {
    return this.#done.length > 0;
  }

  get canRedo() {
    return this.#undone.length > 0;
  }

  get changed() {
    return this.text !== this.#saved;
  }

  markSaved() {
    this.#saved = this.text;
    this.onChange();
  }

  #state() {
    return { name: this.name, answer: this.info, selected: this.selected };
  }

  #set(name, answer, selected) {
    this.name = name;
    this.info = answer;
    this.text = answer.text;
    this.project = JSON.parse(answer.text);
    this.selected = Math.max(0, Math.min(this.project.bar.stops.length - 1, selected));
  }

  // Undo and redo keep the selection on the stop they change.
  #step(from, to) {
    if (!from.length) return;
    to.push(this.#state());
    const { name, answer, selected } = from.pop();
    this.#mergeKey = null;
    this.#set(name, answer, selected);
    this.onChange();
  }
}
