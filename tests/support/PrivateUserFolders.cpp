// SPDX-License-Identifier: GPL-3.0-or-later
// Linked into every test and benchmark program: the player keeps its volume and where files were
// left off, and no program may read or change the user's, nor another test's.
#include "tests/support/FreshUserFolders.h"

namespace {

const FreshUserFolders privateUserFolders;

}  // namespace
