// Small sound files built in memory, so the audio tests need no assets.
#pragma once

#include <cstdint>
#include <string>

namespace audiotest {

// A PCM WAV of `seconds` of a quiet square wave.
std::string Wav(double seconds, int rate = 8000, int channels = 1, int bits = 16);

// One Ogg page; the checksum is left zero.
std::string OggPage(uint32_t serial, uint32_t sequence, uint64_t granule, uint8_t flags,
                    const std::string& body);
// The identification packets of the two codecs an Ogg clip may hold.
std::string VorbisHeader(int rate, int channels);
std::string OpusHeader(int preSkip, int channels);

}  // namespace audiotest
