// The regression runs: each replay of tests/regress/cases.txt through the real
// game in a window must end in the recorded state dump and the recorded last
// frame, pixel for pixel.

#include "platform/pixmap.hpp"
#include "run.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// One line of cases.txt: the case's name, its frame count kept as text because it is only pasted
// into the command, and any extra command-line arguments.
struct TCase {
    std::string Name, Frames, Args;
};

// Reads cases.txt one line at a time and skips blank lines and lines that start with '#'. The
// first two words become Name and Frames, and the rest of the line becomes Args. For example,
// "intro 300 --quickstart mage" gives Name "intro", Frames "300" and Args " --quickstart mage". If
// the file is missing, the list comes back empty, and the test's ASSERT_FALSE reports that.
std::vector<TCase> Cases() {
    std::vector<TCase> cases;
    std::ifstream in(KAEL3_REGRESS_DIR "/cases.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        TCase c;
        words >> c.Name >> c.Frames;
        // getline takes everything after the two words, so Args keeps its leading space. The
        // command pastes Args between spaces, so the extra space does no harm there.
        std::getline(words, c.Args);
        cases.push_back(c);
    }
    return cases;
}

// Loads the whole file into memory and decodes it as a PNG into out. A missing or empty file
// returns false without calling the decoder; otherwise the result is whatever Png_Decode returns.
bool Read_Png(const fs::path& file, platform::Pixmap& out) {
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return !bytes.empty() && platform::Png_Decode(bytes.data(), bytes.size(), out);
}

} // namespace

TEST(Regress, ReplaysEndInTheRecordedStateAndPicture) {
    // Every run opens a real window, so the whole test is skipped, not failed, when no X display
    // is set.
    if (!getenv("DISPLAY")) GTEST_SKIP() << "no display";
    const auto cases = Cases();
    ASSERT_FALSE(cases.empty());
    // The process id keeps test processes that run at the same time apart. remove_all clears
    // anything left by an earlier run that had the same id.
    const fs::path dir = fs::temp_directory_path() / ("kael3_regress_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const fs::path json = dir / (c.Name + ".json"), png = dir / (c.Name + ".png");
        const std::string golden = std::string(KAEL3_REGRESS_DIR "/golden/") + c.Name;
        // Each path is wrapped in single quotes for the shell. Standard input comes from
        // /dev/null, so the game never waits on the terminal.
        auto r = Run_Command(Kael3("--windowed --no-audio " + c.Args + " --frames " + c.Frames + " --replay '" +
                                   KAEL3_REGRESS_DIR + "/replays/" + c.Name + ".txt' --save-dir '" +
                                   (dir / c.Name).string() + "' --dump-state '" + json.string() + "' --screenshot '" +
                                   png.string() + "' </dev/null"));
        // A failed ASSERT returns from the whole test, not just from this case. The later cases
        // are not run, and the temporary folder is kept.
        ASSERT_EQ(r.Status, 0) << r.Output;
        std::ifstream got_in(json), want_in(golden + ".json");
        ASSERT_TRUE(want_in) << "no golden dump; record it with tests/regress/record.sh";
        auto got_dump = nlohmann::json::parse(got_in), want_dump = nlohmann::json::parse(want_in);
        // The saved-games folder is a fresh temporary one on every run.
        got_dump.erase("savepath"), want_dump.erase("savepath");
        EXPECT_EQ(got_dump, want_dump);
        platform::Pixmap got, want;
        ASSERT_TRUE(Read_Png(png, got));
        ASSERT_TRUE(Read_Png(golden + ".png", want));
        ASSERT_EQ(got.Width, want.Width);
        ASSERT_EQ(got.Height, want.Height);
        size_t differing = 0;
        // Compares one 4-byte pixel at a time and counts differing pixels, not bytes. The loop
        // runs over got's buffer and relies on the width and height asserted equal above.
        for (size_t i = 0; i < got.Pixels.size(); i += 4)
            differing += !std::equal(&got.Pixels[i], &got.Pixels[i] + 4, &want.Pixels[i]);
        EXPECT_EQ(differing, 0u) << "pixels differ from " << golden << ".png (the new picture is " << png << ")";
    }
    // When any check failed, the folder is kept so the new dumps and screenshots can be compared
    // with the golden ones.
    if (!HasFailure()) fs::remove_all(dir);
}
