#!/usr/bin/env bash
# Runs a command on a pseudo-terminal of its own, as if started in a terminal window; a Windows
# program under wine then has a console. The exit code is the command's; 77 (skipped) when
# util-linux script is missing.
# Usage: on_terminal.sh <command...>
set -euo pipefail
command -v script >/dev/null || { echo "on_terminal: script is missing" >&2; exit 77; }
# script runs the command through $SHELL; the shell replaces itself with it, so that a Ctrl-C on
# the terminal reaches only the command, whichever shell the environment names.
SHELL=/bin/sh exec script -qfec "exec $(printf '%q ' "$@")" /dev/null </dev/null
