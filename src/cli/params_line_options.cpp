#include "cli/command_arguments.h"
#include "cli/command_parsers.h"
#include "line/address_list.h"
#include "params/manager_settings.h"

// tavrel-cli params load --out-dir, diff --dir and write --from-dir: every drive of a line.

bool ReadDriveListOptions(const CommandArguments& a, std::string_view folderOption,
                          ParamsOptions& p, std::string& error) {
  const std::string name(folderOption);
  const std::string* folder = a.option(folderOption);
  const std::string* listed = a.option("--addresses");
  if (folder == nullptr) {
    // A load's --addresses without a folder is its register range, read with the load's options.
    if (listed != nullptr && folderOption != "--out-dir") {
      error = "--addresses lists the drives of " + name + " DIR; give " + name + " as well";
      return false;
    }
    return true;
  }
  if (folder->empty()) {
    error = name + " needs a folder";
    return false;
  }
  if (listed == nullptr) {
    error = name + " works on every drive of --addresses LIST (1,3,7 or 1-5); give the list";
    return false;
  }
  if (a.option("--address") != nullptr) {
    error = "--address names one drive and --addresses the drives of " + name + ": give one";
    return false;
  }
  const AddressList list = ReadAddressList(*listed, ManagerAddressRange(p.line.familyCode).maximum,
                                           p.line.languageIndex);
  if (!list.valid()) {
    error = "--addresses: " + list.error;
    return false;
  }
  p.drives = list.addresses;
  p.driveFolder = *folder;
  return true;
}
