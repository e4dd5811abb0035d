// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/SkinnedDialog.h"

namespace orendel {

// The About box: the application icon, the program's name and version, and a
// "&Close" button, in its owner's theme.
class AboutDialog : public SkinnedDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);

protected:
    void onInitDialog() override;
};

} // namespace orendel
