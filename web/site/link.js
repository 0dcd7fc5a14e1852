// A link that is the design: the page's address ends in #p= and the base64url (RFC 4648,
// section 5, no padding) of the .velloran text's UTF-8 bytes.

export function linkFragment(text) {
  let binary = '';
  for (const byte of new TextEncoder().encode(text)) binary += String.fromCharCode(byte);
  return `#p=${btoa(binary).replaceAll('+', '-').replaceAll('/', '_').replace(/=+$/, '')}`;
}

// The text a fragment holds; null when the fragment holds none; throws when it does not decode.
export function fragmentText(fragment) {
  if (!fragment.startsWith('#p=')) return null;
  const encoded = fragment.slice(3);
  if (!/^[A-Za-z0-9_-]*$/.test(encoded) || encoded.length % 4 === 1)
    throw new Error('the link is cut or altered: its design is not base64url');
  const binary = atob(encoded.replaceAll('-', '+').replaceAll('_', '/') + '==='.slice((encoded.length + 3) % 4));
  try {
    return new TextDecoder('utf-8', { fatal: true }).decode(Uint8Array.from(binary, (c) => c.charCodeAt(0)));
  } catch {
    throw new Error('the link is cut or altered: its design is not UTF-8 text');
  }
}
