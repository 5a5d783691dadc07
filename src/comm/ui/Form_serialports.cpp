/*
 * Implements the dialog that maps COM1 and COM2 to devices: it lists the system's serial adapters,
 * offers an editable choice per port, and shows under each what its mapping leads to. adapters_
 * holds the last enumeration, and a timer runs refresh, which redraws the list only when the
 * enumeration changed but re-evaluates the states every time. showStates derives each port's
 * mapping with chosenMapping, where a set variable overrides the typed choice, and marks the
 * adapter and network rows with the ports that reach them. OK runs save, which checks typed
 * network addresses and then saves both mappings, and the dialog stays open on any failure.
 */
#include "comm/ui/Form_serialports.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "comm/line_text.h"
#include "comm/network_address.h"
#include "comm/serial_ports_texts.h"
#include "ui/apply_texts.h"

namespace {

// Converts from std::string, read as UTF-8.
QString Q(const std::string& text) { return QString::fromStdString(text); }

template <typename T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(name);
  return widget;
}

}  // namespace

TForm_SerialPorts::TForm_SerialPorts(int languageIndex, PortMapStore& store,
                                     SerialAdapterEnumerator& enumerator, QWidget* parent,
                                     VariableReader variables)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      languageIndex_(languageIndex),
      store_(store),
      enumerator_(enumerator),
      variables_(std::move(variables)) {
  setObjectName("Form_SerialPorts");
  setModal(true);
  resize(800, 380);

  auto* adaptersLabel = Named(new QLabel(this), "Label_Adapters");
  TreeWidget_Adapters = Named(new QTreeWidget(this), "TreeWidget_Adapters");
  TreeWidget_Adapters->setRootIsDecorated(false);
  TreeWidget_Adapters->setSelectionMode(QAbstractItemView::NoSelection);
  TreeWidget_Adapters->setFocusPolicy(Qt::NoFocus);  // a list to read: Tab goes to the choices
  QStringList headers;
  for (const Text& column : SerialPortsTexts::kColumns) headers << PickText(column, languageIndex);
  TreeWidget_Adapters->setHeaderLabels(headers);
  // Each column as wide as its heading or its widest entry, in either language.
  TreeWidget_Adapters->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  ComboBox_COM1 = Named(new QComboBox(this), "ComboBox_COM1");
  ComboBox_COM2 = Named(new QComboBox(this), "ComboBox_COM2");
  Label_COM1State = Named(new QLabel(this), "Label_COM1State");
  Label_COM2State = Named(new QLabel(this), "Label_COM2State");
  auto* hint = Named(new QLabel(this), "Label_Hint");
  hint->setWordWrap(true);
  BitBtn_OK = Named(new QPushButton(this), "BitBtn_OK");
  BitBtn_Cancel = Named(new QPushButton(this), "BitBtn_Cancel");
  BitBtn_OK->setDefault(true);

  auto* mapping = new QGridLayout;
  const std::pair<const char*, int> rows[] = {{"Label_COM1", 1}, {"Label_COM2", 2}};
  for (const auto& [labelName, com] : rows) {
    auto* label = Named(new QLabel(this), labelName);
    QComboBox* combo = comboOf(com);
    // Editable so that any path or address can be typed; NoInsert keeps typed text out of the
    // list.
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    label->setBuddy(combo);
    // Each port takes two grid rows, the label and combo and then the state line under the combo:
    // COM1 uses rows 0 and 1, COM2 rows 2 and 3.
    const int row = (com - 1) * 2;
    mapping->addWidget(label, row, 0);
    mapping->addWidget(combo, row, 1);
    mapping->addWidget(com == 1 ? Label_COM1State : Label_COM2State, row + 1, 1);
    // Every edit re-evaluates both ports' states.
    connect(combo, &QComboBox::editTextChanged, this, &TForm_SerialPorts::showStates);
  }
  mapping->setColumnStretch(1, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(adaptersLabel);
  layout->addWidget(TreeWidget_Adapters, 1);
  layout->addLayout(mapping);
  layout->addWidget(hint);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BitBtn_OK);
  buttons->addWidget(BitBtn_Cancel);
  layout->addLayout(buttons);
  // Texts are applied by object name, so this comes after all the named widgets exist.
  ApplyControlTexts(this, SerialPortsControlTexts(), languageIndex);

  // OK closes only when save succeeds; otherwise the dialog stays open with the failing choice
  // focused.
  connect(BitBtn_OK, &QPushButton::clicked, this, [this] {
    if (save()) accept();
  });
  connect(BitBtn_Cancel, &QPushButton::clicked, this, &QDialog::reject);

  // What is saved, or the default, is where each choice starts; the variable does not change it.
  adapters_ = enumerator_.adapters();
  showAdapters();
  for (int com : {1, 2}) {
    const std::string saved = store_.saved(com);
    // A port with nothing saved shows its default device.
    comboOf(com)->setEditText(Q(saved.empty() ? DefaultDeviceOf(com) : saved));
  }
  showStates();

  // The toolkit tells no plug or unplug: the enumeration is read again every second.
  Timer_Refresh = Named(new QTimer(this), "Timer_Refresh");
  Timer_Refresh->setInterval(kRefreshMilliseconds);
  connect(Timer_Refresh, &QTimer::timeout, this, &TForm_SerialPorts::refresh);
  Timer_Refresh->start();
}

// Any number other than 1 gives COM2.
QComboBox* TForm_SerialPorts::comboOf(int comNumber) const {
  return comNumber == 1 ? ComboBox_COM1 : ComboBox_COM2;
}

// Trims the typed text and makes a relative path absolute against the current directory: ttyX
// typed in /work gives /work/ttyX, while an absolute path comes back unchanged.
std::string TForm_SerialPorts::chosenDevice(int comNumber) const {
  const QString typed = comboOf(comNumber)->currentText().trimmed();
  // A blank choice gives an empty string, which chosenMapping treats as the default.
  if (typed.isEmpty()) return {};
  // A network address is no path: it is kept as typed.
  if (IsNetworkAddress(typed.toStdString())) return typed.toStdString();
  // Saved for every working directory the program may later start in.
  return QDir::current().absoluteFilePath(typed).toStdString();
}

// A non-empty variable wins over anything typed; a blank choice or the default device itself gives
// a Default mapping, and anything else a Saved one.
PortMapping TForm_SerialPorts::chosenMapping(int comNumber) const {
  if (std::string variable = variables_(VariableNameOf(comNumber)); !variable.empty())
    return {comNumber, variable, MappingSource::Variable};
  const std::string device = chosenDevice(comNumber);
  if (device.empty() || device == DefaultDeviceOf(comNumber))
    return {comNumber, DefaultDeviceOf(comNumber), MappingSource::Default};
  return {comNumber, device, MappingSource::Saved};
}

void TForm_SerialPorts::refresh() {
  std::vector<SerialAdapter> adapters = enumerator_.adapters();
  // Comparing the whole vector avoids clearing and refilling the list and both combos when nothing
  // changed.
  if (adapters != adapters_) {
    adapters_ = std::move(adapters);
    showAdapters();
  }
  showStates();  // a typed device may have come or gone without being an adapter
}

// Rebuilds the adapter rows, or one disabled row spanning all columns when there are none, then
// refills both combos.
void TForm_SerialPorts::showAdapters() {
  TreeWidget_Adapters->clear();
  for (const SerialAdapter& adapter : adapters_) {
    auto* item = new QTreeWidgetItem(
        TreeWidget_Adapters, {Q(adapter.device), Q(adapter.description), Q(adapter.manufacturer),
                              Q(adapter.serialNumber), Q(UsbIdText(adapter)), QString()});
    if (!adapter.stableName.empty()) item->setToolTip(0, Q(adapter.stableName));
  }
  if (adapters_.empty()) {
    auto* none = new QTreeWidgetItem(TreeWidget_Adapters,
                                     {PickText(SerialPortsTexts::kNoAdapter, languageIndex_)});
    none->setFlags(Qt::NoItemFlags);
    none->setFirstColumnSpanned(true);
  }

  // Each list offers the default device, every adapter by the name a mapping keeps, the network
  // addresses saved for either port, and the start of each kind of address to type the rest.
  QStringList network;
  // Each saved network address is listed once, even when both ports share it.
  for (int com : {1, 2}) {
    const std::string saved = store_.saved(com);
    if (IsNetworkAddress(saved) && !network.contains(Q(saved))) network << Q(saved);
  }
  for (const char* scheme : {"socket://", "rfc2217://", "modbus-tcp://"}) network << scheme;
  for (int com : {1, 2}) {
    QComboBox* combo = comboOf(com);
    // The typed text is kept and put back after the refill, and the signal blocker stops clear and
    // addItem from firing editTextChanged into showStates in the meantime.
    const QString typed = combo->currentText();
    const QSignalBlocker quiet(combo);
    combo->clear();
    combo->addItem(Q(DefaultDeviceOf(com)));
    for (const SerialAdapter& adapter : adapters_) {
      // The default device is already first, so an adapter with the same mapping name is not
      // listed twice.
      if (adapter.mappingName() != DefaultDeviceOf(com)) combo->addItem(Q(adapter.mappingName()));
    }
    combo->addItems(network);
    combo->setEditText(typed);
  }
}

void TForm_SerialPorts::showStates() {
  // Both mappings are evaluated together, so a device that both ports reach is marked with both.
  const std::vector<PortMapping> mappings = {chosenMapping(1), chosenMapping(2)};
  for (const PortMapping& mapping : mappings) {
    const MappedDevice located = LocateMapping(mapping.device, adapters_, enumerator_);
    QLabel* label = mapping.comNumber == 1 ? Label_COM1State : Label_COM2State;
    label->setText(Q(MappingStateText(mapping, located, languageIndex_)));
  }
  // Rows are addressed by index, which relies on showAdapters having made one row per adapter in
  // adapters_ order.
  for (std::size_t row = 0; row < adapters_.size(); ++row) {
    const SerialAdapter& adapter = adapters_[row];
    QStringList state;
    for (int com : ComsMappedTo(adapter, mappings, enumerator_)) state << Q(ComName(com));
    if (adapter.busy) state << PickText(SerialPortsTexts::kBusy, languageIndex_);
    TreeWidget_Adapters->topLevelItem(static_cast<int>(row))->setText(5, state.join(", "));
  }
  showNetworkMappings(mappings);
}

// After the adapters (or the line that there is none), one line per network address a port
// leads to, with what it is and the ports that lead there.
void TForm_SerialPorts::showNetworkMappings(const std::vector<PortMapping>& mappings) {
  // Rows past the adapter rows (one row when there are none) are the network rows, and they are
  // deleted and rebuilt on every call.
  const int adapterLines = adapters_.empty() ? 1 : static_cast<int>(adapters_.size());
  while (TreeWidget_Adapters->topLevelItemCount() > adapterLines)
    delete TreeWidget_Adapters->takeTopLevelItem(adapterLines);
  for (const PortMapping& mapping : mappings) {
    if (!IsNetworkAddress(mapping.device)) continue;
    const QString address = Q(VisibleLineText(mapping.device));
    const auto found = TreeWidget_Adapters->findItems(address, Qt::MatchExactly, 0);
    // A match among the network rows gets this port's name appended after a comma; a match among
    // the adapter rows does not count, and a new row is added instead.
    if (!found.isEmpty() &&
        TreeWidget_Adapters->indexOfTopLevelItem(found.front()) >= adapterLines) {
      found.front()->setText(5, found.front()->text(5) + ", " + Q(ComName(mapping.comNumber)));
      continue;
    }
    new QTreeWidgetItem(TreeWidget_Adapters,
                        {address, Q(NetworkMappingText(mapping.device, languageIndex_)), QString(),
                         QString(), QString(), Q(ComName(mapping.comNumber))});
  }
}

bool TForm_SerialPorts::save() {
  // A network address is saved only in a form that can be opened.
  for (int com : {1, 2}) {
    const std::string device = chosenDevice(com);
    if (!IsNetworkAddress(device)) continue;
    const NetworkAddressReading reading = ReadNetworkAddress(device);
    if (reading.address) continue;
    QMessageBox::warning(this, windowTitle(),
                         Q(ComName(com) + ": " + Pick(reading.error, languageIndex_)));
    // Focus goes to the port whose address failed, so it can be corrected at once.
    comboOf(com)->setFocus();
    return false;
  }
  for (int com : {1, 2}) {
    // Each port is saved in turn, COM1 then COM2, and the first failure stops the loop and keeps
    // the dialog open.
    if (!SaveMapping(store_, com, chosenDevice(com), adapters_)) {
      QMessageBox::warning(this, windowTitle(),
                           PickText(SerialPortsTexts::kSaveFailed, languageIndex_));
      return false;
    }
  }
  return true;
}
