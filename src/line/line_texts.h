#pragma once

#include <span>

#include "core/control_text.h"
#include "core/text.h"

// Captions and hints of the "Drives on the line" window's controls.
std::span<const ControlText> DriveLineControlTexts();

// The texts of a line of drives: the address list, the scan and the backups of every drive, in
// the window and on the command line.
struct LineTexts {
  static constexpr Text kAddressListEmpty{
      "No address given: list slave addresses such as %1, 1,3,7 or 5-9,12.",
      "未輸入通訊位址：請輸入如 %1、1,3,7 或 5-9,12 的通訊位址。"};
  static constexpr Text kAddressListItem{
      "\"%1\" is no slave address or range of addresses (%2, such as 5-9).",
      "「%1」不是通訊位址或位址範圍 (%2，如 5-9)。"};
  static constexpr Text kAddressListBackwards{"%1 runs backwards: write the lower address first.",
                                              "%1 的範圍顛倒：請先寫較小的位址。"};
  static constexpr Text kAddressListBroadcast{
      "%1: address 0 is every drive at once, never one drive; a list is within %2.",
      "%1：位址 0 代表所有驅動器，不是單一驅動器；位址須在 %2 之內。"};
  static constexpr Text kAddressListOutside{"%1 is outside the slave addresses %2.",
                                            "%1 超出通訊位址範圍 %2。"};
  // The table's columns after the lamps.
  static constexpr Text kAddressColumn{"Address", "位址"};
  static constexpr Text kBackupColumn{"Backup file", "備份檔"};
  static constexpr Text kDateColumn{"Backed up", "備份時間"};
  static constexpr Text kCompareColumn{"Compared", "比對結果"};
  static constexpr Text kNoBackup{"(none)", "(無)"};
  static constexpr Text kLateMark{"%1 (late, %2 ms)", "%1 (延遲 %2 ms)"};
  static constexpr Text kRefused{"%1 (refused)", "%1 (拒絕)"};
  // The time left while scanning.
  static constexpr Text kTimeLeft{"%1 of %2 addresses, %3 left", "%1 / %2 個位址，剩餘 %3"};
  static constexpr Text kScanEnd{"%1 of %2 addresses scanned, %3 drives found",
                                 "已掃描 %1 / %2 個位址，找到 %3 台驅動器"};
  static constexpr Text kScanStopped{"Stopped after %1 of %2 addresses, %3 drives found",
                                     "掃描 %1 / %2 個位址後停止，找到 %3 台驅動器"};
  // Back up all and compare all, drive by drive.
  static constexpr Text kWorkingOn{"Slave address %1 (%2 of %3)...", "通訊位址 %1 (%2 / %3)..."};
  static constexpr Text kBackedUp{"%1 backed up, %2 failed", "已備份 %1 台，%2 台失敗"};
  static constexpr Text kCompared{"%1 compared: %2 the same, %3 differ or failed",
                                  "已比對 %1 台：%2 台相同，%3 台不同或失敗"};
  static constexpr Text kSame{"same", "相同"};
  static constexpr Text kDiffer{"%1 differ", "%1 項不同"};
  static constexpr Text kFailed{"failed", "失敗"};
  static constexpr Text kIncomplete{"incomplete", "不完整"};
  static constexpr Text kNoFolder{"Choose the folder of the backups first.",
                                  "請先選擇備份資料夾。"};
  static constexpr Text kFolderPrompt{"Folder of the backups", "備份資料夾"};
  static constexpr Text kPortBusy{"The Com Port selected has been used! Line scan stopped.",
                                  "所選擇的通訊埠已被使用，停止掃描!"};
};
