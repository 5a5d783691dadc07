/*
 * Tests RecordWriter, which writes one StatusRecord per call as CSV, JSON lines or text, with the
 * columns chosen by the drive family. Sample builds a record with one value and three lamps set;
 * the other values are placeholder dashes and the other lamps are unavailable. The cases check
 * headers, a record that carries an error, the tagging of raw bytes, JSON's handling of UTF-8, and
 * the shape of LocalTimeStamp. A CSV writer prints its header only before its first record, so the
 * CSV case writes twice to show the header is not repeated.
 */
#include "cli/status_record.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

StatusRecord Sample() {
  StatusRecord r;
  r.time = "2026-12-12 21:40:01.123";
  // Every value starts as eight dashes, so only Fout differs in the expected rows.
  r.values.fill("--------");
  r.values[static_cast<int>(StatusValue::Fout)] = "12.34";
  // An unavailable lamp is written as "-" in every format.
  r.lamps.fill(LampMode::Unavailable);
  r.lamps[static_cast<int>(Lamp::RUN)] = LampMode::Blinking;
  r.lamps[static_cast<int>(Lamp::STOP)] = LampMode::Red;
  r.lamps[static_cast<int>(Lamp::FWD)] = LampMode::White;
  return r;
}

// Family J has the VDCB, Vout and PU columns, and family G has Cout and JOG, so the columns differ
// by family. With no error, the text form carries no error key at all.
TEST(RecordWriter, ColumnsAreTheFamilysLabelsAndLampsInEveryFormat) {
  struct Case {
    RecordFormat format;
    Family family;
    const char* expected;
  } cases[] = {
      {RecordFormat::Csv, Family::J,
       "time,ErrNum,AMDState,Fcom,Fout,VDCB,Vout,RUN,STOP,FWD,REV,PU,error\n"
       "2026-12-12 21:40:01.123,--------,--------,--------,12.34,--------,--------,blinking,red,"
       "white,-,-,\n"
       "2026-12-12 21:40:01.123,--------,--------,--------,12.34,--------,--------,blinking,red,"
       "white,-,-,\n"},
      {RecordFormat::Json, Family::G,
       "{\"time\":\"2026-12-12 21:40:01.123\",\"ErrNum\":\"--------\",\"AMDState\":\"--------\","
       "\"Fcom\":\"--------\",\"Fout\":\"12.34\",\"Cout\":\"--------\",\"RUN\":\"blinking\","
       "\"STOP\":\"red\",\"FWD\":\"white\",\"REV\":\"-\",\"JOG\":\"-\",\"error\":\"\"}\n"},
      {RecordFormat::Text, Family::G,
       "2026-12-12 21:40:01.123 ErrNum=-------- AMDState=-------- Fcom=-------- Fout=12.34 "
       "Cout=-------- RUN=blinking STOP=red FWD=white REV=- JOG=-\n"},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    // A writer keeps its own state between writes, so each case needs a fresh one.
    RecordWriter writer(out, c.format, c.family);
    writer.write(Sample());
    if (c.format == RecordFormat::Csv) writer.write(Sample());  // one header only
    EXPECT_EQ(out.str(), c.expected) << static_cast<int>(c.format);
  }
}

// A failed exchange read nothing: its record has the error and no values or lamps, though the
// window still shows the last ones.
TEST(RecordWriter, FailedExchangesCarryNoValues) {
  struct Case {
    RecordFormat format;
    const char* expected;
  } cases[] = {
      {RecordFormat::Csv,
       "time,ErrNum,AMDState,Fcom,Fout,VDCB,Vout,RUN,STOP,FWD,REV,PU,error\n"
       "2026-12-12 21:40:01.123,,,,,,,,,,,,\"say \"\"no\"\", twice\"\n"},
      {RecordFormat::Json,
       "{\"time\":\"2026-12-12 21:40:01.123\",\"ErrNum\":null,\"AMDState\":null,\"Fcom\":null,"
       "\"Fout\":null,\"VDCB\":null,\"Vout\":null,\"RUN\":null,\"STOP\":null,\"FWD\":null,"
       "\"REV\":null,\"PU\":null,\"error\":\"say \\\"no\\\", twice\"}\n"},
      {RecordFormat::Text, "2026-12-12 21:40:01.123 error: say \"no\", twice\n"},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    RecordWriter writer(out, c.format, Family::J);
    StatusRecord record = Sample();
    // The error holds both quotes and a comma, so each format's quoting is exercised: CSV wraps it
    // and doubles the inner quotes, JSON escapes them, and text writes it as it is after the time.
    record.error = "say \"no\", twice";
    writer.write(record);
    EXPECT_EQ(out.str(), c.expected) << static_cast<int>(c.format);
  }
}

// Whatever a value holds, no raw byte reaches the terminal or the file: control characters (ESC c
// resets a terminal) and bytes above 7Eh are written as <1B>, and JSON stays valid UTF-8.
TEST(RecordWriter, ValuesNeverCarryRawBytes) {
  StatusRecord record = Sample();
  // The value starts with ESC and holds bytes FF and FE, each of which must come out as a hex tag.
  record.values[static_cast<int>(StatusValue::AMDState)] =
      "\x1b"
      "c\xff\xfeH";
  struct Case {
    RecordFormat format;
    const char* shown;
  } cases[] = {
      {RecordFormat::Text, "AMDState=<1B>c<FF><FE>H "},
      {RecordFormat::Csv, ",<1B>c<FF><FE>H,"},
      {RecordFormat::Json, "\"AMDState\":\"<1B>c<FF><FE>H\""},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    RecordWriter(out, c.format, Family::X).write(record);
    EXPECT_NE(out.str().find(c.shown), std::string::npos) << out.str();
    // Every byte of the output, in every format, must be printable ASCII or a newline.
    for (const char byte : out.str()) {
      EXPECT_TRUE(byte == '\n' || (byte >= 0x20 && byte <= 0x7E)) << static_cast<int>(byte);
    }
  }
}

TEST(RecordWriter, JsonEscapesControlCharactersAndKeepsUtf8) {
  struct Case {
    const char* what;
    std::string error;
    std::string written;
  } cases[] = {
      {"Chinese text and a control character", "通訊錯誤!!!\x03", "\"通訊錯誤!!!\\u0003\""},
      {"a lone continuation byte", "a\x80z", "\"a<80>z\""},
      {"a cut-off sequence", "\xe9\x80", "\"<E9><80>\""},
      {"an overlong form", "\xc0\xaf", "\"<C0><AF>\""},
      {"a surrogate", "\xed\xa0\x80", "\"<ED><A0><80>\""},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80", "\"<F4><90><80><80>\""},
      {"four bytes that are a character", "\xf0\x9f\x98\x80", "\"\xf0\x9f\x98\x80\""},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    RecordWriter writer(out, RecordFormat::Json, Family::G);
    StatusRecord record = Sample();
    record.error = c.error;
    writer.write(record);
    // The error is the last key, so the closing brace pins the match to the end of the record.
    EXPECT_NE(out.str().find("\"error\":" + c.written + "}"), std::string::npos)
        << c.what << ": " << out.str();
  }
}

TEST(RecordWriter, TimeStampReadsAsASpreadsheetTime) {
  const std::string stamp = LocalTimeStamp();
  // The length of 23, with '-' at 4, ' ' at 10 and '.' at 19, fits a date, a time to the second,
  // and three more digits after the dot.
  ASSERT_EQ(stamp.size(), 23u) << stamp;
  EXPECT_EQ(stamp[4], '-');
  EXPECT_EQ(stamp[10], ' ');
  EXPECT_EQ(stamp[19], '.');
}

}  // namespace
