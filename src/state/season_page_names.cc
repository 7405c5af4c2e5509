// The file names of the season's pages: a player's derived from his name, made unique.
#include "state/season_page_names.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "base/run_end.h"
#include "state/game_files.h"
#include "state/game_folder.h"

namespace wibo {
namespace {

constexpr std::string_view kPlayerPrefix = "spieler";
constexpr std::string_view kPageExtension = ".html";
// Long enough to tell players apart, short enough for any file system.
constexpr std::size_t kMostStemLetters = 40;

// A CP437 byte as lower-case ASCII: the German letters spelled out, other letters with accents
// as their base letter where CP437 has one, anything else empty (a separator).
std::string_view AsciiOf(unsigned char byte) {
  static const char* const kLower = "abcdefghijklmnopqrstuvwxyz";
  static const char* const kDigits = "0123456789";
  if (byte >= 'a' && byte <= 'z') return {kLower + (byte - 'a'), 1};
  if (byte >= 'A' && byte <= 'Z') return {kLower + (byte - 'A'), 1};
  if (byte >= '0' && byte <= '9') return {kDigits + (byte - '0'), 1};
  switch (byte) {
    case 0x84:  // ä
    case 0x8E:  // Ä
      return "ae";
    case 0x94:  // ö
    case 0x99:  // Ö
      return "oe";
    case 0x81:  // ü
    case 0x9A:  // Ü
      return "ue";
    case 0xE1:  // ß
      return "ss";
    case 0x82:  // é
    case 0x88:  // ê
    case 0x89:  // ë
    case 0x8A:  // è
    case 0x90:  // É
      return "e";
    case 0x83:  // â
    case 0x85:  // à
    case 0xA0:  // á
      return "a";
    case 0x87:  // ç
    case 0x80:  // Ç
      return "c";
    case 0xA4:  // ñ
    case 0xA5:  // Ñ
      return "n";
    default:
      return {};
  }
}

// The name's letters and digits in lower-case ASCII, every other run as one "-".
std::string SanitizedForm(const std::string& name) {
  std::string form;
  bool separated = false;
  for (const char c : name) {
    const std::string_view ascii = AsciiOf(static_cast<unsigned char>(c));
    if (ascii.empty()) {
      separated = !form.empty();
      continue;
    }
    if (separated) form += '-';
    separated = false;
    form += ascii;
    if (form.size() >= kMostStemLetters) break;
  }
  return form;
}

std::string PageStem(const std::string& name) {
  const std::string form = SanitizedForm(name);
  return std::string(kPlayerPrefix) + (form.empty() ? "" : "-" + form);
}

}  // namespace

std::map<std::string, std::string> PlayerPageNames(const std::vector<std::string>& names) {
  std::map<std::string, std::string> pages;
  std::set<std::string> taken;
  for (const std::string& name : names) {
    if (pages.count(name) != 0) continue;
    const std::string stem = PageStem(name);
    std::string file = stem;
    for (int n = 2; taken.count(file) != 0; ++n) file = stem + "-" + std::to_string(n);
    taken.insert(file);
    pages.emplace(name, file + std::string(kPageExtension));
  }
  return pages;
}

bool IsSeasonPageFileName(const std::string& name) {
  std::string lower;
  for (const char c : name) {
    lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  if (lower == kSeasonIndexName) return true;
  if (lower.size() <= kPlayerPrefix.size() + kPageExtension.size() ||
      lower.compare(0, kPlayerPrefix.size(), kPlayerPrefix) != 0 ||
      lower.compare(lower.size() - kPageExtension.size(), kPageExtension.size(), kPageExtension) !=
          0) {
    return lower == std::string(kPlayerPrefix) + std::string(kPageExtension);
  }
  const std::string_view middle(lower.data() + kPlayerPrefix.size(),
                                lower.size() - kPlayerPrefix.size() - kPageExtension.size());
  if (middle.front() != '-' || middle.back() == '-') return false;
  for (const char c : middle) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
  }
  return true;
}

bool IsSeasonPagePath(std::string_view name, std::string_view fileBaseName) {
  const std::string folder = std::string(fileBaseName) + std::string(kArchiveFolderSuffix) + "/";
  if (name.size() <= folder.size() ||
      FileNameKey(name.substr(0, folder.size())) != FileNameKey(folder)) {
    return false;
  }
  return IsSeasonPageFileName(std::string(name.substr(folder.size())));
}

std::vector<std::string> StagedSeasonPages(FileSystem& files, std::string_view fileBaseName,
                                           const std::vector<std::string>& playerNames) {
  std::vector<std::string> staged;
  // A change never stages behind a link in the folder's place: nothing there is the program's.
  const std::string folder = std::string(fileBaseName) + std::string(kArchiveFolderSuffix);
  if (!files.HasEntry(folder) || files.LinkTarget(folder)) return staged;
  std::set<std::string> looked;
  const auto look = [&](const std::string& page) {
    const std::string name = SeasonPagePath(fileBaseName, page) + std::string(kStagedSuffix);
    if (!looked.insert(name).second) return true;
    const bool there = files.HasEntry(name);
    if (there) staged.push_back(name);
    return there || files.HasEntry(SeasonPagePath(fileBaseName, page));
  };
  look(kSeasonIndexName);
  for (const std::string& player : playerNames) {
    const std::string stem = PageStem(player);
    // A page under a number follows only where the names before it are taken.
    if (!look(stem + std::string(kPageExtension))) continue;
    for (int n = 2; look(stem + "-" + std::to_string(n) + std::string(kPageExtension)); ++n) {
    }
  }
  // A run stages the pages of players who left the game too, whom neither player file names:
  // the folder's listing shows them.
  std::vector<std::string> entries;
  try {
    entries = files.ListFolderIn(folder);
  } catch (const FatalError&) {
    // Not to be listed: the pages looked for by name are all that is found.
  }
  for (const std::string& entry : entries) {
    if (!entry.ends_with(kStagedSuffix) ||
        !IsSeasonPageFileName(entry.substr(0, entry.size() - kStagedSuffix.size()))) {
      continue;
    }
    const std::string name = folder + "/" + entry;
    const bool found = std::any_of(staged.begin(), staged.end(), [&](const std::string& page) {
      return FileNameKey(page) == FileNameKey(name);
    });
    if (!found) staged.push_back(name);
  }
  return staged;
}

std::string SeasonPagePath(std::string_view fileBaseName, std::string_view pageName) {
  return std::string(fileBaseName) + std::string(kArchiveFolderSuffix) + "/" +
         std::string(pageName);
}

}  // namespace wibo
