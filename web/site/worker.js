// Works designs out beside the page, so that the page answers input while a bar is computed.
// Messages: {compiled} first, then {file: {name, bytes}}, {job: {id, name, text, design}} (design
// "bar", "fade", or "nearest" for the bar with each line's nearest code) and {bytes: {id, name,
// text, design, format}}; answers {id, answer} or {id, bytes} or {id, error}.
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
      const answer = design === 'nearest' ? core.nearestBar(name, text) : core.computeDesign(name, text, design);
      postMessage({ id, answer });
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
