// The season read back from the data files of the archive (to be built).
#include "state/season_data.h"

namespace wibo {

Season LoadSeason(FileSystem&, const std::string&, const std::string&) { return {}; }

}  // namespace wibo
