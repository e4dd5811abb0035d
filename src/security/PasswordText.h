// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Result.h"

#include <QByteArray>
#include <QByteArrayView>

namespace orendel {

// The two text operations of the password file. A text of n bytes is padded
// with p = 8 - n mod 8 bytes (p - 1 zeros, then the byte p), so a text of whole
// blocks gains a full block, and the result is IDEA-encrypted block by block
// under PasswordKey::fileKey(). The key is derived afresh on every call.

// The encryption of `text`: n + p bytes.
Result<QByteArray> encryptText(QByteArrayView text);

// The text that `encrypted` holds. A length that is not a multiple of 8 fails
// with "parameter error"; an empty input and a last byte outside 1..8 (which
// the program never writes) are refused as well, so the text is never cut to
// a length outside the decrypted bytes. A wrong key or damaged blocks are not
// detected otherwise: they give some other text.
Result<QByteArray> decryptText(QByteArrayView encrypted);

} // namespace orendel
