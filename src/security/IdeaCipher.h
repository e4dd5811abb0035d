// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Result.h"

#include <QByteArray>

namespace orendel {

// The IDEA block cipher in electronic-codebook mode: every 8-byte block is
// encrypted on its own under the same 16-byte key, in place, with no
// initialisation vector and no chaining.
class IdeaCipher {
public:
    static constexpr qsizetype KeySize = 16;
    static constexpr qsizetype BlockSize = 8;

    explicit IdeaCipher(QByteArray key);

    // Both refuse a key that is not KeySize bytes and data that is not a
    // whole number of blocks; `blocks` is then left as it was.
    Result<void> encrypt(QByteArray& blocks) const;
    Result<void> decrypt(QByteArray& blocks) const;

private:
    enum class Direction { Encrypt, Decrypt };

    Result<void> run(QByteArray& blocks, Direction direction) const;

    QByteArray m_key;
};

} // namespace orendel
