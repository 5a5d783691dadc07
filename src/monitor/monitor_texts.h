/*
 * English and Chinese texts of the status monitor's time-out and busy-port errors, chosen by
 * language index.
 */
#pragma once

#include "core/text.h"

// Run-time texts of the status monitor engine.
inline constexpr Text kTimeoutText = {"Time out error!! No response from AC Driver!!",
                                      "時間終止!!交流馬達驅動器無反應!!"};
// Shown when a status request cannot open the exchange; monitoring then stops.
inline constexpr Text kPortBusyStatusText = {
    "The Com Port selected is busy, state monitor stopped!", "通訊埠忙碌中，狀態監視停止!"};
inline constexpr Text kPortBusyCommandText = {
    "The Com Port selected is busy, command message can't transmit!",
    "通訊埠忙碌中，無法送出命令訊息"};
