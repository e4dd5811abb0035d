#pragma once

#include "ui/CSkinDialog.h"

class CMacRadioButton;
class QComboBox;

// The settings dialog: the colour theme, previewed on the dialog itself as it
// is clicked, and the format of new recordings. The owner keeps one instance
// for its whole life; its sample rate and bits per sample are the program's
// only copy of the recording format.
//
// Each opening: SetThemeId() with the owner's theme, then exec(). After OK the
// format members hold the chosen values and GetThemeId() the chosen theme,
// which the owner applies when it differs from its own. After Cancel the
// format members are unchanged and the dialog's theme is to be ignored.
class CConfigDlg : public CSkinDialog {
    Q_OBJECT
public:
    explicit CConfigDlg(QWidget* parent = nullptr);

    int GetSampleRate() const { return m_sampleRate; }
    void SetSampleRate(int samplesPerSecond) { m_sampleRate = samplesPerSecond; }
    int GetBitsPerSample() const { return m_bitsPerSample; }
    void SetBitsPerSample(int bits) { m_bitsPerSample = bits; }

    // OK and Enter: takes the format from the two lists and ends the dialog.
    void accept() override;

protected:
    void OnInitDialog() override;
    void showEvent(QShowEvent* event) override;

private:
    void createThemeGroup(int clientWidth);
    void createRecorderGroup(int clientWidth);
    void createButtons(int clientWidth);
    void showCurrentSettings();

    int m_sampleRate = 8000;
    int m_bitsPerSample = 8;
    CMacRadioButton* m_silver = nullptr;
    CMacRadioButton* m_green = nullptr;
    QComboBox* m_rates = nullptr;
    QComboBox* m_bits = nullptr;
};
