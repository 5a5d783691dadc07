/*
 * The caption and OK-button texts of the message window, in both languages.
 */
#pragma once

#include "core/text.h"

struct MessageWindowTexts {
  static constexpr Text kCaption{"Message Window", "訊息視窗"};
  static constexpr Text kOk{"&OK", "確認(&O)"};
};
