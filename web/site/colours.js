// Colours as the page shows and tells them: the core gives 0xRRGGBB numbers and codes 0-127.

export function colorText(rgb) {
  return `#${rgb.toString(16).toUpperCase().padStart(6, '0')}`;
}

// "$3A", or "--" for a line with no code.
export function codeText(code) {
  return code < 0 ? '--' : `$${code.toString(16).toUpperCase().padStart(2, '0')}`;
}

// Green under 1 (no difference the eye tells), yellow under 3, red above.
export function differenceColor(difference) {
  if (difference < 1) return '#6aa84f';
  if (difference < 3) return '#d8b04c';
  return '#e85a4a';
}

// The plot's full width: the first of these at or above the largest dE00.
export function plotScale(largest) {
  return [2, 5, 10, 20, 50].find((scale) => largest <= scale) ?? 100;
}

// Black or white, whichever reads better on the colour.
export function inkOn(rgb) {
  const r = rgb >> 16, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
  return 0.299 * r + 0.587 * g + 0.114 * b > 140 ? '#000000' : '#ffffff';
}
