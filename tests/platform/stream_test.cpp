/*
 * Checks Writer and Stream against each other. Values are written and read little-endian, and
 * strings carry a 4-byte length before their bytes. Reading past the end gives zeros and sets
 * Failed, and Seek stops at the end of the data.
 */
#include "platform/files.hpp"

#include <cmath>
#include <gtest/gtest.h>

using platform::Stream;
using platform::Writer;

namespace {

Stream From(const Writer& w) {
    // Wraps the writer's bytes in a Stream named 'test'.
    return Stream(w.Bytes(), "test");
}

} // namespace

TEST(Stream, ReadsWhatTheWriterWrote) {
    Writer w;
    w.Write_Byte(0xfe);
    w.Write_Short(-12345);
    w.Write_Int(-2);
    w.Write_Int(0x12345678);
    w.Write_Float(-1.5f);
    w.Write_String("Kael");
    w.Write_String("");
    Stream s = From(w);
    EXPECT_EQ(s.Read_Byte(), 0xfe);
    EXPECT_EQ(s.Read_Short(), -12345);
    EXPECT_EQ(s.Read_Int(), -2);
    EXPECT_EQ(s.Read_Int(), 0x12345678);
    EXPECT_EQ(s.Read_Float(), -1.5f);
    EXPECT_EQ(s.Read_String(), "Kael");
    EXPECT_EQ(s.Read_String(), "");
    // Every byte was consumed, and no read ran short.
    EXPECT_TRUE(s.Eof());
    EXPECT_FALSE(s.Failed());
}

TEST(Stream, IsLittleEndian) {
    Stream s({0x78, 0x56, 0x34, 0x12, 0x00, 0x00, 0x80, 0x3f, 0x02, 0x00, 0x00, 0x00, 'h', 'i'}, "le");
    // The lowest byte comes first, so 78 56 34 12 reads as 0x12345678.
    EXPECT_EQ(s.Read_Int(), 0x12345678);
    EXPECT_EQ(s.Read_Float(), 1.0f);
    EXPECT_EQ(s.Read_String(), "hi");
    EXPECT_FALSE(s.Failed());
}

TEST(Stream, ReadingPastTheEndGivesZerosAndFails) {
    Stream s({1, 2, 3}, "short");
    // Two of the three bytes, 01 then 02, read as 0x0201.
    EXPECT_EQ(s.Read_Short(), 0x0201);
    EXPECT_FALSE(s.Failed());
    // A short read gives 0 rather than a partial value, and sets Failed.
    EXPECT_EQ(s.Read_Int(), 0); // only one byte was left
    EXPECT_TRUE(s.Failed());
    EXPECT_EQ(s.Read_Byte(), 0);
    EXPECT_EQ(s.Read_Float(), 0.0f);
    EXPECT_TRUE(s.Eof());
}

TEST(Stream, ImpossibleStringLengthsFailWithoutAllocating) {
    struct Case {
        int32_t length;
        const char* what;
    };
    // A length that is huge, negative or longer than the four remaining bytes gives an empty
    // string, sets Failed and moves to the end.
    for (const Case c : {Case{0x7fffffff, "huge"}, Case{-1, "negative"}, Case{5, "longer than the rest"}}) {
        Writer w;
        w.Write_Int(c.length);
        w.Write_Bytes("abcd", 4);
        Stream s = From(w);
        EXPECT_EQ(s.Read_String(), "") << c.what;
        EXPECT_TRUE(s.Failed()) << c.what;
        EXPECT_TRUE(s.Eof()) << c.what;
    }
}

TEST(Stream, LinesDropCrBeforeLf) {
    const std::string text = "first\r\nsecond\nthird\r\n\r\nlast";
    Stream s(std::vector<uint8_t>(text.begin(), text.end()), "lines");
    std::vector<std::string> lines;
    std::string line;
    while (s.Read_Line(line)) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"first", "second", "third", "", "last"}));
    EXPECT_FALSE(s.Read_Line(line));
    EXPECT_FALSE(s.Failed());

    Writer w;
    w.Write_Line("a");
    w.Write_Line("");
    const std::vector<uint8_t> expected{'a', '\r', '\n', '\r', '\n'};
    // Write_Line ends every line with CR LF.
    EXPECT_EQ(w.Bytes(), expected);
}

TEST(Stream, SeekIsClamped) {
    Stream s({1, 2, 3, 4}, "seek");
    s.Seek(2);
    EXPECT_EQ(s.Read_Byte(), 3);
    s.Seek(100);
    EXPECT_TRUE(s.Eof());
    // Seeking past the end stops at the size, 4.
    EXPECT_EQ(s.Pos(), 4u);
}
