// The programs' texts: each source is well formed (names once, no empty text,
// every character in code page 866), and the compiled headers hold exactly the
// texts of their sources, byte for byte in CP866.
#include <gtest/gtest.h>

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "data/tools/cp866_text.h"
#include "data/tools/messages_source.h"
#include "messages/chart.h"
#include "messages/command_line.h"
#include "messages/forecast.h"
#include "messages/natal.h"

namespace {

using Texts = std::span<const std::pair<std::string_view, std::string_view>>;

// One program's source and what its header compiled: the texts, and the options
// (an empty table for a program whose source lists none).
struct Program {
  const char* file;
  Texts texts;
  std::span<const dos::OptionSpec> options;
};

TEST(Messages, HeadersHoldTheirSources) {
  const Program programs[] = {
      {"chart.tsv", chart::kMessageTable, chart::kOptions},
      {"forecast.tsv", forecast::kMessageTable, forecast::kOptions},
      {"natal.tsv", natal::kMessageTable, {}},
      {"command_line.tsv", dos::kMessageTable, {}},
  };
  for (const Program& program : programs) {
    SCOPED_TRACE(program.file);
    const auto source = datatools::ParseMessages(
        datatools::ReadFile(std::string(ASTRO_MESSAGES_SOURCES) + "/" + program.file));
    ASSERT_EQ(source.texts.size(), program.texts.size());
    for (std::size_t i = 0; i < source.texts.size(); ++i) {
      EXPECT_EQ(program.texts[i].first, source.texts[i].name);
      EXPECT_EQ(program.texts[i].second, source.texts[i].cp866) << source.texts[i].name;
    }
    ASSERT_EQ(source.options.size(), program.options.size());
    for (std::size_t i = 0; i < source.options.size(); ++i) {
      EXPECT_EQ(program.options[i].name, source.options[i].name);
      EXPECT_EQ(program.options[i].value, source.options[i].value.cp866);
      EXPECT_EQ(program.options[i].help, source.options[i].help.cp866);
    }
  }
  // Two texts whose ends count: blanks are kept, Latin look-alikes stay Latin.
  EXPECT_EQ(forecast::kHoroscope.view(), datatools::ToCp866("   ПРОГРЕССИВНЫЙ ГОРОСКОП ("));
  EXPECT_EQ(chart::kEqualFromMc.view(), "PABHO\x84OMHA\x9F OT MC");
}

TEST(Messages, MalformedSourcesAreRefused) {
  const struct {
    const char* what;
    const char* source;
    const char* error;
  } cases[] = {
      {"name twice", "kA\t\"один\"\n\nkA\t\"два\"\n", "line 3: kA stands twice"},
      {"empty text", "kA\t\"\"\n", "line 1: kA is empty"},
      {"text without quotes", "kA\tтекст\n", "line 1: the text is not in double quotes"},
      {"quote inside", "kA\t\"а\"б\"\n", "line 1: a double quote inside the text"},
      {"no CP866 code", "# ok\nkA\t\"тире — нет\"\n", "line 2: character without a CP866 code"},
      {"not a constant name", "Summary\t\"а\"\n", "line 1: not a constant name: 'Summary'"},
      {"name space not a word", "Names::kA\t\"а\"\n", "line 1: not a constant name"},
      {"text cell missing", "kA\n", "line 1: expected name<TAB>\"text\""},
      {"a cell too many", "kA\t\"а\"\t\"б\"\n", "line 1: expected name<TAB>\"text\""},
      {"no texts at all", "# only a comment\n", "no texts"},
      {"option without help", "--png\t\"FILE\"\t\"\"\n", "line 1: --png is empty"},
      {"option help cell missing", "--png\t\"FILE\"\n", "line 1: expected --option<TAB>"},
      {"not an option name", "--Png\t\"\"\t\"а\"\n", "line 1: not an option name: '--Png'"},
      {"option twice", "--a\t\"\"\t\"а\"\n--a\t\"\"\t\"б\"\n", "line 2: --a stands twice"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      datatools::ParseMessages(c.source);
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
  }
}

// The header spells every byte so that the compiler reads it back unchanged: an
// octal escape before a digit, a backslash, and a text in a namespace of its own.
TEST(Messages, HeaderSpellsBytesUnambiguously) {
  const auto source =
      datatools::ParseMessages("kA\t\"Ё1\\\"\nnames::kB\t\" Я \"\n--x\t\"\"\t\"Я1\"\n");
  const std::string header = datatools::MessagesHeader(source, "prog", "t.tsv");
  EXPECT_NE(header.find("kA{\"\\3601\\134\", 3};"), std::string::npos) << header;
  EXPECT_NE(header.find("namespace names {\n// \" Я \"\ninline constexpr dos::Cp866Text<4> kB{\" "
                        "\\237 \", 3};\n}  // namespace names\n"),
            std::string::npos)
      << header;
  EXPECT_NE(header.find("{\"names::kB\", names::kB},"), std::string::npos);
  EXPECT_NE(header.find("    {\"--x\", \"\", \"\\2371\"},\n"), std::string::npos) << header;
}

}  // namespace
