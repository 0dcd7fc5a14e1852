// Works designs out beside the page, so that the page answers input while a bar is computed.
// Messages: {compiled} first, then {file: {name, bytes}}, {job: {id, name, text, design}} and
// {bytes: {id, name, text, design, format}}; answers {id, answer} or {id, bytes} or {id, error}.
import { startCore } from './core.js';

let started;

onmessage = async ({ data }) => {
  if (data.compiled) {
    started = startCore(data.compiled);
    return;
  }
  const core = await started;
  if (data.file) {
    core.writeFile(data.file.name, data.file.bytes);
  } else if (data.job) {
    const { id, name, text, design } = data.job;
    try {
      postMessage({ id, answer: core.computeDesign(name, text, design) });
    } catch (error) {
      postMessage({ id, error: error.message });
    }
  } else if (data.bytes) {
    const { id, name, text, design, format } = data.bytes;
    try {
      const bytes = core.outputBytes(name, text, design, format);
      postMessage({ id, bytes }, [bytes.buffer]);
    } catch (error) {
      postMessage({ id, error: error.message });
    }
  }
};
