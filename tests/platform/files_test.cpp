/*
 * Exercises platform::Files, which reads through locators: "zip::<name>//<member>" for a member of
 * a registered, password-encrypted zip archive, or a plain path or an embedded buffer's name.
 * Files also offers static helpers to write, copy, rename, list and delete files and folders. Each
 * test builds its own archive with libzip inside a private temporary folder, then registers it
 * with Register_Archive and optionally Add_Override_Folder before reading. The checks cover
 * returned bytes and the error text, which must name the locator and a reason ("missing",
 * "damaged", "wrong password") and must not contain any password.
 */
#include "platform/files.hpp"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>
#include <zip.h>

using platform::File_Kind;
using platform::Files;

namespace fs = std::filesystem;

namespace {

// The password every test archive is encrypted with; the tests check that neither it nor a wrong
// one ever shows up in an error message.
const std::string Password = "Test-Password-0042";

// A fresh folder per test, removed afterwards.
class Temp_Folder {
  public:
    Temp_Folder() {
        // The process id, a process-wide counter and the test name together keep folders apart,
        // both between tests in one run and between test processes running at once; remove_all
        // then clears anything left under the same name.
        static std::atomic<int> counter{0};
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        Path = (fs::temp_directory_path() /
                ("kael3_files_" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + "_" + info->name()))
                   .string();
        fs::remove_all(Path);
        fs::create_directories(Path);
    }
    ~Temp_Folder() {
        // The error_code overload is used so that a failed cleanup cannot throw out of a
        // destructor.
        std::error_code ec;
        fs::remove_all(Path, ec);
    }
    // Joins with "/" and yields a std::string, so "tmp / name" passes straight to the Files calls
    // that take strings.
    std::string operator/(const std::string& name) const { return Path + "/" + name; }
    std::string Path;
};

// Creates the parent folders first, so nested targets such as "mod/gfx/a.png" need no setup;
// binary mode keeps "\r\n" byte for byte.
void Put(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Gives an empty string when the file cannot be opened, which the callers only use on files they
// expect to exist.
std::string Get(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// One archive member to build; Stored asks libzip to keep it uncompressed (ZIP_CM_STORE) instead
// of deflating it, so both decoding paths get tested.
struct Member {
    std::string Name;
    std::string Text;
    bool Stored = false;
};

// Builds an archive with libzip: every member encrypted with the password.
void Make_Zip(const std::string& path, const std::vector<Member>& members, const std::string& password) {
    int err = 0;
    // ZIP_TRUNCATE makes a rebuild at the same path start from nothing, which the damaged-member
    // test relies on when it loops. A failed ASSERT here only returns from this helper, not from
    // the calling test.
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    for (const Member& m : members) {
        // With freep set to 0, libzip neither copies nor frees the buffer; it is read when
        // zip_close writes the archive, while the caller's members vector is still alive.
        zip_source_t* src = zip_source_buffer(z, m.Text.data(), m.Text.size(), 0);
        const zip_int64_t i = zip_file_add(z, m.Name.c_str(), src, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(i, 0);
        if (m.Stored) zip_set_file_compression(z, zip_uint64_t(i), ZIP_CM_STORE, 0);
        // Traditional PKWARE encryption puts a 12-byte header before each member's data whose last
        // byte is the only password check, which is why a wrong key slips past it about once in
        // 256 tries.
        ASSERT_EQ(zip_file_set_encryption(z, zip_uint64_t(i), ZIP_EM_TRAD_PKWARE, password.c_str()), 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}

// Text that deflates only moderately, so members have a body worth damaging.
std::string Long_Text(char seed, size_t n) {
    std::string s;
    // A linear congruential generator keeps the output the same for a given seed while looking
    // random enough that deflate cannot shrink it much. For seed 'a' (97), the first step gives x
    // = 1175363148, x >> 24 = 70, 70 % 26 = 18, so the text starts with 's'.
    uint32_t x = uint32_t(seed);
    for (size_t i = 0; i < n; ++i) {
        x = x * 1664525u + 1013904223u;
        s += char('a' + (x >> 24) % 26);
    }
    return s;
}

// Turns a failed read into "<nothing>", so that a failing EXPECT_EQ prints a readable value and a
// missing member cannot be confused with an empty one.
std::string Read_Text(const Files& files, const std::string& locator, std::string* error = nullptr) {
    auto text = files.Read_Text(locator, error);
    return text ? *text : "<nothing>";
}

} // namespace

// --- archives

TEST(Files, ReadsEncryptedMembersWithThePassword) {
    Temp_Folder tmp;
    const std::string big = Long_Text('a', 5000);
    // One deflated long member, one stored member and one empty member, so both compression
    // methods and zero length are read back.
    Make_Zip(tmp / "datapak", {{"data/quests.txt", big}, {"gfx/a.png", "png bytes", true}, {"empty.txt", ""}},
             Password);
    Files files;
    files.Register_Archive("datapak", tmp / "datapak", Password);
    std::string error;
    EXPECT_TRUE(files.Archive_Ok("datapak", &error)) << error;
    EXPECT_EQ(Read_Text(files, "zip::datapak//data/quests.txt"), big);
    EXPECT_EQ(Read_Text(files, "zip::datapak//gfx/a.png"), "png bytes");
    EXPECT_EQ(Read_Text(files, "zip::datapak//empty.txt"), "");
    auto stream = files.Open("zip::datapak//gfx/a.png");
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->Name(), "zip::datapak//gfx/a.png");
    // Size is the uncompressed length of "png bytes".
    EXPECT_EQ(stream->Size(), 9u);

    EXPECT_TRUE(files.Exists("zip::datapak//gfx/a.png"));
    EXPECT_FALSE(files.Exists("zip::datapak//gfx/b.png"));
    EXPECT_FALSE(files.Read("zip::datapak//gfx/b.png", &error));
    // A failed lookup must name the member that was asked for.
    EXPECT_NE(error.find("gfx/b.png"), std::string::npos) << error;
    // An archive name that was never registered gives nothing.
    EXPECT_FALSE(files.Read("zip::other//gfx/a.png", &error));
    EXPECT_FALSE(files.Read("zip::datapak/gfx/a.png", &error)); // no "//"
}

TEST(Files, WrongPasswordGivesNothingAndKeepsThePasswordOutOfMessages) {
    Temp_Folder tmp;
    Make_Zip(tmp / "datapak", {{"data/a.txt", Long_Text('q', 3000)}, {"gfx/b.png", "stored", true}}, Password);
    const std::string wrong = "Wrong-Password-999";
    Files files;
    files.Register_Archive("datapak", tmp / "datapak", wrong);
    // Structure checks pass, so the failures below come from decryption alone.
    EXPECT_TRUE(files.Archive_Ok("datapak")); // the archive itself is fine
    for (const char* locator : {"zip::datapak//data/a.txt", "zip::datapak//gfx/b.png"}) {
        std::string error;
        EXPECT_FALSE(files.Read(locator, &error)) << locator;
        // The message carries the whole locator, so it shows which archive and member failed.
        EXPECT_NE(error.find(locator), std::string::npos) << error;
        // Normally the password check fails; one key in 256 passes it and the data check catches it.
        EXPECT_TRUE(error.find("wrong password") != std::string::npos || error.find("damaged") != std::string::npos)
            << error;
        EXPECT_EQ(error.find(wrong), std::string::npos);
        EXPECT_EQ(error.find(Password), std::string::npos);
    }
}

TEST(Files, VerifyPackProvesThePasswordOnAMember) {
    Temp_Folder tmp;
    Make_Zip(tmp / "datapak", {{"data/general_items.csv", Long_Text('i', 2000)}, {"gfx/a.png", "stored", true}},
             Password);
    // A mod that brings its own table must not hide a pack it cannot decrypt.
    Put(tmp / "mod/data/general_items.csv", "from the mod");
    const std::string wrong = "Wrong-Password-999";
    struct Case {
        std::string Password;
        std::string Member;
        bool Ok;
        std::string Named; // the member the failure names
    } cases[] = {
        {Password, "data/general_items.csv", true, ""},
        {Password, "data/not_in_pack.csv", true, ""}, // proven on the first member instead
        {wrong, "data/general_items.csv", false, "zip::datapak//data/general_items.csv"},
        {wrong, "data/not_in_pack.csv", false, "zip::datapak//data/general_items.csv"},
        {wrong, "../data/general_items.csv", false, "zip::datapak//data/general_items.csv"},
    };
    for (const Case& c : cases) {
        Files files;
        files.Register_Archive("datapak", tmp / "datapak", c.Password);
        // The override folder holds its own data/general_items.csv, so each case checks that
        // Verify_Pack decrypts the archive's copy instead of being satisfied by the mod's file.
        files.Add_Override_Folder(tmp / "mod");
        ASSERT_TRUE(files.Archive_Ok("datapak")) << "the zip itself is whole";
        std::string error;
        EXPECT_EQ(files.Verify_Pack("datapak", c.Member, &error), c.Ok) << c.Member << ": " << error;
        if (c.Ok) continue;
        // Even when the requested member is absent or is an unsafe "../" path, the failure names
        // the archive member that was actually tried.
        EXPECT_NE(error.find(c.Named), std::string::npos) << error;
        // The header check fails, or for one key in 256 the checksum at the end.
        EXPECT_TRUE(error.find("wrong password") != std::string::npos || error.find("damaged") != std::string::npos)
            << error;
        EXPECT_EQ(error.find(c.Password), std::string::npos);
        EXPECT_EQ(error.find(Password), std::string::npos);
    }

    Files unregistered;
    // A name with no registered archive fails verification.
    EXPECT_FALSE(unregistered.Verify_Pack("datapak", "data/general_items.csv"));
    Files absent;
    // A registered path where no file exists counts as "missing" rather than "damaged".
    absent.Register_Archive("datapak", tmp / "absent", Password);
    std::string error;
    EXPECT_FALSE(absent.Verify_Pack("datapak", "data/general_items.csv", &error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
}

TEST(Files, BrokenArchivesAreReportedNotFatal) {
    Temp_Folder tmp;
    Make_Zip(tmp / "good", {{"data/a.txt", Long_Text('z', 4000)}}, Password);
    const std::string whole = Get(tmp / "good");
    // Half of a valid archive loses its central directory, which sits at the end of a zip file.
    Put(tmp / "truncated", whole.substr(0, whole.size() / 2));
    Put(tmp / "garbage", "this is not a zip archive at all, just text that goes on for a while");
    Put(tmp / "empty", "");
    // A folder in place of the archive file is expected to count as "missing", like an absent
    // path.
    fs::create_directories(tmp / "folder");

    struct Case {
        std::string file;
        std::string reason;
    };
    for (const Case& c : {Case{"absent", "missing"}, Case{"folder", "missing"}, Case{"truncated", "damaged"},
                          Case{"garbage", "damaged"}, Case{"empty", "damaged"}}) {
        Files files;
        files.Register_Archive("datapak", tmp / c.file, Password);
        std::string error;
        EXPECT_FALSE(files.Archive_Ok("datapak", &error)) << c.file;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.file << ": " << error;
        EXPECT_EQ(error.find(Password), std::string::npos);
        error.clear();
        // Reading a member repeats the archive's own reason rather than a generic member error.
        EXPECT_FALSE(files.Read("zip::datapak//data/a.txt", &error)) << c.file;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.file << ": " << error;
        // A broken archive lists no members and reports none as existing, instead of failing hard.
        EXPECT_TRUE(files.List_Members("zip::datapak//").empty());
        EXPECT_FALSE(files.Exists("zip::datapak//data/a.txt"));
    }
    Files files;
    EXPECT_FALSE(files.Archive_Ok("never-registered"));
}

TEST(Files, DamagedMemberGivesNothingWhileOthersRead) {
    Temp_Folder tmp;
    const std::string first = Long_Text('d', 6000), second = Long_Text('e', 3000);
    // Runs once with deflated members and once with stored ones, so damage has to be detected on
    // both decoding paths.
    for (bool stored : {false, true}) {
        Make_Zip(tmp / "datapak", {{"a.txt", first, stored}, {"b.txt", second, stored}}, Password);
        // The first member's data starts right after its local header.
        std::string bytes = Get(tmp / "datapak");
        // The local file header of the first member starts at offset 0. Its fixed part is 30
        // bytes, and it holds the name length and extra-field length as little-endian 16-bit
        // values at offsets 26 and 28.
        const size_t name_len = uint8_t(bytes[26]) | uint8_t(bytes[27]) << 8;
        const size_t extra_len = uint8_t(bytes[28]) | uint8_t(bytes[29]) << 8;
        // Skipping 40 bytes past the start of the member's data puts the damage in the encrypted
        // body, beyond the 12-byte encryption header.
        const size_t data = 30 + name_len + extra_len + 40;
        // XOR with 0x5a flips bits in eight bytes, so every one of them changes.
        for (size_t i = data; i < data + 8; ++i) bytes[i] = char(bytes[i] ^ 0x5a);
        Put(tmp / "datapak", bytes);

        Files files;
        files.Register_Archive("datapak", tmp / "datapak", Password);
        std::string error;
        EXPECT_FALSE(files.Read("zip::datapak//a.txt", &error)) << "stored " << stored;
        EXPECT_NE(error.find("a.txt"), std::string::npos) << error;
        // The damage stays confined to its own member: the second member still reads intact.
        EXPECT_EQ(Read_Text(files, "zip::datapak//b.txt"), second) << "stored " << stored;
    }
}

TEST(Files, ListsMembersBelowAFolderWithOverrides) {
    Temp_Folder tmp;
    // "mapsx/d.map" shares the prefix "maps" but is in a different folder, so listing "maps" must
    // stop at the folder boundary.
    Make_Zip(tmp / "datapak", {{"maps/a.map", "1"}, {"maps/sub/b.map", "2"}, {"gfx/c.png", "3"}, {"mapsx/d.map", "4"}},
             Password);
    Put(tmp / "mod/maps/e.map", "5");
    Files files;
    files.Register_Archive("datapak", tmp / "datapak", Password);
    files.Add_Override_Folder(tmp / "mod");
    // Names are relative to the listed folder, sorted, include subfolders, and merge in the
    // override folder's e.map.
    const std::vector<std::string> expected{"a.map", "e.map", "sub/b.map"};
    EXPECT_EQ(files.List_Members("zip::datapak//maps/"), expected);
    // A folder with or without a trailing slash lists the same.
    EXPECT_EQ(files.List_Members("zip::datapak//maps"), expected);
    // The whole archive gives four archive members plus the one from the mod.
    EXPECT_EQ(files.List_Members("zip::datapak//").size(), 5u);
    // A folder path that climbs out of the archive root lists nothing.
    EXPECT_TRUE(files.List_Members("zip::datapak//../").empty());
}

// --- overrides, embedded files and unsafe member paths

TEST(Files, OverrideFoldersBeatTheArchiveLatestFirst) {
    Temp_Folder tmp;
    Make_Zip(tmp / "datapak", {{"gfx/a.png", "from pack"}, {"gfx/b.png", "pack b"}}, Password);
    Put(tmp / "mod1/gfx/a.png", "from mod1");
    Put(tmp / "mod1/gfx/new.png", "only in mod1");
    Put(tmp / "mod2/gfx/a.png", "from mod2");
    Files files;
    files.Register_Archive("datapak", tmp / "datapak", Password);
    files.Add_Override_Folder(tmp / "mod1");
    // The trailing slash on this folder must be accepted; being added last, mod2 is searched first
    // and wins for gfx/a.png.
    files.Add_Override_Folder(tmp / "mod2/");
    EXPECT_EQ(Read_Text(files, "zip::datapak//gfx/a.png"), "from mod2");
    EXPECT_EQ(Read_Text(files, "zip::datapak//gfx/b.png"), "pack b");
    // A file that exists only in an override folder is readable under the archive's locator even
    // though the archive lacks it.
    EXPECT_EQ(Read_Text(files, "zip::datapak//gfx/new.png"), "only in mod1");
    EXPECT_TRUE(files.Exists("zip::datapak//gfx/new.png"));

    // An override folder works without any pack (tests and modding).
    Files bare;
    bare.Add_Override_Folder(tmp / "mod1");
    EXPECT_EQ(Read_Text(bare, "zip::datapak//gfx/a.png"), "from mod1");
}

TEST(Files, UnsafeMemberPathsAreRefused) {
    Temp_Folder tmp;
    Make_Zip(tmp / "datapak", {{"gfx/a.png", "pack"}}, Password);
    Put(tmp / "secret.txt", "outside the override folder");
    Put(tmp / "mod/gfx/a.png", "mod");
    Files files;
    files.Register_Archive("datapak", tmp / "datapak", Password);
    files.Add_Override_Folder(tmp / "mod");
    const std::string absolute = tmp / "secret.txt";
    // The cases cover climbing out with "..", an absolute path to a real file, a system path,
    // backslash separators, a NUL hidden inside the name (the length 14 keeps it and ".txt" in the
    // string) and an empty member.
    for (const std::string& member :
         {std::string("../secret.txt"), std::string("gfx/../../secret.txt"), absolute, std::string("/etc/passwd"),
          std::string("gfx\\a.png"), std::string("..\\secret.txt"), std::string("gfx/a.png\0.txt", 14),
          std::string("")}) {
        const std::string locator = "zip::datapak//" + member;
        std::string error;
        EXPECT_FALSE(files.Read(locator, &error)) << member;
        // Each refusal explains itself instead of leaving the error text empty.
        EXPECT_FALSE(error.empty()) << member;
        EXPECT_FALSE(files.Exists(locator)) << member;
    }
    // After all the refusals, the ordinary member still comes from the override folder.
    EXPECT_EQ(Read_Text(files, "zip::datapak//gfx/a.png"), "mod");
}

TEST(Files, EmbeddedAndPlainFiles) {
    Temp_Folder tmp;
    static const uint8_t font[] = {0, 1, 0, 0, 'f', 'o', 'n', 't'};
    Files files;
    // An embedded buffer is registered under a plain name, with no "zip::" prefix, and is read
    // back as bytes.
    files.Register_Embedded("resources/cg.ttf", font, sizeof font);
    auto bytes = files.Read("resources/cg.ttf");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, std::vector<uint8_t>(font, font + sizeof font));
    EXPECT_TRUE(files.Exists("resources/cg.ttf"));

    Put(tmp / "general.cfg", "inventory=i\r\n");
    // A locator that is an ordinary file path reads the file directly, with "\r\n" kept as
    // written.
    EXPECT_EQ(Read_Text(files, tmp / "general.cfg"), "inventory=i\r\n");
    EXPECT_TRUE(files.Exists(tmp / "general.cfg"));
    std::string error;
    EXPECT_FALSE(files.Read(tmp / "nothing.cfg", &error));
    EXPECT_NE(error.find("nothing.cfg"), std::string::npos);
    // A folder is neither readable nor reported as existing.
    EXPECT_FALSE(files.Read(tmp.Path, &error)); // a folder
    EXPECT_FALSE(files.Exists(tmp.Path));
}

// --- plain files and folders

TEST(Files, WriteFileReplacesAtomically) {
    Temp_Folder tmp;
    const std::string path = tmp / "vk3.cfg";
    ASSERT_TRUE(Files::Write_File(path, {'o', 'l', 'd'}));
    ASSERT_TRUE(Files::Write_File(path, {'n', 'e', 'w', '!'}));
    EXPECT_EQ(Get(path), "new!");

    // A write that fails half-way (file size limit) leaves the old file and no temporary.
    std::vector<uint8_t> big(64 * 1024, 'x');
    // The current file size limit is saved so it can be restored right after the failing write.
    rlimit old_limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    // Past RLIMIT_FSIZE the kernel sends SIGXFSZ, which by default ends the process; ignoring it
    // turns the overflow into a failed write instead.
    auto old_handler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = old_limit;
    // 4096 bytes is far below the 64 KiB being written, so the write fails part-way through.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    const bool written = Files::Write_File(path, big, &error);
    // The limit and handler are restored before any check, so a failed expectation cannot leave
    // later tests unable to write files.
    setrlimit(RLIMIT_FSIZE, &old_limit);
    signal(SIGXFSZ, old_handler);
    EXPECT_FALSE(written);
    EXPECT_NE(error.find("vk3.cfg"), std::string::npos) << error;
    // The old contents survive the failed replace.
    EXPECT_EQ(Get(path), "new!");

    // Replacing a folder fails and leaves it alone.
    fs::create_directories(tmp / "folder/inside");
    // Writing over a folder fails and leaves its contents in place.
    EXPECT_FALSE(Files::Write_File(tmp / "folder", {'x'}));
    EXPECT_EQ(Files::Kind(tmp / "folder/inside"), File_Kind::Folder);
    // A target whose parent folders do not exist fails instead of creating them.
    EXPECT_FALSE(Files::Write_File(tmp / "no/such/folder/file", {'x'}));

    std::vector<std::string> names;
    ASSERT_TRUE(Files::List_Folder(tmp.Path, names));
    // Only the folder and the config file remain: the failed write left no temporary file behind.
    EXPECT_EQ(names, (std::vector<std::string>{"folder", "vk3.cfg"}));
}

TEST(Files, FoldersAreMadeListedCopiedAndDeleted) {
    Temp_Folder tmp;
    // The second argument decides whether missing parents are created; without it, a deep path
    // fails.
    EXPECT_FALSE(Files::Make_Folder(tmp / "a/b/c", false));
    EXPECT_TRUE(Files::Make_Folder(tmp / "a/b/c", true));
    // Creating a folder that already exists succeeds.
    EXPECT_TRUE(Files::Make_Folder(tmp / "a/b/c", true)); // already there
    EXPECT_TRUE(Files::Make_Folder(tmp / "a/d", false));
    EXPECT_EQ(Files::Kind(tmp / "a/b/c"), File_Kind::Folder);
    EXPECT_EQ(Files::Kind(tmp / "a/none"), File_Kind::None);

    Put(tmp / "a/b/c/deep.txt", "deep");
    Put(tmp / "a/top.txt", "top");
    EXPECT_EQ(Files::Kind(tmp / "a/top.txt"), File_Kind::File);
    std::vector<std::string> names;
    ASSERT_TRUE(Files::List_Folder(tmp / "a", names));
    // Only the immediate children are listed, sorted by name.
    EXPECT_EQ(names, (std::vector<std::string>{"b", "d", "top.txt"}));
    // Listing a plain file, or a path that does not exist, fails.
    EXPECT_FALSE(Files::List_Folder(tmp / "a/top.txt", names));
    EXPECT_FALSE(Files::List_Folder(tmp / "absent", names));

    // Copy merges: files already in the target stay, same names are replaced.
    Put(tmp / "slot/keep.txt", "keep");
    Put(tmp / "slot/top.txt", "older");
    // The copy recurses into b/c and creates the empty folder d; slot/keep.txt, which is not in
    // the source, is left alone.
    ASSERT_TRUE(Files::Copy_Folder(tmp / "a", tmp / "slot"));
    EXPECT_EQ(Get(tmp / "slot/keep.txt"), "keep");
    EXPECT_EQ(Get(tmp / "slot/top.txt"), "top");
    EXPECT_EQ(Get(tmp / "slot/b/c/deep.txt"), "deep");
    EXPECT_EQ(Files::Kind(tmp / "slot/d"), File_Kind::Folder);
    // A target inside the source is refused, since copying it would keep feeding the copy into
    // itself.
    EXPECT_FALSE(Files::Copy_Folder(tmp / "a", tmp / "a/b/inner")); // into itself
    EXPECT_FALSE(Files::Copy_Folder(tmp / "absent", tmp / "x"));

    EXPECT_TRUE(Files::Copy_File(tmp / "a/top.txt", tmp / "copy.txt"));
    EXPECT_EQ(Get(tmp / "copy.txt"), "top");
    EXPECT_FALSE(Files::Copy_File(tmp / "absent.txt", tmp / "copy.txt"));
    // A failed copy leaves the existing target unchanged.
    EXPECT_EQ(Get(tmp / "copy.txt"), "top");
    EXPECT_TRUE(Files::Rename(tmp / "copy.txt", tmp / "renamed.txt"));
    EXPECT_EQ(Files::Kind(tmp / "copy.txt"), File_Kind::None);
    EXPECT_EQ(Get(tmp / "renamed.txt"), "top");

    // Delete_File refuses folders.
    EXPECT_FALSE(Files::Delete_File(tmp / "a")); // a folder
    EXPECT_TRUE(Files::Delete_File(tmp / "renamed.txt"));
    EXPECT_EQ(Files::Kind(tmp / "renamed.txt"), File_Kind::None);

    // Deleting a folder removes links inside it, not what they point to.
    Put(tmp / "elsewhere/precious.txt", "precious");
    // One link sits inside the folder being deleted; another is itself passed to Delete_Folder.
    fs::create_directory_symlink(tmp / "elsewhere", tmp / "a/b/link");
    fs::create_directory_symlink(tmp / "elsewhere", tmp / "toplink");
    EXPECT_FALSE(Files::Delete_Folder(tmp / "a/top.txt")); // not a folder
    EXPECT_TRUE(Files::Delete_Folder(tmp / "a"));
    EXPECT_EQ(Files::Kind(tmp / "a"), File_Kind::None);
    // A link to a folder is removed as a link; symlink_status confirms the link itself is gone,
    // not just its target.
    EXPECT_TRUE(Files::Delete_Folder(tmp / "toplink"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(tmp / "toplink")));
    EXPECT_EQ(Get(tmp / "elsewhere/precious.txt"), "precious");
    // Deleting a folder that is already gone counts as success.
    EXPECT_TRUE(Files::Delete_Folder(tmp / "a")); // already gone
}

TEST(Files, UserDataFolderFollowsXdg) {
    // Both variables are saved up front because the test overwrites them and must hand the
    // environment back as it found it.
    const char* old_xdg = std::getenv("XDG_DATA_HOME");
    const std::string saved_xdg = old_xdg ? old_xdg : "";
    const char* old_home = std::getenv("HOME");
    const std::string saved_home = old_home ? old_home : "";

    setenv("HOME", "/home/tester", 1);
    setenv("XDG_DATA_HOME", "/data/xdg/", 1);
    // A trailing slash is dropped from an absolute XDG_DATA_HOME.
    EXPECT_EQ(Files::User_Data_Folder(), "/data/xdg");
    setenv("XDG_DATA_HOME", "relative/xdg", 1); // not absolute: ignored
    EXPECT_EQ(Files::User_Data_Folder(), "/home/tester/.local/share");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Files::User_Data_Folder(), "/home/tester/.local/share");

    // If XDG_DATA_HOME was not set before, it was already unset above, so it only needs restoring
    // when it existed.
    if (old_xdg) setenv("XDG_DATA_HOME", saved_xdg.c_str(), 1);
    if (old_home)
        setenv("HOME", saved_home.c_str(), 1);
    else
        unsetenv("HOME");
}

TEST(Files, ProgramFolderHoldsTheRunningProgram) {
    const std::string folder = Files::Program_Folder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    // Expects the folder to contain this test program's own executable, named test_platform, and
    // to end with a slash so names can be appended directly.
    EXPECT_EQ(Files::Kind(folder + "test_platform"), File_Kind::File);
}
