/*
 * Holds the main window's own captions, menu texts and message texts, each as a row of five
 * strings in the language order zh, en, th, vi, id that the settings file's language index uses.
 * Some tables pair a row with the control or command id it labels, and the port-refusal table
 * pairs each open failure with its reason and its advice. Tables without an id are indexed by tab,
 * popup, language or limit number, so their row order carries meaning.
 */
#include "app/ShellTexts.h"

#include "res/ControlIds.h"

namespace texts {

// One row per tab in tab order 0..6; the array's size is kPageCount, so a row more than the page
// count fails to compile.
const std::array<TextRow, kPageCount> kTabCaptions = {{
    {{"音乐", "Music", "มิวสิว", "Nhạc", "Musik"}},
    {{"麦克风", "Mic", "ไมค์", "Micro", "Mikrofon"}},
    {{"麦克风2", "Mic2", "ไมค์2", "Micro2", "Mikrofon2"}},
    {{"效果", "Effect", "เอฟเฟค", "Hiệu ứng", "Efek"}},
    {{"主输出左", "MainL", "ด้านซ้ายหลัก", "Trái chính", "kiri utama"}},
    {{"主输出右", "MainR", "สิทธิหลัก", "Quyền chính", "kanan utama"}},
    {{"超低音输出", "Bass", "ซับวูเฟอร์", "Kênh sub", "Bass"}},
}};

const TextRow kSaveCaption = {{"保存", "Save", "บันทึก", "Lưu", "Simpan"}};
const TextRow kLoadCaption = {{"加载", "Load", "โหลด", "Tải", "Memuat"}};
const TextRow kDspUsageCaption = {
    {"DSP使用率:", "DSP Usage Rate:", "การใช้ DSP:", "Sử dụng DSP:", "Kadar penggunaan DSP:"}};
const TextRow kMemoryUsageCaption = {{"内存使用率:", "Memory Usage Rate:", "การใช้หน่วยความจำ:",
                                      "Sử dụng bộ nhớ:", "Kadar penggunaan ingatan:"}};
// The English text stands in all four non-Chinese columns.
const TextRow kEqResetCaption = {{"EQ 重置", "EQ RESET", "EQ RESET", "EQ RESET", "EQ RESET"}};

// Plain text with no placeholder, shown as written in a message box.
const TextRow kLoaderStartFailed = {{
    "无法启动固件升级程序。", "The firmware loader could not be started.",
    "ไม่สามารถเริ่มโปรแกรมอัปเดตเฟิร์มแวร์ได้", "Không thể khởi động trình nạp firmware.",
    "Pemuat firmware tidak dapat dijalankan."}};

// Each row names the static it labels by control id next to its five texts: mic 1, mic 2, effect,
// music, then direct.
const std::array<MasterCaption, 5> kMasterCaptions = {{
    {IDC_MAIN_MIC1_LEVEL_CAPTION, {{"麦克风:", "Mic:", "ไมค์:", "Micro:", "Mikrofon:"}}},
    {IDC_MAIN_MIC2_LEVEL_CAPTION, {{"麦克风2:", "Mic2:", "ไมค์2:", "Micro2:", "Mikrofon2:"}}},
    {IDC_MAIN_EFFECT_LEVEL_CAPTION, {{"效果:", "Effect:", "เอฟเฟค:", "Hiệu ứng:", "Efek:"}}},
    {IDC_MAIN_MUSIC_LEVEL_CAPTION, {{"音乐:", "Music:", "มิวสิว:", "Nhạc:", "Musik:"}}},
    {IDC_MAIN_DIRECT_LEVEL_CAPTION, {{"直达音:", "Direct:", "โดยตรง:", "Trực tiếp:", "Langsung:"}}},
}};

// Holds only the word; the group number is appended after it, so the text carries no placeholder.
const TextRow kEffectGroupPrefix = {{"音效", "Effect", "เอฟเฟค", "Hiệu ứng", "Efek"}};

// Captions of the three menu popups in the order File, Language, Operation; an '&' marks the
// letter of the access key.
const std::array<TextRow, 3> kMenuPopupCaptions = {{
    {{"文件(&F)", "File(F)", "ไฟล์(F)", "Cấu hình(&F)", "Folder(F)"}},
    {{"语言(&L)", "Language(L)", "ภาษา(L)", "Ngôn ngữ(&L)", "Bahasa(L)"}},
    {{"操作(&O)", "Operation(&O)", "การดำเนินการ(&O)", "Chức năng(&O)", "Pengoperasian(&O)"}},
}};

// Items of the File popup in menu order; the two rows with id 0 and empty texts are separators,
// splitting Import and Export from Connect, and Connect from Exit.
const std::array<MenuTextRow, 6> kFileMenuItems = {{
    {ID_FILE_IMPORT, {{"导入(&O)", "Import(&O)", "นำเข้า(&O)", "Nhập(&O)", "Impor(&O)"}}},
    {ID_FILE_EXPORT, {{"导出(&S)", "Export(&S)", "ส่งออก(&S)", "xuất(&S)", "Ekspor(&S)"}}},
    {0, {{"", "", "", "", ""}}},
    {ID_MENU_CONNECT,
     {{"连接(&C)", "Connect(&C)", "เชื่อมต่อ(&C)", "Kết nối(&C)", "Menghubungkan(&C)"}}},
    {0, {{"", "", "", "", ""}}},
    {ID_MENU_EXIT, {{"退出(&E)", "Exit(E)", "ออก(E)", "Thoát(&E)", "Keluar(E)"}}},
}};

// One item per interface language, row k for language k (0 zh through 4 id), so the row order must
// follow the language index.
const std::array<MenuTextRow, 5> kLanguageMenuItems = {{
    {ID_LANG_CHINESE, {{"中文(&C)", "Chinese(&C)", "จีน(C)", "Tiếng Hoa(&C)", "China(&C)"}}},
    {ID_LANG_ENGLISH, {{"英文(&E)", "Englise(&E)", "อังกฤษ(E)", "Tiếng Anh(&E)", "Inggris(&E)"}}},
    {ID_LANG_THAI, {{"泰文(&T)", "Thai(&T)", "ไทย(&T)", "Thái(&T)", "Thai(&T)"}}},
    {ID_LANG_VIETNAMESE,
     {{"越南语(&V)", "Vietnamese(&V)", "ภาษาเวียดนาม(&V)", "ViệtName(&V)", "Vietnam(&V)"}}},
    {ID_LANG_INDONESIAN, {{"印度尼西亚语(&I)", "Indonesia(&I)", "ประเทศอินโดนีเซีย(&I)",
                           "Indonesia(&I)", "Indonesia(&I)"}}},
}};

// Items of the Operation popup, each keyed by its command id: factory reset, DSP firmware update
// and the volume-limit dialog.
const std::array<MenuTextRow, 3> kOperationMenuItems = {{
    {ID_MENU_RESET_FACTORY, {{"恢复出厂设置(&R)", "Reset Factory(&R)", "คืนค่าโรงงาน(&R)",
                              "Trả về mặc định(&R)", "Atur Ulang Pabrik(&R)"}}},
    {ID_MENU_DSP_UPDATE, {{"DSP固件升级(&U)", "DSP Update(&U)", "อัพเกรด(&U)", "Cập nhật DSP(&U)",
                           "Memperbarui DSP(&U)"}}},
    {ID_MENU_VOLUME_LIMIT, {{"音量限制(&L)", "Volume Limit(&L)", "จำกัดปริมาณ(&L)",
                             "Giới hạn lượng(&L)", "Batas Volume(&L)"}}},
}};

const TextRow kVolLimitTitle = {
    {"音量限制", "Volume limit", "จำกัดปริมาณ", "Giới hạn lượng", "Batas volume"}};

// Row k is the caption of limit k of VolLimitIndex: a start volume then a maximum volume for
// music, mic, effect and direct, matching the four start/end pairs the dialog's sliders edit.
const std::array<TextRow, 8> kVolLimitCaptions = {{
    {{"音乐起始音量:", "Music min volume:", "เพลงระดับเสียงต่ำสุด:", "Âm nhạc tối thiểu:",
      "Volume min musik:"}},
    {{"音乐最大音量:", "Music max volume:", "ปริมาณสูงสุดของเพลง:", "Âm thanh Chanh:",
      "Volume mak musik:"}},
    {{"话筒起始音量:", "Mic min volume:", "ไมโครโฟนระดับเสียงต่ำสุด:", "Mức tối thiểu điện thoại:",
      "Volume min mikrofon:"}},
    {{"话筒最大音量:", "Mic max volume:", "ปริมาณสูงสุดของไมโครโฟน:", "Âm thanh tối đa:",
      "Volume mikrofon mak:"}},
    {{"效果起始音量:", "Effect min volume:", "ผลของระดับเสียงต่ำสุด:", "Cỡ tối thiểu hiệu ứng:",
      "Efek volume min:"}},
    {{"效果最大音量:", "Effect max volume:", "ปริมาณสูงสุดของผล:", "Áp dụng tối đa:",
      "Efek volume mak:"}},
    {{"直达音起始音量:", "Direct min volume:", "ระดับเสียงเริ่มต้นโดยตรง:",
      "Âm lượng bắt đầu trực tiếp:", "Volum Mula Ton Langsung:"}},
    {{"直达音最大音量:", "Direct max volume:", "เสียงตรงปริมาณสูงสุด:", "Âm lượng tối đa:",
      "Volum maksimum nada langsung:"}},
}};

const TextRow kOkCaption = {{"确定", "OK", "ยืนยัน", "Chọn", "Oke"}};
const TextRow kCancelCaption = {{"取消", "Cancel", "ยกเลิก", "hủy", "Batalkan"}};

// Shown when writing the settings file fails; the file name config.ini appears literally in every
// language, so renaming the file means editing each column.
const TextRow kSettingsNotSaved = {{
    "无法写入设置文件 config.ini，更改的设置只在本次运行中有效。",
    "The settings file config.ini could not be written; the changed settings last only until "
    "the program ends.",
    "ไม่สามารถบันทึกไฟล์การตั้งค่า config.ini ได้ การตั้งค่าที่เปลี่ยนจะใช้ได้จนกว่าจะปิดโปรแกรม",
    "Không thể ghi tệp cài đặt config.ini; các thay đổi chỉ có hiệu lực đến khi đóng chương trình.",
    "Berkas pengaturan config.ini tidak dapat ditulis; pengaturan yang diubah hanya berlaku sampai "
    "program ditutup."}};

// Differs from the text above in telling the user the changes were not saved at all, since the
// file could not be read in the first place.
const TextRow kSettingsNotRead = {{
    "无法读取设置文件 config.ini，更改的设置未能保存，只在本次运行中有效。",
    "The settings file config.ini could not be read; the changed settings were not saved and last "
    "only until the program ends.",
    "ไม่สามารถอ่านไฟล์การตั้งค่า config.ini ได้ การตั้งค่าที่เปลี่ยนไม่ได้บันทึกและจะใช้ได้จนกว่าจะปิดโปรแกรม",
    "Không thể đọc tệp cài đặt config.ini; các thay đổi không được lưu và chỉ có hiệu lực đến khi "
    "đóng chương trình.",
    "Berkas pengaturan config.ini tidak dapat dibaca; pengaturan yang diubah tidak disimpan dan "
    "hanya berlaku sampai program ditutup."}};

// Each of the five texts carries %1, %2 and %3 once, so the port name, its path and the reason
// appear whatever the language.
const TextRow kPortRefusedLead = {{
    "未找到设备。无法打开端口 %1（%2）：%3。",
    "No device was found. The port %1 (%2) could not be opened: %3.",
    "ไม่พบอุปกรณ์ ไม่สามารถเปิดพอร์ต %1 (%2) ได้: %3",
    "Không tìm thấy thiết bị. Không thể mở cổng %1 (%2): %3.",
    "Perangkat tidak ditemukan. Port %1 (%2) tidak dapat dibuka: %3."}};

// Four rows, one per refusal reason; the Failed row's empty reason texts leave the system's error
// text in %3 of the lead, and the last two rows name the KARAOKE_COM_PORTS setting literally in
// all five languages, so a rename has to touch each column.
const std::array<PortRefusedRow, 4> kPortRefusedRows = {{
    {plat::PortOpenResult::NoPermission,
     {{"没有访问权限", "permission denied", "ไม่มีสิทธิ์เข้าถึง", "không có quyền truy cập",
       "izin ditolak"}},
     {{"需要由管理员为当前用户授予该设备的读写权限。",
       "The administrator must give your user read and write access to the device.",
       "ผู้ดูแลระบบต้องให้สิทธิ์อ่านและเขียนอุปกรณ์นี้แก่ผู้ใช้ของคุณ",
       "Quản trị viên cần cấp cho người dùng của bạn quyền đọc và ghi thiết bị này.",
       "Administrator harus memberi pengguna Anda izin membaca dan menulis perangkat ini."}}},
    {plat::PortOpenResult::Busy,
     {{"端口已被其他程序占用", "it is held by another program", "โปรแกรมอื่นกำลังใช้พอร์ตนี้อยู่",
       "cổng đang bị chương trình khác sử dụng", "port sedang dipakai program lain"}},
     {{"请关闭占用该端口的程序，然后重新连接。", "Close the other program, then connect again.",
       "ปิดโปรแกรมอื่นนั้น แล้วเชื่อมต่อใหม่", "Hãy đóng chương trình kia, rồi kết nối lại.",
       "Tutup program lain tersebut, lalu hubungkan kembali."}}},
    {plat::PortOpenResult::NotSerial,
     {{"不是串口设备", "it is not a serial device", "ไม่ใช่อุปกรณ์พอร์ตอนุกรม",
       "đây không phải thiết bị cổng nối tiếp", "bukan perangkat serial"}},
     {{"请检查端口设置（KARAOKE_COM_PORTS）。", "Check the port setting (KARAOKE_COM_PORTS).",
       "ตรวจสอบการตั้งค่าพอร์ต (KARAOKE_COM_PORTS)", "Hãy kiểm tra cài đặt cổng (KARAOKE_COM_PORTS).",
       "Periksa pengaturan port (KARAOKE_COM_PORTS)."}}},
    {plat::PortOpenResult::Failed,
     {{"", "", "", "", ""}},
     {{"请检查设备和端口设置（KARAOKE_COM_PORTS），然后重新连接。",
       "Check the device and the port setting (KARAOKE_COM_PORTS), then connect again.",
       "ตรวจสอบอุปกรณ์และการตั้งค่าพอร์ต (KARAOKE_COM_PORTS) แล้วเชื่อมต่อใหม่",
       "Hãy kiểm tra thiết bị và cài đặt cổng (KARAOKE_COM_PORTS), rồi kết nối lại.",
       "Periksa perangkat dan pengaturan port (KARAOKE_COM_PORTS), lalu hubungkan kembali."}}},
}};

// Replaces the NoPermission row's advice when the device's group is known; %1, the group's name,
// appears once in each language, and the text asks for a log-out and log-in so the new membership
// applies.
const TextRow kPortJoinGroupAdvice = {{
    "请将当前用户加入拥有该设备的用户组 %1，然后注销并重新登录。",
    "Add your user to the group %1, which owns the device, then log out and log in again.",
    "เพิ่มผู้ใช้ของคุณเข้าในกลุ่ม %1 ซึ่งเป็นเจ้าของอุปกรณ์ แล้วออกจากระบบและเข้าสู่ระบบใหม่",
    "Hãy thêm người dùng của bạn vào nhóm %1, nhóm sở hữu thiết bị, rồi đăng xuất và đăng nhập "
    "lại.",
    "Tambahkan pengguna Anda ke grup %1, pemilik perangkat, lalu keluar dan masuk kembali."}};

}  // namespace texts
