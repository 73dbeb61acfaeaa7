// The table-driven reader of the traditional zip encryption against libzip's
// own, over the same members.

#include "platform/files.hpp"
#include "platform/pkware.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <unistd.h>
#include <zip.h>

namespace fs = std::filesystem;

namespace {

// Every member of the test archive is encrypted with this password.
const std::string Password = "Pkware-Test-Pass-7";

// One archive member: its path, its contents, and whether it is stored rather than deflated.
struct Member {
    std::string Name;
    std::string Text;
    bool Stored;
};

// Seeded, so every run makes the same text. It is mostly the letters a to d, with about one byte
// in seven drawn at random, so it still compresses but also holds arbitrary bytes.
std::string Noise(size_t n, unsigned seed) {
    std::mt19937 random(seed);
    std::string s(n, '\0');
    for (char& c : s) c = char(random() % 7 == 0 ? random() : 'a' + random() % 4);
    return s;
}

const std::vector<Member>& Members() {
    // Covers both methods, empty members both stored and deflated, a single byte, and a long run
    // of one letter that deflates to very little.
    static const std::vector<Member> members = {{"data/table.csv", Noise(200000, 1), false},
                                                {"gfx/sheet.png", Noise(70000, 2), true},
                                                {"empty_stored.txt", "", true},
                                                {"empty_deflated.txt", "", false},
                                                {"one.txt", "x", false},
                                                {"maps/5050.map", std::string(300000, 'm'), false}};
    return members;
}

// An archive made by libzip, every member encrypted with the password.
std::string Make_Pack() {
    // The file is named by process id, and ZIP_TRUNCATE replaces any file an earlier run left
    // behind.
    const std::string path =
        (fs::temp_directory_path() / ("kael3_pkware_" + std::to_string(::getpid()) + ".zip")).string();
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    EXPECT_TRUE(z);
    for (const Member& m : Members()) {
        // A last argument of 0 leaves the buffer to the caller, so each text must live until
        // zip_close. The members are static, so they do.
        zip_source_t* src = zip_source_buffer(z, m.Text.data(), m.Text.size(), 0);
        const zip_int64_t i = zip_file_add(z, m.Name.c_str(), src, 0);
        EXPECT_GE(i, 0);
        zip_set_file_compression(z, zip_uint64_t(i), m.Stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
        // Traditional PKWARE encryption, the scheme that the table reader and Pkware_Unpack
        // handle.
        zip_file_set_encryption(z, zip_uint64_t(i), ZIP_EM_TRAD_PKWARE, Password.c_str());
    }
    // zip_close writes the archive out, and 0 means it succeeded.
    EXPECT_EQ(zip_close(z), 0);
    return path;
}

} // namespace

TEST(Pkware, TableReaderGivesLibzipsBytes) {
    const std::string path = Make_Pack();
    // Two readers over the same archive: table keeps the table reader, and library is switched to
    // libzip's own decryption below.
    platform::Files table, library;
    table.Register_Archive("datapak", path, Password);
    library.Register_Archive("datapak", path, Password);
    library.Use_Table_Reader(false);
    for (const Member& m : Members()) {
        const std::string locator = "zip::datapak//" + m.Name;
        auto a = table.Read(locator), b = library.Read(locator);
        ASSERT_TRUE(a && b) << m.Name;
        // The two readers must agree with each other, and both must return the member's original
        // text.
        EXPECT_EQ(*a, *b) << m.Name;
        EXPECT_EQ(std::string(a->begin(), a->end()), m.Text) << m.Name;
    }
    fs::remove(path);
}

// A member read now and unpacked later (on a decoding thread) gives Read's bytes.
TEST(Pkware, PackedMembersUnpackToTheSameBytes) {
    const std::string path = Make_Pack();
    platform::Files files;
    files.Register_Archive("datapak", path, Password);
    for (const Member& m : Members()) {
        // Read_Packed takes the member's bytes now, still encrypted, and Unpack turns them into
        // the plain contents later.
        auto packed = files.Read_Packed("zip::datapak//" + m.Name);
        ASSERT_TRUE(packed) << m.Name;
        EXPECT_TRUE(packed->Encrypted) << m.Name;
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(packed->Unpack(bytes)) << m.Name;
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), m.Text) << m.Name;
    }
    // A member that is not in the archive gives nothing.
    EXPECT_FALSE(files.Read_Packed("zip::datapak//absent.txt"));
    // A plain file comes whole.
    auto plain = files.Read_Packed(path);
    ASSERT_TRUE(plain);
    // A plain path, here the archive file itself, comes back unencrypted.
    EXPECT_FALSE(plain->Encrypted);
    // With the wrong password nothing unpacks.
    platform::Files wrong;
    wrong.Register_Archive("datapak", path, "Wrong-Password-123");
    // A wrong password is not noticed when the member is read, only when Unpack runs.
    auto bad = wrong.Read_Packed("zip::datapak//data/table.csv");
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(bad);
    EXPECT_FALSE(bad->Unpack(bytes));
    fs::remove(path);
}

// The cipher on its own, on the raw bytes of each member: the reader does not
// quietly fall back to libzip for the members it is meant for.
TEST(Pkware, UnpacksRawMembers) {
    const std::string path = Make_Pack();
    // Opened read-only through libzip, to take each member's raw bytes as stored.
    zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, nullptr);
    ASSERT_TRUE(z);
    const auto keys = platform::Pkware_Keys::From_Password(Password);
    const auto wrong = platform::Pkware_Keys::From_Password("not-the-password!!");
    for (const Member& m : Members()) {
        const zip_int64_t i = zip_name_locate(z, m.Name.c_str(), 0);
        zip_stat_t st;
        ASSERT_EQ(zip_stat_index(z, zip_uint64_t(i), 0, &st), 0);
        std::vector<uint8_t> raw(st.comp_size);
        // ZIP_FL_ENCRYPTED returns the bytes still encrypted, so the cipher under test does all
        // the decryption.
        zip_file_t* f = zip_fopen_index(z, zip_uint64_t(i), ZIP_FL_ENCRYPTED);
        ASSERT_TRUE(f);
        // The whole compressed size must come back in a single read.
        ASSERT_EQ(zip_fread(f, raw.data(), raw.size()), zip_int64_t(raw.size()));
        zip_fclose(f);
        // libzip kept the method each member asked for, so both Pkware_Method paths are exercised.
        EXPECT_EQ(st.comp_method, m.Stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE) << m.Name;
        const auto method = m.Stored ? platform::Pkware_Method::Stored : platform::Pkware_Method::Deflated;
        // copy keeps the raw bytes as read, so the wrong-key attempt below gets them whatever the
        // first call did to raw.
        std::vector<uint8_t> out, copy = raw;
        // Pkware_Unpack is given the CRC and uncompressed size that libzip's stat reported.
        ASSERT_TRUE(platform::Pkware_Unpack(raw, keys, method, st.crc, st.size, out)) << m.Name;
        EXPECT_EQ(std::string(out.begin(), out.end()), m.Text) << m.Name;
        // Only members with contents are tried with the wrong key, and a failed unpack must leave
        // out empty.
        if (!m.Text.empty()) {
            EXPECT_FALSE(platform::Pkware_Unpack(copy, wrong, method, st.crc, st.size, out)) << m.Name;
            EXPECT_TRUE(out.empty());
        }
    }
    zip_close(z);
    fs::remove(path);
}

TEST(Pkware, RefusesImpossibleSizes) {
    const auto keys = platform::Pkware_Keys::From_Password(Password);
    std::vector<uint8_t> raw(20, 7), out;
    // An uncompressed size of 2^31 bytes is refused outright.
    EXPECT_FALSE(platform::Pkware_Unpack(raw, keys, platform::Pkware_Method::Deflated, 0, uint64_t(1) << 31, out));
    raw.assign(5, 0);
    // Five bytes are shorter than the 12-byte header of traditional zip encryption, so even an
    // empty stored member cannot come from them.
    EXPECT_FALSE(platform::Pkware_Unpack(raw, keys, platform::Pkware_Method::Stored, 0, 0, out));
}
