// Control ids of the dialog templates: the main window, the seven channel
// pages and the small dialogs. Templates, pages, dispatch tables and tests
// name a control only through these constants.
//
// An id is unique within its dialog only: the same number may name another
// control in another dialog (1006 is the connect dialog's status text, the
// main window's music level label and a volume-limit slider). So every name
// says the dialog it belongs to, except the controls of the first group,
// which have the same id and meaning on every channel page that has them.
//
// Naming: IDC_<dialog or area>_<what>; a slider's value label (DoubleLabel)
// is <slider>_LABEL, a captionless group box around a control group is
// <control>_FRAME, a caption static is <control>_CAPTION. Menu commands are
// ID_<menu>_<what>. The ids of the EQ band controls that a page creates at
// run time are computed per band: pages/BandControlIds.h. Pure data; Qt-free.
#pragma once

// ---- Channel pages: controls shared by several pages ----------------------
// A page has only some of these; code that acts on them acts "where the page
// has the control".

// PREV / NEXT band group buttons (Music, Mic, Mic2, MainL, MainR).
inline constexpr int IDC_PAGE_PREV = 1541;
inline constexpr int IDC_PAGE_NEXT = 1542;

// High-pass frequency of the input pages (Music, Mic, Mic2; hidden): drives
// band slot 0. Its label shows the page's own high-pass caption.
inline constexpr int IDC_INPUT_HP = 1078;
inline constexpr int IDC_INPUT_HP_LABEL = 1084;
inline constexpr int IDC_INPUT_HP_FRAME = 1445;

// Compressor (Music, Mic, Mic2, MainL, MainR, Bass).
inline constexpr int IDC_DRC_THRESHOLD = 1083;
inline constexpr int IDC_DRC_THRESHOLD_LABEL = 1086;
inline constexpr int IDC_DRC_THRESHOLD_FRAME = 1446;
inline constexpr int IDC_DRC_ATTACK = 1080;
inline constexpr int IDC_DRC_ATTACK_LABEL = 1087;
inline constexpr int IDC_DRC_ATTACK_FRAME = 1447;
inline constexpr int IDC_DRC_RELEASE = 1081;
inline constexpr int IDC_DRC_RELEASE_LABEL = 1088;
inline constexpr int IDC_DRC_RELEASE_FRAME = 1448;
inline constexpr int IDC_DRC_RATIO = 1082;
inline constexpr int IDC_DRC_RATIO_LABEL = 1089;
inline constexpr int IDC_DRC_RATIO_FRAME = 1449;
inline constexpr int IDC_DRC_KNEE = 1499;
inline constexpr int IDC_DRC_KNEE_LABEL = 1498;
inline constexpr int IDC_DRC_KNEE_FRAME = 1492;

// Noise gate (Music, Mic, Mic2). The end level is kept at or above the start
// level.
inline constexpr int IDC_GATE_START = 1509;
inline constexpr int IDC_GATE_START_LABEL = 1510;
inline constexpr int IDC_GATE_START_FRAME = 1511;
inline constexpr int IDC_GATE_END = 1512;
inline constexpr int IDC_GATE_END_LABEL = 1513;
inline constexpr int IDC_GATE_END_FRAME = 1514;
inline constexpr int IDC_GATE_HOLD = 1501;
inline constexpr int IDC_GATE_HOLD_LABEL = 1500;
inline constexpr int IDC_GATE_HOLD_FRAME = 1502;
inline constexpr int IDC_GATE_ATTACK = 1503;
inline constexpr int IDC_GATE_ATTACK_LABEL = 1504;
inline constexpr int IDC_GATE_ATTACK_FRAME = 1505;
inline constexpr int IDC_GATE_RELEASE = 1506;
inline constexpr int IDC_GATE_RELEASE_LABEL = 1507;
inline constexpr int IDC_GATE_RELEASE_FRAME = 1508;

// Gate start and release levels of the mic pages (hidden; nothing sets them
// up, only the language labels read them).
inline constexpr int IDC_GATE_START_LEVEL = 1090;
inline constexpr int IDC_GATE_START_LEVEL_LABEL = 1095;
inline constexpr int IDC_GATE_START_LEVEL_FRAME = 1443;
inline constexpr int IDC_GATE_RELEASE_LEVEL = 1091;
inline constexpr int IDC_GATE_RELEASE_LEVEL_LABEL = 1096;
inline constexpr int IDC_GATE_RELEASE_LEVEL_FRAME = 1444;

// Energy (Music, Mic, Mic2, MainL, MainR; hidden everywhere).
inline constexpr int IDC_ENERGY = 1495;
inline constexpr int IDC_ENERGY_LABEL = 1496;
inline constexpr int IDC_ENERGY_FRAME = 1497;

// Output delay in 0.1 ms (MainL, MainR) and the bass delay (Bass).
inline constexpr int IDC_OUT_DELAY = 1277;
inline constexpr int IDC_OUT_DELAY_LABEL = 1279;
inline constexpr int IDC_OUT_DELAY_FRAME = 1543;
inline constexpr int IDC_BASS_DELAY = 1278;
inline constexpr int IDC_BASS_DELAY_LABEL = 1280;

// Left and right delay in whole ms (hidden in the output templates).
inline constexpr int IDC_LEFT_DELAY = 1273;
inline constexpr int IDC_LEFT_DELAY_LABEL = 1275;
inline constexpr int IDC_RIGHT_DELAY = 1274;
inline constexpr int IDC_RIGHT_DELAY_LABEL = 1276;

// Output volumes: left (shown on MainL), right (shown on MainR), bass.
inline constexpr int IDC_OUT_LEFT_VOLUME = 1476;
inline constexpr int IDC_OUT_LEFT_VOLUME_LABEL = 1477;
inline constexpr int IDC_OUT_LEFT_VOLUME_FRAME = 1516;
inline constexpr int IDC_OUT_RIGHT_VOLUME = 1478;
inline constexpr int IDC_OUT_RIGHT_VOLUME_LABEL = 1479;
inline constexpr int IDC_OUT_RIGHT_VOLUME_FRAME = 1517;
inline constexpr int IDC_BASS_VOLUME = 1474;
inline constexpr int IDC_BASS_VOLUME_LABEL = 1475;

// Mute buttons and channel captions (MainL 1406/1408, MainR 1407/1409,
// Bass 1427; all four MainL/MainR ids exist in both output templates).
inline constexpr int IDC_OUT_LEFT_MUTE = 1406;
inline constexpr int IDC_OUT_RIGHT_MUTE = 1407;
inline constexpr int IDC_OUT_LEFT_CAPTION = 1408;
inline constexpr int IDC_OUT_RIGHT_CAPTION = 1409;
inline constexpr int IDC_BASS_MUTE = 1427;

// Phase, 0 or 180 degrees (MainL, MainR, Bass).
inline constexpr int IDC_PHASE = 1493;
inline constexpr int IDC_PHASE_LABEL = 1494;
inline constexpr int IDC_PHASE_FRAME = 1515;

// Routes into an output (MainL, MainR, Bass); effect right is hidden and
// follows route effect.
inline constexpr int IDC_ROUTE_DIRECT = 1527;
inline constexpr int IDC_ROUTE_DIRECT_LABEL = 1526;
inline constexpr int IDC_ROUTE_DIRECT_FRAME = 1528;
inline constexpr int IDC_ROUTE_EFFECT = 1529;
inline constexpr int IDC_ROUTE_EFFECT_LABEL = 1530;
inline constexpr int IDC_ROUTE_EFFECT_FRAME = 1531;
inline constexpr int IDC_ROUTE_EFFECT_RIGHT = 1532;
inline constexpr int IDC_ROUTE_EFFECT_RIGHT_LABEL = 1533;
inline constexpr int IDC_ROUTE_EFFECT_RIGHT_FRAME = 1534;
inline constexpr int IDC_ROUTE_MUSIC_LEFT = 1535;
inline constexpr int IDC_ROUTE_MUSIC_LEFT_LABEL = 1536;
inline constexpr int IDC_ROUTE_MUSIC_LEFT_FRAME = 1537;
inline constexpr int IDC_ROUTE_MUSIC_RIGHT = 1538;
inline constexpr int IDC_ROUTE_MUSIC_RIGHT_LABEL = 1539;
inline constexpr int IDC_ROUTE_MUSIC_RIGHT_FRAME = 1540;

// Crossover filters (MainL, MainR, Bass): frequency slider 20..20000 Hz with
// its value label and digit entry, family and slope combos with captions.
// The high-pass slider drives band slot 0, the low-pass the last slot.
inline constexpr int IDC_HP_FRAME = 1600;
inline constexpr int IDC_HP_LABEL = 1601;
inline constexpr int IDC_HP_FREQ = 1602;
inline constexpr int IDC_HP_EDIT = 1603;
inline constexpr int IDC_HP_FAMILY_CAPTION = 1604;
inline constexpr int IDC_HP_FAMILY = 1605;
inline constexpr int IDC_HP_SLOPE_CAPTION = 1606;
inline constexpr int IDC_HP_SLOPE = 1607;
inline constexpr int IDC_LP_FRAME = 1608;
inline constexpr int IDC_LP_LABEL = 1609;
inline constexpr int IDC_LP_FREQ = 1610;
inline constexpr int IDC_LP_EDIT = 1611;
inline constexpr int IDC_LP_FAMILY_CAPTION = 1612;
inline constexpr int IDC_LP_FAMILY = 1613;
inline constexpr int IDC_LP_SLOPE_CAPTION = 1614;
inline constexpr int IDC_LP_SLOPE = 1615;

// Grey-backed labels of older template rows that no page sets up.
inline constexpr int IDC_SPARE_LABEL_1085 = 1085;
inline constexpr int IDC_SPARE_LABEL_1092 = 1092;
inline constexpr int IDC_SPARE_LABEL_1093 = 1093;
inline constexpr int IDC_SPARE_LABEL_1094 = 1094;
inline constexpr int IDC_SPARE_LABEL_1100 = 1100;

// ---- Music page (tab 0) ------------------------------------------------------
inline constexpr int IDC_MUSIC_INPUT_GROUP = 1403;    // group box "音乐输入"
inline constexpr int IDC_MUSIC_CHANNEL_CAPTION = 1404;  // hidden static
// Input radios 1180 + i for input i: AUX, BT, USB, SD, USBAUDIO, SPDIF,
// HDMI, COA, FM, LINEIN.
inline constexpr int IDC_MUSIC_INPUT_AUX = 1180;
inline constexpr int IDC_MUSIC_INPUT_BT = 1181;
inline constexpr int IDC_MUSIC_INPUT_USB = 1182;
inline constexpr int IDC_MUSIC_INPUT_SD = 1183;
inline constexpr int IDC_MUSIC_INPUT_USBAUDIO = 1184;
inline constexpr int IDC_MUSIC_INPUT_SPDIF = 1185;
inline constexpr int IDC_MUSIC_INPUT_HDMI = 1186;
inline constexpr int IDC_MUSIC_INPUT_COA = 1187;
inline constexpr int IDC_MUSIC_INPUT_FM = 1188;
inline constexpr int IDC_MUSIC_INPUT_LINEIN = 1189;
inline constexpr int kMusicInputCount = 10;
constexpr int MusicInputRadioId(int input) { return IDC_MUSIC_INPUT_AUX + input; }
// Hidden high-pass slope combo ("12db", "24db") and its value label.
inline constexpr int IDC_MUSIC_HP_SLOPE = 1439;
inline constexpr int IDC_MUSIC_HP_SLOPE_LABEL = 1019;

// ---- Mic and Mic2 pages (tabs 1, 2) -------------------------------------------
inline constexpr int IDC_MIC_FBC_MODE = 1432;          // feedback-suppression mode combo
inline constexpr int IDC_MIC_FBC_MODE_CAPTION = 1442;

// ---- Effect page (tab 3) --------------------------------------------------------
// Echo.
inline constexpr int IDC_EFFECT_ECHO_VOLUME = 1484;
inline constexpr int IDC_EFFECT_ECHO_VOLUME_LABEL = 1485;
inline constexpr int IDC_EFFECT_ECHO_DELAY = 1120;
inline constexpr int IDC_EFFECT_ECHO_DELAY_LABEL = 1121;
inline constexpr int IDC_EFFECT_ECHO_DECAY = 1122;
inline constexpr int IDC_EFFECT_ECHO_DECAY_LABEL = 1123;
inline constexpr int IDC_EFFECT_ECHO_HP = 1421;        // echo band slot 0
inline constexpr int IDC_EFFECT_ECHO_HP_LABEL = 1423;
inline constexpr int IDC_EFFECT_ECHO_LP = 1422;        // echo closing slot
inline constexpr int IDC_EFFECT_ECHO_LP_LABEL = 1424;
inline constexpr int IDC_EFFECT_ECHO_WET = 1415;
inline constexpr int IDC_EFFECT_ECHO_WET_LABEL = 1416;
inline constexpr int IDC_EFFECT_ECHO_DRY = 1413;
inline constexpr int IDC_EFFECT_ECHO_DRY_LABEL = 1414;
inline constexpr int IDC_EFFECT_ECHO_PREDELAY = 1113;  // hidden
inline constexpr int IDC_EFFECT_ECHO_PREDELAY_LABEL = 1114;
inline constexpr int IDC_EFFECT_RIGHT_ECHO_PREDELAY = 1480;  // hidden
inline constexpr int IDC_EFFECT_RIGHT_ECHO_PREDELAY_LABEL = 1481;
inline constexpr int IDC_EFFECT_RIGHT_ECHO_DELAY = 1482;     // hidden
inline constexpr int IDC_EFFECT_RIGHT_ECHO_DELAY_LABEL = 1483;
// Reverb.
inline constexpr int IDC_EFFECT_REVERB_VOLUME = 1488;
inline constexpr int IDC_EFFECT_REVERB_VOLUME_LABEL = 1489;
inline constexpr int IDC_EFFECT_ROOM_SIZE = 1108;
inline constexpr int IDC_EFFECT_ROOM_SIZE_LABEL = 1104;
inline constexpr int IDC_EFFECT_WIDTH = 1107;
inline constexpr int IDC_EFFECT_WIDTH_LABEL = 1103;
inline constexpr int IDC_EFFECT_REVERB_PREDELAY = 1115;
inline constexpr int IDC_EFFECT_REVERB_PREDELAY_LABEL = 1116;
inline constexpr int IDC_EFFECT_REVERB_WET = 1195;
inline constexpr int IDC_EFFECT_REVERB_WET_LABEL = 1197;
inline constexpr int IDC_EFFECT_REVERB_DRY = 1194;
inline constexpr int IDC_EFFECT_REVERB_DRY_LABEL = 1196;
inline constexpr int IDC_EFFECT_DAMP = 1110;
inline constexpr int IDC_EFFECT_DAMP_LABEL = 1105;
inline constexpr int IDC_EFFECT_REVERB_HP = 1425;      // reverb slot 0
inline constexpr int IDC_EFFECT_REVERB_HP_LABEL = 1427;  // also gets the mute caption
inline constexpr int IDC_EFFECT_REVERB_LP = 1426;      // reverb closing slot
inline constexpr int IDC_EFFECT_REVERB_LP_LABEL = 1428;  // also gets the mute caption

// ---- Main window ------------------------------------------------------------
inline constexpr int IDC_MAIN_TAB = 1000;    // tab strip of the seven pages
inline constexpr int IDC_MAIN_GRAPH = 1090;  // response graph (owner-drawn button)
// Master level sliders, their "%d" value statics and captions.
inline constexpr int IDC_MAIN_MUSIC_LEVEL = 1017;
inline constexpr int IDC_MAIN_MUSIC_LEVEL_VALUE = 1006;
inline constexpr int IDC_MAIN_MUSIC_LEVEL_CAPTION = 1367;
inline constexpr int IDC_MAIN_MIC1_LEVEL = 1015;
inline constexpr int IDC_MAIN_MIC1_LEVEL_VALUE = 1004;
inline constexpr int IDC_MAIN_MIC1_LEVEL_CAPTION = 1365;
inline constexpr int IDC_MAIN_MIC2_LEVEL = 1020;
inline constexpr int IDC_MAIN_MIC2_LEVEL_VALUE = 1007;
inline constexpr int IDC_MAIN_MIC2_LEVEL_CAPTION = 1525;
inline constexpr int IDC_MAIN_EFFECT_LEVEL = 1016;
inline constexpr int IDC_MAIN_EFFECT_LEVEL_VALUE = 1005;
inline constexpr int IDC_MAIN_EFFECT_LEVEL_CAPTION = 1366;
inline constexpr int IDC_MAIN_DIRECT_LEVEL = 1465;
inline constexpr int IDC_MAIN_DIRECT_LEVEL_VALUE = 1466;
inline constexpr int IDC_MAIN_DIRECT_LEVEL_CAPTION = 1467;
inline constexpr int IDC_MAIN_EFFECT_GROUP = 1433;  // effect group combo
inline constexpr int IDC_MAIN_SAVE = 1434;
inline constexpr int IDC_MAIN_LOAD = 1435;
inline constexpr int IDC_MAIN_INDICATOR = 1437;     // connection picture, disabled
inline constexpr int IDC_MAIN_EQ_RESET = 1364;
inline constexpr int IDC_MAIN_EQ_PASS = 1412;
inline constexpr int IDC_MAIN_DSP_USAGE_CAPTION = 1616;
inline constexpr int IDC_MAIN_DSP_USAGE = 1617;
inline constexpr int IDC_MAIN_MEMORY_USAGE_CAPTION = 1618;
inline constexpr int IDC_MAIN_MEMORY_USAGE = 1619;

// Menu and system-menu commands of the main window.
inline constexpr int IDM_ABOUTBOX = 16;
inline constexpr int ID_FILE_IMPORT = 57601;
inline constexpr int ID_FILE_EXPORT = 57603;
inline constexpr int ID_MENU_CONNECT = 32792;
inline constexpr int ID_MENU_EXIT = 32777;
inline constexpr int ID_MENU_RESET_FACTORY = 32878;
inline constexpr int ID_MENU_DSP_UPDATE = 32880;
inline constexpr int ID_MENU_VOLUME_LIMIT = 32899;
// Language commands, in language order (zh, en, th, vi, id).
inline constexpr int ID_LANG_CHINESE = 32780;
inline constexpr int ID_LANG_ENGLISH = 32781;
inline constexpr int ID_LANG_THAI = 32884;
inline constexpr int ID_LANG_VIETNAMESE = 32888;
inline constexpr int ID_LANG_INDONESIAN = 32893;

// ---- Connect dialog ------------------------------------------------------------
inline constexpr int IDC_CONNECT_STATUS = 1006;    // status text
inline constexpr int IDC_CONNECT_PROGRESS = 1437;  // progress bar 0..100

// ---- Wait dialog -----------------------------------------------------------------
inline constexpr int IDC_WAIT_PROGRESS = 1440;

// ---- Volume limit dialog ------------------------------------------------------
// One row per limit, in limit order: music start, music max, mic start, mic
// max, effect start, effect max, direct start, direct max.
struct VolLimitRowIds {
    int slider;   // 0..64
    int value;    // "%d" of the slider
    int caption;
};
inline constexpr int kVolLimitCount = 8;
inline constexpr VolLimitRowIds kVolLimitRowIds[kVolLimitCount] = {
    {1001, 1459, 1453}, {1004, 1462, 1456}, {1003, 1460, 1458}, {1002, 1461, 1454},
    {1005, 1463, 1455}, {1006, 1464, 1457}, {1469, 1470, 1468}, {1472, 1473, 1471},
};
