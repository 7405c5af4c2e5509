// wibo NAME --mail-out [--send]: every player with an address gets his results by mail.
#pragma once

#include <optional>
#include <string>

#include "base/console.h"
#include "engine/random_source.h"
#include "state/file_system.h"

namespace wibo {

/// After a run: one mail per player of the tournament just evaluated who has an address, from
/// the game master's address, with his results and the run's reports, into the outbox folder
/// (or, with `send`, to the submission command); the mails already delivered are not again.
/// Lists each mail and the players without an address. Changes no state file of the game.
/// Returns the exit code: 0, or 1 when the command cannot go ahead (no game, no address of the
/// game master, no results of the run) or a mail could not be delivered.
int RunMailOut(Console& console, FileSystem& files, Clock& clock, RandomSource& random,
               const std::optional<std::string>& gameName, bool send);

}  // namespace wibo
