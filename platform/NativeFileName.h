// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// File names are bytes, and not every name on a disk is valid UTF-8. Qt's own decoding turns the
// bytes it cannot read into U+FFFD, and such a name no longer names its file. Here each byte of an
// invalid sequence becomes one of the lone surrogates U+DC80..U+DCFF instead, which no valid name
// decodes to, so that the text carries the name's exact bytes through the program and back.
namespace NativeFileName {

QString FromBytes(const QByteArray& bytes);
// The bytes that FromBytes read; other lone surrogates, which no decoded name holds, become "?".
QByteArray ToBytes(const QString& name);
// For the eye: the kept bytes as U+FFFD, as every other program shows them.
QString Shown(const QString& name);

}  // namespace NativeFileName
