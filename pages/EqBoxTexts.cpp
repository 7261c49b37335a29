#include "pages/EqBoxTexts.h"

#include <array>

namespace {

// Vietnamese and Indonesian have an invalid-input text of their own, so no
// language shows an empty box.
constexpr std::array<EqBoxTexts, 5> kRows{{
    {0x0804, "无效值", "超出范围%s。", "非法输入"},
    {0x0409, "Invalid Value", "Out of range%s.", "Invalid input."},
    {0x041E, "ค่าไม่ถูกต้อง", "เกินขอบเขต%s.", "ข้อมูลที่ผิดกฎหมาย"},
    {0x042A, "giá trị không hợp", "Ngoài phạm vi%s", "Dữ liệu nhập không hợp lệ"},
    {0x0421, "Nilai tidak valid", "Di luar jangkauan%s", "Masukan tidak valid"},
}};

}  // namespace

const EqBoxTexts& EqBoxTextsOf(int language) {
    if (language < 0 || language >= static_cast<int>(kRows.size())) language = 0;
    return kRows[static_cast<std::size_t>(language)];
}
