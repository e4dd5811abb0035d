// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QWidget>

#include <functional>
#include <map>

class QComboBox;
class QLineEdit;

namespace orendel {

class DiaryEditor;
class MacButton;

// The formatting bar above the diary page, one row 22 pixels high: font face
// and size lists, Bold, Italic and Underline toggles, the three alignment
// latches, Insert a Picture, Font Color and Background Color, the find box
// with its two buttons. It acts on the editor's selection and follows it
// whenever the editor reports a caret move. F3 and Ctrl+F3 find the next
// match while the bar is shown; Ctrl+B, Ctrl+I and Ctrl+U in the page toggle
// the effects.
class FormatBar : public QWidget {
    Q_OBJECT
public:
    enum class Button {
        InsertPicture,
        Bold,
        Italic,
        Underline,
        FontColor,
        AlignLeft,
        AlignCenter,
        AlignRight,
        BackgroundColor,
        Find,
        SearchAll,
    };
    static constexpr int Height = 22;

    // Asks the user for a colour starting at `initial`; an invalid colour
    // means cancelled.
    using ColorChooser = std::function<QColor(QWidget* parent, const QColor& initial)>;

    explicit FormatBar(DiaryEditor& editor, QWidget* parent = nullptr);

    // Shows the selection's size, face, effects and alignment.
    void syncWithSelection();
    // Finds the find box's words in the page, from match to match, asking
    // whether to start again at the beginning past the last one.
    void findNextInPage();
    void setColorChooser(ColorChooser chooser) { m_chooseColor = std::move(chooser); }

    MacButton* button(Button id) const { return m_buttons.at(id); }
    QComboBox* faceList() const { return m_face; }
    QComboBox* sizeList() const { return m_size; }
    QLineEdit* findBox() const { return m_findBox; }

signals:
    // "Search words in all diaries" with the find box's words, never empty.
    void searchAllRequested(const QString& words);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLists(int& x);
    void buildButtons(int& x);
    MacButton* addButton(Button id, int& x);
    void addShortcuts();
    void connectCommands();

    void applyFace(int index);
    void applySize(int index);
    void applyEffect(Button id);
    void toggleEffect(Button id);
    void applyAlignment(Button id);
    void chooseFontColor();
    void chooseBackgroundColor();
    void searchAll();
    void latchAlignment(Button down);

    DiaryEditor& m_editor;
    QComboBox* m_face = nullptr;
    QComboBox* m_size = nullptr;
    QLineEdit* m_findBox = nullptr;
    std::map<Button, MacButton*> m_buttons;
    ColorChooser m_chooseColor;
};

} // namespace orendel
