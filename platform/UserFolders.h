// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The program's own folders as the XDG base directories name them, asked anew on every call.
namespace UserFolders {

// ~ is $HOME, else (unset, or not an absolute path) the home folder the user database names.

// $XDG_CONFIG_HOME/kinorama, else ~/.config/kinorama: what the user chose.
QString Config();
// $XDG_STATE_HOME/kinorama, else ~/.local/state/kinorama: what the program noticed by itself.
QString State();

}  // namespace UserFolders
