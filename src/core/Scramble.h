#pragma once

#include <QByteArray>

// The byte scrambling of day files and the alarm file: every byte is XORed
// with 9 and then rotated left by one bit. Both work in place.
void ScrambleBuffer(QByteArray& bytes);
void UnscrambleBuffer(QByteArray& bytes);
