#pragma once

#include "core/text.h"

// The parameter manager's texts outside its controls: prompts, messages, progress pieces.
namespace ParamsTexts {

inline constexpr const char* kEmptyField = "____";

inline constexpr Text kTitlePrefix = {"Parameter Manager-", "參數總管-"};
inline constexpr Text kDirectionPrompt = {"Please Input Direction(0:FWD, 1:REV):",
                                          "請輸入方向(0:FWD, 1:REV):"};
inline constexpr Text kContentPrompt = {"Please Input Data content:", "請輸入資料內容:"};

// The data file.
inline constexpr Text kSaveQuestion = {"Save the data loaded to file?", "是否將載入之資料存檔?"};
// The save question names the list's file; a list without one is:
inline constexpr Text kUntitled = {"untitled", "未命名"};
// A file that holds an entry twice opens all the same; the message names both lines.
inline constexpr Text kRepeatedEntry = {" is on lines %1 and %2", " 重複出現於第 %1 行及第 %2 行"};
inline constexpr Text kIncorrectFormat = {"Incorrect file format!", "檔案格式錯誤!"};
// A parameter line whose bracketed address is not its number's: the number, the bracket it
// should have, the bracket it has.
inline constexpr Text kBracketNotNumber = {"Pr.%1 is at %2, not %3", "Pr.%1 的位址為 %2，而非 %3"};
// The line of a file that a message names.
inline constexpr Text kFileLine = {"line %1: ", "第 %1 行: "};
inline constexpr Text kOpenFailed = {"Open file failure!", "開檔失敗!"};
inline constexpr Text kSaveFailed = {"Save to file failure!", "存檔失敗!"};
// The file dialogs' filters, in Qt's form; the open dialog's default suffix is "k", the save
// dialog's "kda".
inline constexpr Text kOpenFilter = {"Series K parameter data(*.kda);;All files(*.*)",
                                     "Series K parameter data(*.kda);;All files(*.*)"};
inline constexpr Text kSaveFilter = {"VFD prameter data (*.kda);;All files(*.*)",
                                     "VFD prameter data (*.kda);;All files(*.*)"};

// Loading: the progress memo's lines and the results appended to them.
inline constexpr Text kLoadingPr = {"Loading Pr.", "載入 Pr."};
inline constexpr Text kLoadingAdr = {"Loading Adr. ", "載入位址 "};
inline constexpr Text kLoadDirFreq = {"Load Dir. and Freq......",
                                      "載入目前之方向命令及頻率命令......"};
inline constexpr Text kAddressLoading = {"Address content loading...", "位址之內容載入中..."};
inline constexpr Text kSucceed = {"Succeed", "成功"};
inline constexpr Text kResetLine = {"Send the RESET Command to clear communication error......",
                                    "送出重置指令以清除通訊錯誤......"};
inline constexpr Text kTimeout = {"Time out error!! No response from AC Driver!!",
                                  "時間終止!!交流馬達驅動器未回覆訊息!!"};
inline constexpr Text kBusyLoading = {"The Com Port selected is busy, stop loading data!",
                                      "通訊埠忙碌中，停止載入資料!"};
inline constexpr Text kBusyWriting = {"The Com Port selected is busy, stop writing data!",
                                      "通訊埠忙碌中，停止寫入資料!"};
inline constexpr Text kBusyCommand = {
    "The Com Port selected is busy, command message can't transmit!",
    "通訊埠忙碌中，無法送出命令訊息!"};
inline constexpr Text kInvalidAnswer = {"Communicaton Error!!! Invalid answer!",
                                        "通訊錯誤!!! 回應資料無效!"};
// A line whose fields cannot be read is neither loaded nor written.
inline constexpr Text kInvalidLoad = {"Invalid data", "資料無效"};

// Update replaces edited lines only when the user says so.
inline constexpr Text kUpdateQuestion = {
    "Update replaces %1 edited lines with the drive's values. Go on?",
    "更新將以交流馬達驅動器之數值取代 %1 個已修改之項目，是否繼續?"};

// Beside the progress bar while an operation runs, and the memo's last line when it ends
// (OperationProgress). Below 10 s the seconds carry one decimal: "1.8 s".
inline constexpr Text kProgressFigures = {"%1 / %2 · about %3 left", "%1 / %2 · 約剩 %3"};
inline constexpr Text kSeconds = {"%1 s", "%1 秒"};
inline constexpr Text kMinutes = {"%1 min %2 s", "%1 分 %2 秒"};
inline constexpr Text kLoadedIn = {"%1 parameters loaded in %2", "已載入 %1 個參數，費時 %2"};
inline constexpr Text kUpdatedIn = {"%1 parameters updated in %2", "已更新 %1 個參數，費時 %2"};
inline constexpr Text kReadIn = {"%1 parameters read in %2", "已讀取 %1 個參數，費時 %2"};
inline constexpr Text kWrittenIn = {"%1 parameters written in %2", "已寫入 %1 個參數，費時 %2"};
inline constexpr Text kStoppedAfter = {"Stopped after %1 of %2", "已停止，完成 %2 項中之 %1 項"};
// A write stopped in its first pass still gives the parameters written with a temporary value
// their own; a write ended before that names those left so.
inline constexpr Text kRestoringAfterStop = {
    "Stopped: the parameters written with a temporary value get their own value again",
    "已停止：已寫入暫時值之參數將重新寫入其設定值"};
inline constexpr Text kLeftTemporary = {"Left at a temporary value: %1", "仍為暫時值之參數: %1"};
// The write journal: it cannot be written (path, reason), so no temporary value goes out; what a
// write left at a temporary value, found when a connection to that drive opens (count, when,
// names), and the offer to write their own values back.
inline constexpr Text kJournalFailed = {
    "The write journal %1 cannot be written (%2): no temporary value is written",
    "無法寫入寫入日誌 %1 (%2)：不寫入暫時值"};
inline constexpr Text kLeftTemporaryOne = {
    "1 parameter of this drive was left at a temporary value on %2 (%3)",
    "此驅動器有 1 個參數於 %2 留在暫時值 (%3)"};
inline constexpr Text kLeftTemporaryMany = {
    "%1 parameters of this drive were left at a temporary value on %2 (%3)",
    "此驅動器有 %1 個參數於 %2 留在暫時值 (%3)"};
inline constexpr Text kRecoveryQuestion = {"Write their own values back now?",
                                           "現在寫回其設定值嗎?"};

// Writing. The question before a write names what is written where, and defaults to No.
inline constexpr Text kWriteQuestion = {"Write %1 parameters to %2, %3, slave address %4?",
                                        "將 %1 個參數寫入 %2, %3, 通訊位址 %4?"};
// Write only the differences: the question names how many of the family's lines are written;
// the end says how many the drive took and how many read back as written.
inline constexpr Text kDifferencesQuestion = {
    "Write %1 of %2 parameters to %3, %4, slave address %5?",
    "將 %2 個參數中之 %1 個寫入 %3, %4, 通訊位址 %5?"};
inline constexpr Text kNothingDiffers = {"The drive holds the list's values: nothing is written",
                                         "交流馬達驅動器之數值與清單相同，未寫入任何資料"};
inline constexpr Text kNothingWritten = {"Nothing is written", "未寫入任何資料"};
inline constexpr Text kReadingBack = {"Reading the written parameters back", "讀回已寫入之參數"};
inline constexpr Text kWrittenVerified = {"%1 written, %2 verified", "已寫入 %1 個，已驗證 %2 個"};
inline constexpr Text kReadsBack = {"%1 reads back %2, not %3", "%1 讀回 %2，而非 %3"};
inline constexpr Text kNotReadBack = {"%1 was not read back", "%1 未能讀回"};
inline constexpr Text kNoLineOfFamily = {
    "The list holds no line of family %1 (it holds family %2 lines); nothing is written.",
    "清單中沒有 %1 系列之項目 (只有 %2 系列之項目)，未寫入任何資料。"};
inline constexpr Text kDataPrefix = {"Write data ", "將資料 "};
inline constexpr Text kParameterTarget = {" to Pr.", " 寫入 Pr."};
inline constexpr Text kAddressTarget = {" to address ", " 寫入位址 "};
inline constexpr Text kWritingPrefix = {"writting ", "寫入 "};
inline constexpr Text kRestrictHeader = {"Handle the parameters which with restrict in writing",
                                         "處理有寫入順序限制之參數"};
inline constexpr const char* kRestrictRule = "---------------------";
inline constexpr Text kReadOnly = {"Read-only, not write to AC Driver",
                                   "唯讀，不寫至交流馬達驅動器"};
inline constexpr Text kPassword = {"Special for password, not write to AC Driver",
                                   "特殊密碼參數，不寫至交流馬達驅動器"};
inline constexpr Text kInvalidWrite = {"Invalid data, not write to AC Driver",
                                       "資料無效，不寫至交流馬達驅動器"};

inline constexpr Text kDataNumberPrompt = {"Please Input the data number to be read:",
                                           "請輸入欲讀取之資料數:"};

// The arbitrary command: its prompt, and its progress line starts with the menu item's caption.
inline constexpr Text kArbitraryPrompt = {"Please input arbitrary command message:",
                                          "請輸入任意的命令訊息:"};
inline constexpr Text kWriteArbComCaption = {"Send &Arbitrary Command Message to AC driver",
                                             "送出任意的命令訊息至交流馬達驅動器(&A)"};

}  // namespace ParamsTexts
