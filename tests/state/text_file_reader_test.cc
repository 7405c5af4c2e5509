// The state file reader: a file's encoding judged by the whole file, CP437 bytes as they stand.
#include "state/text_file_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "base/run_end.h"

namespace wibo::testing {
namespace {

const std::string kUtf8Refusal =
    "die Datei ist in UTF-8 gespeichert; sie muss in CP437 (DOS) stehen: umwandeln, z. B. mit "
    "\"iconv -f UTF-8 -t CP437\"";
const std::string kBomRefusal =
    "die Datei ist in UTF-8 gespeichert (mit Byte-Order-Mark); sie muss in CP437 (DOS) stehen: "
    "die Byte-Order-Mark entfernen und umwandeln, z. B. mit \"iconv -f UTF-8 -t CP437\"";

// The whole file decides: a name that happens to be valid UTF-8 in a file whose labels hold CP437
// umlauts is CP437, as is every file the program writes.
TEST(TextFileReaderTest, JudgesTheEncodingByTheWholeFile) {
  static const struct {
    const char* name;
    std::string contents;
    std::string refusal;  // "Zeile n: ..." or empty when the file is read as CP437
  } kCases[] = {
      {"byte order mark before ASCII",
       "\xEF\xBB\xBF"
       "Anna\r\n",
       "Zeile 1: " + kBomRefusal},
      {"byte order mark before CP437",
       "\xEF\xBB\xBF"
       "J\x94rg\r\n",
       "Zeile 1: " + kBomRefusal},
      {"all UTF-8, first umlaut on line 3", "Anna\r\n12\r\nJ\xC3\xB6rg\r\nM\xC3\xBC\r\n",
       "Zeile 3: " + kUtf8Refusal},
      {"all UTF-8 with a lone LF and a Ctrl-Z", "1\nJ\xC3\xB6rg\n\x1a", "Zeile 2: " + kUtf8Refusal},
      {"CP437 Spa\xC3\x9F\xC3\xA4\xC3\xB6 (E1 84 94) beside a CP437 label",
       "Spa\xE1\x84\x94\r\n4 Wechsel k\x94nnen maximal angespart werden\r\n", ""},
      {"UTF-8 looking name beside a CP437 label", "J\xC3\xB6rg\r\n1 2 3 (Schl\x84gerwerte)\r\n",
       ""},
      {"UTF-8 up to a character cut at the end", "M\xC3\xBC\r\nx\xC3", ""},
      {"UTF-8 but for an overlong form", "M\xC3\xBC\r\n\xC0\xAF\r\n", ""},
      {"pure ASCII", "Anna\r\n12\r\n", ""},
      {"empty", "", ""},
  };
  for (const auto& c : kCases) {
    try {
      TextFileReader reader(c.contents, "SPIEL.SPI");
      EXPECT_EQ(c.refusal, "") << c.name << ": read";
    } catch (const StateFileError& error) {
      // A case meant to be read has an empty refusal, so an error thrown for it cannot match and
      // fails here.
      EXPECT_EQ(error.what(), "Fataler Fehler in Datei \"SPIEL.SPI\", " + c.refusal) << c.name;
    }
  }
}

TEST(TextFileReaderTest, ACp437FileGivesItsBytesAsTheyStand) {
  // C3 B6 and E1 84 94 are both well-formed UTF-8. Only the lone 94h after the k rules UTF-8 out
  // for the whole file.
  const std::string contents = "J\xC3\xB6rg\r\nSpa\xE1\x84\x94\nk\x94nnen\r\n\x1a";
  TextFileReader reader(contents, "SPIEL.TUR");
  EXPECT_EQ(reader.ReadText(255), "J\xC3\xB6rg");
  EXPECT_EQ(reader.NextLine(), "Spa\xE1\x84\x94");
  EXPECT_EQ(reader.NextLine(), "k\x94nnen");
  // The Ctrl-Z after the last line end counts as the end of the file, not as one more line.
  EXPECT_NO_THROW(reader.ExpectEnd("mehr"));
}

}  // namespace
}  // namespace wibo::testing
