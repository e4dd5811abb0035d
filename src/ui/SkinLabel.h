// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QIcon>
#include <QWidget>

namespace orendel {

// A static label of the skinned windows. Its text is shown literally ('&'
// included), left-aligned from the top and word-wrapped. An opaque label
// fills its background colour once setColors has been called; until then, and
// whenever it is transparent, what lies beneath shows through. A label with
// an icon draws it at its top-left corner.
class SkinLabel : public QWidget {
    Q_OBJECT
public:
    explicit SkinLabel(const QString& text = QString(), QWidget* parent = nullptr);

    void setColors(const QColor& textColor, const QColor& backgroundColor);
    QColor textColor() const { return m_textColor; }
    QColor backgroundColor() const { return m_backgroundColor; }
    void setText(const QString& text);
    QString text() const { return m_text; }
    void setTransparent(bool transparent);
    bool isTransparent() const { return m_transparent; }
    // Also makes the label transparent.
    void setIcon(const QIcon& icon, int width, int height);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QColor m_textColor{0, 0, 0};
    QColor m_backgroundColor{255, 255, 255};
    bool m_hasColors = false;
    bool m_transparent = false;
    QIcon m_icon;
    QSize m_iconSize;
};

} // namespace orendel
