/*
 * Quotes only when needed: a"b becomes "a""b", and plain text passes unchanged.
 */
#include "core/csv_field.h"

std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}
