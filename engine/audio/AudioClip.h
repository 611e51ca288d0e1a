// A sound from content (WAV or Ogg Vorbis/Opus), loaded by resource path. Its length is read
// from the file itself, so it is known with no audio device at all.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "scene/FieldCodec.h"
#include "scene/Resources.h"

namespace engine {

class AudioClip {
 public:
  static constexpr std::array kExtensions{".wav", ".ogg"};
  // Throws ContentError naming the file when it is not a readable WAV or Ogg stream.
  static std::shared_ptr<const AudioClip> LoadResource(const ResourceFile& file);
  // Decodes `bytes` as read from `fileName` (used in messages); throws ContentError.
  static std::shared_ptr<const AudioClip> FromBytes(std::string path, std::string fileName,
                                                    std::vector<uint8_t> bytes);

  // The last segment of the resource path ("Sounds/UI" → "UI").
  std::string name() const;
  const std::string& path() const { return path_; }
  float length() const { return length_; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  int64_t samples() const { return samples_; }
  // The file as read, for the mixer to decode when a device is open.
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  std::string path_;
  std::vector<uint8_t> bytes_;
  float length_ = 0;
  int frequency_ = 0;
  int channels_ = 0;
  int64_t samples_ = 0;
};

// A missing clip in content is logged and leaves the field empty (the source stays silent)
// instead of failing the whole load; a malformed clip still fails it.
template <>
struct FieldCodec<std::shared_ptr<const AudioClip>> {
  static void Load(const nlohmann::json& j, std::shared_ptr<const AudioClip>& v, LoadContext& ctx);
  static void Copy(const std::shared_ptr<const AudioClip>& s, std::shared_ptr<const AudioClip>& d,
                   CopyContext&) {
    d = s;
  }
};

}  // namespace engine
