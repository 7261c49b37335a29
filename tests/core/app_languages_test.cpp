// The interface language on the main window's core: the five language
// menus, the language commands, what a switch relabels and stores, the
// language ids of message boxes, and the one warning when the settings
// file cannot be written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "app/LanguageMenus.h"
#include "app/LanguageSwitch.h"
#include "app/PresetTransfer.h"
#include "app/ShellTexts.h"
#include "app/StartConfig.h"
#include "app/VolumeLimits.h"
#include "core/FakeShell.h"
#include "core/FifoWait.h"
#include "link/TraceOut.h"
#include "platform/DialogTemplate.h"
#include "res/ControlIds.h"
#include "res/Menus.h"

namespace {

std::vector<int> CommandsOf(const plat::MenuTemplate& menu) {
    std::vector<int> ids;
    for (const plat::MenuPopup& popup : menu.popups)
        for (const plat::MenuItem& item : popup.items) ids.push_back(item.id);
    return ids;
}

// A settings path whose folder does not exist: every write fails.
std::string UnwritablePath(const FakeShell& f) { return f.configPath + ".missing/config.ini"; }

TEST(AppLanguages, EachLanguageMenuHasEveryCommandCaptionedInItsLanguageWithItselfChecked) {
    FakeShell f;  // the shell registers the menus
    const plat::MenuTemplate* english = plat::FindMenuTemplate(res::IDR_MENU_COMMANDS);
    ASSERT_NE(english, nullptr);
    struct Case {
        int lang;
        const char* file;
        const char* checked;
        const char* volumeLimit;
    };
    const Case cases[] = {
        {0, "文件(&F)", "中文(&C)", "音量限制(&L)"},
        {1, "File(F)", "Englise(&E)", "Volume Limit(&L)"},
        {2, "ไฟล์(F)", "ไทย(&T)", "จำกัดปริมาณ(&L)"},
        {3, "Cấu hình(&F)", "ViệtName(&V)", "Giới hạn lượng(&L)"},
        {4, "Folder(F)", "Indonesia(&I)", "Batas Volume(&L)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        const plat::MenuTemplate* menu = plat::FindMenuTemplate(153 + c.lang);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(LanguageMenuId(c.lang), 153 + c.lang);
        // The same commands, separators and order as the window's command menu.
        EXPECT_EQ(CommandsOf(*menu), CommandsOf(*english));
        ASSERT_EQ(menu->popups.size(), 3u);
        EXPECT_STREQ(menu->popups[0].text, c.file);
        EXPECT_STREQ(menu->popups[2].items.back().text, c.volumeLimit);
        std::vector<int> checked;
        for (const plat::MenuPopup& popup : menu->popups)
            for (const plat::MenuItem& item : popup.items)
                if (item.checked) {
                    checked.push_back(item.id);
                    EXPECT_STREQ(item.text, c.checked);
                }
        EXPECT_EQ(checked, std::vector<int>{kLanguageCommands[static_cast<std::size_t>(c.lang)]});
    }
    EXPECT_EQ(LanguageMenuId(7), 153);  // outside the languages: Chinese
}

TEST(AppLanguages, ThaiWhileConnectedRelabelsEverythingAndStoresTheChoice) {
    FakeShell f;
    f.Start();
    f.shell.SetConnectIndicator(1);
    f.controls.SetComboSel(IDC_MAIN_EFFECT_GROUP, 7);  // as reported by the device
    ASSERT_TRUE(f.shell.OnCommand(ID_LANG_THAI));

    EXPECT_EQ(f.view.menus.back(), 2);
    const std::array<std::string, 7> tabs = {"มิวสิว", "ไมค์", "ไมค์2", "เอฟเฟค", "ด้านซ้ายหลัก", "สิทธิหลัก", "ซับวูเฟอร์"};
    EXPECT_EQ(f.view.tabTexts, tabs);
    for (int tab = 0; tab < kPageCount; ++tab) EXPECT_EQ(f.Page(tab).bands.m_nLanguage, 2) << tab;
    const auto& combo = f.controls.combos[IDC_MAIN_EFFECT_GROUP];
    ASSERT_EQ(combo.items.size(), 16u);
    EXPECT_EQ(combo.items[0], "เอฟเฟค1");
    EXPECT_EQ(combo.sel, 0);
    EXPECT_EQ(f.controls.ControlText(IDC_MAIN_SAVE), "บันทึก");
    EXPECT_EQ(f.controls.ControlText(IDC_MAIN_MEMORY_USAGE_CAPTION), "การใช้หน่วยความจำ:");
    EXPECT_EQ(f.controls.ControlText(IDC_MAIN_DIRECT_LEVEL_CAPTION), "โดยตรง:");
    EXPECT_EQ(f.setUp.Language(), 2);
    EXPECT_EQ(f.controls.bitmaps[IDC_MAIN_INDICATOR], 207);
    EXPECT_EQ(f.shell.m_nLanguage, 2);
    EXPECT_NE(f.ConfigText().find("Language=2"), std::string::npos);
    EXPECT_EQ(ReadStartConfig(f.configPath).language, 2);
    EXPECT_TRUE(f.shell.IsTimerArmed(IDT_INDICATOR));
    EXPECT_TRUE(f.view.boxes.empty());
}

TEST(AppLanguages, EveryLanguageCommandSwitchesAndPicksItsIndicator) {
    struct Case {
        int command;
        int lang;
        int notConnected;
    };
    const Case cases[] = {{ID_LANG_CHINESE, 0, 194}, {ID_LANG_ENGLISH, 1, 204}, {ID_LANG_THAI, 2, 206},
                          {ID_LANG_VIETNAMESE, 3, 210}, {ID_LANG_INDONESIAN, 4, 214}};
    FakeShell f;
    f.Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        f.shell.m_nLanguage = (c.lang + 1) % 5;
        ASSERT_TRUE(f.shell.OnCommand(c.command));
        EXPECT_EQ(f.shell.m_nLanguage, c.lang);
        EXPECT_EQ(f.view.menus.back(), c.lang);
        EXPECT_EQ(f.controls.bitmaps[IDC_MAIN_INDICATOR], c.notConnected);
        EXPECT_EQ(ReadStartConfig(f.configPath).language, c.lang);
    }
    // The language already shown: the whole switch again.
    const std::size_t menus = f.view.menus.size();
    f.controls.SetComboSel(IDC_MAIN_EFFECT_GROUP, 3);
    f.shell.OnCommand(ID_LANG_INDONESIAN);
    EXPECT_EQ(f.view.menus.size(), menus + 1);
    EXPECT_EQ(f.controls.ComboSel(IDC_MAIN_EFFECT_GROUP), 0);
}

TEST(AppLanguages, MessageBoxesCarryTheLanguageIdOfTheInterfaceLanguage) {
    FakeShell f;
    f.Start();
    for (int lang = 0; lang < texts::kLanguageCount; ++lang) {
        f.view.boxes.clear();
        f.shell.Languages().SetLanguage(lang);
        f.view.presetFile = UnwritablePath(f);
        f.shell.Presets().OnFileExport();
        ASSERT_EQ(f.view.boxes.size(), 1u);
        EXPECT_EQ(f.view.boxes[0].langId, texts::kLanguageIds[static_cast<std::size_t>(lang)]) << lang;
    }
    const std::array<unsigned, 5> ids = {0x0804, 0x0409, 0x041E, 0x042A, 0x0421};
    for (int lang = 0; lang < 5; ++lang) EXPECT_EQ(texts::LanguageId(lang), ids[static_cast<std::size_t>(lang)]);
    EXPECT_EQ(texts::LanguageId(-1), 0x0804u);
}

TEST(AppLanguages, AnUnwritableSettingsFileIsReportedOnceInTheInterfaceLanguage) {
    FakeShell f;
    f.Start();
    f.shell.m_strConfigPath = UnwritablePath(f);
    f.shell.OnCommand(ID_LANG_THAI);
    ASSERT_EQ(f.view.boxes.size(), 1u);
    EXPECT_EQ(f.view.boxes[0].text, texts::Text(texts::kSettingsNotSaved, 2));
    EXPECT_EQ(f.view.boxes[0].langId, 0x041E);
    EXPECT_EQ(f.view.boxes[0].type, plat::MB_OK | plat::MB_ICONWARNING);
    // Later failures of the same run of failures: no further box, also not
    // for the eight limit keys.
    f.shell.OnCommand(ID_LANG_ENGLISH);
    f.view.limitsOk = true;
    f.shell.OnCommand(ID_MENU_VOLUME_LIMIT);
    EXPECT_EQ(f.view.boxes.size(), 1u);
    // A write that succeeds arms the warning again.
    f.shell.m_strConfigPath = f.configPath;
    f.shell.OnCommand(ID_LANG_ENGLISH);
    EXPECT_EQ(f.view.boxes.size(), 1u);
    f.shell.m_strConfigPath = UnwritablePath(f);
    f.shell.OnCommand(ID_MENU_VOLUME_LIMIT);
    ASSERT_EQ(f.view.boxes.size(), 2u);
    EXPECT_EQ(f.view.boxes[1].text, texts::Text(texts::kSettingsNotSaved, 1));
    EXPECT_EQ(f.view.boxes[1].langId, 0x0409);
}

TEST(AppLanguages, StartUpIsSilentAndAChangeReportsAFailedWriteInTheRightWords) {
    struct Case {
        const char* name;
        void (*make)(const std::string& path);  // the settings file before the start
        std::string after;                      // its content after the start ("" none)
        const texts::TextRow* box;              // the box of a language switch, if any
        std::string why;                        // the trace line of a switch after ": "
        bool startTraced;                       // the start's own write fails: traced, no box
    };
    const Case cases[] = {
        // Unchanged key in a file that cannot be replaced: not rewritten.
        {"write-protected",
         [](const std::string& p) {
             std::ofstream(p) << "[Config]\nLanguage=2\n";
             ::chmod(p.c_str(), 0444);
         },
         "[Config]\nLanguage=2\n", &texts::kSettingsNotSaved, "Permission denied", false},
        {"no folder", [](const std::string& p) { std::filesystem::remove_all(std::filesystem::path(p).parent_path()); },
         "", &texts::kSettingsNotSaved, "No such file or directory", true},
        {"fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "", &texts::kSettingsNotRead,
         "not a regular file", true},
        {"folder", [](const std::string& p) { std::filesystem::create_directory(p); }, "", &texts::kSettingsNotRead,
         "not a regular file", true},
        // A value outside 0..4 is still put right where the file allows.
        {"out of range", [](const std::string& p) { std::ofstream(p) << "[Config]\nLanguage=7\n"; },
         "[Config]\nLanguage=0\n", nullptr, "", false},
    };
    for (const Case& c : cases) {
        FakeShell f;
        c.make(f.configPath);
        {
            ScopedTraceCapture trace;
            ASSERT_TRUE(FinishesWithoutBlockingOn(f.configPath, [&] { f.Start(ReadStartConfig(f.configPath)); }))
                << c.name;
            EXPECT_EQ(trace.LinesStartingWith("cannot ").size(), c.startTraced ? 1u : 0u) << c.name;
        }
        EXPECT_TRUE(f.view.boxes.empty()) << c.name;
        if (std::filesystem::is_regular_file(f.configPath)) {
            EXPECT_EQ(f.ConfigText(), c.after) << c.name;
        }
        if (!c.box) continue;
        // A change the user makes is reported, in the words that fit; the
        // trace says why.
        ScopedTraceCapture trace;
        ASSERT_TRUE(FinishesWithoutBlockingOn(f.configPath, [&] { f.shell.OnCommand(ID_LANG_ENGLISH); }))
            << c.name;
        ASSERT_EQ(f.view.boxes.size(), 1u) << c.name;
        EXPECT_EQ(f.view.boxes[0].text, texts::Text(*c.box, 1)) << c.name;
        const std::vector<std::string> lines = trace.LinesStartingWith("cannot ");
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_NE(lines[0].find(": " + c.why + "\n"), std::string::npos) << lines[0];
        std::error_code ec;  // the folder goes with the fixture
        std::filesystem::permissions(f.configPath, std::filesystem::perms(0644), ec);
    }
}

}  // namespace
