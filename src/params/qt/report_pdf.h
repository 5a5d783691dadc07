#pragma once

#include <string>

#include "params/parameter_report.h"

// The report as a PDF document (A4, Qt's own PDF writer): the header, a table of the parameters
// and the counts at the end. Chinese texts are set in the CJK font the package depends on. Needs
// a QGuiApplication.
std::string ReportPdfBytes(const ParameterReport& report, int languageIndex);
