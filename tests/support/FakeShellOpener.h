// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ShellOpener.h"

#include <QList>
#include <QUrl>

#include <functional>

namespace orendel {

// Records what a window asks the desktop to open and answers `succeeds`.
class FakeShellOpener : public ShellOpener {
public:
    bool open(const QUrl& url) override {
        opened.append(url);
        return succeeds;
    }
    // The same fake for windows that take a plain function.
    std::function<bool(const QUrl&)> function() {
        return [this](const QUrl& url) { return open(url); };
    }

    QList<QUrl> opened;
    bool succeeds = true;
};

} // namespace orendel
