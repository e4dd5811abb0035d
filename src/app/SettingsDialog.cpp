// SPDX-License-Identifier: GPL-3.0-or-later
#include "SettingsDialog.h"

#include "ui/GdiPainter.h"
#include "ui/MacButton.h"
#include "ui/MacRadioButton.h"
#include "ui/Theme.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QShowEvent>

namespace orendel {

namespace {

const QString HzSuffix = QStringLiteral(" Hz");
// The height of a closed drop-down list in the dialog's font.
constexpr int ListHeight = 21;

// A drop-down list whose closed box starts at (left, top).
QComboBox* addList(QWidget* parent, int left, int top, int right, const QStringList& items) {
    auto* list = new QComboBox(parent);
    list->setGeometry(GdiPainter::gdiRect(left, top, right, top + ListHeight));
    list->addItems(items);
    return list;
}

void addCaption(QWidget* parent, const QString& text, const QRect& rect) {
    auto* caption = new QLabel(text, parent);
    caption->setTextFormat(Qt::PlainText);
    caption->setAlignment(Qt::AlignRight | Qt::AlignTop);
    caption->setGeometry(rect);
}

} // namespace

SettingsDialog::SettingsDialog(QWidget* parent) : SkinnedDialog(parent) {}

void SettingsDialog::onInitDialog() {
    resize(280, 320);
    centerWindow();
    setWindowTitle(QStringLiteral("Config"));
    SkinnedDialog::onInitDialog();

    const int w = clientArea()->width();
    createThemeGroup(w);
    createRecorderGroup(w);
    createButtons(w);
}

void SettingsDialog::createThemeGroup(int w) {
    auto* group = new QGroupBox(QStringLiteral("Theme Select"), clientArea());
    group->setGeometry(GdiPainter::gdiRect(20, 40, w - 20, 130));

    m_silver = new MacRadioButton(QStringLiteral("Silver Theme"), clientArea());
    m_silver->setGeometry(GdiPainter::gdiRect(80, 65, w - 80, 83));
    connect(m_silver, &MacRadioButton::clicked, this,
            [this] { Theme::set(*this, ThemePalette::Silver); });

    m_green = new MacRadioButton(QStringLiteral("Green Theme"), clientArea());
    m_green->setGeometry(GdiPainter::gdiRect(80, 95, w - 80, 113));
    connect(m_green, &MacRadioButton::clicked, this,
            [this] { Theme::set(*this, ThemePalette::Green); });
}

void SettingsDialog::createRecorderGroup(int w) {
    auto* group = new QGroupBox(QStringLiteral("Recorder Set"), clientArea());
    group->setGeometry(GdiPainter::gdiRect(20, 150, w - 20, 270));

    addCaption(clientArea(), QStringLiteral("Sample Rate:"),
               GdiPainter::gdiRect(30, 183, 130, 196));
    m_rates = addList(clientArea(), 140, 180, w - 40,
                      {QStringLiteral("8000 Hz"), QStringLiteral("11025 Hz"),
                       QStringLiteral("22050 Hz"), QStringLiteral("44100 Hz")});

    addCaption(clientArea(), QStringLiteral("Bit Per Sample:"),
               GdiPainter::gdiRect(30, 227, 130, 245));
    m_bits = addList(clientArea(), 140, 224, w - 40,
                     {QStringLiteral("8 Bit"), QStringLiteral("16 Bit")});
}

void SettingsDialog::createButtons(int w) {
    auto* ok = new MacButton(QStringLiteral("&OK"), clientArea());
    ok->setGeometry(GdiPainter::gdiRect(w - 160, 280, w - 95, 302));
    connect(ok, &MacButton::clicked, this, &SettingsDialog::accept);

    auto* cancel = new MacButton(QStringLiteral("&Cancel"), clientArea());
    cancel->setGeometry(GdiPainter::gdiRect(w - 85, 280, w - 20, 302));
    connect(cancel, &MacButton::clicked, this, &QDialog::reject);
}

// Every opening starts from the owner's theme and the current format, also
// when the same dialog object was shown and left before. A window restored
// from the task bar (a spontaneous show) keeps what the user has chosen.
void SettingsDialog::showEvent(QShowEvent* event) {
    if (!event->spontaneous())
        showCurrentSettings();
    SkinnedDialog::showEvent(event);
}

void SettingsDialog::showCurrentSettings() {
    Theme::clear(*this);
    const int themeId = Theme::of(this);
    m_silver->setCheck(themeId == ThemePalette::Silver);
    m_green->setCheck(themeId == ThemePalette::Green);

    m_rates->setCurrentIndex(
        m_rates->findText(QString::number(m_sampleRate) + HzSuffix, Qt::MatchStartsWith));
    // Only 8 and 16 bits have an item; any other value shows no selection.
    const bool listed = m_bitsPerSample == 8 || m_bitsPerSample == 16;
    m_bits->setCurrentIndex(listed ? m_bitsPerSample / 8 - 1 : -1);
}

// A list without a selection (a format from a hand-edited settings file that
// the lists do not offer) keeps the value it had.
void SettingsDialog::accept() {
    if (m_rates->currentIndex() >= 0)
        m_sampleRate = m_rates->currentText().section(HzSuffix, 0, 0).toInt();
    if (m_bits->currentIndex() >= 0)
        m_bitsPerSample = m_bits->currentIndex() * 8 + 8;
    SkinnedDialog::accept();
}

} // namespace orendel
