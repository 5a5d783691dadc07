#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <memory>
#include <string>
#include <vector>

#include "core/program.h"
#include "params/ui/Form_prmanager.h"
#include "support/fake_serial_port.h"
#include "support/qt_print.h"

// What the window asked of the input box.
struct AskedNumber {
  std::int32_t maximum = 0;
  std::int32_t minimum = 0;
  std::string prompt;
  int decimals = 0;
  std::int32_t initial = 0;
};

// A parameter manager on a fake port whose input box answers `answer` and records the question.
class PrManagerWindowTest : public ::testing::Test {
 protected:
  std::unique_ptr<TForm_PrManager> Open(int languageIndex = 0) {
    program.LanguageIndex = languageIndex;
    auto port = std::make_unique<FakeSerialPort>();
    port_ = port.get();
    auto window = std::make_unique<TForm_PrManager>(program, std::move(port));
    window->setNumberAsker([this](std::int32_t maximum, std::int32_t minimum,
                                  const std::string& prompt, int decimals, std::int32_t initial) {
      asked.push_back({maximum, minimum, prompt, decimals, initial});
      return answer;
    });
    return window;
  }

  template <typename T>
  static T* Find(QWidget& window, const QString& name) {
    T* found = window.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
  }
  static bool Enabled(QWidget& window, const QString& name) {
    QObject* control = window.findChild<QObject*>(name);
    EXPECT_NE(control, nullptr) << name.toStdString();
    if (auto* action = qobject_cast<QAction*>(control)) return action->isEnabled();
    if (auto* menu = qobject_cast<QMenu*>(control)) return menu->menuAction()->isEnabled();
    return control != nullptr && qobject_cast<QWidget*>(control)->isEnabled();
  }
  static bool Checked(QWidget& window, const QString& name) {
    return Find<QAbstractButton>(window, name)->isChecked();
  }
  static bool Visible(QWidget& window, const QString& name) {
    return Find<QWidget>(window, name)->isVisibleTo(&window);
  }
  static QString Text(QWidget& window, const QString& name) {
    QObject* control = window.findChild<QObject*>(name);
    EXPECT_NE(control, nullptr) << name.toStdString();
    if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->displayText();
    if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
    if (auto* action = qobject_cast<QAction*>(control)) return action->text();
    if (auto* menu = qobject_cast<QMenu*>(control)) return menu->title();
    return {};
  }
  static void Trigger(QWidget& window, const QString& name) {
    Find<QAction>(window, name)->trigger();
  }

  Program program;
  FakeSerialPort* port_ = nullptr;
  std::vector<AskedNumber> asked;
  std::int32_t answer = -1;
};
