#include "params/read_confirmation.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The confirming read of a register read takes a count of its own, one that no late answer may
// still come for, around the item within its span.
TEST(ReadConfirmation, TheConfirmingReadAsksForACountNoLateAnswerCanHave) {
  struct Row {
    const char* name;
    const char* first;
    RegisterSpan span;
    std::vector<int> unanswered;  // counts whose answers may still come
    std::optional<std::string> request;
    std::size_t offset;
  };
  const RegisterSpan w0105{0x0105, 1, 0x0100, 0x0114};
  const Row rows[] = {
      {"one register: two from the item", "010301050001", w0105, {}, "010301050002", 0},
      {"at the group's last: two ending there",
       "010301140001",
       {0x0114, 1, 0x0100, 0x0114},
       {},
       "010301130002",
       1},
      {"K's description of four: its content alone", "010301050004", w0105, {}, "010301050001", 0},
      {"two may still be answered: three", "010301050001", w0105, {2}, "010301050003", 0},
      {"direction and frequency among the status registers",
       "010321010002",
       {0x2101, 2, 0x2100, 0x2106},
       {},
       "010321010003",
       0},
      {"every count may still be answered: the read waits",
       "010301050001",
       w0105,
       {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
       std::nullopt,
       0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ReadConfirmation confirmation;
    confirmation.reset(false, 5000);
    for (int count : row.unanswered) confirmation.countUnanswered(count, 1000);
    const std::optional<ConfirmingRead> read =
        confirmation.registerRead(1, row.first, row.span, 2000);
    ASSERT_EQ(read.has_value(), row.request.has_value());
    if (!read) continue;
    EXPECT_EQ(read->request, *row.request);
    EXPECT_EQ(read->offset, row.offset);
  }
  // A group of one parameter: the same read again, compared whole.
  ReadConfirmation confirmation;
  confirmation.reset(false, 5000);
  const std::optional<ConfirmingRead> again =
      confirmation.registerRead(1, "010302000001", {0x0200, 1, 0x0200, 0x0200}, 0);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->request, "010302000001");
  EXPECT_FALSE(again->offset);
  // Once the horizon has passed, a count is free again.
  confirmation.countUnanswered(2, 0);
  EXPECT_FALSE(confirmation.countFree(2, 4999));
  EXPECT_TRUE(confirmation.countFree(2, 5000));
}

// After a sign of a late answer register reads stay confirmed for the horizon, agreeing or not;
// where answers name their item (no horizon) only until a confirmation agrees.
TEST(ReadConfirmation, HowLongReadsStayConfirmed) {
  AnswerMessage value;
  value.data = {0x00, 0x07};
  for (const std::int64_t horizon : {5000, 0}) {
    SCOPED_TRACE(horizon);
    ReadConfirmation confirmation;
    confirmation.reset(false, horizon);
    EXPECT_FALSE(confirmation.due(0));
    confirmation.lateAnswerPossible(1000);
    confirmation.hold(value);
    confirmation.sent({"010301050001", std::nullopt, 0, 0});
    EXPECT_TRUE(confirmation.agrees(value, 1500));
    EXPECT_EQ(confirmation.due(5999), horizon > 0);
    EXPECT_FALSE(confirmation.due(6000));
  }
  ReadConfirmation everyRead;
  everyRead.reset(true, 0);
  EXPECT_TRUE(everyRead.due(0));
}

}  // namespace
