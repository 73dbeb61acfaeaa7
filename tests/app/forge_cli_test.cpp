// kael3 --forge: forged items on standard output, the same for the same seed.

#include "app/forge_cli.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The item table is taken from the source tree given by KAEL3_SOURCE_DIR.
const std::string Table = std::string(KAEL3_SOURCE_DIR) + "/content/data/general_items.csv";

// Runs the command in-process with both streams captured, and returns the exit status.
int Forge(std::vector<std::string> args, std::string& out, std::string& err) {
    std::ostringstream o, e;
    const int status = app::Run_Forge(args, o, e);
    out = o.str();
    err = e.str();
    return status;
}

TEST(ForgeCommand, PrintsOneLinePerItemAndRepeatsWithTheSeed) {
    std::string first, again, other, err;
    // Forty requested items give forty lines. The same seed must reproduce the output byte for
    // byte, and another seed must change it.
    ASSERT_EQ(Forge({"--forge", "mixed", "5", "40", "--seed", "9", "--table", Table}, first, err), 0) << err;
    EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 40);
    EXPECT_NE(first.find("    1  cat "), std::string::npos);
    EXPECT_EQ(first.find("(nothing)"), std::string::npos);
    ASSERT_EQ(Forge({"--forge", "mixed", "5", "40", "--seed", "9", "--table", Table}, again, err), 0);
    EXPECT_EQ(again, first);
    ASSERT_EQ(Forge({"--forge", "mixed", "5", "40", "--seed", "10", "--table", Table}, other, err), 0);
    EXPECT_NE(other, first);
}

TEST(ForgeCommand, NamedItemsAndEveryKind) {
    std::string out, err;
    ASSERT_EQ(Forge({"--forge", "Huge Gold (100-400)", "1", "3", "--table", Table}, out, err), 0);
    EXPECT_NE(out.find(" Gold Pieces"), std::string::npos) << out;
    // An unknown name is not an error: the exit status stays 0 and the output falls back to a
    // Widget line naming it.
    ASSERT_EQ(Forge({"--forge", "No Such Thing", "1", "1", "--table", Table}, out, err), 0);
    EXPECT_NE(out.find("Widget (No Such Thing)"), std::string::npos) << out;
    // Each kind, forged with --stock and --rules 0, must still succeed and print 20 lines.
    for (const char* kind : {"weapon", "armor", "magick", "misc", "alchemy", "book", "food"}) {
        ASSERT_EQ(Forge({"--forge", kind, "10", "20", "--stock", "--rules", "0", "--table", Table}, out, err), 0)
            << kind << ": " << err;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 20) << kind;
    }
}

TEST(ForgeCommand, BadCommandLines) {
    std::string out, err;
    const std::vector<std::vector<std::string>> bad = {
        {"--forge"},
        {"--forge", "weapon", "1"},
        {"--forge", "weapon", "x", "3"},
        {"--forge", "weapon", "1", "0"},
        {"--forge", "weapon", "1001", "3"},
        {"--forge", "weapon", "1", "3", "--seed"},
        {"--forge", "weapon", "1", "3", "--seed", "-4"},
        {"--forge", "weapon", "1", "3", "--rules", "999"},
        {"--forge", "weapon", "1", "3", "--colour", "red"},
    };
    // Every malformed line, from missing counts to an unknown option, exits with 2.
    for (const auto& args : bad) EXPECT_EQ(Forge(args, out, err), 2) << args.size() << ": " << args.back();
    // At this point err holds only the last call's output, from the --colour case.
    EXPECT_NE(err.find("Usage: kael3 --forge"), std::string::npos);
    // A table that cannot be read exits with 1, kept apart from command-line misuse.
    EXPECT_EQ(Forge({"--forge", "weapon", "1", "3", "--table", "/nonexistent/items.csv"}, out, err), 1);
    // --forge is recognised only as the first argument.
    EXPECT_TRUE(app::Is_Forge_Command({"--forge"}));
    EXPECT_FALSE(app::Is_Forge_Command({"--windowed", "--forge"}));
}

} // namespace
