// The content checker: fails when the staged data pack lacks something the
// catalogue (content/CATALOGUE.md) lists, when a sheet has the wrong cell size
// or count, when a catalogued cell is empty, when a handle or ground point does
// not fit the picture, when a pointer's tip is not on its handle, or when a
// sound or picture name is not lower-case, or when the item table does not
// hold what the game and the world need (item_table.cpp), when a spell or
// potion has no description (magick_table.cpp), or when the conversations and
// quests of the data folder do not fit together (dialogues.cpp).
//
//   content_check --catalogue CATALOGUE.md --staging DIR [--maps MAPS]
//   content_check --dialogues DATA --maps MAPS     (only the conversations)

#include "catalogue.hpp"
#include "dialogues.hpp"
#include "flare.hpp"
#include "image.hpp"
#include "item_table.hpp"
#include "magick_table.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace content;

namespace {

// Report collects the result of every check. Fail prints each problem to stderr straight away, and
// main's exit code is 1 whenever Errors is not zero.
struct Report {
    int Errors = 0;
    int Checked = 0;
    void Fail(const std::string& what) {
        ++Errors;
        std::fprintf(stderr, "content: %s\n", what.c_str());
    }
};

// Sheet_Info holds the cell size of a sheet, its cell count and the number of its first cell.
// Single marks a picture whose Cell column was not a size, so the whole picture counts as one
// cell.
struct Sheet_Info {
    std::string File;
    int Cw = 0, Ch = 0, Cells = 0, First = 0;
    bool Single = false;
};

bool Is_File(const std::string& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Names starting with '.' are left out, which also drops "." and "..". A folder that cannot be
// opened gives an empty list, so the lower-case check adds nothing for it.
std::vector<std::string> List(const std::string& dir) {
    std::vector<std::string> out;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d))
            if (e->d_name[0] != '.') out.push_back(e->d_name);
        ::closedir(d);
    }
    return out;
}

bool Has_Upper(const std::string& s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// A short or missing file gives fewer than n bytes, so callers have to check the length.
std::string Read_Head(const std::string& path, size_t n) {
    std::ifstream in(path, std::ios::binary);
    std::string s(n, '\0');
    in.read(s.data(), std::streamsize(n));
    s.resize(size_t(in.gcount()));
    return s;
}

// A WAV the game's loader reads: RIFF/WAVE with a PCM "fmt " chunk and data.
bool Valid_Wav(const std::string& path, std::string& why) {
    std::string h = Read_Head(path, 64);
    // 44 bytes is the smallest header holding these fields. The fmt chunk must start at byte 12,
    // and bytes 20, 22 and 34 hold its little-endian format code, channel count and bits per
    // sample.
    if (h.size() < 44 || h.compare(0, 4, "RIFF") != 0 || h.compare(8, 4, "WAVE") != 0) {
        why = "not a RIFF WAVE file";
        return false;
    }
    if (h.compare(12, 4, "fmt ") != 0) {
        why = "no fmt chunk first";
        return false;
    }
    int format = uint8_t(h[20]) | (uint8_t(h[21]) << 8);
    int channels = uint8_t(h[22]) | (uint8_t(h[23]) << 8);
    int bits = uint8_t(h[34]) | (uint8_t(h[35]) << 8);
    if (format != 1 || channels < 1 || channels > 2 || (bits != 8 && bits != 16)) {
        why = "not 8/16-bit PCM mono or stereo";
        return false;
    }
    return true;
}

// Checks a figure sheet's ground point: most drawn cells should have their
// feet (lowest opaque pixels) near it and be centred on it.
void Check_Ground(const Image& img, const Sheet_Info& s, int gx, int gy, Report& r) {
    // Cells are numbered row by row: cell i is at column i % cols and row i / cols. For example,
    // with 8 columns, cell 10 is at column 2 of row 1.
    int cols = img.Width / s.Cw, drawn = 0, good = 0;
    for (int i = 0; i < s.Cells; ++i) {
        Image cell = Crop(img, (i % cols) * s.Cw, (i / cols) * s.Ch, s.Cw, s.Ch);
        int x0, y0, x1, y1;
        // Only pixels with alpha of at least 128 count, so faint pixels do not move the feet.
        // Empty cells are left out of both totals.
        if (!Opaque_Bounds(cell, x0, y0, x1, y1, 128)) continue;
        ++drawn;
        int cx = (x0 + x1) / 2;
        // The centre must lie within a quarter of the cell width plus 4 (20 px for a 64-wide
        // cell). The lowest pixel must lie from 10 above the point to 24 below it, but no lower
        // than the cell's last row.
        if (std::abs(cx - gx) <= s.Cw / 4 + 4 && y1 >= gy - 10 && y1 <= std::min(s.Ch - 1, gy + 24)) ++good;
    }
    ++r.Checked;
    if (drawn == 0) return;
    // The 70% rule uses integers: with 10 drawn cells, 6 good ones fail and 7 pass. A sheet with
    // no drawn cell gives no ground problem here.
    if (good * 10 < drawn * 7)
        r.Fail(s.File + ": only " + std::to_string(good) + " of " + std::to_string(drawn) +
               " cells stand on the ground point (" + std::to_string(gx) + ", " + std::to_string(gy) + ")");
}

// "centre": the picture is drawn round its middle, so its content should be
// roughly centred. "(x, y)": a handle the game sets; only its form is checked
// (worn sheets legitimately hang their cells above the point).
void Check_Handle(const Image& img, const Sheet_Info& s, const std::string& handle, Report& r) {
    std::string h = handle;
    std::transform(h.begin(), h.end(), h.begin(), ::tolower);
    if (h.empty()) return;
    // A single picture is checked as a whole, while a sheet is judged by its first cell only.
    int cw = s.Single ? img.Width : s.Cw, ch = s.Single ? img.Height : s.Ch;
    int x = 0, y = 0;
    ++r.Checked;
    if (h.find("centre") != std::string::npos || h.find("center") != std::string::npos) {
        Image cell = s.Single ? img : Crop(img, 0, 0, cw, ch);
        int x0, y0, x1, y1;
        // A cell with nothing above alpha 24 leaves no middle to test and is passed.
        if (!Opaque_Bounds(cell, x0, y0, x1, y1, 24)) return;
        float mx = (x0 + x1) / 2.0f, my = (y0 + y1) / 2.0f;
        // The allowed offset is a quarter of the cell plus 2. For a 32 x 32 cell, the middle must
        // lie between 6 and 26 on each axis.
        if (std::abs(mx - cw / 2.0f) > cw * 0.25f + 2 || std::abs(my - ch / 2.0f) > ch * 0.25f + 2)
            r.Fail(s.File + ": centred handle, but the picture's middle is at (" + std::to_string(int(mx)) + ", " +
                   std::to_string(int(my)) + ") of a " + std::to_string(cw) + " x " + std::to_string(ch) + " cell");
        return;
    }
    // Any handle other than a centre one only has to parse as a point.
    if (!Parse_Point(handle, x, y)) r.Fail(s.File + ": cannot read the handle '" + handle + "'");
}

// "Tip" (pointers): the handle is where the click lands, so the drawing's tip
// must be there: an opaque pixel within 2 pixels of the point.
void Check_Tip(const Image& img, const Sheet_Info& s, const std::string& tip, Report& r) {
    int x = 0, y = 0;
    if (tip.empty()) return;
    ++r.Checked;
    if (!Parse_Point(tip, x, y)) {
        r.Fail(s.File + ": cannot read the tip '" + tip + "'");
        return;
    }
    // The search covers a 5 x 5 square around the tip. Pixels outside the picture are skipped, so
    // a tip on the edge is still tested. One pixel with alpha of at least 96 is enough.
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            int px = x + dx, py = y + dy;
            if (px >= 0 && py >= 0 && px < img.Width && py < img.Height && img.At(px, py)[3] >= 96) return;
        }
    r.Fail(s.File + ": nothing is drawn at its tip (" + std::to_string(x) + ", " + std::to_string(y) + ")");
}

// The table needs File and Cell columns. The result is true only when the picture loaded and was
// recorded in sheets; a wrong size is reported but the picture is still recorded.
bool Check_Picture(const std::string& gfx, const std::vector<std::string>& row, const Md_Table& t,
                   std::map<std::string, Sheet_Info>& sheets, Report& r) {
    std::string file = row[size_t(t.Column("File"))];
    if (file.empty()) return false;
    ++r.Checked;
    if (Has_Upper(file)) r.Fail(file + ": picture names are lower-case");
    std::string path = gfx + "/" + file;
    Image img;
    std::string error;
    if (!Is_File(path)) {
        r.Fail(file + ": missing");
        return false;
    }
    if (!Load_Png(path, img, error)) {
        r.Fail(file + ": " + error);
        return false;
    }
    Sheet_Info s;
    s.File = file;
    std::string cell = row[size_t(t.Column("Cell"))];
    std::vector<int> n;
    // Cells defaults to 1 and First to 0 when their column is absent or holds no number.
    s.Cells = t.Column("Cells") >= 0 && Parse_Numbers(row[size_t(t.Column("Cells"))], n) ? n.front() : 1;
    if (t.Column("First") >= 0 && Parse_Numbers(row[size_t(t.Column("First"))], n)) s.First = n.front();
    // A Cell value that is not a size makes the picture a single cell of its own size, so no size
    // check applies.
    if (!Parse_Size(cell, s.Cw, s.Ch)) {
        s.Single = true;
        s.Cw = img.Width;
        s.Ch = img.Height;
    } else if (s.Cells == 1) {
        if (img.Width != s.Cw || img.Height != s.Ch)
            r.Fail(file + ": is " + std::to_string(img.Width) + " x " + std::to_string(img.Height) + ", must be " +
                   cell);
    } else {
        if (img.Width % s.Cw || img.Height % s.Ch)
            r.Fail(file + ": " + std::to_string(img.Width) + " x " + std::to_string(img.Height) +
                   " is not a whole number of " + cell + " cells");
        else if ((img.Width / s.Cw) * (img.Height / s.Ch) != s.Cells)
            r.Fail(file + ": holds " + std::to_string((img.Width / s.Cw) * (img.Height / s.Ch)) + " cells of " + cell +
                   ", must hold " + std::to_string(s.Cells));
    }
    int x0, y0, x1, y1;
    // A threshold of 0 means any pixel that is not fully transparent counts.
    if (!Opaque_Bounds(img, x0, y0, x1, y1, 0)) r.Fail(file + ": is fully transparent");
    if (t.Column("Handle") >= 0) Check_Handle(img, s, row[size_t(t.Column("Handle"))], r);
    if (t.Column("Tip") >= 0) Check_Tip(img, s, row[size_t(t.Column("Tip"))], r);
    int gx = 0, gy = 0;
    if (t.Column("Feet") >= 0 && Parse_Point(row[size_t(t.Column("Feet"))], gx, gy)) Check_Ground(img, s, gx, gy, r);
    // The sheet is recorded even after a size problem, so numbered tables can still use it and
    // main can pass its cell count to the item check.
    sheets[file] = s;
    return true;
}

// Tables of numbered cells ("## Floors (iso_base.png)"): every listed cell must hold a picture.
void Check_Numbered(const std::string& gfx, const std::string& file, const Md_Table& t,
                    const std::map<std::string, Sheet_Info>& sheets, Report& r) {
    // This depends on the first pass in main having filled sheets for every picture row.
    auto it = sheets.find(file);
    if (it == sheets.end()) {
        r.Fail(file + ": numbered in the catalogue but not listed under Pictures");
        return;
    }
    const Sheet_Info& s = it->second;
    Image img;
    std::string error;
    if (!Load_Png(gfx + "/" + file, img, error)) return; // reported already
    // There is always at least one column, so the division by cols below cannot be by zero.
    int cols = std::max(1, img.Width / s.Cw);
    for (const auto& row : t.Rows) {
        std::vector<int> nums;
        // A row whose first column holds no numbers is skipped, and one row may list several
        // numbers. Cell numbers start at First: with First 1, number 1 is cell 0.
        if (!Parse_Numbers(row[0], nums)) continue;
        for (int n : nums) {
            ++r.Checked;
            int idx = n - s.First;
            if (idx < 0 || idx >= s.Cells) {
                r.Fail(file + ": number " + std::to_string(n) + " is outside the sheet");
                continue;
            }
            Image cell = Crop(img, (idx % cols) * s.Cw, (idx / cols) * s.Ch, s.Cw, s.Ch);
            int x0, y0, x1, y1;
            // A cell counts as drawn if any pixel reaches alpha 8.
            if (!Opaque_Bounds(cell, x0, y0, x1, y1, 8))
                r.Fail(file + ": number " + std::to_string(n) + " (" + row[1] + ") has no picture");
        }
    }
}

// Builds a one-row table of the catalogue's picture form from the creature's numbers, so the
// creature sheet gets the same size, count and ground checks as other pictures.
void Check_Creature(const std::string& gfx, const Md_Table& t, const std::vector<std::string>& row, Report& r) {
    std::string sprite = row[size_t(t.Column("Sprite"))];
    if (sprite.empty()) return;
    std::vector<int> f, x, y;
    Parse_Numbers(row[size_t(t.Column("Frames"))], f);
    Parse_Numbers(row[size_t(t.Column("XoFF"))], x);
    Parse_Numbers(row[size_t(t.Column("YoFF"))], y);
    if (f.empty() || x.empty() || y.empty()) {
        r.Fail("creature " + sprite + ": frames, XoFF and YoFF must be numbers");
        return;
    }
    Md_Table fake;
    fake.Header = {"File", "Cell", "Cells", "Feet"};
    // Cells are 64 plus the offsets, with 8 times the frame count of them, and the feet are
    // centred at 48 + YoFF. For example, XoFF 0, YoFF 16 and 4 frames give 64 x 80 cells, 32 cells
    // and feet at (32, 64).
    int cw = 64 + x[0], ch = 64 + y[0];
    std::vector<std::string> prow = {sprite + ".png", std::to_string(cw) + " x " + std::to_string(ch),
                                     std::to_string(8 * f[0]),
                                     "(" + std::to_string(cw / 2) + ", " + std::to_string(48 + y[0]) + ")"};
    // Creature sheets are kept out of the shared sheets map, so numbered tables and the item check
    // do not see them.
    std::map<std::string, Sheet_Info> dummy;
    Check_Picture(gfx, prow, fake, dummy, r);
}

void Check_Sound(const std::string& dir, const std::string& name, bool music, Report& r) {
    ++r.Checked;
    std::string file = name;
    // Sound names without an extension get ".wav"; music names are used exactly as written.
    if (!music && file.find('.') == std::string::npos) file += ".wav";
    if (Has_Upper(file)) r.Fail(file + ": sound names are lower-case");
    std::string path = dir + "/" + file;
    if (!Is_File(path)) {
        r.Fail((music ? "music/" : "sound/") + file + ": missing");
        return;
    }
    std::string why;
    // An .ogg file is judged only by its first four bytes; any other name must pass the WAV test.
    if (file.size() > 4 && file.substr(file.size() - 4) == ".ogg") {
        if (Read_Head(path, 4) != "OggS") r.Fail(file + ": not an Ogg file");
    } else if (!Valid_Wav(path, why)) {
        r.Fail(file + ": " + why);
    }
}

void Check_Lower_Case_Folder(const std::string& dir, const std::string& label, Report& r) {
    for (const auto& f : List(dir)) {
        ++r.Checked;
        if (Has_Upper(f)) r.Fail(label + "/" + f + ": member names are lower-case");
    }
}

// Takes the sheet file out of a section title: "## Floors (iso_base.png)" gives "iso_base.png". A
// title without "(" before ".png)" gives an empty string, so its tables are not treated as
// numbered.
std::string Sheet_Of_Title(const std::string& title) {
    auto a = title.find('('), b = title.find(".png)");
    if (a == std::string::npos || b == std::string::npos || b < a) return {};
    // The length runs from just after '(' up to and including ".png".
    return title.substr(a + 1, b + 4 - a - 1);
}

} // namespace

int main(int argc, char** argv) {
    std::string catalogue, staging, maps, dialogues;
    // Options are read as name and value pairs. An unknown name is skipped together with its
    // value, and a last argument without a value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--catalogue"))
            catalogue = argv[i + 1];
        else if (!std::strcmp(argv[i], "--staging"))
            staging = argv[i + 1];
        else if (!std::strcmp(argv[i], "--maps"))
            maps = argv[i + 1];
        else if (!std::strcmp(argv[i], "--dialogues"))
            dialogues = argv[i + 1];
    }
    // --dialogues runs only the conversation check and needs no catalogue.
    if (!dialogues.empty()) {
        Report r;
        for (const std::string& problem : Check_Dialogues(dialogues, maps, r.Checked)) r.Fail(problem);
        std::printf("content: %d checks, %d problems\n", r.Checked, r.Errors);
        return r.Errors ? 1 : 0;
    }
    if (catalogue.empty() || staging.empty()) {
        std::fprintf(stderr, "usage: content_check --catalogue CATALOGUE.md --staging DIR [--maps MAPS]\n"
                             "       content_check --dialogues DATA --maps MAPS\n");
        // Exit code 2 means wrong usage, 1 means problems were found, and 0 means all checks
        // passed.
        return 2;
    }
    std::vector<Md_Section> sections;
    std::string error;
    if (!Read_Markdown_Tables(catalogue, sections, error)) {
        std::fprintf(stderr, "content: %s\n", error.c_str());
        return 1;
    }
    Report r;
    std::string gfx = staging + "/gfx";
    std::map<std::string, Sheet_Info> sheets;
    // Pictures first: the numbered tables refer to them.
    for (const auto& sec : sections)
        for (const auto& t : sec.Tables)
            if (t.Column("File") >= 0 && t.Column("Cell") >= 0)
                for (const auto& row : t.Rows) Check_Picture(gfx, row, t, sheets, r);
    // In the second pass the sheets are known, so numbered tables, creatures, sounds and music can
    // be checked against them.
    for (const auto& sec : sections) {
        std::string sheet = Sheet_Of_Title(sec.Title);
        for (const auto& t : sec.Tables) {
            // A table without a File column under a title that names a sheet is treated as a
            // numbered table.
            if (!sheet.empty() && t.Column("File") < 0) Check_Numbered(gfx, sheet, t, sheets, r);
            if (t.Column("Sprite") >= 0 && t.Column("Frames") >= 0)
                for (const auto& row : t.Rows) Check_Creature(gfx, t, row, r);
            if (t.Column("Sound") >= 0)
                for (const auto& row : t.Rows) {
                    std::string n = row[size_t(t.Column("Sound"))];
                    if (!n.empty()) Check_Sound(staging + "/sound", n, false, r);
                }
            if (t.Column("Music") >= 0)
                for (const auto& row : t.Rows) {
                    std::string n = row[size_t(t.Column("Music"))];
                    if (!n.empty()) Check_Sound(staging + "/music", n, true, r);
                }
        }
    }
    // The item table, once the catalogue lists the item names the game fixes.
    bool items = false;
    // The item and spell checks run only when some table has both Item and Category columns.
    for (const auto& sec : sections)
        for (const auto& t : sec.Tables) items = items || (t.Column("Item") >= 0 && t.Column("Category") >= 0);
    if (items) {
        std::map<std::string, int> cells;
        // The item check gets only the cell count of each catalogued sheet, keyed by file name.
        for (const auto& [file, s] : sheets) cells[file] = s.Cells;
        for (const std::string& problem : Check_Item_Table(staging, sections, cells, r.Checked)) r.Fail(problem);
        for (const std::string& problem : Check_Magick(staging, r.Checked)) r.Fail(problem);
    }
    // The conversations are always checked in the full run; maps may be empty here.
    for (const std::string& problem : Check_Dialogues(staging + "/data", maps, r.Checked)) r.Fail(problem);
    // Scanning whole folders also catches files that the catalogue never lists.
    Check_Lower_Case_Folder(gfx, "gfx", r);
    Check_Lower_Case_Folder(staging + "/sound", "sound", r);
    Check_Lower_Case_Folder(staging + "/music", "music", r);
    std::printf("content: %d checks, %d problems\n", r.Checked, r.Errors);
    return r.Errors ? 1 : 0;
}
