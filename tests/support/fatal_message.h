// The message of the fatal error an action ends in, as the tests compare it.
#pragma once

#include <functional>
#include <string>

#include "base/cp437.h"
#include "base/run_end.h"

namespace wibo::testing {

/// The fatal error's message, shown as UTF-8 as the sources spell it; empty without one.
inline std::string FatalMessage(const std::function<void()>& action) {
  try {
    action();
  } catch (const FatalError& error) {
    return Cp437ToUtf8(error.what()).bytes();
  }
  return "";
}

}  // namespace wibo::testing
