// Opening files: dispositions, permissions, sharing, translation modes.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include "brt_core.h"
#include "brt_io.h"
#include "scratch_files.h"

namespace {

// Opens files by name under many combinations of flags, permissions, sharing and translation, and
// checks the handle, the error cells and the raw bytes left on disk. Most tests walk a table of
// cases: each round prepares the file, opens it, compares the outcome with the row and closes the
// handle before the next round. brt_fmode and the umask belong to the whole process, so the tests
// that change them must leave them fit for later ones: one restores the saved value, the other
// ends with a mask of 0.
const int RW = B_PERM_READ | B_PERM_WRITE;

// The file must exist: for a missing one Windows returns INVALID_FILE_ATTRIBUTES, which has every
// bit set and would count as read-only.
bool is_read_only(const scratch_file &f) {
    return GetFileAttributesA(f.c_str()) & FILE_ATTRIBUTE_READONLY;
}

// The stream-library view of a handle: input, output, append, text/binary.
int mode_word(int h) {
    int m = -1;
    return __plusplus_fstat_(h, &m) == 0 ? m : -1;
}

TEST(Open, DispositionsFollowCreatTruncAndExcl) {
    // exists says whether the file is created with "old" before the open. content is compared with
    // file_bytes, for which "<missing>" stands for no file at all. The last row shows that B_EXCL
    // has no effect without B_CREAT.
    struct Case {
        const char *what;
        bool exists;
        int oflag;
        bool opens;
        const char *content;  // afterwards
        DWORD doserr;         // when it fails
    } cases[] = {
        {"plain, missing", false, B_RDWR, false, "<missing>", ERROR_FILE_NOT_FOUND},
        {"plain, existing", true, B_RDWR, true, "old", 0},
        {"trunc, missing", false, B_RDWR | B_TRUNC, false, "<missing>", ERROR_FILE_NOT_FOUND},
        {"trunc, existing", true, B_WRONLY | B_TRUNC, true, "", 0},
        {"creat, missing", false, B_RDWR | B_CREAT, true, "", 0},
        {"creat, existing", true, B_RDWR | B_CREAT, true, "old", 0},
        {"creat trunc, missing", false, B_RDWR | B_CREAT | B_TRUNC, true, "", 0},
        {"creat trunc, existing", true, B_RDWR | B_CREAT | B_TRUNC, true, "", 0},
        {"creat excl, missing", false, B_RDWR | B_CREAT | B_EXCL, true, "", 0},
        {"creat excl, existing", true, B_RDWR | B_CREAT | B_EXCL, false, "old", ERROR_FILE_EXISTS},
        {"excl without creat", true, B_RDWR | B_EXCL, true, "old", 0},
    };
    scratch_file f("dispositions");
    for (const Case &c : cases) {
        // The previous row may have left a file behind, which would turn a "missing" case into an
        // "existing" one.
        f.remove();
        if (c.exists) put_file(f.path, "old");
        // Several rows expect the same code, so a value left by an earlier failure could hide an
        // open that set none.
        brt_doserrno() = 0;
        int h = open_(f.c_str(), c.oflag, RW);
        if (c.opens) {
            // Numbers 0 to 2 belong to the standard handles, so a new file gets 3 or more.
            EXPECT_GE(h, 3) << c.what;
            EXPECT_EQ(close_(h), 0) << c.what;
        } else {
            EXPECT_EQ(h, -1) << c.what;
            EXPECT_EQ((DWORD)brt_doserrno(), c.doserr) << c.what;
        }
        // Checked after failures too: a refused exclusive create must leave "old" untouched, and a
        // refused truncation must not create the file.
        EXPECT_EQ(file_bytes(f.path), c.content) << c.what;
    }
}

TEST(Open, AMissingFileIsENOENT) {
    brt_errno() = 0;
    EXPECT_EQ(open_("io_no_such_file.tmp", B_RDONLY), -1);
    EXPECT_EQ(brt_errno(), B_ENOENT);
    // Both misses give ENOENT, so only this cell tells them apart: 2 for a missing file, 3 for a
    // missing directory.
    EXPECT_EQ(brt_doserrno(), 2);
    EXPECT_EQ(open_("io_no_such_dir\\x.tmp", B_RDONLY), -1);
    EXPECT_EQ(brt_errno(), B_ENOENT);
    EXPECT_EQ(brt_doserrno(), 3);
}

TEST(Open, PermissionAndUmaskMakeReadOnlyFilesWhoseHandleStillWrites) {
    scratch_file f("perm");
    // The mask takes bits away from pmode, and the file is read-only when no write bit is left.
    // Masking write out of RW leaves read alone, so the file is read-only; masking read out leaves
    // write, so it is not.
    struct Case { int mask, pmode; bool read_only; } cases[] = {
        {0, B_PERM_READ, true},
        {0, RW, false},
        {0, B_PERM_WRITE, false},
        {B_PERM_WRITE, RW, true},
        {B_PERM_READ, RW, false},
    };
    for (const Case &c : cases) {
        // The permissions count only when the open creates the file, so each row must start
        // without one.
        f.remove();
        umask_(c.mask);
        int h = open_(f.c_str(), B_WRONLY | B_CREAT | B_BINARY, c.pmode);
        ASSERT_GE(h, 0);
        EXPECT_EQ(write_(h, "data", 4), 4);
        EXPECT_EQ(close_(h), 0);
        EXPECT_EQ(is_read_only(f), c.read_only) << "mask " << c.mask << " pmode " << c.pmode;
        EXPECT_EQ(file_bytes(f.path), "data");
    }
    // The first call returns the mask of the last row. Of 0x1FF only 0x1FF & 0x180 = 0x180 is
    // kept, which the second call returns while setting the mask to 0.
    EXPECT_EQ(umask_(0x1FF), B_PERM_READ) << "umask returns the previous mask";
    EXPECT_EQ(umask_(0), 0x180) << "only the read and write bits are kept";
}

TEST(Open, SharingModes) {
    // The first handle's share value must allow the access that the second open asks for. Compat
    // mode depends on the first handle's own access: opened read-only it lets a reader in, opened
    // read-write it refuses the same reader.
    struct Case {
        int share, first_access, second_access;
        bool second_opens;
    } cases[] = {
        {B_SH_COMPAT, B_RDONLY, B_RDONLY, true},  // read-only compat lets others read
        {B_SH_COMPAT, B_RDWR, B_RDONLY, false},
        {B_SH_DENYRW, B_RDONLY, B_RDONLY, false},
        {B_SH_DENYWR, B_RDONLY, B_RDONLY, true},
        {B_SH_DENYWR, B_RDONLY, B_WRONLY, false},
        {B_SH_DENYRD, B_WRONLY, B_WRONLY, true},
        {B_SH_DENYRD, B_WRONLY, B_RDONLY, false},
        {B_SH_DENYNO, B_RDWR, B_RDWR, true},
    };
    scratch_file f("share");
    put_file(f.path, "x");
    for (const Case &c : cases) {
        int h = sopen_(f.c_str(), c.first_access, c.share);
        ASSERT_GE(h, 0);
        // The second open shares everything, so only the first one's mode decides.
        int h2 = sopen_(f.c_str(), c.second_access, B_SH_DENYNO);
        EXPECT_EQ(h2 >= 0, c.second_opens) << "share " << c.share << " access " << c.first_access
                                           << " then " << c.second_access;
        if (h2 >= 0) close_(h2);
        else EXPECT_EQ(brt_doserrno(), ERROR_SHARING_VIOLATION);
        close_(h);
    }
    // The refused opens in the loop left an error behind, which must not be taken for this one.
    brt_errno() = 0;
    EXPECT_EQ(sopen_(f.c_str(), B_RDONLY, 0x50), -1) << "an unknown share value";
    EXPECT_EQ(brt_errno(), B_EINVAL);
}

TEST(Open, AccessBitsAndCreat) {
    scratch_file f("access");
    put_file(f.path, "abc");
    char c;
    // No row truncates, and a write only replaces a byte of "abc", so there is something to read
    // in every round. 7 has the same low two bits as 3, and both leave the handle without read or
    // write access.
    struct Case { int oflag; bool reads, writes; } cases[] = {
        {B_RDONLY, true, false}, {B_WRONLY, false, true}, {B_RDWR, true, true},
        {3, false, false}, {7, false, false},  // opened for reading, marked neither
    };
    for (const Case &k : cases) {
        DWORD handles = process_handle_count();
        int h = open_(f.c_str(), k.oflag);
        ASSERT_GE(h, 0) << k.oflag;
        brt_errno() = 0;
        EXPECT_EQ(read_(h, &c, 1), k.reads ? 1 : -1) << k.oflag;
        if (!k.reads) EXPECT_EQ(brt_errno(), B_EACCES);
        EXPECT_EQ(write_(h, "z", 1), k.writes ? 1 : -1) << k.oflag;
        if (!k.writes) EXPECT_EQ(brt_errno(), B_EACCES);
        EXPECT_EQ(close_(h), 0) << "a text handle with no access is still open";
        EXPECT_EQ(process_handle_count(), handles);
    }
    // creat: read and write, created or truncated.
    int h = creat_(f.c_str(), RW);
    ASSERT_GE(h, 0);
    EXPECT_EQ(filelength_(h), 0);
    EXPECT_EQ(write_(h, "new", 3), 3);
    // The write left the position at 3, the end of the file, where a read would find nothing.
    EXPECT_EQ(lseek_(h, 0, SEEK_SET), 0);
    EXPECT_EQ(read_(h, &c, 1), 1);
    EXPECT_EQ(c, 'n');
    // Keeps only the input and output bits, so the text bit does not matter here.
    EXPECT_EQ(mode_word(h) & 3, 3);
    close_(h);
}

TEST(Open, TranslationModeFromFlagsOrFmode) {
    scratch_file f("fmode");
    int saved = brt_fmode;
    EXPECT_EQ(saved, B_TEXT) << "text is the default";
    // A binary flag decides first, then a text flag, and only without either does brt_fmode count.
    // In the third row B_TEXT in the flags beats a binary default, and in the fifth B_BINARY beats
    // B_TEXT.
    struct Case { int fmode, oflag; bool binary; } cases[] = {
        {B_TEXT, 0, false},
        {B_BINARY, 0, true},
        {B_BINARY, B_TEXT, false},
        {B_TEXT, B_BINARY, true},
        {B_TEXT, B_TEXT | B_BINARY, true},  // binary wins
        {0x300, 0, false},                  // only OPEN_BINARY itself means binary
    };
    for (const Case &c : cases) {
        brt_fmode = c.fmode;
        // Truncating gives each row an empty file, so the single newline shows the mode: one byte
        // for binary, two for text.
        int h = open_(f.c_str(), B_WRONLY | B_CREAT | B_TRUNC | c.oflag, RW);
        ASSERT_GE(h, 0);
        write_(h, "\n", 1);
        close_(h);
        EXPECT_EQ(file_bytes(f.path), c.binary ? "\n" : "\r\n") << c.fmode << " " << c.oflag;
    }
    // Adopting a Win32 handle does not look at _fmode.
    brt_fmode = B_BINARY;
    // The share mode of 0 keeps everyone else out, so the file can be read back only after
    // close_(h), which also closes os.
    HANDLE os = CreateFileA(f.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    int h = _open_osfhandle_((long)os, B_WRONLY);
    write_(h, "\n", 1);
    close_(h);
    EXPECT_EQ(file_bytes(f.path), "\r\n");
    brt_fmode = saved;
}

TEST(Open, WideNamesUnderBothNames) {
    // A hex escape runs up to the first character that is no hex digit, here the backslash and the
    // dot. A letter from a to f placed right after one would become part of it.
    const wchar_t *name = L"io_wide_\x00e9\x4e2d.tmp";
    DeleteFileW(name);
    int h = _wopen_(name, B_RDWR | B_CREAT | B_BINARY, RW);
    ASSERT_GE(h, 0);
    EXPECT_EQ(write_(h, "w", 1), 1);
    close_(h);
    EXPECT_NE(GetFileAttributesW(name), INVALID_FILE_ATTRIBUTES);
    h = _usopen_(name, B_RDONLY, B_SH_DENYNO);
    EXPECT_GE(h, 0);
    close_(h);
    // Creating over the file with its one byte "w" cuts it to length 0.
    h = _ucreat_(name, RW);
    EXPECT_EQ(filelength_(h), 0);
    close_(h);
    EXPECT_EQ(_uopen_(L"io_no_such_wide.tmp", B_RDONLY), -1);
    EXPECT_EQ(brt_errno(), B_ENOENT);
    DeleteFileW(name);
}

TEST(Setmode, SwitchesTranslationAndRefusesOtherModes) {
    scratch_file f("setmode");
    int h = sopen_(f.c_str(), B_RDWR | B_CREAT | B_TEXT, B_SH_DENYNO, RW);
    EXPECT_EQ(setmode_(h, B_TEXT), B_TEXT);
    EXPECT_EQ(setmode_(h, B_BINARY), B_TEXT);
    EXPECT_EQ(setmode_(h, B_BINARY), B_BINARY);
    write_(h, "a\n", 2);
    brt_errno() = 0;
    EXPECT_EQ(setmode_(h, 0x300), -1);
    EXPECT_EQ(brt_errno(), B_EINVAL);
    // The previous mode is still binary, which shows that the refused call above changed nothing.
    EXPECT_EQ(setmode_(h, B_TEXT), B_BINARY);
    write_(h, "b\n", 2);
    // The file is read by name while h is open, which is why it was opened denying nothing to
    // others.
    EXPECT_EQ(file_bytes(f.path), "a\nb\r\n");
    close_(h);
}

TEST(PlusPlus, OpenBuildsFlagsFromTheModeWordAndFstatReportsThem) {
    scratch_file f("plusplus");
    // Output creates a missing file unless 0x20 is set, while input alone needs an existing one.
    // The fstat value is not used in rows that do not create.
    struct Case { int mode; bool creates; int fstat; } cases[] = {
        {0x02, true, 0x02 | 0x80},              // output: creates, text
        {0x01 | 0x100, false, 0x01 | 0x100},   // input, binary
        {0x03 | 0x08, true, 0x03 | 0x08 | 0x80},
        {0x02 | 0x20, false, 0},               // no-create
    };
    for (const Case &c : cases) {
        f.remove();
        // The call writes the completed word back through the pointer, so it gets a copy and the
        // row stays as it was. For example, 0x0B comes back as 0x8B.
        int mode = c.mode;
        int h = __plusplus_open_(f.c_str(), &mode, RW);
        EXPECT_EQ(h >= 0, c.creates) << c.mode;
        if (h < 0) continue;
        EXPECT_EQ(mode, c.mode | ((c.mode & 0x100) ? 0 : 0x80)) << "the text bit is reported";
        EXPECT_EQ(mode_word(h), c.fstat) << c.mode;
        close_(h);
    }
    put_file(f.path, "keep");
    int mode = 0x01;
    // A permission of 0 does no harm here because the file exists and nothing is created.
    int h = __plusplus_open_(f.c_str(), &mode, 0);
    EXPECT_EQ(mode_word(h), 0x01 | 0x80);
    close_(h);
    mode = 0x02 | 0x40;  // no-replace
    EXPECT_EQ(__plusplus_open_(f.c_str(), &mode, RW), -1);
    EXPECT_EQ(brt_errno(), B_EEXIST);
    mode = 0;
    EXPECT_EQ(__plusplus_open_(f.c_str(), &mode, RW), -1);
    EXPECT_EQ(brt_errno(), B_EINVAL);
    EXPECT_EQ(file_bytes(f.path), "keep");
}

TEST(GrowHandles, SmallRequestsChangeNothingLargeOnesGiveMoreHandles) {
    int size = _grow_handles_(10);
    EXPECT_GE(size, 20);
    EXPECT_EQ(_grow_handles_(-5), size);
    int grown = _grow_handles_(size + 30);
    EXPECT_GE(grown, size + 30);
    // Fill the table past its old size; every handle works.
    scratch_file f("grow");
    put_file(f.path, "g");
    std::vector<int> hs;
    // With 20 slots at first, the table now has at least 50, enough for these 30 opens and the
    // handles already in use. A refusal ends the loop, and the assertion below then decides
    // whether enough were opened.
    for (int i = 0; i < size + 10; ++i) {
        int h = sopen_(f.c_str(), B_RDONLY, B_SH_DENYNO);
        if (h < 0) break;
        hs.push_back(h);
    }
    ASSERT_GE(hs.size(), (size_t)size);
    char c = 0;
    // New files take free numbers, and some of the old slots were in use already, so the last one
    // must lie in the added part.
    EXPECT_GE(hs.back(), size);
    EXPECT_EQ(read_(hs.back(), &c, 1), 1);
    for (int h : hs) EXPECT_EQ(close_(h), 0);
}

}  // namespace
