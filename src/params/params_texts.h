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
inline constexpr Text kIncorrectFormat = {"Incorrect file format!", "檔案格式錯誤!"};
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

// Writing.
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
