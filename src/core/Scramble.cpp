// SPDX-License-Identifier: GPL-3.0-or-later
#include "Scramble.h"

namespace orendel {

namespace {

quint8 rotateLeft(quint8 value) {
    return static_cast<quint8>((value << 1) | (value >> 7));
}

quint8 rotateRight(quint8 value) {
    return static_cast<quint8>((value >> 1) | (value << 7));
}

} // namespace

void scrambleBuffer(QByteArray& bytes) {
    for (char& byte : bytes)
        byte = static_cast<char>(rotateLeft(static_cast<quint8>(byte) ^ 9));
}

void unscrambleBuffer(QByteArray& bytes) {
    for (char& byte : bytes)
        byte = static_cast<char>(rotateRight(static_cast<quint8>(byte)) ^ 9);
}

} // namespace orendel
