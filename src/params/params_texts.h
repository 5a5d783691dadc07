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

}  // namespace ParamsTexts
