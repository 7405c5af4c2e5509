// The README's scripted run of the example game, its keys and its files.
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <string_view>

#include "support/example_game.h"

namespace wibo::testing {

/// The keys of the README's scripted run of the example game: a move from every player except
/// Eva Brandt (saving move) and Frank Adler (excluded), one swap by Anna Falk, no newcomers,
/// "Sommercup" as the next tournament.
inline constexpr std::string_view kExampleRunKeys =
    "Beispiel\n15.06.2025\n"
    "J0\nJ"
    "J1\n63\n70\nJ"
    "J0\nJ"
    "J0\nJ"
    "J0\nJ"
    "NJ"
    "NJ"
    "J0\nJ"
    "N\n\nSommercup\n\n";

/// The example game's two state files.
inline std::map<std::string, std::string> ExampleGameFiles() {
  return {{"Beispiel.SPI", ReadExample("Beispiel.SPI")},
          {"Beispiel.TUR", ReadExample("Beispiel.TUR")}};
}

/// `count` empty files of other work, as a shared folder holds them: mostly ASCII names, every
/// tenth in UTF-8 with an umlaut, every hundredth in CP437 bytes as older programs wrote them,
/// and other games' state files among them.
inline std::map<std::string, std::string> OtherFiles(int count) {
  std::map<std::string, std::string> files;
  for (int i = 0; i < count; ++i) {
    char name[32];
    if (i % 100 == 0) {
      std::snprintf(name, sizeof name, "Spiel%05d.%s", i / 200, i % 200 == 0 ? "SPI" : "TUR");
    } else if (i % 100 == 1) {
      std::snprintf(name, sizeof name, "M\x81ller%05d.txt", i);
    } else if (i % 10 == 0) {
      std::snprintf(name, sizeof name,
                    "\xC3\x9C"
                    "bung%05d.txt",
                    i);
    } else {
      std::snprintf(name, sizeof name, "bild%05d.%s", i, i % 3 == 0 ? "jpg" : "dat");
    }
    files[name] = "";
  }
  return files;
}

}  // namespace wibo::testing
