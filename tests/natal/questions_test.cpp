// natal's questions and places: going back and retyping, characters outside code
// page 866, `--dir` alone; a geo.dta place at 0°/0°; what a cast says beside the
// moment (the far north's houses, the rule of the offset, the node, the directory).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "natal/program.h"
#include "platform/console/console_capture.h"
#include "platform/cp866.h"
#include "platform/keyboard.h"
#include "platform/keyboard_script.h"
#include "tests/natal/program_fixture.h"
#include "tests/support/files.h"

namespace {

namespace fs = std::filesystem;
using natal_test::Answers;
using natal_test::NatalProgram;
using natal_test::RunWithScript;
using natal_test::Snapshot;
using test_support::ReadFile;

// A geo.dta record at exactly 0°/0° (an empty answer at the chart program's prompt
// stored it): refused, unless the coordinates are given; geo.dta is left as it is.
TEST_F(NatalProgram, AGeoPlaceAtZeroZeroNeedsItsCoordinates) {
  {
    std::ofstream geo(dir_ / "geo.dta", std::ios::app | std::ios::binary);
    geo << dos::Utf8ToCp866("ПУСТОЕ") << "\r\n   0.00   0.00\r\n   0\r\n";
  }
  const std::string geoBefore = ReadFile(dir_ / "geo.dta");
  natal::NatalOptions o = Example();
  o.dir = "person";
  o.place = "Пустое";
  o.residence = "";
  testing::internal::CaptureStderr();
  EXPECT_EQ(natal::RunNatal(o), 1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("с координатами 0.00 0.00"),
            std::string::npos);
  EXPECT_FALSE(fs::exists(dir_ / "person/org1.dta"));

  o.lat = "55.45";
  o.lon = "37.37";
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  EXPECT_EQ(natal::RunNatal(o), 0);
  testing::internal::GetCapturedStdout();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("запись в geo.dta исправьте"),
            std::string::npos);
  EXPECT_NE(ReadFile(dir_ / "person/org1.dta").find("37.3700\r\n55.4500\r\n"), std::string::npos);
  EXPECT_EQ(ReadFile(dir_ / "geo.dta"), geoBefore);
}

// What the cast says beside the moment: the far north's houses (Murmansk's Koch
// cusps cross: equal houses from the Koch ascendant, written so), the rule that gave
// the offset before zone time, and the node the chart holds.
TEST_F(NatalProgram, TheCastSaysItsHousesTimeRuleAndNode) {
  natal::NatalOptions o = Example();
  o.dir = "person";
  o.residence = "";
  o.zone = "";
  o.houses = "1";
  struct Case {
    const char* place;
    const char* date;
    const char* time;
    const char* said;
  };
  const Case cases[] = {
      {"Мурманск", "15.01.1985", "08.00",
       "Дома места рождения: дома Коха на этой широте не идут по порядку знаков, взяты "
       "равные дома от асцендента Коха\n"},
      {"Москва", "15.07.1918", "12.00",
       "Время до поясного: среднее время места (долгота / 15) и летнее время по базе поясов "
       "+2:00\n"},
      {"Роттердам", "15.07.1930", "12.00",
       "Время до поясного: национальное среднее время страны, по базе поясов\n"},
      {"Москва", "12.04.1961", "09.07", "Узел в карте - средний узел.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    fs::remove_all(dir_ / "person");
    o.place = c.place;
    o.date = c.date;
    o.time = c.time;
    testing::internal::CaptureStdout();
    EXPECT_EQ(natal::RunNatal(o), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find(c.said), std::string::npos) << out;
    // The directory written is named whole.
    EXPECT_NE(out.find("Записано в " + fs::absolute(dir_ / "person").string() + ": org1.dta"),
              std::string::npos)
        << out;
  }
}

// Esc on an empty answer goes back one question, at the first it leaves and writes
// nothing; Esc on a typed answer clears it; a place not found is typed again (Enter
// or Esc at the latitude) or given by its coordinates (a wrong one asked again).
TEST_F(NatalProgram, TheQuestionsGoBackRetypeAndLeave) {
  const auto before = Snapshot(dir_);
  // Back from the date to the name, to the choice, and out.
  EXPECT_EQ(RunWithScript(Answers({"1", "ИВАНОВ", "\x1b", "\x1b", "\x1b"})), 1);
  // Back from the latitude of an unknown place to the place, and on out.
  EXPECT_EQ(RunWithScript(Answers({"1", "ИВАНОВ", "01.07.1985", "12.00", "НОВОЕ СЕЛО", "\x1b",
                                   "\x1b", "\x1b", "\x1b", "\x1b", "\x1b"})),
            1);
  EXPECT_EQ(Snapshot(dir_), before);

  struct Case {
    const char* what;
    std::string keys;
    const char* dir;
    const char* inOrg1;  // UTF-8, the birth place lines
  };
  const Case cases[] = {
      {"typed answer cleared, unknown place typed again",
       dos::Utf8ToCp866("1\rПЕТРОВ\x1bИВАНОВ\r01.07.1985\r12.00\rНОВОЕ СЕЛО\r\rГорький\r") +
           Answers({"", "", "", "retyped"}),
       "retyped", "ИВАНОВ,натальная карта\r\n"},
      {"back from the residence to the birth place",
       Answers(
           {"1", "ИВАНОВ", "01.07.1985", "12.00", "Горький", "\x1b", "Казань", "", "", "", "back"}),
       "back", "\r\nКАЗАНЬ\r\n"},
      {"unknown place by its coordinates",
       Answers({"1", "ИВАНОВ", "01.07.1985", "12.00", "НОВОЕ СЕЛО", "95.00", "55.45", "-37.37", "",
                "2", "-3", "selo"}),
       "selo", "\r\nНОВОЕ СЕЛО\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    con::CaptureReset();
    ASSERT_EQ(RunWithScript(c.keys), 0);
    const std::string shown = dos::Cp866ToUtf8(con::CaptureTranscript());
    // Quotes the console's code page has; the atlas place taken, with its zone.
    if (c.dir == std::string("retyped")) {
      EXPECT_NE(shown.find("Места \"НОВОЕ СЕЛО\" нет ни в geo.dta, ни в атласе"), std::string::npos)
          << shown;
      EXPECT_NE(shown.find("место рождения: ГОРЬКИЙ - Россия, НИЖНИЙ НОВГОРОД (56.33, 44.00), "
                           "Europe/Moscow, из атласа"),
                std::string::npos)
          << shown;
    }
    EXPECT_NE(ReadFile(dir_ / c.dir / "org1.dta").find(dos::Utf8ToCp866(c.inOrg1)),
              std::string::npos)
        << dos::Cp866ToUtf8(ReadFile(dir_ / c.dir / "org1.dta"));
  }
  const std::string geo = ReadFile(dir_ / "selo/geo.dta");
  EXPECT_NE(geo.find(dos::Utf8ToCp866("НОВОЕ СЕЛО\r\n -37.37  55.45\r\n -37\r\n")),
            std::string::npos);
  EXPECT_EQ(ReadFile(dir_ / "selo/hsystem.dta"), "2\r\n");
}

// A character outside code page 866 typed at a question is refused by name (the
// name is asked again), and the Ukrainian і of a place name is read as и.
TEST_F(NatalProgram, CharactersOutsideTheCodePageAreRefusedOrFolded) {
  kbd::ScriptText(Answers({"1"}) + dos::Utf8ToCp866("ИВАНОВ"));
  kbd::ScriptKeys({0, kbd::kOutsideCodePage, 0x20AC, '\r'});
  kbd::ScriptText(Answers({"ИВАНОВ", "01.07.1985", "12.00"}) + dos::Utf8ToCp866("Харк"));
  kbd::ScriptKeys({0, kbd::kOutsideCodePage, 0x456});
  kbd::ScriptText(dos::Utf8ToCp866("в\r") + Answers({"", "", "", "kharkiv"}));
  con::CaptureReset();
  char name[] = "natal";
  char* argv[] = {name, nullptr};
  int status = -1;
  try {
    status = natal::NatalMain(1, argv);
  } catch (const kbd::ScriptExhausted&) {
  }
  const std::string shown = dos::Cp866ToUtf8(con::CaptureTranscript());
  ASSERT_EQ(status, 0) << shown;
  EXPECT_NE(shown.find("Имя: ИВАНОВ?\nв имени знак вне кодовой страницы 866: \"?\""),
            std::string::npos)
      << shown;
  const std::string geo = ReadFile(dir_ / "kharkiv/geo.dta");
  EXPECT_EQ(geo.find(dos::Utf8ToCp866("ХАРЬКОВ")), geo.rfind(dos::Utf8ToCp866("ХАРЬКОВ")));
  const std::string org1 = ReadFile(dir_ / "kharkiv/org1.dta");
  EXPECT_EQ(org1.substr(0, org1.find(',')), dos::Utf8ToCp866("ИВАНОВ"));
  EXPECT_NE(org1.find(dos::Utf8ToCp866("\r\nХАРЬКОВ\r\n")), std::string::npos);
}

// `natal --dir DIR` without birth data asks the questions (not the directory) and
// writes the chart into DIR.
TEST_F(NatalProgram, DirAloneAsksTheQuestions) {
  ASSERT_EQ(RunWithScript(Answers({"1", "ИВАНОВ", "01.07.1985", "12.00", "Горький", "", "", ""}),
                          {"--dir", "asked"}),
            0);
  EXPECT_NE(ReadFile(dir_ / "asked/org1.dta").find(dos::Utf8ToCp866("ИВАНОВ,")), std::string::npos);
}

}  // namespace
