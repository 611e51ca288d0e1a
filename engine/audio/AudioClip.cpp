/*
 * Turns the bytes of a WAV or Ogg file into a clip that knows its sample rate, channel count and
 * length. LoadResource reads the file and hands it to FromBytes, which picks a decoder by the
 * leading bytes, not by the extension. The decoders only measure: no decoded audio is kept, and
 * the clip stores the file's own bytes. The field codec gets its clips through Resources::Load
 * when content names a sound.
 */
#include "audio/AudioClip.h"

#include <SDL.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "core/Log.h"
#include "scene/ContentError.h"

namespace engine {

namespace {

struct Decoded {
  int frequency = 0;
  int channels = 0;
  int64_t samples = 0;
};

// Goes from the last byte down to the first, so the two bytes 38 01 give 0x0138, which is 312. The
// result has room for at most 4 bytes.
uint32_t ReadLE(const uint8_t* p, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

uint64_t ReadLE64(const uint8_t* p) {
  return uint64_t(ReadLE(p, 4)) | (uint64_t(ReadLE(p + 4, 4)) << 32);
}

// SDL decodes every WAV encoding it knows (PCM, float, ADPCM, …) to PCM; the sample count
// comes from that decoded buffer.
Decoded DecodeWav(const std::string& fileName, const std::vector<uint8_t>& bytes) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  // The 1 has SDL close rw, on failure as well, which leaves just the decoded buffer to free.
  if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length))
    throw ContentError(fileName, "", std::string("is not a readable WAV file: ") + SDL_GetError());
  SDL_FreeWAV(buffer);
  // A frame is one sample for every channel: 16-bit stereo takes 2 * (16 / 8) = 4 bytes, so 176400
  // decoded bytes are 44100 samples.
  const int frameBytes = spec.channels * (SDL_AUDIO_BITSIZE(spec.format) / 8);
  if (spec.freq <= 0 || frameBytes <= 0)
    throw ContentError(fileName, "", "WAV file has no usable sample rate or channel count");
  return {spec.freq, spec.channels, static_cast<int64_t>(length / frameBytes)};
}

// Walks the Ogg pages of the first logical stream: its first packet names the codec and the
// sample rate, the granule position of its last page is the number of decoded samples.
Decoded DecodeOgg(const std::string& fileName, const std::vector<uint8_t>& bytes) {
  auto fail = [&](size_t at, const std::string& what) {
    throw ContentError(fileName, "", "Ogg stream " + what + " (byte " + std::to_string(at) + ")");
  };
  Decoded out;
  bool opus = false;
  int64_t preSkip = 0;
  uint32_t serial = 0;
  uint64_t lastGranule = 0;
  bool haveGranule = false;
  size_t at = 0;
  for (int page = 0; at < bytes.size(); ++page) {
    // A page header has 27 fixed bytes before its segment table. The checks compare with the bytes
    // that remain, and the subtraction cannot wrap because at is below the size here.
    if (bytes.size() - at < 27) fail(at, "ends inside a page header");
    const uint8_t* h = bytes.data() + at;
    if (std::memcmp(h, "OggS", 4) != 0) fail(at, "has no page marker where a page should start");
    if (h[4] != 0) fail(at, "has an unknown page version");
    const int segments = h[26];
    if (bytes.size() - at < 27u + segments) fail(at, "ends inside a segment table");
    size_t bodySize = 0;
    // Each table entry is a length from 0 to 255 and the body is their sum: entries 255, 255 and
    // 10 make 520 bytes.
    for (int s = 0; s < segments; ++s) bodySize += h[27 + s];
    const size_t bodyAt = at + 27 + segments;
    if (bytes.size() - bodyAt < bodySize) fail(at, "ends inside a page");
    const uint8_t* body = bytes.data() + bodyAt;
    const uint64_t granule = ReadLE64(h + 6);
    const uint32_t pageSerial = ReadLE(h + 14, 4);

    if (page == 0) {
      serial = pageSerial;
      // The test for 16 bytes covers the last read below, the 4-byte sample rate at offset 12.
      if (bodySize >= 16 && std::memcmp(body, "\x01vorbis", 7) == 0) {
        out.channels = body[11];
        out.frequency = static_cast<int>(ReadLE(body + 12, 4));
      } else if (bodySize >= 19 && std::memcmp(body, "OpusHead", 8) == 0) {
        opus = true;
        out.channels = body[9];
        // An Opus decoder discards this many samples at the start, but the granule position counts
        // them, so they are taken off at the end.
        preSkip = ReadLE(body + 10, 2);
        out.frequency = 48000;  // Opus granules always count 48 kHz samples
      } else {
        fail(at, "is neither Vorbis nor Opus");
      }
      if (out.frequency <= 0 || out.channels <= 0) fail(at, "has no sample rate or channels");
    } else if (pageSerial == serial && granule != ~uint64_t(0)) {
      // Pages of other streams are passed over. A granule of all ones means that no packet ends on
      // the page, so it holds no position. Each later page overwrites the value, which leaves the
      // last one.
      lastGranule = granule;
      haveGranule = true;
    }
    at = bodyAt + bodySize;
  }
  if (!haveGranule) fail(at, "has no audio pages");
  // An Opus stream with a last granule of 480312 and a pre-skip of 312 has 480000 samples, or 10
  // seconds. A result below zero becomes 0.
  int64_t samples = static_cast<int64_t>(lastGranule) - (opus ? preSkip : 0);
  out.samples = samples > 0 ? samples : 0;
  return out;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::LoadResource(const ResourceFile& file) {
  const std::string name = file.file.string();
  std::error_code ec;
  auto size = std::filesystem::file_size(file.file, ec);
  if (ec) throw ContentError(name, "", "cannot be read: " + ec.message());
  // Checked before reading, so a file over the limit is refused without being loaded into memory.
  if (size > Resources::kMaxFileBytes)
    throw ContentError(name, "",
                       "is " + std::to_string(size) + " bytes, more than the limit of " +
                           std::to_string(Resources::kMaxFileBytes));
  std::ifstream in(file.file, std::ios::binary);
  if (!in) throw ContentError(name, "", "cannot be opened");
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  return FromBytes(file.path, name, std::move(bytes));
}

std::shared_ptr<const AudioClip> AudioClip::FromBytes(std::string path, std::string fileName,
                                                      std::vector<uint8_t> bytes) {
  Decoded d;
  if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0)
    d = DecodeWav(fileName, bytes);
  else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
    d = DecodeOgg(fileName, bytes);
  else
    throw ContentError(fileName, "", "is neither a WAV nor an Ogg file");
  auto clip = std::make_shared<AudioClip>();
  clip->path_ = std::move(path);
  // Moved only after decoding, which reads the same buffer.
  clip->bytes_ = std::move(bytes);
  clip->frequency_ = d.frequency;
  clip->channels_ = d.channels;
  clip->samples_ = d.samples;
  // Both decoders refuse a sample rate of zero or less, so the divisor is positive. The division
  // is done in double because a float cannot hold large sample counts exactly.
  clip->length_ = static_cast<float>(static_cast<double>(d.samples) / d.frequency);
  return clip;
}

std::string AudioClip::name() const {
  auto slash = path_.rfind('/');
  return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

void FieldCodec<std::shared_ptr<const AudioClip>>::Load(const nlohmann::json& j,
                                                        std::shared_ptr<const AudioClip>& v,
                                                        LoadContext& ctx) {
  // Cleared first, so that a null or a missing sound leaves the field empty instead of keeping an
  // earlier clip.
  v = nullptr;
  if (j.is_null()) return;
  detail::ExpectType(j, nlohmann::json::value_t::string, "a sound path", ctx);
  const std::string path = j.get<std::string>();
  std::string unsafe;
  if (!Resources::IsSafePath(path, unsafe))
    ctx.Fail("'" + path + "' is not a resource path: " + unsafe);
  if (!Resources::Exists(path, {AudioClip::kExtensions[0], AudioClip::kExtensions[1]})) {
    Log::Error(ctx.file + ": " + ctx.Pointer() + ": no sound at '" + path +
               "'; the source stays silent");
    return;
  }
  v = Resources::Load<AudioClip>(path);
}

}  // namespace engine
