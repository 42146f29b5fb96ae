// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// The key handler speaks in 16-bit virtual-key codes; 0 means consumed.
namespace KeyCodes {

constexpr quint16 kEscape = 27;
constexpr quint16 kSpace = 32;
constexpr quint16 kLeft = 37;
constexpr quint16 kUp = 38;
constexpr quint16 kRight = 39;
constexpr quint16 kDown = 40;
constexpr quint16 kOther = 0xFF;

quint16 FromQtKey(int qtKey);

}  // namespace KeyCodes
