// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How long a test waits for something that must happen. A loaded machine (eight busy processes on
// two cores) takes seconds where an idle one takes milliseconds; a wait for a condition still ends
// as soon as it holds, so only a failure waits this long.
constexpr int kPatienceMs = 60000;
