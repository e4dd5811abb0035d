#pragma once

#include <QColor>
#include <QIcon>
#include <QWidget>

// A static label of the skinned windows. Its text is shown literally ('&'
// included), left-aligned from the top and word-wrapped. An opaque label
// fills its background colour once SetColors has been called; until then, and
// whenever it is transparent, what lies beneath shows through. A label with
// an icon draws it at its top-left corner.
class CSkinLabel : public QWidget {
    Q_OBJECT
public:
    explicit CSkinLabel(const QString& text = QString(), QWidget* parent = nullptr);

    void SetColors(const QColor& textColor, const QColor& backgroundColor);
    QColor GetTextColor() const { return m_textColor; }
    QColor GetBackgroundColor() const { return m_backgroundColor; }
    void SetText(const QString& text);
    QString GetText() const { return m_text; }
    void SetTransparent(bool transparent);
    bool IsTransparent() const { return m_transparent; }
    // Also makes the label transparent.
    void SetIcon(const QIcon& icon, int width, int height);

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
