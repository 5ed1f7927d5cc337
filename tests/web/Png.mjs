// Reads the 8-bit RGB/RGBA PNGs that the browser's screenshots are, so a
// test can look at pixels without another package.
import { inflateSync } from 'node:zlib';

function Paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Undoes each row's filter in place; `bpp` bytes per pixel.
function Unfilter(raw, width, height, bpp) {
  const stride = width * bpp;
  const out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const type = raw[y * (stride + 1)];
    const row = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const at = y * stride;
    for (let x = 0; x < stride; ++x) {
      const a = x >= bpp ? out[at + x - bpp] : 0;
      const b = y > 0 ? out[at - stride + x] : 0;
      const c = x >= bpp && y > 0 ? out[at - stride + x - bpp] : 0;
      const predictor = [0, a, b, (a + b) >> 1, Paeth(a, b, c)][type];
      if (predictor === undefined) throw new Error(`PNG: unknown filter ${type}`);
      out[at + x] = (row[x] + predictor) & 0xff;
    }
  }
  return out;
}

// { width, height, pixel(x, y) -> [r, g, b] } with y down from the top.
export function DecodePng(buffer) {
  let width = 0, height = 0, bpp = 0;
  const data = [];
  for (let at = 8; at < buffer.length;) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString('ascii', at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const depth = body[8], colour = body[9], interlace = body[12];
      if (depth !== 8 || (colour !== 2 && colour !== 6) || interlace !== 0)
        throw new Error(`PNG: only 8-bit RGB/RGBA without interlace (depth ${depth}, colour ${colour})`);
      bpp = colour === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const pixels = Unfilter(inflateSync(Buffer.concat(data)), width, height, bpp);
  return {
    width,
    height,
    pixel(x, y) {
      const i = (y * width + x) * bpp;
      return [pixels[i], pixels[i + 1], pixels[i + 2]];
    },
  };
}
