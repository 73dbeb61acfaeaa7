/*
 * Checks that a picture or sound read from disk either loads, or is refused with a single stderr
 * line that names the file and the reason. That line is printed only the first time the file is
 * refused. Each test gets its own temporary folder from the fixture, and Put writes the test bytes
 * there. The fixture's Files object collects the refusals, which the first test counts at the end.
 */
#include "platform/audio.hpp"
#include "platform/files.hpp"
#include "platform/media.hpp"
#include "platform/pixmap.hpp"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::Files;

namespace {

class Media : public testing::Test {
  protected:
    void SetUp() override {
        // The counter and the process id give every test in every run a folder of its own.
        static std::atomic<int> counter{0};
        Folder = (fs::temp_directory_path() /
                  ("kael3_media_" + std::to_string(::getpid()) + "_" + std::to_string(counter++)))
                     .string();
        fs::create_directories(Folder);
    }
    void TearDown() override {
        // The error_code overload keeps a failed removal from throwing during teardown.
        std::error_code ec;
        fs::remove_all(Folder, ec);
    }
    std::string Put(const std::string& name, const std::vector<uint8_t>& bytes) {
        const std::string path = Folder + "/" + name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
        return path;
    }
    std::string Folder;
    Files Files_;
};

// Builds a valid PNG of the given size in one colour. If encoding fails, the calling test fails.
std::vector<uint8_t> Png(int w, int h) {
    std::vector<uint8_t> png;
    platform::Pixmap p(w, h);
    p.Fill(0xFF204060);
    EXPECT_TRUE(platform::Png_Encode(p, png));
    return png;
}

std::vector<uint8_t> Wav() {
    // 16-bit mono PCM, four samples.
    const uint8_t bytes[] = {'R', 'I', 'F', 'F', 44, 0, 0,    0,    'W', 'A', 'V',  'E',  'f', 'm', 't', ' ', 16, 0,
                             0,   0,   1,   0,   1,  0, 0x22, 0x56, 0,   0,   0x44, 0xAC, 0,   0,   2,   0,   16, 0,
                             'd', 'a', 't', 'a', 8,  0, 0,    0,    1,   0,   2,    0,    3,   0,   4,   0};
    return {bytes, bytes + sizeof bytes};
}

} // namespace

TEST_F(Media, RefusedPicturesAndSoundsAreNamedOnceWithTheReason) {
    // Half of a valid PNG, cut mid-stream; the WAV below is cut to its first 30 bytes.
    std::vector<uint8_t> cut = Png(8, 8);
    cut.resize(cut.size() / 2);
    std::vector<uint8_t> short_wav = Wav();
    short_wav.resize(30);
    struct Case {
        std::string File;
        std::vector<uint8_t> Bytes;
        bool Picture;
        std::string Reason; // empty: loads
    } cases[] = {
        {"good.png", Png(8, 8), true, ""},
        {"huge.png", Png(platform::Max_Picture_Side + 1, 1), true, "4097 x 1 pixels"},
        {"cut.png", cut, true, "PNG"},
        {"text.png", {'h', 'i'}, true, "not a PNG file"},
        {"good.wav", Wav(), false, ""},
        {"cut.wav", short_wav, false, "WAV"},
        {"text.wav", {'h', 'i', '!', '!', '!'}, false, "not a WAV or Ogg Vorbis sound"},
    };
    platform::Null_Audio audio;
    for (const Case& c : cases) {
        const std::string path = Put(c.File, c.Bytes);
        // Each file is read twice. The first refusal prints one line, 'kael3: <path>: <reason>',
        // and the second read of the same path prints nothing.
        for (int attempt = 0; attempt < 2; ++attempt) {
            testing::internal::CaptureStderr();
            bool loaded = false;
            if (c.Picture) {
                platform::Pixmap pixels;
                loaded = platform::Read_Picture(Files_, path, pixels);
                // A failed read leaves the Pixmap empty, and a successful one fills it.
                EXPECT_EQ(pixels.Empty(), !loaded);
            } else {
                auto sound = platform::Read_Sound(Files_, audio, path, false);
                loaded = sound != nullptr;
                if (sound) {
                    // A loaded sound is named by its file name alone, without the folder.
                    EXPECT_EQ(sound->Name, c.File);
                }
            }
            const std::string said = testing::internal::GetCapturedStderr();
            EXPECT_EQ(loaded, c.Reason.empty()) << c.File;
            if (c.Reason.empty() || attempt == 1) {
                EXPECT_EQ(said, "") << c.File << " (attempt " << attempt << ")";
                continue;
            }
            EXPECT_EQ(said.rfind("kael3: " + path + ": ", 0), 0u) << said;
            EXPECT_NE(said.find(c.Reason), std::string::npos) << said;
            // Exactly one newline, so the message is a single line.
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        }
    }
    // There are five refusals, one for each bad file even though each was read twice. They keep
    // the order of first refusal, so huge.png comes first.
    const std::vector<std::string> refused = Files_.Refusals();
    ASSERT_EQ(refused.size(), 5u);
    EXPECT_EQ(refused[0].rfind(Folder + "/huge.png: ", 0), 0u) << refused[0];
}

TEST_F(Media, MissingMembersGiveNothingQuietly) {
    platform::Null_Audio audio;
    platform::Pixmap pixels;
    testing::internal::CaptureStderr();
    // Absent files are not refusals, so nothing is printed or recorded. The zip locator names an
    // archive that this test's Files never registered.
    EXPECT_FALSE(platform::Read_Picture(Files_, Folder + "/absent.png", pixels));
    EXPECT_FALSE(platform::Read_Sound(Files_, audio, "zip::datapak//sound/absent.wav", false));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(Files_.Refusals().empty());
}
