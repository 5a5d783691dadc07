#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/text.h"
#include "core/text_file.h"
#include "params/parameter_comparison.h"

// A report for the customer: where the parameters come from (setting, port, slave address, file,
// date and time, program version), every parameter with its value, and while a comparison is
// shown, the other side's value and the mark of each, with the counts at the end. Written as CSV
// here and as PDF by the window and the command line (report_pdf).
struct ReportHeader {
  std::string setting;  // the communication setting text, or empty for no drive
  std::string port;
  std::string slaveAddress;
  std::string file;
  std::string dateTime;  // "2026-12-13 23:15"
  std::string version;
};

struct ReportRow {
  std::string entry;  // "K: Pr.01-02"
  std::string value;  // as the detail panel shows it; empty for an entry only the other side has
  std::string other;  // the other side's value, empty where it has none
  std::optional<CompareMark> mark;
};

struct ParameterReport {
  ReportHeader header;
  std::vector<ReportRow> rows;
  std::optional<ComparedWith> with;  // set when the report carries a comparison
  std::string counts;                // the comparison's counts line
};

ParameterReport MakeReport(const std::vector<std::string>& lines, const Comparison* comparison,
                           ReportHeader header, int languageIndex);

// UTF-8 with a byte order mark, a header row, one row per parameter.
std::string ReportCsv(const ParameterReport& report, int languageIndex);
// The report written atomically to `path`: CSV by its suffix, otherwise the PDF that `pdf` makes.
using ReportPdfMaker = std::function<std::string(const ParameterReport&, int languageIndex)>;
FileError WriteReportFile(const ParameterReport& report, const std::string& path, int languageIndex,
                          const ReportPdfMaker& pdf);
// The local date and time as a report's header shows it: "2026-12-13 23:15".
std::string ReportDateTime();

// Whether a path names a CSV report (by its suffix, in either case); a PDF otherwise.
bool IsCsvReportPath(const std::string& path);

namespace ReportTexts {
inline constexpr Text kTitle = {"Parameter report", "參數報告"};
inline constexpr Text kSetting = {"Setting", "通訊設定"};
inline constexpr Text kPort = {"Port", "通訊埠"};
inline constexpr Text kSlaveAddress = {"Slave address", "通訊位址"};
inline constexpr Text kFile = {"File", "檔案"};
inline constexpr Text kDateTime = {"Date and time", "日期時間"};
inline constexpr Text kVersion = {"Program version", "程式版本"};
inline constexpr Text kParameter = {"Parameter", "參數"};
inline constexpr Text kValue = {"Value", "數值"};
inline constexpr Text kMark = {"Mark", "標記"};
inline constexpr Text kNoDrive = {"(no drive)", "(無驅動器)"};
inline constexpr Text kFilter = {"PDF report (*.pdf);;CSV table (*.csv)",
                                 "PDF 報告 (*.pdf);;CSV 表格 (*.csv)"};
inline constexpr Text kWriteFailed = {"The report could not be written", "無法寫入報告"};
}  // namespace ReportTexts
