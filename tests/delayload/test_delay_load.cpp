// brimrt.dll loads user32, gdi32, comdlg32 and advapi32 only when a
// program first calls something that needs them, and a DLL or function
// that cannot be found then ends the program with a message.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstring>
#include <string>
#include "run_program.h"

namespace {

program_result probe(const std::string &mode) {
    return run_program(program_path("delay_probe.exe"), "delay_probe " + mode);
}

// Wine's DLL overrides for one program, named by its file name, for as
// long as the object lives: how a missing or different system DLL is
// arranged for a child under Wine.
class wine_app_overrides {
  public:
    wine_app_overrides(const std::string &program, const char *dll, const char *load_order)
        : key_("Software\\Wine\\AppDefaults\\" + program) {
        HKEY k;
        if (RegCreateKeyExA(HKEY_CURRENT_USER, (key_ + "\\DllOverrides").c_str(), 0, nullptr, 0,
                            KEY_SET_VALUE, nullptr, &k, nullptr) != ERROR_SUCCESS)
            return;
        ok_ = RegSetValueExA(k, dll, 0, REG_SZ, reinterpret_cast<const BYTE *>(load_order),
                             static_cast<DWORD>(strlen(load_order) + 1)) == ERROR_SUCCESS;
        RegCloseKey(k);
    }
    ~wine_app_overrides() { RegDeleteTreeA(HKEY_CURRENT_USER, key_.c_str()); }
    bool ok() const { return ok_; }

  private:
    std::string key_;
    bool ok_ = false;
};

bool under_wine() { return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr; }

TEST(DelayLoadTest, AProgramStartsWithoutTheWindowingDlls) {
    program_result r = probe("loaded");
    EXPECT_EQ(r.exit_code, 0u) << r.err;
    EXPECT_EQ(r.out, "user32.dll absent, gdi32.dll absent, comdlg32.dll absent, advapi32.dll absent\r\n");
}

TEST(DelayLoadTest, TheFirstCallLoadsTheDll) {
    program_result r = probe("upper");
    EXPECT_EQ(r.exit_code, 0u) << r.err;
    ASSERT_EQ(r.out.substr(0, 5), "ABC\r\n");
    EXPECT_NE(r.out.find("user32.dll loaded"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("comdlg32.dll absent"), std::string::npos) << r.out;
}

TEST(DelayLoadTest, ThreadsMakingTheFirstCallTogetherAllGetTheFunction) {
    for (int round = 0; round < 5; ++round) {
        program_result r = probe("threads");
        EXPECT_EQ(r.exit_code, 0u) << r.err;
        EXPECT_EQ(r.out, "16 of 16 threads upper-cased\r\n");
    }
}

TEST(DelayLoadTest, AMissingDllOrFunctionEndsTheProgramAtItsFirstUse) {
    if (!under_wine()) GTEST_SKIP() << "arranges the missing DLL through Wine's DLL overrides";
    struct {
        const char *program;  // a copy of the probe
        const char *load_order;
        const char *mode;
        unsigned long code;
        const char *out, *err;
    } cases[] = {
        // No user32 at all: the program starts and runs until a call needs it.
        {"delay_probe_no_user32.exe", "", "loaded", 0,
         "user32.dll absent, gdi32.dll absent, comdlg32.dll absent, advapi32.dll absent\r\n", ""},
        {"delay_probe_no_user32.exe", "", "upper", 1, "", "Unable to load user32.dll\r\n"},
        // A user32.dll beside the program that lacks the function.
        {"fake_user32\\delay_probe_fake_user32.exe", "native", "upper", 1, "",
         "Unable to find CharUpperA in user32.dll\r\n"},
    };
    for (auto &c : cases) {
        std::string path = program_path(c.program);
        wine_app_overrides overrides(path.substr(path.rfind('\\') + 1), "user32", c.load_order);
        ASSERT_TRUE(overrides.ok());
        program_result r = run_program(path, std::string("delay_probe ") + c.mode);
        EXPECT_EQ(r.exit_code, c.code) << c.program << " " << c.mode;
        EXPECT_EQ(r.out, c.out) << c.program << " " << c.mode;
        EXPECT_EQ(r.err, c.err) << c.program << " " << c.mode;
    }
}

}  // namespace
