// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/SkinnedDialog.h"

class QComboBox;

namespace orendel {

class MacRadioButton;

// The settings dialog: the colour theme, previewed on the dialog itself as it
// is clicked, and the format of new recordings. The owner keeps one instance
// for its whole life; its sample rate and bits per sample are the program's
// only copy of the recording format.
//
// Each opening starts from the owner's theme. After OK the format members
// hold the chosen values and the dialog's theme (Theme::of) is the chosen
// one, which the owner takes over. After Cancel the format members are
// unchanged and the dialog's theme is to be ignored.
class SettingsDialog : public SkinnedDialog {
    Q_OBJECT
public:
    explicit SettingsDialog(QWidget* parent = nullptr);

    int sampleRate() const { return m_sampleRate; }
    void setSampleRate(int samplesPerSecond) { m_sampleRate = samplesPerSecond; }
    int bitsPerSample() const { return m_bitsPerSample; }
    void setBitsPerSample(int bits) { m_bitsPerSample = bits; }

    // OK and Enter: takes the format from the two lists and ends the dialog.
    void accept() override;

protected:
    void onInitDialog() override;
    void showEvent(QShowEvent* event) override;

private:
    void createThemeGroup(int clientWidth);
    void createRecorderGroup(int clientWidth);
    void createButtons(int clientWidth);
    void showCurrentSettings();

    int m_sampleRate = 8000;
    int m_bitsPerSample = 8;
    MacRadioButton* m_silver = nullptr;
    MacRadioButton* m_green = nullptr;
    QComboBox* m_rates = nullptr;
    QComboBox* m_bits = nullptr;
};

} // namespace orendel
