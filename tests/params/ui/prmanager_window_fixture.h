#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "core/program.h"
#include "params/ui/Form_prmanager.h"
#include "support/fake_serial_port.h"
#include "support/qt_print.h"
#include "support/scripted_asker.h"
#include "support/window_controls.h"

// A file of `content` named `name` in `folder`; its path.
inline QString WriteTestFile(const QTemporaryDir& folder, const QString& name,
                             const QByteArray& content) {
  const QString path = folder.filePath(name);
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(content);
  return path;
}

// A parameter manager on a fake port whose input box answers `answer` and records the question.
class PrManagerWindowTest : public ::testing::Test {
 protected:
  std::unique_ptr<TForm_PrManager> Open(int languageIndex = 0) {
    program.LanguageIndex = languageIndex;
    auto port = std::make_unique<FakeSerialPort>();
    port_ = port.get();
    auto window = std::make_unique<TForm_PrManager>(program, std::move(port));
    window->setNumberAsker(box.asker());
    return window;
  }

  Program program;
  FakeSerialPort* port_ = nullptr;
  ScriptedAsker box;
  std::vector<AskedNumber>& asked = box.asked;
  std::optional<std::int32_t>& answer = box.answer;
};
