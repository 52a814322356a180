"""Reads an X window dump (xwd) of a 24/32-bit TrueColor screen: its
size and pixels, and writes it as PNG. Used by the start-up benchmark to look
at what the game shows; no imaging library needed."""
import struct
import subprocess
import sys
import zlib


def grab(display, window=None):
    target = ["-id", str(window)] if window else ["-root"]
    data = subprocess.run(["xwd", "-silent", "-display", display] + target,
                          check=True, capture_output=True).stdout
    header_size, = struct.unpack(">I", data[:4])
    fields = struct.unpack(">25I", data[:100])
    width, height = fields[4], fields[5]
    bits_per_pixel, bytes_per_line = fields[11], fields[12]
    colormap_entries = fields[19]
    byte_order = fields[7]
    if bits_per_pixel not in (24, 32):
        raise RuntimeError("screen of %d bits per pixel" % bits_per_pixel)
    start = header_size + colormap_entries * 12
    return Shot(width, height, bytes_per_line, bits_per_pixel // 8, byte_order, data[start:])


class Shot:
    def __init__(self, width, height, stride, pixel_bytes, byte_order, pixels):
        self.width, self.height, self.stride = width, height, stride
        self.pixel_bytes = pixel_bytes
        self.little = byte_order == 0
        self.pixels = pixels

    def rgb(self, x, y):
        i = y * self.stride + x * self.pixel_bytes
        b0, b1, b2 = self.pixels[i:i + 3]
        return (b2, b1, b0) if self.little else (b0, b1, b2)

    def colours(self, step=16):
        seen = set()
        for y in range(0, self.height, step):
            for x in range(0, self.width, step):
                seen.add(self.rgb(x, y))
        return seen

    def count(self, predicate, step=4):
        return sum(1 for y in range(0, self.height, step) for x in range(0, self.width, step)
                   if predicate(*self.rgb(x, y)))

    def png(self, path):
        rows = bytearray()
        for y in range(self.height):
            rows.append(0)
            for x in range(self.width):
                rows.extend(self.rgb(x, y))

        def chunk(kind, body):
            raw = kind + body
            return struct.pack(">I", len(body)) + raw + struct.pack(">I", zlib.crc32(raw))

        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n")
            out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)))
            out.write(chunk(b"IDAT", zlib.compress(bytes(rows), 1)))
            out.write(chunk(b"IEND", b""))


if __name__ == "__main__":
    grab(sys.argv[1]).png(sys.argv[2])
