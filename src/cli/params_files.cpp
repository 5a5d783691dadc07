/*
 * Reads and checks parameter files, and writes their differences and reports, for params check,
 * diff and report. ReadCheckedParameterFile is the common entry: each Run function reads through
 * it and turns its status 0, 1 or 2 into the exit status. DifferenceWriter formats each
 * EntryDifference as a text line, a CSV row or a JSON object; the CSV header is written in the
 * constructor, so it comes before every row. DriveReportHeader fills the report's header and adds
 * the line's fields only when a drive is compared.
 */
#include "cli/params_files.h"

#include "cli/escaped_text.h"
#include "comm/comm_setting.h"
#include "core/csv_field.h"
#include "core/program_version.h"
#include "core/text.h"
#include "params/parameter_file.h"
#include "params/params_texts.h"

CheckedParameterFile ReadCheckedParameterFile(const std::string& path, int languageIndex) {
  const ParameterFileContents contents = ReadParameterFile(path);
  // A file that cannot be opened is unreadable, status 2, before any check.
  if (contents.error) {
    return {{},
            2,
            std::string(Pick(ParamsTexts::kOpenFailed, languageIndex)) + " " + path + ": " +
                FileErrorText(contents.error, languageIndex)};
  }
  const std::string incorrect = Pick(ParamsTexts::kIncorrectFormat, languageIndex);
  // A file the window would not read at all cannot be read: 2, as for any unreadable file.
  if (contents.tooLarge) return {{}, 2, path + ": " + incorrect + " (larger than 1 MiB)"};
  // An empty file fails the check with 1 rather than counting as unreadable.
  if (contents.lines.empty()) return {{}, 1, path + ": " + incorrect + " (the file is empty)"};
  // The failing index is 0-based and shown one higher: index 4 prints as ":5:". The line is
  // escaped inside quotes, and a reason follows only when BracketFaultText gives one.
  if (const auto failing = FirstFailingLine(contents.lines)) {
    const std::string& line = contents.lines[*failing];
    const std::string why = BracketFaultText(line, languageIndex);
    return {{},
            1,
            path + ":" + std::to_string(*failing + 1) + ": " + incorrect + " \"" +
                EscapeText(line) + "\"" + (why.empty() ? "" : ": " + why)};
  }
  return {contents.lines, 0, {}};
}

DifferenceWriter::DifferenceWriter(std::ostream& out, ParamsOptions::Format format,
                                   std::string leftName, std::string rightName)
    : out_(out), format_(format), leftName_(std::move(leftName)), rightName_(std::move(rightName)) {
  if (format_ == ParamsOptions::Format::Csv) out_ << "entry,file,other,missing,error\n";
}

void DifferenceWriter::write(const EntryDifference& d) {
  // JSON and CSV both go through writeRecord, with no error word.
  if (format_ != ParamsOptions::Format::Text) {
    writeRecord(d.entry, d.left, d.right, nullptr);
    return;
  }
  out_ << d.entry << "  ";
  // Both sides present means the value differs; one side only means the entry is missing from the
  // other.
  if (d.left && d.right) {
    out_ << leftName_ << ": " << *d.left << "  " << rightName_ << ": " << *d.right << "\n";
  } else if (d.left) {
    out_ << "only in " << leftName_ << ": " << *d.left << "\n";
  } else {
    // value_or keeps this from reading an empty optional when neither side holds a value.
    out_ << "only in " << rightName_ << ": " << d.right.value_or("") << "\n";
  }
}

void DifferenceWriter::writeNotRead(const std::string& entry, const std::string& leftContent) {
  if (format_ != ParamsOptions::Format::Text) {
    // The right side is absent but an error is given, so the record says "not read" rather than
    // missing.
    writeRecord(entry, leftContent, std::nullopt, "not read");
    return;
  }
  out_ << entry << "  " << leftName_ << ": " << leftContent << "  " << rightName_ << ": not read\n";
}

void DifferenceWriter::writeRecord(const std::string& entry, const std::optional<std::string>& left,
                                   const std::optional<std::string>& right, const char* error) {
  // The side that lacks the entry; a value not read is no lack.
  const char* missing = error != nullptr ? nullptr : !left ? "file" : !right ? "other" : nullptr;
  if (format_ == ParamsOptions::Format::Csv) {
    out_ << CsvField(entry) << "," << CsvField(left.value_or("")) << ","
         << CsvField(right.value_or("")) << "," << (missing ? missing : "") << ","
         << (error ? error : "") << "\n";
    return;
  }
  // JSON writes an absent value as null, which keeps it apart from an empty string.
  const auto value = [](const std::optional<std::string>& text) {
    return text ? JsonString(*text) : std::string("null");
  };
  const auto word = [](const char* text) { return text ? JsonString(text) : std::string("null"); };
  out_ << "{\"entry\":" << JsonString(entry) << ",\"file\":" << value(left)
       << ",\"other\":" << value(right) << ",\"missing\":" << word(missing)
       << ",\"error\":" << word(error) << "}\n";
}

int RunParamsCheck(const ParamsOptions& options, std::ostream& out, std::ostream& err) {
  const CheckedParameterFile file =
      ReadCheckedParameterFile(options.file, options.line.languageIndex);
  // Only status 1 goes to standard output, as the check's own verdict; status 2 falls through to
  // standard error with the program prefix.
  switch (file.status) {
    case 0:
      out << options.file << ": " << file.lines.size()
          << (file.lines.size() == 1 ? " line passes" : " lines pass") << " the check\n";
      // An entry twice opens all the same, but a write would send it twice.
      for (const RepeatedEntry& repeated : RepeatedEntries(file.lines)) {
        out << options.file << ": " << RepeatedEntriesText({repeated}, options.line.languageIndex)
            << "\n";
      }
      return 0;
    case 1:
      out << file.problem << "\n";
      return 1;
  }
  err << "tavrel-cli: " << file.problem << "\n";
  return 2;
}

int RunParamsFileDiff(const ParamsOptions& options, std::ostream& out, std::ostream& err) {
  const int language = options.line.languageIndex;
  const CheckedParameterFile left = ReadCheckedParameterFile(options.file, language);
  const CheckedParameterFile right = ReadCheckedParameterFile(options.other, language);
  // Left is checked before right and the first non-zero status is returned: a left that fails (1)
  // wins over a right that cannot be read (2).
  for (const CheckedParameterFile* file : {&left, &right}) {
    if (file->status != 0) {
      err << "tavrel-cli: " << file->problem << "\n";
      return file->status;
    }
  }
  DifferenceWriter writer(out, options.format, options.file, options.other);
  const std::vector<EntryDifference> differences = CompareParameterSets(left.lines, right.lines);
  for (const EntryDifference& d : differences) writer.write(d);
  // Any difference at all gives 1.
  return differences.empty() ? 0 : 1;
}

ReportHeader DriveReportHeader(const ParamsOptions& options) {
  ReportHeader header;
  header.file = options.file;
  header.dateTime = ReportDateTime();
  header.version = kProgramVersion;
  // Without a drive the setting, port and slave address keep their defaults.
  if (!options.withDrive) return header;
  const LineOptions& line = options.line;
  header.setting = FormatCommSetting(line.port, line.commMode, line.familyCode);
  // The setting text names the port second: "K-Type,COM1,9600,...".
  const std::size_t typeEnd = header.setting.find(',');
  // For "K-Type,COM1,9600,...", typeEnd is 6 and the next comma is at 11, so substr(7, 4) gives
  // "COM1"; a --port device takes precedence over this.
  header.port =
      !line.device.empty()
          ? line.device
          : header.setting.substr(typeEnd + 1, header.setting.find(',', typeEnd + 1) - typeEnd - 1);
  header.slaveAddress = std::to_string(line.address);
  return header;
}

int RunParamsReport(const ParamsOptions& options, const ReportPdfMaker& pdf, std::ostream& err) {
  const int language = options.line.languageIndex;
  const CheckedParameterFile file = ReadCheckedParameterFile(options.file, language);
  // Without --against, a default CheckedParameterFile has status 0, so the loop below passes over
  // it.
  const CheckedParameterFile other = options.other.empty()
                                         ? CheckedParameterFile{}
                                         : ReadCheckedParameterFile(options.other, language);
  for (const CheckedParameterFile* checked : {&file, &other}) {
    if (checked->status != 0) {
      err << "tavrel-cli: " << checked->problem << "\n";
      return checked->status;
    }
  }
  std::optional<Comparison> comparison;
  // MakeReport gets a null comparison when there is no second file.
  if (!options.other.empty()) comparison = CompareWithFile(file.lines, other.lines, options.other);
  const ParameterReport report = MakeReport(file.lines, comparison ? &*comparison : nullptr,
                                            DriveReportHeader(options), language);
  // When the write fails it returns 2 and prints no counts.
  if (const FileError error = WriteReportFile(report, options.reportOut, language, pdf)) {
    err << "tavrel-cli: " << Pick(ReportTexts::kWriteFailed, language) << " " << options.reportOut
        << ": " << FileErrorText(error, language) << "\n";
    return 2;
  }
  if (comparison) err << "tavrel-cli: " << CountsText(*comparison, language) << "\n";
  err << "tavrel-cli: report written to " << options.reportOut << "\n";
  return 0;
}
