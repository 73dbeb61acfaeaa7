/*
 * Checks app::Parse_Options on argument lists: accepted options fill the returned fields, and
 * rejected ones return nothing along with an error text.
 */
#include "app/options.hpp"

#include <gtest/gtest.h>

using app::Parse_Options;

TEST(Options, AcceptedForms) {
    std::string error;
    // Options with a separate value and options in the --name=value form are mixed here.
    auto o = Parse_Options({"--windowed", "--data", "mods/x", "--save-dir=/tmp/s", "--frames", "30", "--headless",
                            "--screenshot", "a.png", "--no-audio", "--bench-frames=600"},
                           &error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->Windowed);
    EXPECT_TRUE(o->Headless);
    EXPECT_TRUE(o->No_Audio);
    EXPECT_EQ(o->Data_Dir, "mods/x");
    EXPECT_EQ(o->Save_Dir, "/tmp/s");
    EXPECT_EQ(o->Frames, 30);
    EXPECT_EQ(o->Screenshot, "a.png");
    EXPECT_EQ(o->Bench_Frames, 600);
    // An empty argument list is valid.
    EXPECT_TRUE(Parse_Options({}, &error));
    auto start = Parse_Options({"--quickstart", "mage", "--map", "5049", "--tile=19650"}, &error);
    ASSERT_TRUE(start) << error;
    EXPECT_EQ(start->Map, "5049");
    EXPECT_EQ(start->Tile, 19650);
    auto record = Parse_Options({"--record", "bug.txt", "--replay=old.txt"}, &error);
    ASSERT_TRUE(record) << error;
    EXPECT_EQ(record->Record, "bug.txt");
    EXPECT_EQ(record->Replay, "old.txt");
}

TEST(Options, BadCommandLinesAreExplained) {
    // Rejects unknown options, missing or empty values, and counts that are zero, negative or
    // followed by extra characters. Also rejected are a value on --help, a bare argument, and
    // tiles 0 and 20000.
    const std::vector<std::vector<std::string>> bad = {
        {"--fly"},           {"--frames"},        {"--frames", "0"},
        {"--frames", "-3"},  {"--frames", "12x"}, {"--bench-frames=abc"},
        {"--data"},          {"--data="},         {"--help=yes"},
        {"stray"},           {"--map"},           {"--tile", "0"},
        {"--tile", "20000"}, {"--record"},        {"--record="},
    };
    for (const auto& args : bad) {
        // The error string is fresh each time, so a non-empty one proves this call wrote it.
        std::string error;
        EXPECT_FALSE(Parse_Options(args, &error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}
