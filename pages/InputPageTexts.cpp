/*
 * Defines the language rows of the music and mic pages. Each TextRow holds one string per
 * interface language, picked by the language number 0..4 in the order the comment below lists.
 */
#include "pages/InputPageTexts.h"

namespace texts {

// Rows are zh, en, th, vi, id. Keep every string byte for byte.

const TextRow kMusicInputGroupCaption = {
    {"音乐输入:", "Music input:", "เลือก อินพุท:", "Ngõ vào:", "Input Musik:"}};
const TextRow kMusicChannelCaption = {
    {"音乐输入口:", "Music channel:", "เลือก ช่อง:", "Kênh:", "Saluran Musik:"}};

// Padded to 32, 36, 29 and 36 characters (music) and 32, 36, 29 (mic).
const TextRow kMusicHighPassCaption = {{
    "音乐高通:                           ",
    "Music High Pass:                    ",
    "โลว์ คัท:                    ",
    "Cắt tần số thấp:                    ",
    "Musik Tingkat Tinggi:",
}};
const TextRow kMicHighPassCaption = {{
    "麦克风高通:                          ",
    "Mic High Pass:                      ",
    "โลว์ คัท:                    ",
    "Cắt tần số thấp:",
    "Mikrofon Tingkat Tinggi:",
}};
const TextRow kMic2HighPassCaption = {{
    "麦克风2高通:                         ",
    "Mic 2 High Pass:                    ",
    "โลว์ คัท:                    ",
    "Cắt tần số thấp:",
    "Mikrofon 2 Tingkat Tinggi:",
}};

const TextRow kFbcModeCaption = {
    {"FBC模式:", "FBC Mode:", "ฟีดแบค ตัวเลือก:", "Chế độ chống hú:", "Mode FBE:"}};

// An entry's index equals the mode number, with 0 being off; a reported mode with no entry is
// shown with kFbcModeInvalid instead.
const std::array<TextRow, 4> kFbcModeNames = {{
    {{"关闭", "OFF", "ปิด", "Tắt", "Mati"}},
    {{"模式1", "Mode1", "ตัวเลือก1", "Chế độ 1", "Mode1"}},
    {{"模式2", "Mode2", "ตัวเลือก2", "Chế độ 2", "Mode2"}},
    {{"模式3", "Mode3", "ตัวเลือก3", "Chế độ 3", "Mode3"}},
}};
// A separate row, not a fifth entry of kFbcModeNames, so the mode list stays four items long.
const TextRow kFbcModeInvalid = {{"无效", "Invalid", "ไม่ถูกต้อง", "Không hợp lệ", "tidak valid"}};

}  // namespace texts
