/*
 * Builds a customer report from either the list's lines or a comparison, renders it as CSV, and
 * writes it to a file. MakeReport fills the rows and the comparison's columns, ReportCsv turns
 * them into text, and WriteReportFile picks CSV or the supplied PDF maker by the path's suffix
 * before writing atomically. ReportDateTime gives the header's local time.
 */
#include "params/parameter_report.h"

#include <algorithm>
#include <cctype>
#include <ctime>

#include "core/csv_field.h"
#include "params/parameter_list_model.h"
#include "params/parameter_set_diff.h"

ParameterReport MakeReport(const std::vector<std::string>& lines, const Comparison* comparison,
                           ReportHeader header, int languageIndex) {
  ParameterReport report;
  report.header = std::move(header);
  // Without a comparison each row carries only the entry name and its shown value; other stays
  // empty and mark unset, and ReportCsv writes two columns.
  if (comparison == nullptr) {
    for (const std::string& line : lines) {
      report.rows.push_back({EntryName(line), DetailsOfLine(line).content, {}, std::nullopt});
    }
    return report;
  }
  // With a comparison the rows follow comparison->entries, not `lines`, and a side lacking the
  // entry gives an empty value.
  report.with = comparison->with;
  report.counts = CountsText(*comparison, languageIndex);
  for (const ComparedEntry& entry : comparison->entries) {
    report.rows.push_back(
        {entry.entry, entry.left.value_or(""), entry.right.value_or(""), entry.mark});
  }
  return report;
}

std::string ReportCsv(const ParameterReport& report, int languageIndex) {
  const auto pick = [languageIndex](const Text& text) {
    return std::string(Pick(text, languageIndex));
  };
  // The three leading bytes are the UTF-8 byte order mark; the header row has two columns, four
  // while a comparison is carried.
  std::string csv =
      "\xEF\xBB\xBF" + pick(ReportTexts::kParameter) + "," + pick(ReportTexts::kValue);
  if (report.with) {
    csv +=
        "," + CsvField(OtherSideText(*report.with, languageIndex)) + "," + pick(ReportTexts::kMark);
  }
  csv += "\r\n";
  for (const ReportRow& row : report.rows) {
    csv += CsvField(row.entry) + "," + CsvField(row.value);
    if (report.with) {
      // A row without a mark gets an empty last field, so every row keeps four fields.
      csv += "," + CsvField(row.other) + "," +
             CsvField(row.mark ? MarkText(*row.mark, languageIndex) : "");
    }
    csv += "\r\n";
  }
  return csv;
}

FileError WriteReportFile(const ParameterReport& report, const std::string& path, int languageIndex,
                          const ReportPdfMaker& pdf) {
  // Any path not ending in ".csv" in either case goes to the PDF maker, "report.PDF" and
  // "report.txt" alike.
  const std::string bytes =
      IsCsvReportPath(path) ? ReportCsv(report, languageIndex) : pdf(report, languageIndex);
  return WriteTextFileAtomically(path, {bytes}, "");
}

std::string ReportDateTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

bool IsCsvReportPath(const std::string& path) {
  // A path shorter than four characters cannot end in ".csv"; "x.CSV" gives ".CSV", lowered to
  // ".csv", and is CSV.
  if (path.size() < 4) return false;
  std::string suffix = path.substr(path.size() - 4);
  std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return suffix == ".csv";
}
