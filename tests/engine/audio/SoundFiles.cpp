/*
 * Builds WAV files, Ogg pages and codec identification packets as byte strings. Multi-byte numbers
 * go through PutLE, and the two packet builders return bodies that OggPage can wrap.
 */
#include "SoundFiles.h"

#include <cmath>

namespace audiotest {

namespace {
// Bytes past the eighth are written as zero, because shifting a 64-bit value by 64 or more is
// undefined; VorbisHeader's 12-byte field relies on this.
void PutLE(std::string& out, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out.push_back(i < 8 ? static_cast<char>((v >> (8 * i)) & 0xff) : 0);
}
}  // namespace

std::string Wav(double seconds, int rate, int channels, int bits) {
  const int frameBytes = channels * bits / 8;
  const auto frames = static_cast<uint32_t>(std::llround(seconds * rate));
  const uint32_t dataBytes = frames * frameBytes;
  std::string w = "RIFF";
  PutLE(w, 36 + dataBytes, 4);
  w += "WAVEfmt ";
  PutLE(w, 16, 4);
  PutLE(w, 1, 2);  // PCM
  PutLE(w, channels, 2);
  PutLE(w, rate, 4);
  PutLE(w, uint64_t(rate) * frameBytes, 4);
  PutLE(w, frameBytes, 2);
  PutLE(w, bits, 2);
  w += "data";
  PutLE(w, dataBytes, 4);
  for (uint32_t f = 0; f < frames; ++f) {
    // Twenty frames high, then twenty low: a 200 Hz wave at 8000 frames per second.
    const bool high = (f / 20) % 2 == 0;
    for (int c = 0; c < channels; ++c) {
      // 8-bit WAV samples are unsigned around 128; 16-bit ones are signed.
      if (bits == 8)
        PutLE(w, high ? 140 : 116, 1);
      else
        PutLE(w, static_cast<uint16_t>(high ? 2000 : -2000), 2);
    }
  }
  return w;
}

std::string OggPage(uint32_t serial, uint32_t sequence, uint64_t granule, uint8_t flags,
                    const std::string& body) {
  std::string p = "OggS";
  p.push_back(0);
  p.push_back(static_cast<char>(flags));
  PutLE(p, granule, 8);
  PutLE(p, serial, 4);
  PutLE(p, sequence, 4);
  PutLE(p, 0, 4);
  std::string lacing;
  size_t left = body.size();
  // A final entry below 255 ends the packet, so 600 bytes give 255, 255, 90 and 510 give 255, 255,
  // 0.
  while (left >= 255) {
    lacing.push_back(static_cast<char>(255));
    left -= 255;
  }
  lacing.push_back(static_cast<char>(left));
  p.push_back(static_cast<char>(lacing.size()));
  return p + lacing + body;
}

std::string VorbisHeader(int rate, int channels) {
  std::string h = "\x01vorbis";
  PutLE(h, 0, 4);
  PutLE(h, channels, 1);
  PutLE(h, rate, 4);
  PutLE(h, 0, 12);
  h.push_back(static_cast<char>(0xb8));
  h.push_back(1);
  return h;
}

std::string OpusHeader(int preSkip, int channels) {
  std::string h = "OpusHead";
  PutLE(h, 1, 1);
  PutLE(h, channels, 1);
  PutLE(h, preSkip, 2);
  PutLE(h, 44100, 4);
  PutLE(h, 0, 3);
  return h;
}

}  // namespace audiotest
