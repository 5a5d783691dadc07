#include "cli/params_files.h"

#include "cli/escaped_text.h"
#include "core/text.h"
#include "params/parameter_file.h"
#include "params/params_texts.h"

CheckedParameterFile ReadCheckedParameterFile(const std::string& path, int languageIndex) {
  const ParameterFileContents contents = ReadParameterFile(path);
  if (contents.error) {
    return {{},
            2,
            std::string(Pick(ParamsTexts::kOpenFailed, languageIndex)) + " " + path + ": " +
                FileErrorText(contents.error, languageIndex)};
  }
  const std::string incorrect = Pick(ParamsTexts::kIncorrectFormat, languageIndex);
  if (contents.tooLarge) return {{}, 1, path + ": " + incorrect + " (larger than 1 MiB)"};
  if (contents.lines.empty()) return {{}, 1, path + ": " + incorrect + " (the file is empty)"};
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
    : out_(out),
      format_(format),
      leftName_(std::move(leftName)),
      rightName_(std::move(rightName)) {}

void DifferenceWriter::write(const EntryDifference& d) {
  if (format_ == ParamsOptions::Format::Json) {
    writeJson(d.entry, d.left, d.right, nullptr);
    return;
  }
  out_ << d.entry << "  ";
  if (d.left && d.right) {
    out_ << leftName_ << ": " << *d.left << "  " << rightName_ << ": " << *d.right << "\n";
  } else if (d.left) {
    out_ << "only in " << leftName_ << ": " << *d.left << "\n";
  } else {
    out_ << "only in " << rightName_ << ": " << d.right.value_or("") << "\n";
  }
}

void DifferenceWriter::writeNotRead(const std::string& entry, const std::string& leftContent) {
  if (format_ == ParamsOptions::Format::Json) {
    writeJson(entry, leftContent, std::nullopt, "not read");
    return;
  }
  out_ << entry << "  " << leftName_ << ": " << leftContent << "  " << rightName_ << ": not read\n";
}

void DifferenceWriter::writeJson(const std::string& entry, const std::optional<std::string>& left,
                                 const std::optional<std::string>& right, const char* error) {
  const auto value = [](const std::optional<std::string>& text) {
    return text ? JsonString(*text) : std::string("null");
  };
  out_ << "{\"entry\":" << JsonString(entry) << ",\"file\":" << value(left)
       << ",\"other\":" << value(right)
       << ",\"error\":" << (error ? JsonString(error) : std::string("null")) << "}\n";
}

int RunParamsCheck(const ParamsOptions& options, std::ostream& out, std::ostream& err) {
  const CheckedParameterFile file =
      ReadCheckedParameterFile(options.file, options.line.languageIndex);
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
  for (const CheckedParameterFile* file : {&left, &right}) {
    if (file->status != 0) {
      err << "tavrel-cli: " << file->problem << "\n";
      return file->status;
    }
  }
  DifferenceWriter writer(out, options.format, options.file, options.other);
  const std::vector<EntryDifference> differences = CompareParameterSets(left.lines, right.lines);
  for (const EntryDifference& d : differences) writer.write(d);
  return differences.empty() ? 0 : 1;
}
