// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The application-wide pointer: hidden over every window of the program, or each control's own.
namespace AppCursor {

bool IsHidden();
void Hide();
// Brings a hidden pointer back; a visible one is left as it is.
void Reveal();

}  // namespace AppCursor
