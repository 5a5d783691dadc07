/*
 * Implements the status monitor window. It builds its menus, tool bar and panels by hand with
 * fixed positions, then leaves the polling to a StatusMonitor engine that a QTimer ticks. The
 * engine reports through a StatusViewFanOut that holds the window first and the TrendRecorder
 * after it. Each report therefore updates the labels, lamps and T/R/S lines, and also feeds the
 * trend store and, while a record file is open, the StatusLog. Buttons and menu items call engine
 * methods, and every setting change ends in ApplyFamilyLayout, which refreshes the caption, the
 * visible command panel and the enables. Teardown runs in a fixed order: trend, recorder's view
 * slot, engine, port.
 */
#include "monitor/ui/Form_statemonitor.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "comm/comm_setting.h"
#include "comm/families.h"
#include "comm/line_text.h"
#include "comm/qt/qt_mapped_port.h"
#include "comm/ui/Form_comset.h"
#include "core/hex_text.h"
#include "core/program.h"
#include "core/tick.h"
#include "monitor/indicator_table.h"
#include "monitor/monitor_settings.h"
#include "monitor/statemonitor_texts.h"
#include "monitor/ui/Form_trend.h"
#include "monitor/ui/lamp_shape.h"
#include "tools/ui/Form_inputbox.h"
#include "ui/apply_texts.h"
#include "ui/asking_field.h"
#include "ui/bring_to_front.h"

namespace {

constexpr int kMenuGroup = 6;  // where the window's menus go in the main window's menu bar

// Object names of the value labels, in StatusValue order, because setValue indexes valueLabels_ by
// the enum. Each caption label takes the same name with "1" appended, and its first text is that
// name too.
constexpr const char* kValueNames[kStatusValueCount] = {
    "Label_ErrNum",  "Label_AMDState", "Label_Fcom",    "Label_Fout",
    "Label_Cout",    "Label_VDCB",     "Label_Vout",    "Label_MultiStep",
    "Label_PLCStep", "Label_PLCTime",  "Label_Counter",
};
// Lamp names in Lamp order, because setLamp indexes lamps_ by the enum. Each name is the lamp
// label's text and the suffix of the shape's and label's object names, for example "Shape_RUN" and
// "Label_RUN".
constexpr const char* kLampNames[kLampCount] = {"RUN", "STOP", "FWD", "REV", "JOG", "EXT", "PU"};

// The label is sized to its first text only. Labels whose text changes later are resized again in
// SetLanguageTexts.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, int x, int y) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->move(x, y);
  label->adjustSize();
  return label;
}

// A plain child with fixed geometry: the client area uses absolute positions, not a layout.
QWidget* MakePanel(QWidget* parent, const char* name, int x, int y, int width, int height) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(name);
  panel->setGeometry(x, y, width, height);
  return panel;
}

// Puts a bold blue one-letter prefix at x 24, 4 px below the field's top, and a read-only field
// 297 wide at x 40. Only the field is returned; the prefix is owned by the parent.
QLineEdit* MakeLine(QWidget* parent, const char* name, const char* prefix, int y) {
  auto* prefixLabel = new QLabel(prefix, parent);
  QFont bold = prefixLabel->font();
  bold.setBold(true);
  prefixLabel->setFont(bold);
  QPalette blue = prefixLabel->palette();
  blue.setColor(QPalette::WindowText, Qt::blue);
  prefixLabel->setPalette(blue);
  prefixLabel->setGeometry(24, y + 4, 14, 16);
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setReadOnly(true);
  edit->setGeometry(40, y, 297, 24);
  return edit;
}

// The palette is set only when the colour really changes, so repeated ticks with the same colour
// leave it alone.
void ShowLine(QLineEdit* edit, const std::string& text, TxColour colour) {
  const QColor wanted = colour == TxColour::Blue ? Qt::blue : Qt::black;
  if (edit->palette().color(QPalette::Text) != wanted) {
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, wanted);
    edit->setPalette(palette);
  }
  // The text passes through VisibleLineText and is read as Latin-1, so each byte becomes one
  // character.
  const QString shown = QString::fromLatin1(VisibleLineText(text));
  edit->setText(shown);
  // Keeps the start of the frame in view after setText, which would otherwise leave the cursor at
  // the end.
  edit->setCursorPosition(0);
  edit->setToolTip(shown);  // a whole status answer is longer than the field is wide
}

// A small line chart: the trend's button.
QIcon TrendIcon() {
  // Drawn at the tool bar's 16x16 icon size on a transparent pixmap: grey axes, then a blue rising
  // polyline.
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::darkGray, 1));
  painter.drawLine(1, 1, 1, 14);
  painter.drawLine(1, 14, 15, 14);
  painter.setPen(QPen(QColor(0, 70, 200), 1.6));
  const QPointF ramp[] = {{2, 12}, {6, 11}, {9, 5}, {12, 4}, {15, 4}};
  painter.drawPolyline(ramp, 5);
  return QIcon(pixmap);
}

}  // namespace

TForm_StateMonitor::TForm_StateMonitor(Program& program, std::unique_ptr<SerialPort> port,
                                       QWidget* parent)
    : QWidget(parent), program_(program), port_(std::move(port)) {
  setObjectName("Form_StateMonitor");
  // With no port given, the window makes its own QtMappedPort, which gets the program's language
  // index.
  if (!port_) port_ = std::make_unique<QtMappedPort>(program.LanguageIndex);
  // The window is added first, so it is shown to before the recorder, which is added after it.
  views_.add(static_cast<StatusView&>(*this));
  engine_ = std::make_unique<StatusMonitor>(program_, *port_, views_);
  // The trend's record runs from the start, so the trend shows what came before it was opened.
  trendRecorder_ = std::make_unique<TrendRecorder>(*engine_, trendStore_);
  // The record to a file takes what the trend takes, as it comes.
  trendRecorder_->onRecord = [this](Family family, std::int64_t ms, const StatusRecord& record) {
    if (!log_.isOpen()) return;
    // On a failed write the entry is unticked and the file's path and error text go to the
    // program's message line.
    if (const FileError error = log_.write(family, ms, record)) {
      MenuItem_Record->setChecked(false);
      program_.ShowMessageLine(log_.path() + ": " + FileErrorText(error, program_.LanguageIndex));
    }
  };
  // The recorder joins the views only after its onRecord is set, so its first record already
  // reaches the log.
  views_.add(*trendRecorder_);
  ask_ = InputBoxAsker(program_.LanguageIndex);

  resize(kWindowSize);
  // Paired with the decrement in closeEvent or the destructor. closed_ makes sure only one of them
  // runs.
  ++program_.StatusMonitorCount;
  program_.LastStatusMonitor = this;

  BuildMenus();
  BuildToolBar();
  BuildPanels();
  SetLanguageTexts();

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(kTickIntervalMs);
  connect(Timer1, &QTimer::timeout, this, &TForm_StateMonitor::Timer1Timer);

  engine_->TimeoutInterval = 5;
  // The A and M panels are built at x 344 and 464, then moved onto the standard panel's spot, so
  // whichever panel ApplyFamilyLayout shows sits in the same place.
  Panel_ACmd->move(Panel_SCmd->pos());
  Panel_MCmd->move(Panel_SCmd->pos());
  engine_->SlaveAddress = 1;
  engine_->MonitorInterval = 5;
  // resetFrequency takes the maximum first and the command second, as setFrequency in the header
  // shows.
  engine_->resetFrequency(FrequencyControl::kDefault, FrequencyControl::kDefault);
  // The family and mode must be set before ApplyFamilyLayout and before the button text, because
  // both read them back from the engine.
  engine_->setCommunication(Family::K, ModbusMode::Ascii);
  ApplyFamilyLayout();
  ToolButton_ComSet->setText(QString::fromStdString(
      FormatCommSetting(port_->settings(), engine_->commMode(), engine_->familyCode())));
  // Started last, once every control exists, since each timeout ticks the engine, which then
  // writes to the views.
  Timer1->start();
}

TForm_StateMonitor::~TForm_StateMonitor() {
  // closeEvent may already have done this; closed_ keeps the count from dropping twice.
  if (!closed_) {
    closed_ = true;
    --program_.StatusMonitorCount;
    // LastStatusMonitor is cleared when no window is left or when it points here. Otherwise it is
    // left pointing at another window.
    if (program_.StatusMonitorCount == 0 || program_.LastStatusMonitor == this) {
      program_.LastStatusMonitor = nullptr;
    }
  }
  // The trend leaves the engine's views before they go, and the engine lets go of the port (and
  // of an exchange in flight) before the port goes.
  delete trend_;
  views_.remove(*trendRecorder_);
  engine_.reset();
}

QList<ChildMenu> TForm_StateMonitor::childMenus() const {
  // Both menus go into the same group of the main window's menu bar.
  return {{MenuItem_Setting, kMenuGroup}, {MenuItem_Control, kMenuGroup}};
}

void TForm_StateMonitor::BuildMenus() {
  // Each action's object name is also its first text, and the action is connected to the given
  // handler.
  const auto action = [this](QMenu* menu, const char* name, void (TForm_StateMonitor::*handler)()) {
    QAction* item = menu->addAction(name);
    item->setObjectName(name);
    connect(item, &QAction::triggered, this, handler);
    return item;
  };
  MenuItem_Setting = new QMenu(this);
  MenuItem_Setting->setObjectName("MenuItem_Setting");
  MenuItem_MonitorTime = action(MenuItem_Setting, "MenuItem_MonitorTime",
                                &TForm_StateMonitor::ToolButton_MonitorTimeClick);
  MenuItem_SlaveAdr =
      action(MenuItem_Setting, "MenuItem_SlaveAdr", &TForm_StateMonitor::ToolButton_AdrClick);
  MenuItem_ComSet =
      action(MenuItem_Setting, "MenuItem_ComSet", &TForm_StateMonitor::ToolButton_ComSetClick);
  MenuItem_Timeout =
      action(MenuItem_Setting, "MenuItem_Timeout", &TForm_StateMonitor::MenuItem_TimeoutClick);
  MenuItem_ScrollMax =
      action(MenuItem_Setting, "MenuItem_ScrollMax", &TForm_StateMonitor::MenuItem_ScrollMaxClick);

  MenuItem_Control = new QMenu(this);
  MenuItem_Control->setObjectName("MenuItem_Control");
  MenuItem_Start =
      action(MenuItem_Control, "MenuItem_Start", &TForm_StateMonitor::ToolButton_StartMonitorClick);
  MenuItem_Stop =
      action(MenuItem_Control, "MenuItem_Stop", &TForm_StateMonitor::ToolButton_StopMonitorClick);
  // Enabled only by showMonitoring(true).
  MenuItem_Stop->setEnabled(false);
  MenuItem_FreqCom = MenuItem_Control->addAction("MenuItem_FreqCom");
  MenuItem_FreqCom->setObjectName("MenuItem_FreqCom");
  connect(MenuItem_FreqCom, &QAction::triggered, this,
          [this] { engine_->pressControlSource(ControlSource::FreqCom); });
  MenuItem_PU = MenuItem_Control->addAction("MenuItem_PU");
  MenuItem_PU->setObjectName("MenuItem_PU");
  connect(MenuItem_PU, &QAction::triggered, this,
          [this] { engine_->pressControlSource(ControlSource::PU); });
  MenuItem_Record =
      action(MenuItem_Control, "MenuItem_Record", &TForm_StateMonitor::MenuItem_RecordClick);
  MenuItem_Trend =
      action(MenuItem_Control, "MenuItem_Trend", &TForm_StateMonitor::ToolButton_TrendClick);
  // Triggering a checkable action flips its tick before the handler runs, so MenuItem_RecordClick
  // sets the tick itself in every branch.
  MenuItem_Record->setCheckable(true);
}

void TForm_StateMonitor::BuildToolBar() {
  // This top-level layout is the one BuildPanels adds the client area to through layout(), so
  // BuildToolBar must run first.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* coolBar = new QWidget(this);
  coolBar->setObjectName("CoolBar");
  auto* coolLayout = new QVBoxLayout(coolBar);
  coolLayout->setContentsMargins(0, 0, 0, 0);
  auto* toolBar = new QToolBar(coolBar);
  toolBar->setObjectName("ToolBar");
  toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // The pictures' own size, so that every button and the setting text fit the window's width.
  toolBar->setIconSize(QSize(16, 16));
  coolLayout->addWidget(toolBar);
  layout->addWidget(coolBar);

  // Buttons show only a style icon, except where the style is changed afterwards.
  const auto button = [this, toolBar](const char* name, QStyle::StandardPixmap picture,
                                      void (TForm_StateMonitor::*handler)()) {
    auto* b = new QToolButton(toolBar);
    b->setObjectName(name);
    b->setIcon(style()->standardIcon(picture));
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    connect(b, &QToolButton::clicked, this, handler);
    toolBar->addWidget(b);
    return b;
  };
  ToolButton_StartMonitor = button("ToolButton_StartMonitor", QStyle::SP_MediaPlay,
                                   &TForm_StateMonitor::ToolButton_StartMonitorClick);
  ToolButton_StopMonitor = button("ToolButton_StopMonitor", QStyle::SP_MediaStop,
                                  &TForm_StateMonitor::ToolButton_StopMonitorClick);
  ToolButton_StopMonitor->setEnabled(false);
  ToolButton_MonitorTime = button("ToolButton_MonitorTime", QStyle::SP_BrowserReload,
                                  &TForm_StateMonitor::ToolButton_MonitorTimeClick);
  ToolButton_Adr =
      button("ToolButton_Adr", QStyle::SP_DriveNetIcon, &TForm_StateMonitor::ToolButton_AdrClick);
  ToolButton_Trend = button("ToolButton_Trend", QStyle::SP_FileDialogContentsView,
                            &TForm_StateMonitor::ToolButton_TrendClick);
  // The style icon passed above is replaced by the drawn chart.
  ToolButton_Trend->setIcon(TrendIcon());
  ToolButton_ComSet = button("ToolButton_ComSet", QStyle::SP_ComputerIcon,
                             &TForm_StateMonitor::ToolButton_ComSetClick);
  // The setting text shows beside the icon; commSettingText reads that same text back.
  ToolButton_ComSet->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

// The name is also the button's text. Every caller in BuildPanels passes a null press and connects
// its own lambda instead.
QPushButton* TForm_StateMonitor::CommandButton(QWidget* panel, const char* name, int top,
                                               void (TForm_StateMonitor::*press)()) {
  auto* b = new QPushButton(name, panel);
  b->setObjectName(name);
  b->setGeometry(6, top, 100, 22);
  if (press != nullptr) connect(b, &QPushButton::clicked, this, press);
  return b;
}

void TForm_StateMonitor::BuildPanels() {
  auto* client = new QWidget(this);
  client->setObjectName("ClientPanel");
  // Room for the controls below and no more, so that the frame fits kWindowSize.
  client->setMinimumSize(360, 400);
  layout()->addWidget(client);

  QWidget* led = MakePanel(client, "Panel_LED", 24, 6, 313, 45);
  for (int i = 0; i < kLampCount; ++i) {
    lamps_[i] = new LampShape(QString("Shape_") + kLampNames[i], led);
    // Lamps sit 44 px apart from x 20, and each label is centred on x 26 + i*44. For i = 0 and a
    // label 24 wide, that gives x 26 - 12 = 14.
    lamps_[i]->move(20 + i * 44, 6);
    lampLabels_[i] = MakeLabel(led, QString("Label_") + kLampNames[i], kLampNames[i], 0, 22);
    lampLabels_[i]->move(26 + i * 44 - lampLabels_[i]->width() / 2, 22);
  }

  QWidget* labels = MakePanel(client, "Panel_SLabel", 24, 56, 193, 199);
  CheckBox_Broadcast = new QCheckBox(labels);
  CheckBox_Broadcast->setObjectName("CheckBox_Broadcast");
  CheckBox_Broadcast->move(9, 4);
  connect(CheckBox_Broadcast, &QCheckBox::toggled, this,
          [this](bool on) { engine_->Broadcast = on; });
  for (int i = 0; i < kStatusValueCount; ++i) {
    // Rows are 15 px apart from y 30, so the eleventh value sits at y 180, inside the panel's
    // height of 199.
    const int y = 30 + i * 15;
    const QString name = kValueNames[i];
    captionLabels_[i] = MakeLabel(labels, name + "1", name + "1", 9, y);
    valueLabels_[i] = MakeLabel(labels, name, "--------", 132, y);
    // Keeps room for values wider than the placeholder.
    valueLabels_[i]->setMinimumWidth(60);
  }

  Panel_SCmd = MakePanel(client, "Panel_SCmd", 224, 56, 113, 199);
  const auto standard = [this](StandardCommand command, const char* name) {
    // The button is looked up by name when pressed and focused before its command goes to the
    // engine.
    return [this, command, name] {
      findChild<QPushButton*>(name)->setFocus();
      engine_->pressStandard(command);
    };
  };
  const std::pair<const char*, StandardCommand> standardButtons[] = {
      {"Button_RUN", StandardCommand::RUN},     {"Button_STOP", StandardCommand::STOP},
      {"Button_fwd", StandardCommand::FWD},     {"Button_rev", StandardCommand::REV},
      {"Button_jog", StandardCommand::JOG},     {"Button_ChangeDir", StandardCommand::ChangeDir},
      {"Button_RESET", StandardCommand::RESET}, {"Button_EF", StandardCommand::EF},
  };
  // Eight buttons 24 px apart from y 4, so the last sits at y 172.
  int top = 4;
  for (const auto& [name, command] : standardButtons) {
    QPushButton* b = CommandButton(Panel_SCmd, name, top, nullptr);
    connect(b, &QPushButton::clicked, this, standard(command, name));
    top += 24;
  }

  Panel_ACmd = MakePanel(client, "Panel_ACmd", 344, 56, 113, 199);
  const std::pair<const char*, GCommand> gButtons[] = {
      {"BitBtn_FWDRUN_A", GCommand::FWDRUN}, {"BitBtn_REVRUN_A", GCommand::REVRUN},
      {"BitBtn_FSTOP_A", GCommand::FSTOP},   {"BitBtn_RSTOP_A", GCommand::RSTOP},
      {"BitBtn_FWDJOG_A", GCommand::FWDJOG}, {"BitBtn_REVJOG_A", GCommand::REVJOG},
      {"BitBtn_RESET_A", GCommand::RESET},
  };
  top = 4;
  for (const auto& [name, command] : gButtons) {
    QPushButton* b = CommandButton(Panel_ACmd, name, top, nullptr);
    // command is copied with an init-capture, because a structured binding cannot be captured
    // directly before C++20.
    connect(b, &QPushButton::clicked, this, [this, b, command = command] {
      b->setFocus();
      engine_->pressG(command);
    });
    top += 24;
  }

  Panel_MCmd = MakePanel(client, "Panel_MCmd", 464, 56, 113, 199);
  const std::pair<const char*, MCommand> mButtons[] = {
      {"BitBtn_FWDRUN_M", MCommand::FWDRUN}, {"BitBtn_REVRUN_M", MCommand::REVRUN},
      {"BitBtn_STOP_M", MCommand::STOP},     {"BitBtn_FWDJOG_M", MCommand::FWDJOG},
      {"BitBtn_REVJOG_M", MCommand::REVJOG}, {"BitBtn_EF_M", MCommand::EF},
      {"BitBtn_RESET_M", MCommand::RESET},
  };
  top = 4;
  for (const auto& [name, command] : mButtons) {
    QPushButton* b = CommandButton(Panel_MCmd, name, top, nullptr);
    connect(b, &QPushButton::clicked, this, [this, b, command = command] {
      b->setFocus();
      engine_->pressM(command);
    });
    top += 24;
  }
  // Hidden until ApplyFamilyLayout shows the family's panel.
  Panel_ACmd->hide();
  Panel_MCmd->hide();

  QWidget* panel1 = MakePanel(client, "Panel1", 24, 260, 313, 63);
  QLabel* label5 = MakeLabel(panel1, "Label5", "Label5", 8, 6);
  MaskEdit_Fcom = new QLineEdit(panel1);
  MaskEdit_Fcom->setObjectName("MaskEdit_Fcom");
  MaskEdit_Fcom->setGeometry(200, 2, 52, 21);
  // The field opens the frequency prompt through MaskEdit_FcomClick instead of being typed into.
  MakeAskingField(MaskEdit_Fcom, [this] { MaskEdit_FcomClick(); });
  label5->setBuddy(MaskEdit_Fcom);
  ScrollBar_Fcom = new QScrollBar(Qt::Horizontal, panel1);
  ScrollBar_Fcom->setObjectName("ScrollBar_Fcom");
  ScrollBar_Fcom->setGeometry(12, 26, 289, 16);
  // The maximum comes from showScrollMax.
  ScrollBar_Fcom->setMinimum(0);
  ScrollBar_Fcom->setPageStep(10);
  // Every change of position goes to the engine, including changes caused by
  // showFrequencyCommand's setValue.
  connect(ScrollBar_Fcom, &QScrollBar::valueChanged, this,
          [this](int position) { engine_->setFrequencyCommand(position); });
  MakeLabel(panel1, "Label_0", "0", 12, 44);
  Label_ScrollMax = MakeLabel(panel1, "Label_ScrollMax", "", 250, 44);
  Label_ScrollMax->setMinimumWidth(51);
  Label_ScrollMax->setAlignment(Qt::AlignRight);
  // The filter makes a click on the maximum's label open the scroll maximum prompt; see
  // eventFilter.
  Label_ScrollMax->installEventFilter(this);

  Edit_Tx = MakeLine(client, "Edit_Tx", "T", 328);
  QFont small = Edit_Tx->font();
  small.setPointSizeF(small.pointSizeF() * 0.85);
  Edit_Tx->setFont(small);
  QPalette blue = Edit_Tx->palette();
  // Blue from the start. ShowLine recolours the field afterwards as each frame asks.
  blue.setColor(QPalette::Text, Qt::blue);
  Edit_Tx->setPalette(blue);
  Edit_Rx = MakeLine(client, "Edit_Rx", "R", 352);
  Edit_Rx->setFont(small);  // a request and its answer read alike
  // Keeps the normal font; showError colours its background.
  Edit_Err = MakeLine(client, "Edit_Err", "S", 376);
}

void TForm_StateMonitor::SetLanguageTexts() {
  ApplyControlTexts(this, StateMonitorControlTexts(), program_.LanguageIndex);
  // These labels were sized to their placeholder names in BuildPanels and are resized to the
  // applied texts.
  for (QLabel* label : captionLabels_) label->adjustSize();
  findChild<QLabel*>("Label5")->adjustSize();
  CheckBox_Broadcast->adjustSize();
}

void TForm_StateMonitor::ApplyFamilyLayout() {
  const int language = program_.LanguageIndex;
  const DriveFamily& family = DescriptionOf(engine_->familyCode());
  const std::uint32_t address = engine_->SlaveAddress;
  // The caption is the base text, ": ", the family letter with "-Type, ", the address in decimal
  // and then in hex inside "[...H]", then "--" and the interval with a decimal point inserted,
  // followed by the seconds text.
  const std::string caption =
      std::string(Pick(StateMonitorTexts::kCaptionBase, language)) + ": " +
      LetterOf(family.family) + "-Type, " + NumberToText(address, 10, 0) + " [" +
      NumberToText(address, 16, 2) + "H]--" +
      InsertDecimalPoint(NumberToText(static_cast<std::uint32_t>(engine_->MonitorInterval), 10, 0),
                         1) +
      Pick(StateMonitorTexts::kSeconds, language);
  setWindowTitle(QString::fromStdString(caption));

  // Each panel is visible only when it matches the family's panel.
  Panel_ACmd->setVisible(family.panel == CommandPanel::A);
  Panel_MCmd->setVisible(family.panel == CommandPanel::M);
  Panel_SCmd->setVisible(family.panel == CommandPanel::Standard);
  CheckBox_Broadcast->setEnabled(family.broadcasts);

  SetIndicatorEnables();

  MenuItem_FreqCom->setEnabled(family.handsOverControl);
  MenuItem_PU->setEnabled(family.handsOverControl);
  // Found by object name; these standard-panel buttons are enabled only for families that have
  // jog, reset and EF.
  for (const char* name : {"Button_jog", "Button_RESET", "Button_EF"}) {
    findChild<QPushButton*>(name)->setEnabled(family.hasJogResetEf);
  }
  // The trend's caption follows the new window title.
  if (trend_) trend_->followMonitor(windowTitle());
}

void TForm_StateMonitor::SetIndicatorEnables() {
  // The value labels and their caption labels share each flag. Only the lamp labels are switched,
  // not the lamp shapes, and then the engine applies the same row.
  const IndicatorEnableRow& row = IndicatorEnablesFor(engine_->familyCode());
  for (int i = 0; i < kStatusValueCount; ++i) {
    valueLabels_[i]->setEnabled(row.values[i]);
    captionLabels_[i]->setEnabled(row.values[i]);
  }
  for (int i = 0; i < kLampCount; ++i) lampLabels_[i]->setEnabled(row.lamps[i]);
  engine_->applyIndicatorEnables();
}

std::optional<std::int32_t> TForm_StateMonitor::Ask(const Text& prompt, const SettingRange& range,
                                                    std::int32_t initial) {
  // The prompt is picked in the program's language. The result is empty when no number is given,
  // and callers then leave the setting unchanged.
  return ask_({Pick(prompt, program_.LanguageIndex), range, initial});
}

void TForm_StateMonitor::ToolButton_StartMonitorClick() { engine_->start(); }

void TForm_StateMonitor::ToolButton_StopMonitorClick() { engine_->stop(); }

void TForm_StateMonitor::ToolButton_MonitorTimeClick() {
  const std::optional<std::int32_t> value =
      Ask(StateMonitorTexts::kMonitorTimePrompt, kMonitorIntervalRange, engine_->MonitorInterval);
  if (!value) return;
  engine_->MonitorInterval = *value;
  // The caption shows the interval, so the layout is refreshed.
  ApplyFamilyLayout();
}

void TForm_StateMonitor::ToolButton_AdrClick() {
  const std::optional<std::int32_t> value =
      Ask(StateMonitorTexts::kSlaveAddressPrompt, AddressRange(engine_->familyCode()),
          static_cast<std::int32_t>(engine_->SlaveAddress));
  if (!value) return;
  engine_->SlaveAddress = static_cast<std::uint32_t>(*value);
  ApplyFamilyLayout();
}

void TForm_StateMonitor::ToolButton_ComSetClick() {
  // The setting cannot change while monitoring: the menu item and the button are disabled then.
  if (engine_->isMonitoring()) return;
  // These locals start from the engine's values and are handed back to the engine afterwards, so
  // whatever ApplyCommSetting leaves in them takes effect.
  ModbusMode mode = engine_->commMode();
  Family family = engine_->familyCode();
  ApplyCommSetting(port_->settings(), mode, family, ToolButton_ComSet->text().toStdString(),
                   program_.LanguageIndex, this);
  engine_->setCommunication(family, mode);
  ToolButton_ComSet->setText(
      QString::fromStdString(FormatCommSetting(port_->settings(), mode, family)));
  ApplyFamilyLayout();
}

void TForm_StateMonitor::SetCommSetting(const std::string& settingText) {
  ModbusMode mode = engine_->commMode();
  Family family = engine_->familyCode();
  // The empty callback drops any message the parse would report.
  ApplyCommSettingText(settingText, port_->settings(), mode, family, [](const std::string&) {});
  engine_->setCommunication(family, mode);
  ToolButton_ComSet->setText(
      QString::fromStdString(FormatCommSetting(port_->settings(), mode, family)));
  ApplyFamilyLayout();
}

std::string TForm_StateMonitor::commSettingText() const {
  // The environment file stores exactly what the tool bar shows.
  return ToolButton_ComSet->text().toStdString();
}

std::int32_t TForm_StateMonitor::slaveAddress() const {
  return static_cast<std::int32_t>(engine_->SlaveAddress);
}

void TForm_StateMonitor::setSlaveAddress(std::int32_t address) {
  engine_->SlaveAddress = static_cast<std::uint32_t>(address);
  ApplyFamilyLayout();
}

void TForm_StateMonitor::setMonitorInterval(std::int32_t ticks) {
  engine_->MonitorInterval = ticks;
  ApplyFamilyLayout();
}

void TForm_StateMonitor::MenuItem_TimeoutClick() {
  const std::optional<std::int32_t> value =
      Ask(StateMonitorTexts::kTimeoutPrompt, kTimeoutRange, engine_->TimeoutInterval);
  // No layout refresh is needed, because the caption does not show the timeout.
  if (value) engine_->TimeoutInterval = *value;
}

void TForm_StateMonitor::MenuItem_ScrollMaxClick() {
  const FrequencyControl& f = engine_->frequency();
  const std::optional<std::int32_t> value =
      Ask(StateMonitorTexts::kScrollMaxPrompt,
          {static_cast<std::int32_t>(f.FrequencyCommand), FrequencyControl::kScrollCeiling, 2},
          static_cast<std::int32_t>(f.ScrollMax));
  if (value) engine_->setScrollMax(*value);
}

void TForm_StateMonitor::MaskEdit_FcomClick() {
  const FrequencyControl& f = engine_->frequency();
  const std::optional<std::int32_t> value =
      Ask(StateMonitorTexts::kFrequencyPrompt, {0, static_cast<std::int32_t>(f.ScrollMax), 2},
          static_cast<std::int32_t>(f.FrequencyCommand));
  if (value) engine_->enterFrequency(*value);
}

void TForm_StateMonitor::ToolButton_TrendClick() {
  // A trend is built only while trend_ is null: before the first opening, or after the QPointer
  // has been cleared by the trend's deletion. The recorder and store outlive the trend, so a new
  // one still shows the history.
  if (trend_ == nullptr) {
    trend_ = new TForm_Trend(program_, *engine_, trendStore_, *trendRecorder_, this);
    trend_->followMonitor(windowTitle());
  }
  BringToFrontIfOpen(trend_);
}

// Each timeout advances the engine by one tick; the intervals are counted in these ticks.
void TForm_StateMonitor::Timer1Timer() { engine_->tick(); }

bool TForm_StateMonitor::eventFilter(QObject* watched, QEvent* event) {
  // Only a mouse release on the maximum's label is consumed; every other event goes on to the base
  // filter.
  if (watched == Label_ScrollMax && event->type() == QEvent::MouseButtonRelease) {
    MenuItem_ScrollMaxClick();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TForm_StateMonitor::MenuItem_RecordClick() {
  // Choosing the entry again while a file is open closes the file.
  if (log_.isOpen()) {
    log_.close();
    MenuItem_Record->setChecked(false);
    return;
  }
  // Undoes the tick Qt just set; it is set again only after the file opens.
  MenuItem_Record->setChecked(false);
  // A chooser set by a test replaces the save dialog.
  const QString chosen = chooseRecordFile_ ? chooseRecordFile_(this) : [this] {
    QFileDialog dialog(this);
    dialog.setObjectName("SaveDialog_Record");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("csv");
    dialog.setNameFilter("CSV (*.csv)");
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
  }();
  if (chosen.isEmpty()) return;
  // encodeName turns the chosen name into the local file system's 8-bit encoding.
  const std::string path = QFile::encodeName(chosen).toStdString();
  if (const FileError error = log_.open(path)) {
    program_.ShowMessageLine(path + ": " + FileErrorText(error, program_.LanguageIndex));
    return;
  }
  MenuItem_Record->setChecked(true);
}

void TForm_StateMonitor::closeEvent(QCloseEvent* event) {
  // In order: the file is closed, monitoring stops, the timer stops, and the trend closes before
  // the count is dropped.
  log_.close();
  ToolButton_StopMonitorClick();
  Timer1->stop();
  if (trend_) trend_->close();
  if (!closed_) {
    closed_ = true;
    --program_.StatusMonitorCount;
    if (program_.StatusMonitorCount == 0 || program_.LastStatusMonitor == this) {
      program_.LastStatusMonitor = nullptr;
    }
  }
  event->accept();
}

void TForm_StateMonitor::showTx(const std::string& framed, TxColour colour) {
  ShowLine(Edit_Tx, framed, colour);
}

void TForm_StateMonitor::showRx(const std::string& answer, TxColour colour) {
  ShowLine(Edit_Rx, answer, colour);
}

void TForm_StateMonitor::showError(const std::string& text) {
  // An empty text gives a white background, any other a red one; the palette is set only when that
  // changes.
  const QColor wanted = text.empty() ? Qt::white : Qt::red;
  if (Edit_Err->palette().color(QPalette::Base) != wanted) {
    QPalette palette = Edit_Err->palette();
    palette.setColor(QPalette::Base, wanted);
    Edit_Err->setPalette(palette);
  }
  Edit_Err->setText(QString::fromStdString(text));
}

void TForm_StateMonitor::setValue(StatusValue which, const std::string& text) {
  // which is cast to an index into the array of kStatusValueCount labels.
  valueLabels_[static_cast<int>(which)]->setText(QString::fromStdString(text));
}

void TForm_StateMonitor::setLamp(Lamp which, LampState state) {
  lamps_[static_cast<int>(which)]->setState(state);
}

void TForm_StateMonitor::showFrequencyCommand(std::uint32_t frequency) {
  // The field shows the number with InsertDecimalPoint placing two decimals.
  MaskEdit_Fcom->setText(
      QString::fromStdString(InsertDecimalPoint(NumberToText(frequency, 10, 0), 2)));
  // setValue emits valueChanged, and with it a call to setFrequencyCommand, only when the position
  // actually changes.
  ScrollBar_Fcom->setValue(static_cast<int>(frequency));
}

void TForm_StateMonitor::showScrollMax(std::uint32_t maximum) {
  // If the current position is above the new maximum, QScrollBar lowers it and emits valueChanged,
  // which reaches the engine.
  ScrollBar_Fcom->setMaximum(static_cast<int>(maximum));
  Label_ScrollMax->setText(
      QString::fromStdString(InsertDecimalPoint(NumberToText(maximum, 10, 0), 2)));
}

void TForm_StateMonitor::showMonitoring(bool on) {
  // Start and the communication setting are enabled only while stopped, and stop only while
  // monitoring. ToolButton_ComSetClick also checks isMonitoring.
  ToolButton_StartMonitor->setEnabled(!on);
  ToolButton_ComSet->setEnabled(!on);
  MenuItem_Start->setEnabled(!on);
  MenuItem_ComSet->setEnabled(!on);
  ToolButton_StopMonitor->setEnabled(on);
  MenuItem_Stop->setEnabled(on);
}
