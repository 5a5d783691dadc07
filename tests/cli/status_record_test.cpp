#include "cli/status_record.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

StatusRecord Sample() {
  StatusRecord r;
  r.time = "2026-12-12 21:40:01.123";
  r.values.fill("--------");
  r.values[static_cast<int>(StatusValue::Fout)] = "12.34";
  r.lamps.fill(LampMode::Unavailable);
  r.lamps[static_cast<int>(Lamp::RUN)] = LampMode::Blinking;
  r.lamps[static_cast<int>(Lamp::STOP)] = LampMode::Red;
  r.lamps[static_cast<int>(Lamp::FWD)] = LampMode::White;
  return r;
}

TEST(RecordWriter, ColumnsAreTheFamilysLabelsAndLampsInEveryFormat) {
  struct Case {
    RecordFormat format;
    char family;
    const char* expected;
  } cases[] = {
      {RecordFormat::Csv, 'J',
       "time,ErrNum,AMDState,Fcom,Fout,VDCB,Vout,RUN,STOP,FWD,REV,PU,error\n"
       "2026-12-12 21:40:01.123,--------,--------,--------,12.34,--------,--------,blinking,red,"
       "white,-,-,\"say \"\"no\"\", twice\"\n"
       "2026-12-12 21:40:01.123,--------,--------,--------,12.34,--------,--------,blinking,red,"
       "white,-,-,\"say \"\"no\"\", twice\"\n"},
      {RecordFormat::Json, 'G',
       "{\"time\":\"2026-12-12 21:40:01.123\",\"ErrNum\":\"--------\",\"AMDState\":\"--------\","
       "\"Fcom\":\"--------\",\"Fout\":\"12.34\",\"Cout\":\"--------\",\"RUN\":\"blinking\","
       "\"STOP\":\"red\",\"FWD\":\"white\",\"REV\":\"-\",\"JOG\":\"-\",\"error\":\"say "
       "\\\"no\\\", twice\"}\n"},
      {RecordFormat::Text, 'G',
       "2026-12-12 21:40:01.123 ErrNum=-------- AMDState=-------- Fcom=-------- Fout=12.34 "
       "Cout=-------- RUN=blinking STOP=red FWD=white REV=- JOG=- error: say \"no\", twice\n"},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    RecordWriter writer(out, c.format, c.family);
    StatusRecord record = Sample();
    record.error = "say \"no\", twice";
    writer.write(record);
    if (c.format == RecordFormat::Csv) writer.write(record);  // one header only
    EXPECT_EQ(out.str(), c.expected) << static_cast<int>(c.format);
  }
}

TEST(RecordWriter, JsonEscapesControlCharactersAndKeepsUtf8) {
  std::ostringstream out;
  RecordWriter writer(out, RecordFormat::Json, 'G');
  StatusRecord record = Sample();
  record.error = "通訊錯誤!!!\x03";
  writer.write(record);
  EXPECT_NE(out.str().find("\"error\":\"通訊錯誤!!!\\u0003\"}"), std::string::npos) << out.str();
}

TEST(RecordWriter, TimeStampReadsAsASpreadsheetTime) {
  const std::string stamp = LocalTimeStamp();
  ASSERT_EQ(stamp.size(), 23u) << stamp;
  EXPECT_EQ(stamp[4], '-');
  EXPECT_EQ(stamp[10], ' ');
  EXPECT_EQ(stamp[19], '.');
}

}  // namespace
