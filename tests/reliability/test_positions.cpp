// Routines that look at the end of a file and come back must put the file
// pointer back exactly, wherever it was, also past 2 GiB.
#include <gtest/gtest.h>
#include <windows.h>
#include "brt_io.h"
#include "scratch_files.h"

namespace {

constexpr int O_RDWR_BINARY = 0x0002 | 0x0200;  // O_RDWR | O_BINARY

long long pointer_of(int h) {
    LARGE_INTEGER zero{}, pos{};
    SetFilePointerEx(reinterpret_cast<HANDLE>(_get_osfhandle_(h)), zero, &pos, FILE_CURRENT);
    return pos.QuadPart;
}

TEST(LargeFile, PositionPast2GiBSurvivesEofFilelengthAndChsize) {
    scratch_file f("sparse3g");
    {
        // 3 GB of nothing: a sparse file, made and sized with Win32 alone.
        // Where the file system really allocates it, the disk's free space
        // shows it and the test is skipped.
        ULARGE_INTEGER free_before{}, free_after{};
        GetDiskFreeSpaceExA(".", &free_before, nullptr, nullptr);
        HANDLE w = CreateFileA(f.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(w, INVALID_HANDLE_VALUE);
        DWORD got;
        DeviceIoControl(w, 0x900C4 /* FSCTL_SET_SPARSE */, nullptr, 0, nullptr, 0, &got, nullptr);
        LARGE_INTEGER size;
        size.QuadPart = 3000000000LL;
        bool sized = SetFilePointerEx(w, size, nullptr, FILE_BEGIN) && SetEndOfFile(w);
        CloseHandle(w);
        GetDiskFreeSpaceExA(".", &free_after, nullptr, nullptr);
        bool sparse = sized && free_before.QuadPart - free_after.QuadPart < (256ull << 20);
        if (!sparse) GTEST_SKIP() << "this file system cannot make a 3 GB sparse file";
    }
    int h = open_(f.c_str(), O_RDWR_BINARY);
    ASSERT_GE(h, 0);
    const long long here = 0x7FFFFFFFLL + 101;
    lseek_(h, 0x7FFFFFFF, 0);
    lseek_(h, 101, 1);
    ASSERT_EQ(pointer_of(h), here);

    EXPECT_EQ(eof_(h), 0) << "2 GiB + 100 is not the end of 3 GB";
    EXPECT_EQ(pointer_of(h), here) << "eof";
    filelength_(h);
    EXPECT_EQ(pointer_of(h), here) << "filelength";
    EXPECT_EQ(chsize_(h, 0x7FFFFFF0), 0);
    EXPECT_EQ(pointer_of(h), here) << "chsize";

    // The pointer now lies 115 bytes past the end: a write fills the gap
    // with zeros up to it and lands where the program put it.
    EXPECT_EQ(write_(h, "Z", 1), 1);
    EXPECT_EQ(pointer_of(h), here + 1);
    close_(h);
    WIN32_FILE_ATTRIBUTE_DATA a;
    ASSERT_TRUE(GetFileAttributesExA(f.c_str(), GetFileExInfoStandard, &a));
    EXPECT_EQ((static_cast<long long>(a.nFileSizeHigh) << 32) | a.nFileSizeLow, here + 1);
}

TEST(LargeFile, EofAtTheEndAndBeforeIt) {
    scratch_file f("small");
    put_file(f.path, "0123456789");
    int h = open_(f.c_str(), O_RDWR_BINARY);
    ASSERT_GE(h, 0);
    struct { long pos; int eof; } cases[] = {{0, 0}, {9, 0}, {10, 1}, {15, 0}};
    for (auto c : cases) {
        lseek_(h, c.pos, 0);
        EXPECT_EQ(eof_(h), c.eof) << c.pos;
        EXPECT_EQ(pointer_of(h), c.pos) << c.pos;
        EXPECT_EQ(filelength_(h), 10);
        EXPECT_EQ(pointer_of(h), c.pos) << c.pos;
    }
    close_(h);
    EXPECT_EQ(eof_(h), -1);
}

}  // namespace
