// SPDX-License-Identifier: GPL-3.0-or-later
#include "IdeaCipher.h"

#include <gcrypt.h>

#include <memory>

namespace orendel {

namespace {

// libgcrypt must see its version check before any other call. A function-local
// static runs it exactly once, even when the first calls come from several
// threads at the same time.
bool gcryptReady() {
    // The lambda runs once for the process; its result, true or false, is then returned on every
    // call without asking the library again.
    static const bool ready = [] {
        // gcry_check_version returns null when the installed libgcrypt is older than the version
        // this program was built against, and every cipher call then fails with a message instead
        // of reaching the library.
        if (gcry_check_version(GCRYPT_VERSION) == nullptr)
            return false;
        // Secure memory is turned off and initialisation marked finished only when no other part
        // of the process has finished it already, so a setup made elsewhere is left as it is.
        if (gcry_control(GCRYCTL_INITIALIZATION_FINISHED_P) == 0) {
            gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
            gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
        }
        return true;
    }();
    return ready;
}

Result<void> cipherFailure(gcry_error_t error) {
    return Result<void>::failure(
        QStringLiteral("IDEA cipher error: %1").arg(QString::fromUtf8(gcry_strerror(error))));
}

using CipherHandle = std::unique_ptr<gcry_cipher_handle, decltype(&gcry_cipher_close)>;

} // namespace

IdeaCipher::IdeaCipher(QByteArray key) : m_key(std::move(key)) {}

Result<void> IdeaCipher::encrypt(QByteArray& blocks) const {
    return run(blocks, Direction::Encrypt);
}

Result<void> IdeaCipher::decrypt(QByteArray& blocks) const {
    return run(blocks, Direction::Decrypt);
}

// The key and the length are checked before the library is opened, so a refusal leaves blocks
// untouched; 12 bytes, for instance, give 12 % 8 = 4 and are refused.
Result<void> IdeaCipher::run(QByteArray& blocks, Direction direction) const {
    if (!gcryptReady()) {
        return Result<void>::failure(
            QStringLiteral("The installed libgcrypt is too old for this program."));
    }
    if (m_key.size() != KeySize) {
        return Result<void>::failure(
            QStringLiteral("An IDEA key must have 16 bytes, not %1.").arg(m_key.size()));
    }
    if (blocks.size() % BlockSize != 0) {
        return Result<void>::failure(
            QStringLiteral("IDEA works on whole 8-byte blocks; %1 bytes were given.")
                .arg(blocks.size()));
    }
    gcry_cipher_hd_t raw = nullptr;
    if (const gcry_error_t error =
            gcry_cipher_open(&raw, GCRY_CIPHER_IDEA, GCRY_CIPHER_MODE_ECB, 0)) {
        return cipherFailure(error);
    }
    // From here on, every return, including a failed setkey, closes the handle.
    const CipherHandle handle(raw, &gcry_cipher_close);
    if (const gcry_error_t error = gcry_cipher_setkey(raw, m_key.constData(), KeySize))
        return cipherFailure(error);
    const auto size = static_cast<std::size_t>(blocks.size());
    // A null input buffer makes libgcrypt work in place on blocks.
    const gcry_error_t error = direction == Direction::Encrypt
                                   ? gcry_cipher_encrypt(raw, blocks.data(), size, nullptr, 0)
                                   : gcry_cipher_decrypt(raw, blocks.data(), size, nullptr, 0);
    return error ? cipherFailure(error) : Result<void>::success();
}

} // namespace orendel
