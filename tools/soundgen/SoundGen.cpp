// soundgen: writes every clip of the game's sound table as a 22.05 kHz mono 16-bit WAV.
//
//   soundgen OUT_DIR          write (or overwrite) OUT_DIR/<name>.wav for every clip
//   soundgen --check DIR      exit 1, naming each file, unless DIR holds exactly these bytes
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "Clips.h"
#include "Synth.h"

namespace {

// Low byte first whatever the host's byte order, since WAV is little-endian: 0x1234 goes out as 34
// 12. Put32 sends its low half first for the same reason.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

std::vector<uint8_t> Wav(const std::vector<int16_t>& samples) {
  const uint32_t rate = soundgen::Synth::kRate;
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own tag and this field, 8 of the 44 header bytes. A one-second
  // clip has 44100 data bytes, so this is 44136.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, rate);
  // Bytes per second, then bytes per frame and bits per sample; these must change together with
  // the sample width or channel count.
  Put32(out, rate * 2);
  Put16(out, 2);
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, dataBytes);
  for (int16_t s : samples) Put16(out, static_cast<uint16_t>(s));
  return out;
}

// Writes beside the target and renames over it, so a write that reports failure leaves the old
// file as it was.
bool Write(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
  std::filesystem::path temp = file;
  temp += ".tmp";
  {
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
    if (!f) return false;
  }
  // The stream's scope has closed the file by here, which some platforms need before a rename.
  std::error_code ec;
  std::filesystem::rename(temp, file, ec);
  return !ec;
}

// A file that cannot be opened reads as empty, which cannot equal a WAV of at least 44 bytes, so
// the check reports it.
std::vector<uint8_t> Read(const std::filesystem::path& file) {
  std::ifstream f(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

int Usage() {
  std::fprintf(stderr, "usage: soundgen OUT_DIR | soundgen --check DIR\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool check = argc == 3 && std::string(argv[1]) == "--check";
  // A lone argument starting with a dash is refused, so "--check" without a folder does not become
  // an output folder.
  if (!(argc == 2 && argv[1][0] != '-') && !check) return Usage();
  std::filesystem::path dir = argv[argc - 1];

  if (!check) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
      std::fprintf(stderr, "soundgen: cannot create %s: %s\n", dir.string().c_str(),
                   ec.message().c_str());
      return 1;
    }
  }
  // Counted rather than returned at once, so one run names each failing clip.
  int faults = 0;
  size_t total = 0;
  for (const soundgen::ClipRecipe& clip : soundgen::Clips()) {
    std::filesystem::path file = dir / (std::string(clip.name) + ".wav");
    std::vector<uint8_t> bytes = Wav(clip.make());
    total += bytes.size();
    if (check) {
      if (Read(file) != bytes) {
        std::fprintf(stderr,
                     "soundgen: %s is missing or differs from the generator; run the "
                     "update_sounds target\n",
                     file.string().c_str());
        ++faults;
      }
    } else if (std::error_code ec; !std::filesystem::create_directories(file.parent_path(), ec) &&
                                   ec) {
      // create_directories also returns false when the folder already exists, so ec decides.
      std::fprintf(stderr, "soundgen: cannot create %s: %s\n",
                   file.parent_path().string().c_str(), ec.message().c_str());
      ++faults;
    } else if (!Write(file, bytes)) {
      std::fprintf(stderr, "soundgen: cannot write %s\n", file.string().c_str());
      ++faults;
    }
  }
  if (faults) return 1;
  std::printf("soundgen: %zu clips, %zu bytes %s %s\n", soundgen::Clips().size(), total,
              check ? "match" : "written to", dir.string().c_str());
  return 0;
}
