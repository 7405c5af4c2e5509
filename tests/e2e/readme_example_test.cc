// The scripted run that the README shows, taken from the README itself and run on a copy of the
// example game: the keys it lists must make a complete run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/wibo_process.h"
#include "support/temp_folder.h"

namespace wibo::testing {
namespace {

namespace fs = std::filesystem;

// The keys of the README's block "{ printf '...' ... } > keys.txt", with printf's \n and \r.
std::string ReadmeKeys() {
  const std::string readme = ReadBytes(fs::path(WIBO_SOURCE_DIR) / "README.md");
  const std::size_t start = readme.find("\n{\n");
  const std::size_t end = readme.find("} > keys.txt", start);
  if (start == std::string::npos || end == std::string::npos) return "";
  std::string keys;
  std::size_t at = start;
  while ((at = readme.find("printf '", at)) < end) {
    at += 8;
    const std::size_t close = readme.find('\'', at);
    for (std::size_t i = at; i < close; ++i) {
      if (readme[i] == '\\' && i + 1 < close) {
        const char escaped = readme[++i];
        keys += escaped == 'n' ? '\n' : escaped == 'r' ? '\r' : escaped;
      } else {
        keys += readme[i];
      }
    }
    at = close + 1;
  }
  return keys;
}

class KeysFromText : public Keys {
 public:
  explicit KeysFromText(const std::string& bytes) { Line(bytes.substr(0, bytes.size() - 1)); }
};

TEST(ReadmeExampleTest, TheScriptedRunOfTheReadmeEvaluatesTheExampleGame) {
  const std::string keys = ReadmeKeys();
  ASSERT_FALSE(keys.empty()) << "no scripted run found in README.md";
  ASSERT_EQ(keys.back(), '\n');

  const TempFolder temp("wibo_readme");
  ASSERT_FALSE(temp.path().empty());
  const fs::path& folder = temp.path();
  const fs::path game = folder / "game";
  fs::create_directory(game);
  for (const char* file : {"Beispiel.SPI", "Beispiel.TUR"}) {
    fs::copy_file(fs::path(WIBO_SOURCE_DIR) / "examples" / file, game / file);
  }
  const ProcessResult result = RunWibo(game, folder, KeysFromText(keys));
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(result.output.find(" Programm beendet."), std::string::npos) << result.output;
  EXPECT_EQ(result.output.find("Fataler Fehler"), std::string::npos) << result.output;
  EXPECT_NE(ReadBytes(game / "Beispiel.TUR").find("7 -tes Turnier:"), std::string::npos);
  EXPECT_NE(ReadBytes(game / "Beispiel.TUR").find("Sommercup"), std::string::npos);
}

}  // namespace
}  // namespace wibo::testing
