#pragma once

#include "core/text.h"

// Why a file was refused, in the words of the message that names it ("Save to file failure!",
// the path, then one of these).
namespace FileTexts {

inline constexpr Text kFolder = {"is a folder, not a regular file", "是資料夾，不是一般檔案"};
inline constexpr Text kDevice = {"is a device, not a regular file", "是裝置，不是一般檔案"};
inline constexpr Text kFifo = {"is a FIFO, not a regular file", "是具名管道，不是一般檔案"};
inline constexpr Text kSocket = {"is a socket, not a regular file", "是通訊端，不是一般檔案"};
inline constexpr Text kOther = {"is not a regular file", "不是一般檔案"};
inline constexpr Text kReadOnly = {"read-only", "唯讀"};
// Followed by the limit in bytes.
inline constexpr Text kLargerThan = {"larger than %1 bytes", "大於 %1 位元組"};

}  // namespace FileTexts
