/*
 * Builds a PDF of a parameter report. ReportHtml turns the report into HTML, escaping every
 * string. ReportPdfBytes lays that HTML out in a QTextDocument and prints it through a QPdfWriter
 * into an in-memory buffer. The header table comes first, then the parameter table. The other
 * side's column, the mark column and the counts line appear only when the report's `with` is set.
 * Every caption is picked with the same language index.
 */
#include "params/qt/report_pdf.h"

#include <QBuffer>
#include <QFont>
#include <QPageSize>
#include <QPdfWriter>
#include <QString>
#include <QTextDocument>

namespace {

// Escaping keeps characters such as < and & in values from being read as markup by QTextDocument.
QString Escaped(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped(); }

// The picked text is decoded as UTF-8 before escaping, so Chinese captions come through intact.
QString Picked(const Text& text, int languageIndex) {
  return QString::fromUtf8(Pick(text, languageIndex)).toHtmlEscaped();
}

QString ReportHtml(const ParameterReport& report, int language) {
  const ReportHeader& h = report.header;
  QString html = "<h2>" + Picked(ReportTexts::kTitle, language) + "</h2><table cellpadding='2'>";
  const auto headerRow = [&](const Text& caption, const std::string& value) {
    html +=
        "<tr><td><b>" + Picked(caption, language) + "</b></td><td>" + Escaped(value) + "</td></tr>";
  };
  // An empty setting shows the no-drive caption instead of a blank cell, and that caption is
  // escaped like any value.
  headerRow(ReportTexts::kSetting,
            h.setting.empty() ? Pick(ReportTexts::kNoDrive, language) : h.setting);
  headerRow(ReportTexts::kPort, h.port);
  headerRow(ReportTexts::kSlaveAddress, h.slaveAddress);
  headerRow(ReportTexts::kFile, h.file);
  headerRow(ReportTexts::kDateTime, h.dateTime);
  headerRow(ReportTexts::kVersion, h.version);
  html += "</table><br/><table border='1' cellspacing='0' cellpadding='3' width='100%'><tr><th>" +
          Picked(ReportTexts::kParameter, language) + "</th><th>" +
          Picked(ReportTexts::kValue, language) + "</th>";
  // The two extra header cells are added under the same condition as the extra row cells below,
  // which keeps the columns aligned.
  if (report.with) {
    html += "<th>" + QString::fromUtf8(OtherSideText(*report.with, language)).toHtmlEscaped() +
            "</th><th>" + Picked(ReportTexts::kMark, language) + "</th>";
  }
  html += "</tr>";
  for (const ReportRow& row : report.rows) {
    html += "<tr><td>" + Escaped(row.entry) + "</td><td>" + Escaped(row.value) + "</td>";
    // A row with no mark still gets an empty mark cell, so every row has four cells.
    if (report.with) {
      // The sign as well as the word: the mark reads on a black and white print.
      const QString mark = row.mark ? QString::fromUtf8(MarkSign(*row.mark)) + " " +
                                          QString::fromUtf8(MarkText(*row.mark, language))
                                    : QString();
      html += "<td>" + Escaped(row.other) + "</td><td>" + mark.toHtmlEscaped() + "</td>";
    }
    html += "</tr>";
  }
  html += "</table>";
  // The counts line belongs to a comparison, so it appears only with `with`.
  if (report.with) html += "<p>" + Escaped(report.counts) + "</p>";
  return html;
}

}  // namespace

std::string ReportPdfBytes(const ParameterReport& report, int languageIndex) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    // The writer lives in an inner scope, so it is gone before the buffer is closed and its bytes
    // are taken.
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(96);
    writer.setTitle(QString::fromUtf8(Pick(ReportTexts::kTitle, languageIndex)));
    writer.setCreator(QString("Tavrel ") + QString::fromStdString(report.header.version));
    QTextDocument document;
    QFont font;
    // Latin text in a common sans, Chinese in the CJK font.
    font.setFamilies({"DejaVu Sans", "WenQuanYi Micro Hei"});
    font.setPointSize(9);
    // No ligatures: text copied from the report, or read by a program, stays the plain words.
    font.setStyleStrategy(QFont::PreferNoShaping);
    document.setDefaultFont(font);
    document.setHtml(ReportHtml(report, languageIndex));
    document.print(&writer);
  }
  buffer.close();
  // The bytes are the whole PDF file. They can hold zero bytes, and toStdString keeps the full
  // length.
  return buffer.data().toStdString();
}
