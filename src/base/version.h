// The program's version and build stamp.
#pragma once

namespace wibo {

/// The program's version and build stamp, shown in the banner and both report headers.
inline constexpr const char* kProgramVersion = "4.04";
inline constexpr const char* kBuildStamp = "98/10/10 15:42";

}  // namespace wibo
