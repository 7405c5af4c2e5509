// The file base name of a game and the names a game may have.
#include "state/game_name.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace wibo {
namespace {

// Characters that separate folders or drives, or that DOS and Windows keep out of file names.
constexpr std::string_view kForbiddenCharacters = "/\\:<>\"|?*";

constexpr std::array<std::string_view, 4> kDeviceNames = {"CON", "PRN", "AUX", "NUL"};
// Followed by one digit 1..9.
constexpr std::array<std::string_view, 2> kNumberedDeviceNames = {"COM", "LPT"};

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// Windows takes a device name for the device whatever extension follows it, and also with
// blanks or dots after it.
bool IsDeviceName(std::string_view baseName) {
  std::string_view stem = baseName.substr(0, baseName.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
  const std::string upper = UpperAscii(stem);
  if (std::find(kDeviceNames.begin(), kDeviceNames.end(), upper) != kDeviceNames.end()) {
    return true;
  }
  return upper.size() == 4 && upper[3] >= '1' && upper[3] <= '9' &&
         std::find(kNumberedDeviceNames.begin(), kNumberedDeviceNames.end(),
                   std::string_view(upper).substr(0, 3)) != kNumberedDeviceNames.end();
}

}  // namespace

std::string FileBaseName(std::string_view gameName) {
  return std::string(gameName.substr(0, kFileBaseNameLength));
}

bool IsAllowedGameName(std::string_view gameName) {
  if (gameName.empty() || gameName[0] == '.' || gameName[0] == '-') return false;
  for (unsigned char c : gameName) {
    if (IsControl(c) || kForbiddenCharacters.find(static_cast<char>(c)) != std::string_view::npos) {
      return false;
    }
  }
  return !IsDeviceName(FileBaseName(gameName));
}

}  // namespace wibo
