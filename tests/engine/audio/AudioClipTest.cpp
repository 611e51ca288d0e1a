/*
 * Checks what AudioClip reads out of WAV and Ogg files: length, rate, channels and the error for a
 * broken file. The sound bytes are made in memory by helpers, written into a temp resource root
 * and loaded by path without the extension. No audio device is opened here. The expected lengths
 * follow from the sample counts put into the files.
 */
#include <gtest/gtest.h>

#include "SoundFiles.h"
#include "audio/AudioClip.h"
#include "scene/ContentError.h"
#include "support/TempDir.h"

using audiotest::OggPage;
using engine::AudioClip;
using engine::ContentError;
using engine::Resources;

namespace {

class AudioClips : public ::testing::Test {
 protected:
  void SetUp() override { Resources::SetRoots({dir.path()}); }
  void TearDown() override { Resources::SetRoots({"content"}); }
  testsupport::TempDir dir;
};

// A file without samples is valid too and gives length 0.
TEST_F(AudioClips, WavLengthComesFromTheDecodedSamples) {
  struct Case {
    double seconds;
    int rate, channels, bits;
  } cases[] = {{0.5, 8000, 1, 16}, {1.0, 22050, 2, 8}, {0.25, 44100, 2, 16}, {0, 8000, 1, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.seconds << "s " << c.rate << "Hz x" << c.channels << " " << c.bits << "-bit");
    // Every case writes to the same path, so a cached clip from the case before could be returned
    // instead of the new file.
    Resources::ClearCache();
    dir.Write("Sounds/Beep.wav", audiotest::Wav(c.seconds, c.rate, c.channels, c.bits));
    auto clip = Resources::Load<AudioClip>("Sounds/Beep");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), c.seconds, 1e-6);
    EXPECT_EQ(clip->frequency(), c.rate);
    EXPECT_EQ(clip->channels(), c.channels);
    // Counted per channel: one second at 22050 Hz is 22050 samples, in stereo as well.
    EXPECT_EQ(clip->samples(), static_cast<int64_t>(c.seconds * c.rate));
    EXPECT_EQ(clip->name(), "Beep");
  }
}

// The rate comes from the Vorbis header and the end from the last page of stream 7: 48000 / 32000
// is 1.5 seconds. Using stream 9's 999999 would give over 31.
TEST_F(AudioClips, OggLengthIsTheLastGranuleOfTheFirstStream) {
  using namespace audiotest;
  // Header pages carry no granule (-1); a second, longer stream in the file is not ours.
  const std::string vorbis = OggPage(7, 0, 0, 0x02, VorbisHeader(32000, 2)) +
                             OggPage(7, 1, ~uint64_t(0), 0, std::string(300, 'c')) +
                             OggPage(9, 0, 999999, 0x02, "other") +
                             OggPage(7, 2, 16000, 0, std::string(40, 'a')) +
                             OggPage(7, 3, 48000, 0x04, std::string(40, 'a'));
  dir.Write("Sounds/Music.ogg", vorbis);
  auto music = Resources::Load<AudioClip>("Sounds/Music");
  ASSERT_TRUE(music);
  EXPECT_NEAR(music->length(), 1.5, 1e-6);
  EXPECT_EQ(music->frequency(), 32000);
  EXPECT_EQ(music->channels(), 2);

  // Opus counts 48 kHz samples, the first `preSkip` of which are never heard.
  dir.Write("Sounds/Voice.ogg", OggPage(3, 0, 0, 0x02, OpusHeader(312, 1)) +
                                    OggPage(3, 1, 24312, 0x04, std::string(20, 'a')));
  auto voice = Resources::Load<AudioClip>("Sounds/Voice");
  ASSERT_TRUE(voice);
  // (24312 - 312) / 48000 is 0.5. Without taking off the skipped samples the length would be
  // 0.5065.
  EXPECT_NEAR(voice->length(), 0.5, 1e-6);
}

TEST_F(AudioClips, MalformedFilesNameTheFileAndTheFault) {
  using namespace audiotest;
  const std::string header = OggPage(1, 0, 0, 0x02, VorbisHeader(44100, 1));
  // A complete file, from which Cut and Gap are made. Cut loses 10 bytes of the last page's 50
  // byte payload, and Gap gets four stray bytes between the two pages.
  const std::string full = header + OggPage(1, 1, 44100, 0x04, std::string(50, 'a'));
  struct Case {
    const char* name;
    // A std::string rather than a C string, because Broken.wav contains zero bytes. Its explicit
    // size of 20 keeps the text after them.
    std::string bytes;
    const char* expect;
  } cases[] = {
      {"Text.wav", "just some text", "is neither a WAV nor an Ogg file"},
      {"Broken.wav", std::string("RIFF\x10\0\0\0WAVEjunkjunk", 20), "is not a readable WAV file"},
      {"Cut.ogg", full.substr(0, full.size() - 10), "ends inside a page"},
      {"NoAudio.ogg", header, "has no audio pages"},
      {"Flac.ogg",
       OggPage(1, 0, 0, 0x02,
               "\x7f"
               "FLAC....................."),
       "is neither Vorbis nor Opus"},
      {"Gap.ogg", header + "xxxx" + full.substr(header.size()), "no page marker"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Resources::ClearCache();
    // The full path is kept, since the error must name the actual file and not the resource path
    // that was asked for.
    const auto file = dir.Write(std::string("Sounds/") + c.name, c.bytes);
    const std::string path = std::string("Sounds/") + c.name;
    try {
      // Cuts off the extension, so each case name must end in a dot and three letters.
      Resources::Load<AudioClip>(path.substr(0, path.size() - 4));
      ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.file(), file.string());
      EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << e.what();
    }
  }
}

}  // namespace
