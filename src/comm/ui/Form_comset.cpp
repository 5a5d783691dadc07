/*
 * Builds the modal communication-format dialog and the ApplyCommSetting entry point that runs it.
 * The constructor lays out four label and combo rows, fills the family and port lists once, and
 * then shows whatever PreselectCommSetting makes of an empty text. Both preselect and a family
 * change reach the widgets only through showSelection, which refills the baud and protocol lists
 * from the chosen family. The device line under the port list is drawn by showDevice when the
 * dialog is shown and on each port change, and the adapter list is read at most once per dialog.
 * ResultCode records how the dialog ended, and ApplyCommSetting applies the selection only when it
 * is Ok.
 */
#include "comm/ui/Form_comset.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "comm/families.h"
#include "comm/line_text.h"
#include "comm/network_address.h"
#include "comm/qt/qt_network_port.h"
#include "comm/qt/qt_port_map_store.h"
#include "comm/serial_ports_texts.h"
#include "comm/ui/plain_message_box_qt.h"
#include "core/text.h"

namespace {

const Text kCaption = {"Communication format Setting", "通訊格式設定"};
const Text kTypeLabel = {"Sel VFD t&ype", "系列別(&y)"};
const Text kComLabel = {"CO&M port", "CO&M埠"};
const Text kBaudLabel = {"&Baudrate", "鮑率(&B)"};
const Text kProtocolLabel = {"&Protocol", "通訊協定(&P)"};
const Text kCancel = {"&Cancel", "取消(&C)"};
const Text kOk = {"&OK", "確定(&O)"};

// Converts by explicit length, so a string_view that is not NUL-terminated is read only up to its
// size.
QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Replaces the combo's entries as a whole, so a family with fewer entries leaves none of the
// previous family's behind, then selects by index.
void Fill(QComboBox* combo, std::span<const std::string_view> entries, int selected) {
  combo->clear();
  for (std::string_view entry : entries) combo->addItem(Q(entry));
  combo->setCurrentIndex(selected);
}

// Sets the Qt object name, which findChild matches, and returns the widget so that creating,
// naming and storing fit in one expression.
template <typename T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(name);
  return widget;
}

}  // namespace

// Delegates with the user's saved port map and the system's serial adapters; the other constructor
// lets a caller supply both.
TForm_ComSet::TForm_ComSet(int languageIndex, QWidget* parent)
    : TForm_ComSet(languageIndex, UserPortMapStore(), SystemSerialAdapters(), parent) {}

// Store and adapters are held by reference, not copied, so both must outlive the dialog; only the
// variable reader is moved in.
TForm_ComSet::TForm_ComSet(int languageIndex, const PortMapStore& store,
                           SerialAdapterEnumerator& adapters, QWidget* parent,
                           VariableReader variables)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      languageIndex_(languageIndex),
      store_(store),
      adapters_(adapters),
      variables_(std::move(variables)) {
  setObjectName("Form_ComSet");
  setWindowTitle(Pick(kCaption, languageIndex));
  setModal(true);
  // The size is fixed, so the device label wraps within this width instead of widening the dialog.
  setFixedSize(234, 330);

  ComboBox_SetType = Named(new QComboBox(this), "ComboBox_SetType");
  ComboBox_comport = Named(new QComboBox(this), "ComboBox_comport");
  ComboBox_Baud = Named(new QComboBox(this), "ComboBox_Baud");
  ComboBox_Pro = Named(new QComboBox(this), "ComboBox_Pro");
  ComboBox_Pro->setMaxVisibleItems(9);
  Label1_Type = Named(new QLabel(Pick(kTypeLabel, languageIndex), this), "Label1_Type");
  Label1_COM = Named(new QLabel(Pick(kComLabel, languageIndex), this), "Label1_COM");
  Label_Baud = Named(new QLabel(Pick(kBaudLabel, languageIndex), this), "Label_Baud");
  Label_Pro = Named(new QLabel(Pick(kProtocolLabel, languageIndex), this), "Label_Pro");
  BitBtn_OK = Named(new QPushButton(Pick(kOk, languageIndex), this), "BitBtn_OK");
  BitBtn_Cancel = Named(new QPushButton(Pick(kCancel, languageIndex), this), "BitBtn_Cancel");
  Label_Device = Named(new QLabel(this), "Label_Device");
  Label_Device->setIndent(8);
  // A connection's reason is a sentence: it wraps rather than being cut at the dialog's edge.
  Label_Device->setWordWrap(true);
  // Enter anywhere in the dialog presses OK.
  BitBtn_OK->setDefault(true);

  // Family rows follow DriveFamilies() order, so a combo index is also an index into that list,
  // which showSelection relies on.
  for (const DriveFamily& family : DriveFamilies())
    ComboBox_SetType->addItem(Q(family.displayName));
  // Port entry i stands for COM number i+1, which showDevice's MapPort call assumes.
  for (std::string_view port : PortNames()) ComboBox_comport->addItem(Q(port));

  auto* layout = new QVBoxLayout(this);
  const std::pair<QLabel*, QComboBox*> rows[] = {{Label1_Type, ComboBox_SetType},
                                                 {Label1_COM, ComboBox_comport},
                                                 {Label_Baud, ComboBox_Baud},
                                                 {Label_Pro, ComboBox_Pro}};
  // setBuddy lets each label's & mnemonic focus its combo; the device label goes straight after
  // the port combo so it reads as that port's detail.
  for (const auto& [label, combo] : rows) {
    label->setBuddy(combo);
    layout->addWidget(label);
    layout->addWidget(combo);
    if (combo == ComboBox_comport) layout->addWidget(Label_Device);
  }
  // The stretch pushes the buttons to the bottom of the fixed-size dialog.
  layout->addStretch();
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BitBtn_OK);
  buttons->addWidget(BitBtn_Cancel);
  layout->addLayout(buttons);

  // Family changes go through ComboBox_SetTypeChange, which ignores the changes that showSelection
  // makes itself.
  connect(ComboBox_SetType, &QComboBox::currentIndexChanged, this,
          &TForm_ComSet::ComboBox_SetTypeChange);
  connect(ComboBox_comport, &QComboBox::currentIndexChanged, this, &TForm_ComSet::showDevice);
  // ResultCode is set before accept() so that ApplyCommSetting can tell OK apart from a close.
  connect(BitBtn_OK, &QPushButton::clicked, this, [this] {
    ResultCode = Result::Ok;
    accept();
  });
  // Sets Cancel itself and calls the base reject directly, so the override's Open check is not
  // needed on this path.
  connect(BitBtn_Cancel, &QPushButton::clicked, this, [this] {
    ResultCode = Result::Cancel;
    QDialog::reject();
  });

  // Gives every combo a valid selection even if preselect is never called.
  showSelection(PreselectCommSetting(""));
}

// The base handler runs first; showDevice then draws the device line for a dialog that is now
// appearing.
void TForm_ComSet::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  showDevice();
}

// The system is asked only for a dialog on the screen.
void TForm_ComSet::showDevice() {
  // Port changes made during construction and preselect arrive before the dialog is shown;
  // returning here keeps them from querying the system.
  if (!isVisible()) return;
  // The adapter list is read on the first visible call and reused for every later port change.
  if (!listed_) listed_ = adapters_.adapters();
  // Combo index 0 is COM1, hence the +1; the mapping is resolved from the store and the variable
  // reader.
  const PortMapping mapping = MapPort(ComboBox_comport->currentIndex() + 1, store_, variables_);
  const QString device = QString::fromStdString(VisibleLineText(mapping.device));
  QString state;
  // The tooltip starts as the full device text, because the label may show only a shortened form.
  QString tip = device;
  if (IsNetworkAddress(mapping.device)) {
    // A network port: how the program's connection there stands (or why the address is none),
    // and in the hint what kind of server it is.
    const NetworkAddressReading reading = ReadNetworkAddress(mapping.device);
    const std::string kind = NetworkMappingText(mapping.device, languageIndex_);
    if (reading.address) {
      const QtNetworkPort::LinkReport link =
          QtNetworkPort::ReportOf(*reading.address, languageIndex_);
      state = Q(NetworkLinkText(link.state, link.reason, languageIndex_));
      // For an address that parses, the tip adds the link state after a comma and the server kind
      // on its own line; language index 1 uses a full-width comma.
      tip += (languageIndex_ == 1 ? "，" : ", ") + state + "\n" + Q(kind);
    } else {
      // With no parsed address there is no link to report, so the state is the kind text alone and
      // the tip stays the device.
      state = Q(kind);
    }
  } else {
    // A serial device is looked up in the adapter list read once, with the enumerator passed along
    // as well.
    state = Q(MappedDeviceText(LocateMapping(mapping.device, *listed_, adapters_), languageIndex_));
  }
  // Eliding to the label's inner width minus its indent keeps the device to one line: a 200-pixel
  // contents rect with indent 8 leaves 192 pixels, and a longer path is cut in the middle with an
  // ellipsis.
  const int width = Label_Device->contentsRect().width() - Label_Device->indent();
  Label_Device->setText(Label_Device->fontMetrics().elidedText(device, Qt::ElideMiddle, width) +
                        "\n" + state);
  Label_Device->setToolTip(tip);
}

// Escape and the window's close button reach here; only a dialog still Open becomes Cancel, so a
// result already recorded is kept.
void TForm_ComSet::reject() {
  if (ResultCode == Result::Open) ResultCode = Result::Cancel;
  QDialog::reject();
}

void TForm_ComSet::preselect(std::string_view settingText) {
  showSelection(PreselectCommSetting(settingText));
}

// These are the indices as they stand in the combos; a combo with nothing selected reports -1.
CommSelection TForm_ComSet::selection() const {
  return {ComboBox_SetType->currentIndex(), ComboBox_comport->currentIndex(),
          ComboBox_Baud->currentIndex(), ComboBox_Pro->currentIndex()};
}

void TForm_ComSet::ComboBox_SetTypeChange(int familyIndex) {
  // Skips changes fired while showSelection fills the lists, and the -1 that means no selection.
  if (showing_ || familyIndex < 0) return;
  // SelectFamily turns the current choice plus the new family into a full selection, which is
  // shown the same way as a preselection.
  showSelection(SelectFamily(selection(), familyIndex));
}

void TForm_ComSet::showSelection(const CommSelection& selection) {
  // showing_ brackets the refill so that the family combo's currentIndexChanged, fired by
  // setCurrentIndex here, does not recurse into ComboBox_SetTypeChange.
  showing_ = true;
  // familyIndex must be a valid index into DriveFamilies(); nothing here checks it.
  const DriveFamily& family = DriveFamilies()[static_cast<std::size_t>(selection.familyIndex)];
  ComboBox_SetType->setCurrentIndex(selection.familyIndex);
  // Setting the port fires showDevice, which does nothing until the dialog is visible.
  ComboBox_comport->setCurrentIndex(selection.portIndex);
  Fill(ComboBox_Baud, family.baudList, selection.baudIndex);
  Fill(ComboBox_Pro, family.protocolList, selection.protocolIndex);
  showing_ = false;
}

bool ApplyCommSetting(PortSettings& port, ModbusMode& CommMode, Family& FamilyCode,
                      std::string_view settingText, int languageIndex, QWidget* parent) {
  // A fresh dialog is made for each call, built on the user's port map and the system adapters.
  TForm_ComSet dialog(languageIndex, parent);
  dialog.preselect(settingText);
  // exec blocks in a local event loop until OK, Cancel or a close.
  dialog.exec();
  if (dialog.ResultCode != TForm_ComSet::Result::Ok) return false;
  // Port, mode and family are written only on OK, and ApplyCommSelection is given a message box
  // tied to the caller's parent widget.
  ApplyCommSelection(dialog.selection(), port, CommMode, FamilyCode, QtPlainMessageBox(parent));
  return true;
}
