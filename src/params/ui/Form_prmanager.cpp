/*
 * Builds a Qt window around a ParameterManager engine: user actions on menus, toolbar, list and
 * fields are passed to the engine, and the engine calls back through the ParameterManagerView
 * methods at the end to change list lines, details, progress and enabled controls. Timer1 drives
 * the engine, either ticking it every interval or, in fast exchange, handing it the PacedTimer's
 * time and rearming. The fillingList_ flag is set while the engine changes the list, so the list's
 * own signals do not feed clicks back to it. The constructor's order matters: BuildToolBar makes
 * the window layout that the later steps fill.
 */
#include "params/ui/Form_prmanager.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTextCursor>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <utility>

#include "comm/comm_setting.h"
#include "comm/qt/qt_fast_exchange_store.h"
#include "comm/qt/qt_mapped_port.h"
#include "comm/ui/Form_comset.h"
#include "core/hex_text.h"
#include "core/program.h"
#include "core/tick.h"
#include "params/entry_layouts.h"
#include "params/parameter_requests.h"
#include "params/params_texts.h"
#include "params/ui/prmanager_texts.h"
#include "params/ui/recent_files_store.h"
#include "tools/ui/Form_inputbox.h"
#include "ui/apply_texts.h"
#include "ui/asking_field.h"
#include "ui/masked_field.h"

namespace {

// Where the window's menus go in the main window's menu bar.
constexpr int kFileGroup = 2;
constexpr int kLoadGroup = 3;
constexpr int kWriteGroup = 4;

// Minimum width of the slave address and communication setting tool buttons, which show their
// settings as text.
constexpr int kToolButtonWidth = 176;
constexpr const char* kEmptyField = ParamsTexts::kEmptyField;

// The object name is what findChild looks up later, as the detail panel does for its Label_PrCon
// caption.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text = {}) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}

// A field whose value the input box asks for.
QLineEdit* AskingField(QWidget* parent, const char* name, std::function<void()> ask) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  MakeAskingField(edit, std::move(ask));
  return edit;
}

// Blank character of the address input masks; TypedAddress turns it back into spaces.
constexpr char kBlank = '_';

// The mask of an address field of `width` digits of `base` (hex in upper case), with or without a
// trailing H; unfilled places show as "_". Only digits of the base can be typed.
QString AddressMask(int width, int base, bool trailingH) {
  // For example width 4, base 16 with trailing H gives ">hhhh\H;_": ">" upper-cases, each "h" is
  // one optional hex digit ("0" an optional decimal digit), "\H" a literal H, and ";_" sets the
  // blank character.
  return ">" + QString(width, QChar(base == 16 ? 'h' : '0')) + (trailingH ? "\\H" : "") + ";" +
         kBlank;
}

// The characters typed in an address field, unfilled places as blanks (which count as "0").
std::string TypedAddress(const QLineEdit* field, int width) {
  // left(width) drops the literal H of the mask, so "2A__H" with width 4 gives "2A  ".
  return field->displayText().left(width).replace(kBlank, ' ').toStdString();
}

}  // namespace

TForm_PrManager::TForm_PrManager(Program& program, std::unique_ptr<SerialPort> port,
                                 QWidget* parent)
    : QWidget(parent), program_(program), port_(std::move(port)) {
  setObjectName("Form_PrManager");
  // With no port given, the window makes its own mapped port in the program's language.
  if (!port_) port_ = std::make_unique<QtMappedPort>(program.LanguageIndex);
  ask_ = InputBoxAsker(program_.LanguageIndex);
  const int language = program_.LanguageIndex;
  // The language is copied into the lambda, so the chooser keeps the language the window was built
  // with.
  chooseOpen_ = [language](QWidget* parentWidget, const QString&) {
    QFileDialog dialog(parentWidget);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix("k");
    dialog.setNameFilter(PickText(ParamsTexts::kOpenFilter, language));
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
  };
  askText_ = [language](QWidget* parentWidget, const QString& prompt) -> std::optional<QString> {
    bool confirmed = false;
    const QString text = QInputDialog::getText(parentWidget, QString(), prompt, QLineEdit::Normal,
                                               QString(), &confirmed);
    if (!confirmed) return std::nullopt;
    return text;
  };
  // Save chooser for parameter files, proposing the "kda" suffix.
  chooseSave_ = SaveDialog(ParamsTexts::kSaveFilter, "kda", language);
  // The program points at the newest window; the destructor and closeEvent clear this only while
  // it still points here.
  program_.LastParameterManager = this;

  BuildMenus();
  BuildToolBar();
  auto* client = new QWidget(this);
  client->setObjectName("ClientPanel");
  auto* clientLayout = new QGridLayout(client);
  clientLayout->setContentsMargins(4, 4, 4, 4);
  clientLayout->setSpacing(4);
  BuildSelectionPanel(client);
  BuildList(client);
  auto* rightColumn = new QWidget(client);
  auto* rightLayout = new QVBoxLayout(rightColumn);
  rightLayout->setContentsMargins(0, 0, 0, 0);
  BuildDetailPanel(rightColumn);
  BuildWriteAddressPanel(rightColumn);
  rightLayout->addStretch();
  BuildProgressPanel(client);
  // Selection panel in column 0, list in column 1 (the only stretching column), details and write
  // panel in column 2, progress across all three columns in row 1.
  clientLayout->addWidget(Panel1, 0, 0);
  auto* listColumn = new QWidget(client);
  auto* listLayout = new QVBoxLayout(listColumn);
  listLayout->setContentsMargins(0, 0, 0, 0);
  listLayout->setSpacing(2);
  // Hidden until it has comparison counts to show.
  Label_CompareCounts = MakeLabel(listColumn, "Label_CompareCounts");
  Label_CompareCounts->setVisible(false);
  listLayout->addWidget(Label_CompareCounts);
  listLayout->addWidget(CheckListBox_PrList);
  clientLayout->addWidget(listColumn, 0, 1);
  clientLayout->addWidget(rightColumn, 0, 2);
  clientLayout->addWidget(Panel_Progress, 1, 0, 1, 3);
  clientLayout->setColumnStretch(1, 1);
  clientLayout->setRowStretch(0, 1);
  // layout() is the vertical layout BuildToolBar set on the window, so BuildToolBar must run
  // before this line.
  layout()->addWidget(client);

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  // The plain tick interval; in fast exchange the pacer rearms the timer itself.
  Timer1->setInterval(kTickIntervalMs);
  connect(Timer1, &QTimer::timeout, this, &TForm_PrManager::Timer1Timer);
  // engine_ is made only in the next statement; the lambda dereferences it only when the pacer
  // calls it.
  pacer_ =
      std::make_unique<PacedTimer>(*Timer1, *port_, [this] { return engine_->nextDeadline(); });

  // The engine gets this window as its view and calls the view methods below to show its state.
  engine_ = std::make_unique<ParameterManager>(program_, *port_,
                                               static_cast<ParameterManagerView&>(*this));
  engine_->Journal = &journal_;

  // Creation, in its order. In the main window its frame takes the designed size.
  resize(kWindowSize);
  SetLanguageTexts();
  engine_->SlaveAddress = 1;
  ShowSlaveAddress();
  // The write data field is filled from the engine's own rendering of the value, not typed here.
  engine_->WriteData = 0;
  Edit_WriteData->setText(QString::fromStdString(engine_->writeDataText()));
  // The group boxes start as the engine's groups: all but group 9 ticked.
  for (int group = 0; group < kGroupCount; ++group) {
    CheckBox_G[group]->setChecked(engine_->GroupTicked[group]);
  }
  // Sets which group boxes can be used, which depends on the family and the all-groups box.
  CheckBox_AGClick();
  // Starts as family K in ASCII mode; the status button and the family layout below read this.
  engine_->setCommunication(Family::K, ModbusMode::Ascii);
  ShowCommSetting();
  // Must follow setCommunication, because masks, menus and group boxes all depend on family().
  ApplyFamilyLayout();
  engine_->TimeoutInterval = 5;
  Timer1->start();
  // Restores the stored fast exchange choice and applies it through MenuItem_FastClick.
  useFastExchangeStore(UserFastExchangeStore());
  useRecentFilesStore(UserRecentFilesStore());
}

TForm_PrManager::~TForm_PrManager() {
  // Clears the program's pointer only if no newer window has replaced it.
  if (program_.LastParameterManager == this) program_.LastParameterManager = nullptr;
  // The engine lets go of the port (and of an exchange in flight) before the port goes.
  engine_.reset();
}

// The filter is captured by reference, so the text passed in must outlive the returned chooser; a
// cancelled dialog returns an empty string, which chooseFileToSave turns into no file.
TForm_PrManager::FileChooser TForm_PrManager::SaveDialog(const Text& filter, const char* suffix,
                                                         int language) {
  return [&filter, suffix, language](QWidget* parentWidget, const QString& proposed) {
    // The toolkit's dialog asks before overwriting and has no read-only box.
    QFileDialog dialog(parentWidget);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    dialog.setNameFilter(PickText(filter, language));
    // An empty proposal leaves the dialog's own starting name.
    if (!proposed.isEmpty()) dialog.selectFile(proposed);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
  };
}

// Pairs each top-level menu with the group of the main window's menu bar it is placed in; Compare
// and Setting share the write group.
QList<ChildMenu> TForm_PrManager::childMenus() const {
  return {{MenuItem_File, kFileGroup},
          {MenuItem_Load, kLoadGroup},
          {MenuItem_Write, kWriteGroup},
          {MenuItem_Compare, kWriteGroup},
          {MenuItem_Setting, kWriteGroup}};
}

// Top-level menus have no parent menu and belong to the window; childMenus hands them to the main
// window.
void TForm_PrManager::BuildMenus() {
  const auto menu = [this](QMenu* parentMenu, const char* name) {
    auto* m = parentMenu != nullptr ? parentMenu->addMenu(name) : new QMenu(name, this);
    m->setObjectName(name);
    return m;
  };
  // A null handler leaves the action unconnected, for actions whose signal is wired by hand below.
  const auto item = [this](QMenu* parentMenu, const char* name,
                           void (TForm_PrManager::*handler)()) {
    QAction* action = parentMenu->addAction(name);
    action->setObjectName(name);
    if (handler != nullptr) connect(action, &QAction::triggered, this, handler);
    return action;
  };

  MenuItem_File = menu(nullptr, "MenuItem_File");
  MenuItem_Open = item(MenuItem_File, "MenuItem_Open", &TForm_PrManager::MenuItem_OpenClick);
  MenuItem_Open->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
  MenuItem_Save = item(MenuItem_File, "MenuItem_Save", &TForm_PrManager::MenuItem_SaveClick);
  MenuItem_Save->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
  MenuItem_SaveAs = item(MenuItem_File, "MenuItem_SaveAs", &TForm_PrManager::MenuItem_SaveAsClick);
  MenuItem_Close = item(MenuItem_File, "MenuItem_Close", &TForm_PrManager::MenuItem_CloseClick);

  MenuItem_Load = menu(nullptr, "MenuItem_Load");
  MenuItem_LoadPr = item(MenuItem_Load, "MenuItem_LoadPr", &TForm_PrManager::MenuItem_LoadPrClick);
  MenuItem_LoadDF = item(MenuItem_Load, "MenuItem_LoadDF", &TForm_PrManager::MenuItem_LoadDFClick);
  MenuItem_LoadARBI =
      item(MenuItem_Load, "MenuItem_LoadARBI", &TForm_PrManager::MenuItem_LoadARBIClick);
  MenuItem_Load->addSeparator();
  MenuItem_UpdateAll =
      item(MenuItem_Load, "MenuItem_UpdateAll", &TForm_PrManager::MenuItem_UpdateAllClick);
  MenuItem_UpdateCheck =
      item(MenuItem_Load, "MenuItem_UpdateCheck", &TForm_PrManager::MenuItem_UpdateCheckClick);

  MenuItem_Write = menu(nullptr, "MenuItem_Write");
  MenuItem_WritePr =
      item(MenuItem_Write, "MenuItem_WritePr", &TForm_PrManager::MenuItem_WritePrClick);
  MenuItem_WriteCPr =
      item(MenuItem_Write, "MenuItem_WriteCPr", &TForm_PrManager::MenuItem_WriteCPrClick);
  // Enabled with the Write menu: the arbitrary command is reachable.
  MenuItem_WriteArbCom =
      item(MenuItem_Write, "MenuItem_WriteArbCom", &TForm_PrManager::MenuItem_WriteArbComClick);

  MenuItem_WriteDiff =
      item(MenuItem_Write, "MenuItem_WriteDiff", &TForm_PrManager::MenuItem_WriteDiffClick);
  BuildCompareMenu();
  BuildFileExtras();

  MenuItem_Setting = menu(nullptr, "MenuItem_Setting");
  MenuItem_SlaveAdr =
      item(MenuItem_Setting, "MenuItem_SlaveAdr", &TForm_PrManager::MenuItem_SlaveAdrClick);
  MenuItem_ComSet =
      item(MenuItem_Setting, "MenuItem_ComSet", &TForm_PrManager::MenuItem_ComSetClick);
  MenuItem_Timeout =
      item(MenuItem_Setting, "MenuItem_Timeout", &TForm_PrManager::MenuItem_TimeoutClick);
  // Connected separately so triggered(bool) hands its checked state to MenuItem_FastClick.
  MenuItem_Fast = item(MenuItem_Setting, "MenuItem_Fast", nullptr);
  MenuItem_Fast->setCheckable(true);
  connect(MenuItem_Fast, &QAction::triggered, this, &TForm_PrManager::MenuItem_FastClick);
  MenuItem_MaxGPrNo = menu(MenuItem_Setting, "MenuItem_MaxGPrNo");
  for (int group = 0; group < kGroupCount; ++group) {
    // One entry per group, named with its group number; each calls MenuItem_MaxGPrNo0Click with
    // the group it captured.
    const QByteArray name = "MenuItem_MaxGPrNo" + QByteArray::number(group);
    QAction* action = item(MenuItem_MaxGPrNo, name.constData(), nullptr);
    action->setData(group);  // its Tag
    connect(action, &QAction::triggered, this, [this, group] { MenuItem_MaxGPrNo0Click(group); });
    MenuItem_MaxGPrNoItems[group] = action;
  }
  MenuItem_MaxPrNo =
      item(MenuItem_Setting, "MenuItem_MaxPrNo", &TForm_PrManager::MenuItem_MaxPrNoClick);

  // What no list or operation allows yet.
  for (QAction* action :
       {MenuItem_Save, MenuItem_SaveAs, MenuItem_Close, MenuItem_UpdateAll, MenuItem_UpdateCheck,
        MenuItem_WritePr, MenuItem_WriteCPr, MenuItem_WriteDiff}) {
    // The engine enables these later through setEnabled(PrControl).
    action->setEnabled(false);
  }
}

void TForm_PrManager::BuildToolBar() {
  // This becomes the window's own layout, which the constructor fetches again with layout() to add
  // the client area.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* coolBar = new QFrame(this);
  coolBar->setObjectName("CoolBar1");
  coolBar->setFrameShape(QFrame::StyledPanel);
  auto* coolLayout = new QVBoxLayout(coolBar);
  coolLayout->setContentsMargins(0, 0, 0, 0);
  ToolBar1 = new QToolBar(coolBar);
  ToolBar1->setObjectName("ToolBar1");
  coolLayout->addWidget(ToolBar1);
  layout->addWidget(coolBar);

  const auto button = [this](const char* name) {
    auto* b = new QToolButton(ToolBar1);
    b->setObjectName(name);
    ToolBar1->addWidget(b);
    return b;
  };
  // The toolkit draws a disabled button's picture greyed: the disabled picture list.
  ToolButton_Open = button("ToolButton_Open");
  ToolButton_Open->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
  ToolButton_Save = button("ToolButton_Save");
  ToolButton_Save->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
  ToolButton_Save->setEnabled(false);
  ToolBar1->addSeparator();
  ToolButton_SlaveAdr = button("ToolButton_SlaveAdr");
  ToolButton_ComSet = button("ToolButton_ComSet");
  // Text only, since ShowSlaveAddress and ShowCommSetting write the settings into these buttons.
  for (QToolButton* b : {ToolButton_SlaveAdr, ToolButton_ComSet}) {
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(false);  // drawn as buttons, not as labels
    b->setMinimumWidth(kToolButtonWidth);
  }
  connect(ToolButton_Open, &QToolButton::clicked, this, &TForm_PrManager::MenuItem_OpenClick);
  connect(ToolButton_Save, &QToolButton::clicked, this, &TForm_PrManager::MenuItem_SaveClick);
  connect(ToolButton_SlaveAdr, &QToolButton::clicked, this,
          &TForm_PrManager::MenuItem_SlaveAdrClick);
  connect(ToolButton_ComSet, &QToolButton::clicked, this, &TForm_PrManager::MenuItem_ComSetClick);
}

void TForm_PrManager::BuildSelectionPanel(QWidget* parent) {
  // Panel1 is the raised frame behind the selection panel Panel2.
  Panel1 = new QFrame(parent);
  Panel1->setObjectName("Panel1");
  Panel1->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
  auto* outer = new QVBoxLayout(Panel1);
  outer->setContentsMargins(2, 2, 2, 2);
  Panel2 = new QWidget(Panel1);
  Panel2->setObjectName("Panel2");
  outer->addWidget(Panel2);

  auto* grid = new QGridLayout(Panel2);
  grid->setContentsMargins(4, 4, 4, 4);
  grid->setVerticalSpacing(2);
  Label1 = MakeLabel(Panel2, "Label1");
  grid->addWidget(Label1, 0, 0, 1, 2);
  CheckBox_AG = new QCheckBox(Panel2);
  CheckBox_AG->setObjectName("CheckBox_AG");
  // The engine's all-groups flag is set before the group boxes are re-enabled from the box's new
  // state.
  connect(CheckBox_AG, &QCheckBox::toggled, this, [this](bool ticked) {
    engine_->AllGroups = ticked;
    CheckBox_AGClick();
  });
  grid->addWidget(CheckBox_AG, 1, 0, 1, 2);
  // The group boxes fill two columns: group g goes to row 2 + g % kRows, column g / kRows, so with
  // kRows 5 group 7 lands in row 4, column 1.
  constexpr int kRows = kGroupCount / 2;
  for (int group = 0; group < kGroupCount; ++group) {
    auto* box = new QCheckBox(Panel2);
    box->setObjectName(QString("CheckBox_G%1").arg(group));
    box->setProperty("Tag", group);
    connect(box, &QCheckBox::toggled, this, [this, group] { CheckBox_G0Click(group); });
    grid->addWidget(box, 2 + group % kRows, group / kRows);
    CheckBox_G[group] = box;
  }
  auto* Bevel1 = new QFrame(Panel2);
  Bevel1->setObjectName("Bevel1");
  Bevel1->setFrameShape(QFrame::HLine);
  Bevel1->setFrameShadow(QFrame::Sunken);
  // Rows below the boxes count on from 2 + kRows.
  grid->addWidget(Bevel1, 2 + kRows, 0, 1, 2);

  Label_AAdr = MakeLabel(Panel2, "Label_AAdr");
  MaskEdit_StartAdr = new QLineEdit(Panel2);
  MaskEdit_StartAdr->setObjectName("MaskEdit_StartAdr");
  // Four hex digits with a literal H; the default "21" shows as "21__H".
  MaskEdit_StartAdr->setInputMask(AddressMask(4, 16, true));
  KeepCaretInTypedText(MaskEdit_StartAdr);
  MaskEdit_StartAdr->setText("21");
  Label_AAdr->setBuddy(MaskEdit_StartAdr);
  Label_ANum = MakeLabel(Panel2, "Label_ANum");
  // The count is not typed: clicking asks for it through the engine, which returns the text to
  // show.
  Edit_No = AskingField(Panel2, "Edit_No", [this] { Edit_NoClick(); });
  Edit_No->setText("1");
  Label_ANum->setBuddy(Edit_No);
  CheckBox_Byte = new QCheckBox("Byte(04)(&Z)", Panel2);
  CheckBox_Byte->setObjectName("CheckBox_Byte");
  connect(CheckBox_Byte, &QCheckBox::toggled, this,
          [this](bool ticked) { engine_->ByteFunction = ticked; });
  for (QLineEdit* edit : {MaskEdit_StartAdr, Edit_No}) edit->setMaximumWidth(64);
  grid->addWidget(Label_AAdr, 3 + kRows, 0, 1, 2);
  grid->addWidget(MaskEdit_StartAdr, 4 + kRows, 0);
  grid->addWidget(CheckBox_Byte, 4 + kRows, 1);
  grid->addWidget(Label_ANum, 5 + kRows, 0, 1, 2);
  grid->addWidget(Edit_No, 6 + kRows, 0);
  grid->setRowStretch(7 + kRows, 1);
}

void TForm_PrManager::BuildList(QWidget* parent) {
  CheckListBox_PrList = new QListWidget(parent);
  CheckListBox_PrList->setObjectName("CheckListBox_PrList");
  // A fixed pitch, so the fields of the lines stand in columns.
  QFont fixed("Monospace");
  fixed.setStyleHint(QFont::TypeWriter);
  // Keeps the list's point size while changing only the pitch.
  fixed.setPointSizeF(CheckListBox_PrList->font().pointSizeF());
  CheckListBox_PrList->setFont(fixed);
  // A family K line is long: the list scrolls sideways rather than hiding its last fields.
  CheckListBox_PrList->setTextElideMode(Qt::ElideNone);
  CheckListBox_PrList->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Row -1 comes when the list is cleared or loses its current row, and is ignored; changes the
  // engine makes through selectLine are ignored through fillingList_.
  connect(CheckListBox_PrList, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!fillingList_ && row >= 0) engine_->list().clickLine(static_cast<std::size_t>(row));
  });
  connect(CheckListBox_PrList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    if (fillingList_) return;
    engine_->list().clickLine(static_cast<std::size_t>(CheckListBox_PrList->row(item)));
  });
  // itemChanged also fires on text and font changes; those come from setLine and markEdited, which
  // set fillingList_, so only user ticks reach here.
  connect(CheckListBox_PrList, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    if (fillingList_) return;
    // A tick by mouse or by the space bar counts as a click on its line, so the commands on
    // ticked lines follow at once.
    const auto row = static_cast<std::size_t>(CheckListBox_PrList->row(item));
    engine_->list().tickLine(row, item->checkState() == Qt::Checked);
    engine_->list().clickLine(row);
  });
  // A double click on a line starts editing its content, as a click on the content field does.
  connect(CheckListBox_PrList, &QListWidget::itemDoubleClicked, this,
          &TForm_PrManager::Edit_PrConClick);
}

void TForm_PrManager::BuildDetailPanel(QWidget* parent) {
  Panel_Label = new QFrame(parent);
  Panel_Label->setObjectName("Panel_Label");
  auto* grid = new QGridLayout(Panel_Label);
  grid->setContentsMargins(4, 4, 4, 4);
  grid->setVerticalSpacing(4);
  // Caption labels are named but not kept; findChild below finds the content caption by its name.
  const auto row = [&](int at, const char* captionName, QWidget* value) {
    grid->addWidget(MakeLabel(Panel_Label, captionName), at, 0);
    grid->addWidget(value, at, 1);
  };
  Label_PrNo1 = MakeLabel(Panel_Label, "Label_PrNo1", kEmptyField);
  Edit_PrCon = AskingField(Panel_Label, "Edit_PrCon", [this] { Edit_PrConClick(); });
  Edit_PrCon->setMaximumWidth(80);
  Label_PrDef1 = MakeLabel(Panel_Label, "Label_PrDef1", kEmptyField);
  Label_PrMax1 = MakeLabel(Panel_Label, "Label_PrMax1", kEmptyField);
  Label_PrMin1 = MakeLabel(Panel_Label, "Label_PrMin1", kEmptyField);
  row(0, "Label_PrNo", Label_PrNo1);
  row(1, "Label_PrCon", Edit_PrCon);
  row(2, "Label_PrDef", Label_PrDef1);
  row(3, "Label_PrMax", Label_PrMax1);
  row(4, "Label_PrMin", Label_PrMin1);
  Panel_Label->findChild<QLabel*>("Label_PrCon")->setBuddy(Edit_PrCon);
  // Disabled until the engine enables PrControl::DetailPanel.
  Panel_Label->setEnabled(false);
  parent->layout()->addWidget(Panel_Label);

  Button_Del = new QPushButton(parent);
  Button_Del->setObjectName("Button_Del");
  Button_Del->setEnabled(false);
  connect(Button_Del, &QPushButton::clicked, this, &TForm_PrManager::Button_DelClick);
  auto* deleteRow = new QHBoxLayout;
  deleteRow->addStretch();
  deleteRow->addWidget(Button_Del);
  // The cast relies on parent's layout being a QVBoxLayout, which the constructor's right column
  // provides.
  static_cast<QVBoxLayout*>(parent->layout())->addLayout(deleteRow);
}

void TForm_PrManager::BuildWriteAddressPanel(QWidget* parent) {
  auto* frame = new QFrame(parent);
  frame->setObjectName("Panel4");
  frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  Panel4 = frame;
  auto* grid = new QGridLayout(Panel4);
  grid->setContentsMargins(6, 4, 6, 6);
  QLabel* title = MakeLabel(Panel4, "Label4");
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  grid->addWidget(title, 0, 0, 1, 2);
  QLabel* addressLabel = MakeLabel(Panel4, "Label_WriteAdr");
  // No mask yet: SetWriteAddressShape sets it per family from ApplyFamilyLayout.
  MaskEdit_WriteAdr = new QLineEdit(Panel4);
  MaskEdit_WriteAdr->setObjectName("MaskEdit_WriteAdr");
  MaskEdit_WriteAdr->setMaximumWidth(64);
  KeepCaretInTypedText(MaskEdit_WriteAdr);
  addressLabel->setBuddy(MaskEdit_WriteAdr);
  QLabel* dataLabel = MakeLabel(Panel4, "Label3");
  Edit_WriteData = AskingField(Panel4, "Edit_WriteData", [this] { Edit_WriteDataClick(); });
  dataLabel->setBuddy(Edit_WriteData);
  Button_SendCmd = new QPushButton(Panel4);
  Button_SendCmd->setObjectName("Button_SendCmd");
  connect(Button_SendCmd, &QPushButton::clicked, this, &TForm_PrManager::Button_SendCmdClick);
  grid->addWidget(addressLabel, 1, 0);
  grid->addWidget(MaskEdit_WriteAdr, 1, 1);
  grid->addWidget(dataLabel, 2, 0);
  grid->addWidget(Edit_WriteData, 2, 1);
  grid->addWidget(Button_SendCmd, 3, 1, Qt::AlignRight);
  parent->layout()->addWidget(Panel4);
}

void TForm_PrManager::BuildProgressPanel(QWidget* parent) {
  Panel_Progress = new QWidget(parent);
  Panel_Progress->setObjectName("Panel_Progress");
  auto* grid = new QGridLayout(Panel_Progress);
  grid->setContentsMargins(0, 0, 0, 0);
  ProgressBar = new QProgressBar(Panel_Progress);
  ProgressBar->setObjectName("ProgressBar");
  ProgressBar->setMinimum(0);
  // A range of 0..1 from the start, so the bar never begins as a busy indicator.
  ProgressBar->setMaximum(1);
  ProgressBar->setValue(0);
  ProgressBar->setTextVisible(false);
  ProgressBar->setMaximumHeight(14);
  Memo_Progress = new QPlainTextEdit(Panel_Progress);
  Memo_Progress->setObjectName("Memo_Progress");
  Memo_Progress->setReadOnly(true);
  Memo_Progress->setUndoRedoEnabled(false);
  Memo_Progress->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo_Progress->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont small = Memo_Progress->font();
  // The memo's text is drawn at 85 percent of the default size.
  small.setPointSizeF(small.pointSizeF() * 0.85);
  Memo_Progress->setFont(small);
  // With the figures beside the bar, the window keeps its designed height.
  Memo_Progress->setFixedHeight(105);
  BitBtn_Stop = new QPushButton(Panel_Progress);
  BitBtn_Stop->setObjectName("BitBtn_Stop");
  BitBtn_Stop->setIcon(style()->standardIcon(QStyle::SP_BrowserStop));
  BitBtn_Stop->setEnabled(false);
  connect(BitBtn_Stop, &QPushButton::clicked, this, &TForm_PrManager::BitBtn_StopClick);
  Label_ProgressFigures = MakeLabel(Panel_Progress, "Label_ProgressFigures");
  grid->addWidget(ProgressBar, 0, 0);
  grid->addWidget(Label_ProgressFigures, 0, 1);
  grid->addWidget(Memo_Progress, 1, 0);
  grid->addWidget(BitBtn_Stop, 1, 1, Qt::AlignTop);
}

void TForm_PrManager::SetLanguageTexts() {
  ApplyControlTexts(this, PrManagerControlTexts(), program_.LanguageIndex);
  // The fields that show their hint when the mouse rests on them.
  for (QWidget* field : std::initializer_list<QWidget*>{MaskEdit_StartAdr, Edit_No, Edit_PrCon,
                                                        MaskEdit_WriteAdr, Edit_WriteData}) {
    // Copies whatever status tip ApplyControlTexts left on each field, so this must run after it.
    field->setToolTip(field->statusTip());
  }
}

void TForm_PrManager::ShowSlaveAddress() {
  ToolButton_SlaveAdr->setText(
      QString::fromStdString(SettingText(static_cast<std::int32_t>(engine_->SlaveAddress), 2)));
}

void TForm_PrManager::ShowCommSetting() {
  // This text is also what commSettingText returns and what ApplyCommSetting is handed to start
  // from.
  ToolButton_ComSet->setText(
      QString::fromStdString(FormatCommSetting(port_->settings(), engine_->commMode(), family())));
}

void TForm_PrManager::SetWriteAddressShape() {
  const WriteAddressField& field = WriteAddressFieldOf(family());
  // The family's mask text decides the trailing H, while width and base come from its own fields.
  const bool trailingH = field.mask.find("aH") != std::string_view::npos;
  MaskEdit_WriteAdr->setInputMask(AddressMask(field.width, field.base, trailingH));
  // Every family change resets the field to that family's start text.
  MaskEdit_WriteAdr->setText(
      QString::fromLatin1(field.startText.data(), static_cast<qsizetype>(field.startText.size())));
}

void TForm_PrManager::ApplyFamilyLayout() {
  const LoadRanges& ranges = engine_->ranges;
  CheckBox_AGClick();
  // Address loads exist only for families whose entry layout lists addresses; otherwise the
  // address fields and both address load entries are disabled.
  const bool addressLoads = !EntryLayoutsOf(family()).address.empty();
  for (QWidget* control :
       std::initializer_list<QWidget*>{Label_AAdr, MaskEdit_StartAdr, Label_ANum, Edit_No}) {
    control->setEnabled(addressLoads);
  }
  MenuItem_LoadARBI->setEnabled(addressLoads);
  MenuItem_LoadDF->setEnabled(addressLoads);
  CheckBox_Byte->setVisible(ParameterRequestsOf(family()).byteLoad);
  SetWriteAddressShape();
  const bool groups = ranges.hasGroups(family());
  // Exactly one of the two maximum menus is usable: per-group maximums for families with groups,
  // one overall maximum otherwise.
  MenuItem_MaxPrNo->setEnabled(!groups);
  MenuItem_MaxGPrNo->setEnabled(groups);
  for (int group = 0; group < kGroupCount; ++group) {
    // A family with no last group gives -1, disabling every entry; a last group of 6 enables
    // entries 0 to 6.
    MenuItem_MaxGPrNoItems[group]->setEnabled(group <= ranges.lastGroup(family()).value_or(-1));
  }
}

void TForm_PrManager::CheckBox_AGClick() {
  const LoadRanges& ranges = engine_->ranges;
  const bool groups = ranges.hasGroups(family());
  Label1->setEnabled(groups);
  CheckBox_AG->setEnabled(groups);
  // Group boxes are usable only when the family has groups and not all groups are chosen at once.
  const bool boxes = groups && !CheckBox_AG->isChecked();
  for (int group = 0; group < kGroupCount; ++group) {
    CheckBox_G[group]->setEnabled(boxes && group <= ranges.lastGroup(family()).value_or(-1));
  }
}

void TForm_PrManager::CheckBox_G0Click(int group) {
  // The engine keeps the group choice; this box only mirrors its tick into it.
  engine_->GroupTicked[group] = CheckBox_G[group]->isChecked();
}

std::optional<std::int32_t> TForm_PrManager::Ask(const std::string& prompt,
                                                 const SettingRange& range, std::int32_t initial) {
  // Returns no value when the input box is cancelled.
  return ask_({prompt, range, initial});
}

void TForm_PrManager::MenuItem_SlaveAdrClick() {
  const std::optional<std::int32_t> value =
      Ask(Pick(PrManagerTexts::kSlaveAddressPrompt, program_.LanguageIndex),
          ManagerAddressRange(family()), static_cast<std::int32_t>(engine_->SlaveAddress));
  // Cancel keeps the current address.
  if (!value) return;
  engine_->SlaveAddress = static_cast<std::uint32_t>(*value);
  ShowSlaveAddress();
}

void TForm_PrManager::MenuItem_ComSetClick() {
  // An answer in flight must be read with the family it was asked in.
  if (engine_->operationRunning()) return;
  ModbusMode mode = engine_->commMode();
  Family familyCode = family();
  // ApplyCommSetting changes mode and family in place and returns false on cancel, leaving the
  // engine unchanged.
  if (!ApplyCommSetting(port_->settings(), mode, familyCode,
                        ToolButton_ComSet->text().toStdString(), program_.LanguageIndex, this)) {
    return;
  }
  // The new family reaches the engine before the status texts and the layout are redrawn from it.
  engine_->setCommunication(familyCode, mode);
  ShowCommSetting();
  ShowSlaveAddress();
  ApplyFamilyLayout();
}

void TForm_PrManager::SetCommSetting(const std::string& settingText) {
  if (engine_->operationRunning()) return;
  ModbusMode mode = engine_->commMode();
  Family familyCode = family();
  // Messages from parsing the text are dropped; whatever mode and family it leaves are applied as
  // with the dialog.
  ApplyCommSettingText(settingText, port_->settings(), mode, familyCode, [](const std::string&) {});
  engine_->setCommunication(familyCode, mode);
  ShowCommSetting();
  ShowSlaveAddress();
  ApplyFamilyLayout();
}

std::string TForm_PrManager::commSettingText() const {
  return ToolButton_ComSet->text().toStdString();
}

std::int32_t TForm_PrManager::slaveAddress() const {
  return static_cast<std::int32_t>(engine_->SlaveAddress);
}

void TForm_PrManager::setSlaveAddress(std::int32_t address) {
  engine_->SlaveAddress = static_cast<std::uint32_t>(address);
  ShowSlaveAddress();
}

void TForm_PrManager::MenuItem_TimeoutClick() {
  const std::optional<std::int32_t> value =
      Ask(Pick(PrManagerTexts::kTimeoutPrompt, program_.LanguageIndex), kTimeoutRange,
          engine_->TimeoutInterval);
  // A cancelled input box keeps the old timeout.
  if (value) engine_->TimeoutInterval = *value;
}

void TForm_PrManager::MenuItem_MaxGPrNo0Click(int group) {
  LoadRanges& ranges = engine_->ranges;
  const std::optional<int> current = ranges.GroupMaxPr(family(), group);
  // No value means the family has no such group, so nothing is asked.
  if (!current) return;
  const std::optional<std::int32_t> value = Ask(MenuItem_MaxGPrNoItems[group]->text().toStdString(),
                                                {0, LoadRanges::kGroupMaxLimit, 0}, *current);
  if (value) ranges.setGroupMaxPr(family(), group, *value);
}

void TForm_PrManager::MenuItem_MaxPrNoClick() {
  LoadRanges& ranges = engine_->ranges;
  const std::optional<int> current = ranges.MaxPrNumber(family());
  const std::optional<int> limit = ranges.MaxPrNumberLimit(family());
  // Both the current maximum and its limit must exist for the family, otherwise the entry does
  // nothing.
  if (!current || !limit) return;
  const std::optional<std::int32_t> value =
      Ask(MenuItem_MaxPrNo->text().toStdString(), {0, *limit, 0}, *current);
  if (value) ranges.setMaxPrNumber(family(), *value);
}

void TForm_PrManager::Edit_NoClick() {
  Edit_No->setText(QString::fromStdString(engine_->editDataNumber(ask_)));
}

void TForm_PrManager::Edit_WriteDataClick() {
  Edit_WriteData->setText(QString::fromStdString(engine_->editWriteData(ask_)));
}

std::optional<Family> TForm_PrManager::listFamily() const {
  const ParameterList& list = engine_->list().list();
  // The family is read from the first character of the first line; an empty list or an empty first
  // line gives no family.
  if (list.empty() || list.at(0).text.empty()) return std::nullopt;
  return FamilyOfLetter(list.at(0).text[0]);
}

bool TForm_PrManager::askBeforeClosing() {
  // A list with nothing to save needs no question, and its operation goes on until the close.
  if (closeAgreed_ || !engine_->list().changed()) return true;
  // The timer stops so the engine does not advance while the question is open.
  Timer1->stop();
  // The line is let go before the question, so other windows go on exchanging meanwhile.
  engine_->close();
  closeAgreed_ = engine_->files().askSaveChanges();
  // On a Cancel the list stays, and so does the window.
  if (!closeAgreed_) Timer1->start();
  return closeAgreed_;
}

void TForm_PrManager::closeEvent(QCloseEvent* event) {
  // A cancelled save question keeps the window open.
  if (!askBeforeClosing()) return event->ignore();
  Timer1->stop();
  engine_->close();
  // closed_ makes the registration step run once, even if the window gets more close events.
  if (!closed_) {
    closed_ = true;
    if (program_.LastParameterManager == this) program_.LastParameterManager = nullptr;
  }
  event->accept();
}

void TForm_PrManager::MenuItem_OpenClick() {
  engine_->files().open();
  RememberFile();
}
void TForm_PrManager::MenuItem_SaveClick() {
  // The file is remembered only when the save succeeded; the same holds for Save As.
  if (engine_->files().save()) RememberFile();
}
void TForm_PrManager::MenuItem_SaveAsClick() {
  if (engine_->files().saveAs()) RememberFile();
}
void TForm_PrManager::MenuItem_CloseClick() { engine_->files().close(); }
void TForm_PrManager::MenuItem_LoadPrClick() { engine_->startLoadParameters(); }
void TForm_PrManager::MenuItem_LoadDFClick() { engine_->startLoadDirFreq(); }
void TForm_PrManager::MenuItem_LoadARBIClick() {
  // Only the four digit places are taken, without the literal H.
  engine_->startLoadAddresses(TypedAddress(MaskEdit_StartAdr, 4));
}
void TForm_PrManager::MenuItem_UpdateAllClick() { engine_->askAndStartUpdate(false); }
void TForm_PrManager::MenuItem_UpdateCheckClick() { engine_->askAndStartUpdate(true); }
void TForm_PrManager::MenuItem_WritePrClick() { engine_->askAndStartWrite(false); }
void TForm_PrManager::MenuItem_WriteCPrClick() { engine_->askAndStartWrite(true); }

void TForm_PrManager::MenuItem_WriteArbComClick() {
  const std::optional<QString> typed =
      askText_(this, PickText(ParamsTexts::kArbitraryPrompt, program_.LanguageIndex));
  // A cancelled prompt queues nothing; an empty text that was confirmed is still queued.
  if (typed) engine_->queueArbitraryCommand(typed->toStdString());
}

void TForm_PrManager::Button_DelClick() { engine_->list().deleteSelected(); }
void TForm_PrManager::Edit_PrConClick() {
  engine_->list().editContent(ask_);
  // Applied or cancelled, the edit is over: the keys go to the list again, not to the next edit.
  CheckListBox_PrList->setFocus(Qt::OtherFocusReason);
}

void TForm_PrManager::Button_SendCmdClick() {
  Button_SendCmd->setFocus();
  // The width comes from the family's write address field, so any trailing H is left out.
  engine_->queueAddressWrite(TypedAddress(MaskEdit_WriteAdr, WriteAddressFieldOf(family()).width));
}

void TForm_PrManager::BitBtn_StopClick() { engine_->pressStop(); }
void TForm_PrManager::Timer1Timer() {
  // In fast exchange the engine gets the pacer's clock and the timer is rearmed for the next
  // deadline; otherwise it gets one tick per interval.
  if (engine_->fastExchange()) {
    engine_->advance(pacer_->nowMs());
    pacer_->rearm();
  } else {
    engine_->tick();
  }
}

void TForm_PrManager::useFastExchangeStore(FastExchangeStore& store) {
  // Only the address is kept, so the store must outlive the window.
  fastStore_ = &store;
  MenuItem_Fast->setChecked(store.fastChosen());
  MenuItem_FastClick(MenuItem_Fast->isChecked());
}

// Fast exchange paces by completion: the window hands the engine its time when characters arrive
// and at the engine's deadlines instead of ticking it every 100 ms. The menu entry is disabled
// while an operation runs.
void TForm_PrManager::MenuItem_FastClick(bool on) {
  // When the engine refuses the change, the menu tick goes back to the engine's actual state and
  // neither the store nor the pacer changes.
  if (!engine_->setFastExchange(on ? std::optional(fastStore_->settings()) : std::nullopt)) {
    MenuItem_Fast->setChecked(engine_->fastExchange());
    return;
  }
  // The store is written only when the choice really changed.
  if (fastStore_->fastChosen() != on) fastStore_->setFastChosen(on);
  pacer_->setFast(on);
}

// The list as the core keeps it. Lines are single-byte text.

void TForm_PrManager::addLine(const std::string& text) {
  // The marks belong to the lines as they were compared.
  engine_->endComparison();
  fillingList_ = true;
  auto* item = new QListWidgetItem(QString::fromLatin1(text));
  // Every line gets an unticked check box; the guard keeps these setup changes away from the
  // engine.
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  item->setCheckState(Qt::Unchecked);
  CheckListBox_PrList->addItem(item);
  fillingList_ = false;
}

void TForm_PrManager::setLine(std::size_t index, const std::string& text) {
  engine_->endComparison();
  fillingList_ = true;
  CheckListBox_PrList->item(static_cast<int>(index))->setText(QString::fromLatin1(text));
  fillingList_ = false;
}

void TForm_PrManager::deleteLine(std::size_t index) {
  engine_->endComparison();
  fillingList_ = true;
  // takeItem hands the item over, so it is deleted here.
  delete CheckListBox_PrList->takeItem(static_cast<int>(index));
  fillingList_ = false;
}

void TForm_PrManager::setLines(const std::vector<std::string>& texts) {
  engine_->endComparison();
  fillingList_ = true;
  // Painting is paused while the whole list is rebuilt line by line.
  CheckListBox_PrList->setUpdatesEnabled(false);
  CheckListBox_PrList->clear();
  for (const std::string& text : texts) {
    auto* item = new QListWidgetItem(QString::fromLatin1(text));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    CheckListBox_PrList->addItem(item);
  }
  CheckListBox_PrList->setUpdatesEnabled(true);
  fillingList_ = false;
}

void TForm_PrManager::selectLine(std::optional<std::size_t> index) {
  fillingList_ = true;
  // No index clears the current row; the guard keeps this selection from being sent back as a
  // click.
  CheckListBox_PrList->setCurrentRow(index ? static_cast<int>(*index) : -1);
  if (index) CheckListBox_PrList->scrollToItem(CheckListBox_PrList->currentItem());
  fillingList_ = false;
}

void TForm_PrManager::markEdited(std::size_t index, bool edited) {
  QListWidgetItem* item = CheckListBox_PrList->item(static_cast<int>(index));
  QFont font = item->font();
  // Edited lines are shown in bold.
  font.setBold(edited);
  // setFont emits itemChanged, so the guard keeps it from being taken as a tick.
  fillingList_ = true;
  item->setFont(font);
  fillingList_ = false;
}

void TForm_PrManager::showDetails(const EntryDetails& details) {
  Label_PrNo1->setText(QString::fromStdString(details.number));
  Edit_PrCon->setText(QString::fromStdString(details.content));
  Label_PrDef1->setText(QString::fromStdString(details.defaultValue));
  Label_PrMax1->setText(QString::fromStdString(details.maximum));
  Label_PrMin1->setText(QString::fromStdString(details.minimum));
}

void TForm_PrManager::showContent(const std::string& text) {
  Edit_PrCon->setText(QString::fromStdString(text));
}

void TForm_PrManager::setEnabled(PrControl control, bool enabled) {
  switch (control) {
    case PrControl::Save:
      MenuItem_Save->setEnabled(enabled);
      ToolButton_Save->setEnabled(enabled);
      break;
    case PrControl::SaveAs:
      MenuItem_SaveAs->setEnabled(enabled);
      break;
    case PrControl::Close:
      MenuItem_Close->setEnabled(enabled);
      break;
    case PrControl::WritePr:
      // The write permission also governs writing differences, the comparison entries and the
      // report export.
      MenuItem_WritePr->setEnabled(enabled);
      MenuItem_WriteDiff->setEnabled(enabled);
      for (QAction* compare : {MenuItem_CompareDrive, MenuItem_CompareFile,
                               MenuItem_CompareDefaults, MenuItem_ExportReport}) {
        compare->setEnabled(enabled);
      }
      break;
    case PrControl::WriteCPr:
      MenuItem_WriteCPr->setEnabled(enabled);
      break;
    case PrControl::UpdateAll:
      MenuItem_UpdateAll->setEnabled(enabled);
      break;
    case PrControl::UpdateCheck:
      MenuItem_UpdateCheck->setEnabled(enabled);
      break;
    case PrControl::Delete:
      Button_Del->setEnabled(enabled);
      break;
    case PrControl::DetailPanel:
      Panel_Label->setEnabled(enabled);
      break;
    case PrControl::Stop:
      BitBtn_Stop->setEnabled(enabled);
      break;
    // The toolkit draws the pictures of disabled menu items and buttons greyed.
    case PrControl::FileMenu:
      MenuItem_File->setEnabled(enabled);
      break;
    case PrControl::LoadMenu:
      MenuItem_Load->setEnabled(enabled);
      break;
    case PrControl::WriteMenu:
      MenuItem_Write->setEnabled(enabled);
      // The Compare menu is enabled and disabled together with the Write menu.
      MenuItem_Compare->setEnabled(enabled);
      break;
    case PrControl::ToolBar:
      ToolBar1->setEnabled(enabled);
      break;
    case PrControl::SelectionPanels:
      Panel1->setEnabled(enabled);
      Panel2->setEnabled(enabled);
      break;
    case PrControl::ComSet:
      MenuItem_ComSet->setEnabled(enabled);
      // The fast exchange entry goes with the communication setting, so neither can change while
      // the engine disables them.
      MenuItem_Fast->setEnabled(enabled);
      ToolButton_ComSet->setEnabled(enabled);
      break;
  }
}

void TForm_PrManager::showCaption(const std::string& caption) {
  setWindowTitle(QString::fromStdString(caption));
}

std::optional<std::string> TForm_PrManager::chooseFileToOpen() {
  const QString path = chooseOpen_(this, QString());
  if (path.isEmpty()) return std::nullopt;
  return path.toStdString();
}

std::optional<std::string> TForm_PrManager::chooseFileToSave(const std::string& proposed) {
  const QString path = chooseSave_(this, QString::fromStdString(proposed));
  if (path.isEmpty()) return std::nullopt;
  return path.toStdString();
}

ParameterListView::SaveAnswer TForm_PrManager::askSave(const std::string& question) {
  // Yes is the default button; any other result, such as closing the box, counts as Cancel.
  switch (question_(this, QString(), QString::fromStdString(question),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)) {
    case QMessageBox::Yes:
      return SaveAnswer::Yes;
    case QMessageBox::No:
      return SaveAnswer::No;
    default:
      return SaveAnswer::Cancel;
  }
}

bool TForm_PrManager::confirm(const std::string& question) {
  // No is the default, so only an explicit Yes confirms.
  return question_(this, QString(), QString::fromStdString(question),
                   QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

void TForm_PrManager::showMessageBox(const std::string& text) {
  // Only an OK button, so the result is not needed.
  question_(this, QString(), QString::fromStdString(text), QMessageBox::Ok, QMessageBox::Ok);
}

// The progress memo and bar. The memo follows the newest line while the user has not scrolled
// back.

void TForm_PrManager::clearProgress() { Memo_Progress->clear(); }

void TForm_PrManager::addProgressLine(const std::string& text) {
  Memo_Progress->appendPlainText(QString::fromStdString(text));
}

void TForm_PrManager::appendToProgressLine(const std::string& text) {
  QScrollBar* bar = Memo_Progress->verticalScrollBar();
  // Checked before inserting, since new text moves the maximum.
  const bool atBottom = bar->value() == bar->maximum();
  // The text joins the last line instead of starting a new one, unlike addProgressLine.
  QTextCursor end(Memo_Progress->document());
  end.movePosition(QTextCursor::End);
  end.insertText(QString::fromStdString(text));
  // The view follows the end only if it was already there, so a user who scrolled back keeps their
  // place.
  if (atBottom) bar->setValue(bar->maximum());
}

void TForm_PrManager::setProgressMaximum(int maximum) {
  // A maximum of 0 would turn the bar into a busy indicator.
  ProgressBar->setMaximum(std::max(maximum, 1));
}

void TForm_PrManager::setProgressPosition(int position) {
  // Positions outside 0 and the current maximum are pulled into that range.
  ProgressBar->setValue(std::clamp(position, 0, ProgressBar->maximum()));
}

void TForm_PrManager::showProgressFigures(const std::string& text) {
  Label_ProgressFigures->setText(QString::fromStdString(text));
}

// The end of an operation is shown as a new line of the progress memo.
void TForm_PrManager::showOperationEnd(const std::string& text) { addProgressLine(text); }
