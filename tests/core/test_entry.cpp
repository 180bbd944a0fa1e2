// The library entry point: unknown reasons, __CRT_INIT, and the refusal
// of a second process attach with its message box.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include "brt_env.h"
#include "library_entry.h"
#include "message_box.h"

extern "C" BOOL WINAPI brt_crt_init(HINSTANCE, DWORD, LPVOID) __asm__("___CRT_INIT@12");

namespace {

std::string module_name(HMODULE m) {
    char buf[MAX_PATH];
    buf[GetModuleFileNameA(m, buf, sizeof buf)] = 0;
    return buf;
}

TEST(EntryTest, CrtInitReturnsOne) {
    EXPECT_EQ(brt_crt_init(GetModuleHandleA("brimrt.dll"), 77, nullptr), 1);
}

TEST(EntryTest, UnknownReasonReturnsZero) {
    EXPECT_EQ(library_entry()(GetModuleHandleA("brimrt.dll"), 4, nullptr), 0);
    EXPECT_EQ(library_entry()(GetModuleHandleA("brimrt.dll"), 1000, nullptr), 0);
}

TEST(EntryTest, SecondProcessAttachIsRefusedWithAMessage) {
    HMODULE lib = GetModuleHandleA("brimrt.dll");
    expect_box();
    EXPECT_EQ(library_entry()(lib, DLL_PROCESS_ATTACH, nullptr), 0);
    ASSERT_TRUE(last_box().found);
    EXPECT_EQ(last_box().caption, module_name(lib)) << "caption is the library's file name";
    std::string expected = "This Dynamic Link Library is already in use by:\n" + module_name(nullptr) +
        "\n\nThe Brimor WIN32 runtime library does not support attaching more than one process to "
        "a Dynamic Link Library that does not have a separate data space for each attached "
        "process.\n";
    // Message boxes may show line feeds as they are or as CR LF.
    std::string text;
    for (char c : last_box().text)
        if (c != '\r') text += c;
    EXPECT_EQ(text, expected.substr(0, 487)) << "the text is cut at 488 bytes";
    // The first process goes on working.
    void *p = malloc_(10);
    EXPECT_NE(p, nullptr);
    free_(p);
}

}  // namespace


namespace {

TEST(StartupTableTest, MultiThreadSwitchEntryRanAtPriority11) {
    EXPECT_EQ(brt::_imthread.status, 2) << "run during attach";
    EXPECT_EQ(brt::_imthread.priority, 11);
    EXPECT_NE(brt::_imthread.routine, nullptr);
    EXPECT_EQ(brt::__NonIBM, 0);
}

// The environment's start-up routine ran during attach.
TEST(StartupTableTest, EnvironmentWasBuilt) {
    EXPECT_NE(brt_environ, nullptr);
}

}  // namespace
