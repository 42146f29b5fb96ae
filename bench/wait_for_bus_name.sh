#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Returns once somebody owns the name on the session bus: a player that can take requests.
# Usage: wait_for_bus_name.sh NAME
set -euo pipefail
until dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
  org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q 'boolean true'; do sleep 0.05; done
