#pragma once

#include "ui/CSkinDialog.h"

// The About box: the application icon, the program's name and version, and a
// "&Close" button. Owners call SetThemeId() before showing it.
class CAboutDlg : public CSkinDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
};
