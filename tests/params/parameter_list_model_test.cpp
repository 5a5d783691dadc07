/*
 * Exercises ParameterListModel against a RecordingListView, which records what the model shows,
 * and a ScriptedAsker, which plays the number box, so every edit runs without a window. Each test
 * drives the model only through its public calls (append, replace, click, tick, edit, delete,
 * lock). It then checks the model's list and what reached the view. The asker answers from a
 * preset optional value, where an empty value stands for Cancel. It also records each request's
 * prompt, range, decimals and initial value, so a test can check what the user would have been
 * asked as well as the outcome.
 */
#include "params/parameter_list_model.h"

#include <gtest/gtest.h>

#include <functional>

#include "recording_list_view.h"
#include "support/scripted_asker.h"

namespace {

class ListModelTest : public ::testing::Test {
 protected:
  // Appends each line the way a loaded entry arrives, then clears the changed mark, so a test
  // starts with nothing unsaved and any later change or enabled Save comes from the test's own
  // steps.
  void load(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) model.appendEntry(line);
    model.setChanged(false);
  }
  // Edits whichever line is selected. Since appendEntry selects the line it adds, after load that
  // is the last line unless the test clicks another.
  void editSelected(std::optional<std::int32_t> answer) {  // nothing: Cancel
    box.answer = answer;
    model.editContent(box.asker());
  }

  // Declared before the model because members are constructed in declaration order, and the
  // model's initializer takes a reference to this view.
  RecordingListView view;
  ParameterListModel model{view, 0};
  ScriptedAsker box;
};

TEST_F(ListModelTest, DetailsOfEachKindOfLine) {
  struct Case {
    const char* name;
    const char* line;
    EntryDetails shown;
  };
  // Each case pairs a line of one kind with its expected details, where ____ marks a field the
  // kind lacks or a value that cannot be read. Attribute 1 shows C01234 as 12.34, while attribute
  // 0 shows the plain 1234. Attribute 9 also gives two decimals, and a frequency always has two
  // (C06000 gives 60.00). An unreadable C0x001 or MFFFFF blanks only its own field.
  const Case cases[] = {
      {"K, attribute 1: two decimals",
       "K: Pr.01-00 [01-00H], C01234, D06000, M40000, m00005, A00001",
       {"01-00", "12.34", "60.00", "400.00", "0.05"}},
      {"K, attribute 0: plain",
       "K: Pr.01-00 [01-00H], C01234, D06000, M40000, m00005, A00000",
       {"01-00", "1234", "6000", "40000", "5"}},
      {"K, attribute 9 has bit 1",
       "K: Pr.00-00 [00-00H], C00011, D00004, M65535, m00000, A00009",
       {"00-00", "0.11", "0.04", "655.35", "0.00"}},
      {"W", "W: Pr.10-11 [0A-0BH], C00042", {"10-11", "42", "____", "____", "____"}},
      {"Q", "Q: Pr.01-02 [01-02H], C00042", {"01-02", "42", "____", "____", "____"}},
      {"J", "J: Pr.0300 [012CH], C00042", {"0300", "42", "____", "____", "____"}},
      {"G", "G: Pr.38, C00042", {"38", "42", "____", "____", "____"}},
      {"X", "X: Pr.112 [70H], C00042", {"112", "42", "____", "____", "____"}},
      {"x", "x: Pr.038 [26H], C00000", {"038", "0", "____", "____", "____"}},
      {"address", "K: Ad.21-01H, C00007", {"21-01H", "7", "____", "____", "____"}},
      {"forward", "W: Dir=FWD", {"Dir", "FWD", "____", "____", "____"}},
      {"reverse", "K: Dir=REV", {"Dir", "REV", "____", "____", "____"}},
      {"frequency", "K: Freq=C06000", {"Freq.", "60.00", "____", "____", "____"}},
      {"hand-edited content",
       "W: Pr.00-01 [00-01H], C0x001",
       {"00-01", "____", "____", "____", "____"}},
      {"hand-edited maximum",
       "K: Pr.00-01 [00-01H], C00001, D00000, MFFFFF, m00000, A00000",
       {"00-01", "1", "0", "____", "0"}},
  };
  for (const Case& c : cases) {
    // The case name is streamed into the failure message so a failing kind can be told apart
    // inside the loop.
    EXPECT_EQ(DetailsOfLine(c.line), c.shown) << c.name;
  }
  // A single appended line becomes the selection, so its details must already be in the view
  // without a click.
  load({cases[0].line});
  EXPECT_EQ(view.details, cases[0].shown);
}

TEST_F(ListModelTest, WithoutASelectionShowingDetailsDoesNothing) {
  // With no line selected there is nothing to show: the details stay empty and no control is
  // enabled or disabled.
  model.showDetails();
  EXPECT_EQ(view.details, EmptyDetails());
  EXPECT_TRUE(view.enabled.empty());
}

TEST_F(ListModelTest, TickCommandsFollowTheTicksAtTheNextClick) {
  load({"W: Pr.00-00 [00-00H], C00001", "W: Pr.00-01 [00-01H], C00002"});
  // Neither line is ticked, so the commands that act on ticked lines start off.
  model.clickLine(0);
  EXPECT_FALSE(view.isEnabled(PrControl::WriteCPr));
  EXPECT_FALSE(view.isEnabled(PrControl::UpdateCheck));

  model.tickLine(1, true);
  EXPECT_FALSE(view.isEnabled(PrControl::WriteCPr));  // only the click recomputes
  model.clickLine(1);
  EXPECT_TRUE(view.isEnabled(PrControl::WriteCPr));
  EXPECT_TRUE(view.isEnabled(PrControl::UpdateCheck));
  EXPECT_EQ(view.selected, 1u);

  // Unticking the only ticked line and then clicking turns both commands off again.
  model.tickLine(1, false);
  model.clickLine(0);
  EXPECT_FALSE(view.isEnabled(PrControl::WriteCPr));
  EXPECT_FALSE(view.isEnabled(PrControl::UpdateCheck));
}

// Each kind opens the box with its own range. K takes its minimum and maximum from the m and M
// fields and two decimals from attribute 1. A frequency gets 0 to 40000 with two decimals, G gets
// 0 to 9999, and the other kinds get 0 to 65535. The initial value is the C digits as an integer,
// so C06000 gives 6000.
TEST_F(ListModelTest, ContentEditAsksInTheRangeOfTheEntrysKind) {
  struct Case {
    const char* name;
    const char* line;
    std::int32_t minimum, maximum;
    int decimals;
    std::int32_t initial;
  };
  const Case cases[] = {
      {"K with two decimals", "K: Pr.01-00 [01-00H], C06000, D06000, M40000, m05000, A00001", 5000,
       40000, 2, 6000},
      {"K plain", "K: Pr.01-03 [01-03H], C00100, D00100, M06000, m00001, A00000", 1, 6000, 0, 100},
      {"W", "W: Pr.01-03 [01-03H], C00100", 0, 65535, 0, 100},
      {"J", "J: Pr.0003 [0003H], C00100", 0, 65535, 0, 100},
      {"X", "X: Pr.003 [03H], C00100", 0, 65535, 0, 100},
      {"G four digits on the wire", "G: Pr.03, C00100", 0, 9999, 0, 100},
      {"address", "W: Ad.21-00H, C00100", 0, 65535, 0, 100},
      {"frequency", "K: Freq=C06000", 0, 40000, 2, 6000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh view and model per case keep selection, ticks and the changed mark from carrying
    // over. The shared box is emptied and set to Cancel, so the line must come back unchanged.
    RecordingListView caseView;
    ParameterListModel caseModel(caseView, 0);
    caseModel.appendEntry(c.line);
    box.asked.clear();
    box.answer = std::nullopt;
    caseModel.editContent(box.asker());
    ASSERT_EQ(box.asked.size(), 1u);
    EXPECT_EQ(box.asked[0].minimum, c.minimum);
    EXPECT_EQ(box.asked[0].maximum, c.maximum);
    EXPECT_EQ(box.asked[0].decimals, c.decimals);
    EXPECT_EQ(box.asked[0].initial, c.initial);
    EXPECT_EQ(box.asked[0].prompt, "Please Input Data content:");
    EXPECT_EQ(caseModel.list().at(0).text, c.line);  // cancelled
  }
}

// With two decimals, the answer 5050 replaces C06000 by C05050 and leaves every other field
// untouched. The details then read 050.50, the tick survives, and Save turns on because the list
// changed. The frequency line takes 1234 as C01234, shown as 012.34.
TEST_F(ListModelTest, ANewContentReplacesTheFiveDigitsAfterTheLastC) {
  load({"K: Pr.01-00 [01-00H], C06000, D06000, M40000, m05000, A00001", "K: Freq=C06000"});
  model.tickLine(0, true);
  model.clickLine(0);
  editSelected(5050);
  EXPECT_EQ(model.list().at(0).text,
            "K: Pr.01-00 [01-00H], C05050, D06000, M40000, m05000, A00001");
  EXPECT_EQ(view.lines[0], model.list().at(0).text);
  EXPECT_EQ(view.details.content, "050.50");
  EXPECT_TRUE(model.list().at(0).ticked);
  EXPECT_TRUE(view.isEnabled(PrControl::Save));

  model.clickLine(1);
  editSelected(1234);
  EXPECT_EQ(model.list().at(1).text, "K: Freq=C01234");
  EXPECT_EQ(view.details.content, "012.34");
}

TEST_F(ListModelTest, TheCurrentValueAgainOrACancelChangesNothing) {
  // Answering 100, which is the value already there, and then cancelling both open the box, so two
  // requests are recorded. Neither touches the text, the changed mark or Save.
  load({"W: Pr.01-03 [01-03H], C00100"});
  editSelected(100);
  editSelected(std::nullopt);
  EXPECT_EQ(model.list().at(0).text, "W: Pr.01-03 [01-03H], C00100");
  EXPECT_FALSE(model.changed());
  EXPECT_FALSE(view.isEnabled(PrControl::Save));
  EXPECT_EQ(box.asked.size(), 2u);
}

TEST_F(ListModelTest, DirectionIsAskedAsZeroOrOne) {
  // Direction is asked as 0 or 1, starting from the current one (FWD is 0). Answer 1 rewrites the
  // line to REV, and a second edit then starts at 1 and leaves it REV.
  load({"x: Dir=FWD"});
  editSelected(1);
  ASSERT_EQ(box.asked.size(), 1u);
  EXPECT_EQ(box.asked[0].prompt, "Please Input Direction(0:FWD, 1:REV):");
  EXPECT_EQ(box.asked[0].minimum, 0);
  EXPECT_EQ(box.asked[0].maximum, 1);
  EXPECT_EQ(box.asked[0].initial, 0);
  EXPECT_EQ(model.list().at(0).text, "x: Dir=REV");
  EXPECT_EQ(view.details.content, "REV");
  EXPECT_TRUE(model.changed());
  editSelected(1);
  EXPECT_EQ(box.asked[1].initial, 1);
  EXPECT_EQ(model.list().at(0).text, "x: Dir=REV");
}

TEST_F(ListModelTest, AnUnreadableContentStartsAtTheMinimumAndIsMendedByAnyAnswer) {
  // C0x001 has no value, so the box starts at its minimum of 0. The answer 0 equals that initial
  // value yet still rewrites the digits to C00000, because the old text was not a number.
  model.replaceAll({"W: Pr.00-01 [00-01H], C0x001"});
  model.clickLine(0);
  editSelected(0);
  EXPECT_EQ(box.asked[0].initial, 0);
  EXPECT_EQ(model.list().at(0).text, "W: Pr.00-01 [00-01H], C00000");
}

TEST_F(ListModelTest, AKLineWithoutAReadableRangeIsNotEdited) {
  // M0000x gives no maximum, so the edit stops before the box is opened.
  model.replaceAll({"K: Pr.00-01 [00-01H], C00001, D00000, M0000x, m00000, A00000"});
  model.clickLine(0);
  editSelected(5);
  EXPECT_TRUE(box.asked.empty());
}

TEST_F(ListModelTest, DeleteMovesTheSelectionAndNeverDeletesTheLastLine) {
  load({"W: Pr.00-00 [00-00H], C00000", "W: Pr.00-01 [00-01H], C00001",
        "W: Pr.00-02 [00-02H], C00002"});
  // Deleting the middle of three lines keeps the selection at index 1, which now holds the former
  // third line, 00-02.
  model.clickLine(1);
  model.deleteSelected();
  EXPECT_EQ(model.list().selected(), 1u);  // the line now at the same place
  EXPECT_EQ(view.selected, 1u);
  EXPECT_EQ(view.details.number, "00-02");
  EXPECT_EQ(view.lines.size(), 2u);
  EXPECT_TRUE(view.isEnabled(PrControl::Save));

  model.deleteSelected();  // the last line of two: the remaining one is selected
  ASSERT_EQ(model.list().size(), 1u);
  EXPECT_EQ(model.list().at(0).text, "W: Pr.00-00 [00-00H], C00000");
  EXPECT_EQ(model.list().selected(), 0u);
  EXPECT_EQ(view.details.number, "00-00");
  EXPECT_FALSE(view.isEnabled(PrControl::Delete));

  // Re-enabling Delete in the view alone does not bypass the rule, because the model checks the
  // line count itself and switches Delete off again.
  view.enabled[PrControl::Delete] = true;
  model.deleteSelected();
  EXPECT_EQ(model.list().size(), 1u);
  EXPECT_FALSE(view.isEnabled(PrControl::Delete));
}

TEST_F(ListModelTest, ALockedListIsNeitherEditedNorDeletedFrom) {
  load({"W: Pr.00-00 [00-00H], C00000", "W: Pr.00-01 [00-01H], C00001"});
  // While locked, deleteSelected removes nothing and editContent never calls the asker. Unlocking
  // restores deleting.
  model.setLocked(true);
  model.deleteSelected();
  editSelected(7);
  EXPECT_EQ(model.list().size(), 2u);
  EXPECT_TRUE(box.asked.empty());
  model.setLocked(false);
  model.deleteSelected();
  EXPECT_EQ(model.list().size(), 1u);
}

TEST_F(ListModelTest, LoadedEntriesAreAppendedOrReplaceKeepingTheirTick) {
  // Each append selects its new line and enables Save. replaceEntry keeps the line's tick, selects
  // the replaced line and refreshes its details, so C00009 shows as 9.
  model.appendEntry("W: Pr.00-00 [00-00H], C00000");
  model.appendEntry("W: Pr.00-01 [00-01H], C00001");
  EXPECT_EQ(view.selected, 1u);
  EXPECT_TRUE(view.isEnabled(PrControl::Save));
  model.tickLine(0, true);
  model.replaceEntry(0, "W: Pr.00-00 [00-00H], C00009");
  EXPECT_TRUE(model.list().at(0).ticked);
  EXPECT_EQ(view.lines[0], "W: Pr.00-00 [00-00H], C00009");
  EXPECT_EQ(view.selected, 0u);
  EXPECT_EQ(view.details.content, "9");
}

}  // namespace

namespace {

// A line the write would skip whatever its content is not edited: the message says why.
TEST_F(ListModelTest, LinesTheWriteSkipsAreNotEditedAndSayWhy) {
  struct Case {
    const char* name;
    const char* line;
    int language;
    const char* message;  // nullptr: edited
  };
  // The skipped kinds are a K line with attribute 8, K Pr.00-00, the K password parameters 00-07
  // and 00-08, and an unreadable attribute or address. Each shows its message and opens no box. W
  // Pr.00-00, an unreadable content and a writable K line are edited.
  const Case cases[] = {
      {"K read-only attribute", "K: Pr.02-03 [02-03H], C00007, D00001, M00009, m00000, A00008", 0,
       "Pr. 02-03 Read-only, not write to AC Driver"},
      {"K Pr.00-00", "K: Pr.00-00 [00-00H], C00007, D00001, M00009, m00000, A00000", 0,
       "Pr. 00-00 Read-only, not write to AC Driver"},
      {"K password", "K: Pr.00-07 [00-07H], C00007, D00001, M00009, m00000, A00000", 0,
       "Pr. 00-07: Special for password, not write to AC Driver"},
      {"K password, Chinese", "K: Pr.00-08 [00-08H], C00007, D00001, M00009, m00000, A00000", 1,
       "Pr. 00-08: 特殊密碼參數，不寫至交流馬達驅動器"},
      {"K attribute unreadable", "K: Pr.01-03 [01-03H], C00007, D00001, M00009, m00000, A0000x", 0,
       "Pr. 01-03: Invalid data, not write to AC Driver"},
      {"W address unreadable", "W: Ad.2x-00H, C00100", 0,
       "Ad.2x-00H: Invalid data, not write to AC Driver"},
      {"W Pr.00-00 is written", "W: Pr.00-00 [00-00H], C00012", 0, nullptr},
      {"an unreadable content is mended", "W: Pr.00-01 [00-01H], C0x001", 0, nullptr},
      {"K writable", "K: Pr.01-03 [01-03H], C00007, D00001, M00009, m00000, A00000", 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingListView caseView;
    // The language index passed to the constructor selects the language of the message, so index 1
    // expects the Chinese text.
    ParameterListModel caseModel(caseView, c.language);
    caseModel.replaceAll({c.line});
    caseModel.clickLine(0);
    box.asked.clear();
    // The answer 5 differs from each edited case's content (12, unreadable, 7) and lies inside the
    // writable K line's range of 0 to 9, so an edited line must change its text.
    box.answer = 5;
    caseModel.editContent(box.asker());
    if (c.message == nullptr) {
      EXPECT_EQ(box.asked.size(), 1u);
      EXPECT_TRUE(caseView.messages.empty());
      EXPECT_NE(caseModel.list().at(0).text, c.line);
    } else {
      EXPECT_TRUE(box.asked.empty());
      EXPECT_EQ(caseView.messages, std::vector<std::string>{c.message});
      EXPECT_EQ(caseModel.list().at(0).text, c.line);
      EXPECT_FALSE(caseModel.changed());
    }
  }
}

// Edited lines are bold until the list meets the drive or its file again.
TEST_F(ListModelTest, EditedLinesStayBoldUntilLoadedOpenedOrSaved) {
  struct Case {
    const char* name;
    std::function<void(ParameterListModel&)> after;
    std::vector<bool> bold;
  };
  const Case cases[] = {
      {"edited", [](ParameterListModel&) {}, {false, true, false}},
      {"its line loaded again",
       [](ParameterListModel& m) { m.placeLoadedEntry("W: Pr.00-02 [00-02H], C00009"); },
       {false, false, false}},
      {"another line loaded",
       [](ParameterListModel& m) { m.placeLoadedEntry("W: Pr.00-01 [00-01H], C00009"); },
       {false, true, false}},
      {"saved", [](ParameterListModel& m) { m.setChanged(false); }, {false, false, false}},
      {"a file opened",
       [](ParameterListModel& m) {
         m.replaceAll({"W: Dir=FWD", "W: Dir=REV", "W: Freq=C00001"});
       },
       {false, false, false}},
      {"a line before it deleted",
       [](ParameterListModel& m) {
         m.clickLine(0);
         m.deleteSelected();
       },
       {true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingListView caseView;
    ParameterListModel caseModel(caseView, 0);
    // Three W lines are appended; the second is then selected and edited, giving the bold pattern
    // each case starts from.
    for (const char* line : {"W: Pr.00-01 [00-01H], C00001", "W: Pr.00-02 [00-02H], C00002",
                             "W: Pr.00-03 [00-03H], C00003"}) {
      caseModel.appendEntry(line);
    }
    caseModel.clickLine(1);
    box.answer = 7;
    caseModel.editContent(box.asker());
    c.after(caseModel);
    // The view's bold flags and the model's edited marks are checked against the same pattern, so
    // the two must agree line by line.
    EXPECT_EQ(caseView.bold, c.bold);
    std::vector<bool> marks;
    for (const auto& line : caseModel.list().lines()) marks.push_back(line.edited);
    EXPECT_EQ(marks, c.bold);
  }
}

}  // namespace
