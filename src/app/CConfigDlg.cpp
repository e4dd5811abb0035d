#include "CConfigDlg.h"

#include "ui/CMacButton.h"
#include "ui/CMacRadioButton.h"
#include "ui/GdiPainter.h"
#include "ui/ThemePalette.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QShowEvent>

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

CConfigDlg::CConfigDlg(QWidget* parent) : CSkinDialog(parent) {}

void CConfigDlg::OnInitDialog() {
    resize(280, 320);
    CenterWindow();
    setWindowTitle(QStringLiteral("Config"));
    CSkinDialog::OnInitDialog();

    const int w = ClientArea()->width();
    createThemeGroup(w);
    createRecorderGroup(w);
    createButtons(w);
}

void CConfigDlg::createThemeGroup(int w) {
    auto* group = new QGroupBox(QStringLiteral("Theme Select"), ClientArea());
    group->setGeometry(GdiPainter::gdiRect(20, 40, w - 20, 130));

    m_silver = new CMacRadioButton(QStringLiteral("Silver Theme"), ClientArea());
    m_silver->setGeometry(GdiPainter::gdiRect(80, 65, w - 80, 83));
    connect(m_silver, &CMacRadioButton::clicked, this,
            [this] { ApplyTheme(ThemePalette::Silver); });

    m_green = new CMacRadioButton(QStringLiteral("Green Theme"), ClientArea());
    m_green->setGeometry(GdiPainter::gdiRect(80, 95, w - 80, 113));
    connect(m_green, &CMacRadioButton::clicked, this, [this] { ApplyTheme(ThemePalette::Green); });
}

void CConfigDlg::createRecorderGroup(int w) {
    auto* group = new QGroupBox(QStringLiteral("Recorder Set"), ClientArea());
    group->setGeometry(GdiPainter::gdiRect(20, 150, w - 20, 270));

    addCaption(ClientArea(), QStringLiteral("Sample Rate:"),
               GdiPainter::gdiRect(30, 183, 130, 196));
    m_rates = addList(ClientArea(), 140, 180, w - 40,
                      {QStringLiteral("8000 Hz"), QStringLiteral("11025 Hz"),
                       QStringLiteral("22050 Hz"), QStringLiteral("44100 Hz")});

    addCaption(ClientArea(), QStringLiteral("Bit Per Sample:"),
               GdiPainter::gdiRect(30, 227, 130, 245));
    m_bits = addList(ClientArea(), 140, 224, w - 40,
                     {QStringLiteral("8 Bit"), QStringLiteral("16 Bit")});
}

void CConfigDlg::createButtons(int w) {
    auto* ok = new CMacButton(QStringLiteral("&OK"), ClientArea());
    ok->setGeometry(GdiPainter::gdiRect(w - 160, 280, w - 95, 302));
    connect(ok, &CMacButton::clicked, this, &CConfigDlg::accept);

    auto* cancel = new CMacButton(QStringLiteral("&Cancel"), ClientArea());
    cancel->setGeometry(GdiPainter::gdiRect(w - 85, 280, w - 20, 302));
    connect(cancel, &CMacButton::clicked, this, &QDialog::reject);
}

// Every opening starts from the owner's theme and the current format, also
// when the same dialog object was shown and left before. A window restored
// from the task bar (a spontaneous show) keeps what the user has chosen.
void CConfigDlg::showEvent(QShowEvent* event) {
    if (!event->spontaneous())
        showCurrentSettings();
    CSkinDialog::showEvent(event);
}

void CConfigDlg::showCurrentSettings() {
    ApplyTheme(GetThemeId());
    m_silver->SetCheck(GetThemeId() == ThemePalette::Silver);
    m_green->SetCheck(GetThemeId() == ThemePalette::Green);

    m_rates->setCurrentIndex(
        m_rates->findText(QString::number(m_sampleRate) + HzSuffix, Qt::MatchStartsWith));
    // Only 8 and 16 bits have an item; any other value shows no selection.
    const bool listed = m_bitsPerSample == 8 || m_bitsPerSample == 16;
    m_bits->setCurrentIndex(listed ? m_bitsPerSample / 8 - 1 : -1);
}

// A list without a selection (a format from a hand-edited settings file that
// the lists do not offer) keeps the value it had.
void CConfigDlg::accept() {
    if (m_rates->currentIndex() >= 0)
        m_sampleRate = m_rates->currentText().section(HzSuffix, 0, 0).toInt();
    if (m_bits->currentIndex() >= 0)
        m_bitsPerSample = m_bits->currentIndex() * 8 + 8;
    CSkinDialog::accept();
}
