/*
 * Holds the captions of the auto-detection window's controls as a constant table keyed by the
 * controls' object names, and hands it out as a span for ApplyControlTexts to walk. Each entry has
 * an English and a Chinese text.
 */
#include "autodetect/autodetect_texts.h"

namespace {

// The empty third pair for controls that have only a caption.
constexpr Text kNone{"", ""};

// In each pair the English text comes first and the Chinese second. Only BitBtn_Use fills the
// third pair, with a longer description of what the button does.
constexpr ControlText kTexts[] = {
    {"Form_AutoDetect", {"Auto detection", "自動偵測"}, kNone},
    {"Label1_Type", {"Sel VFD t&ype", "Sel VFD t&ype"}, kNone},
    {"Label1_COM", {"CO&M port", "CO&M port"}, kNone},
    {"Label1",
     {"Please check the item(s) to be auto-detect, items not check will use current setting value",
      "請勾選欲自動偵測之項目，未勾選之項目會使用設定值"},
     kNone},
    {"CheckBox_Baud", {"&Baudrate", "鮑率(&B)"}, kNone},
    {"CheckBox_Pro", {"&Protocol", "通訊協定(&P)"}, kNone},
    {"CheckBox_Adr", {"Slave &Address", "通訊位址(&A)"}, kNone},
    {"CheckBox_Fast", {"Fast exchange", "快速通訊(&F)"}, kNone},
    {"CheckBox_First", {"Stop at the first answer", "找到後即停止"}, kNone},
    {"BitBtn_Use",
     {"Use this setting", "套用此設定"},
     {"Gives the result selected below (family, port, baud, protocol, address) to the status "
      "monitor or parameter manager used last",
      "將下方選取的結果（機種、通訊埠、鮑率、通訊協定、位址）套用至最後使用的狀態監視器或參數總"
      "管"}},
    {"Label_MaxTimeNeed", {"Required detecting cycles:", "所需偵測次數:"}, kNone},
    {"Label_MaxTimeRest", {"Rest detecting cycles:", "剩餘偵測次數:"}, kNone},
    {"BitBtn_Start", {"&START", "開始(&S)"}, kNone},
    {"BitBtn_Stop", {"ST&OP", "停止(&O)"}, kNone},
};

}  // namespace

// The span views static storage, so it stays valid for the whole program.
std::span<const ControlText> AutoDetectControlTexts() { return kTexts; }
