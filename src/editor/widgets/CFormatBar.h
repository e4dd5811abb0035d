#pragma once

#include <QColor>
#include <QWidget>

#include <functional>
#include <map>

class CDiaryEditCtrl;
class CMacButton;
class QComboBox;
class QLineEdit;

// The formatting bar above the diary page, one row 22 pixels high: font face
// and size lists, Bold, Italic and Underline toggles, the three alignment
// latches, Insert a Picture, Font Color and Background Color, the find box
// with its two buttons. It acts on the editor's selection and follows it
// whenever the editor reports a caret move. F3 and Ctrl+F3 find the next
// match while the bar is shown.
class CFormatBar : public QWidget {
    Q_OBJECT
public:
    enum ButtonId {
        InsertPictureButton = 106,
        BoldButton = 107,
        ItalicButton = 108,
        UnderlineButton = 109,
        FontColorButton = 110,
        AlignLeftButton = 112,
        AlignCenterButton = 113,
        AlignRightButton = 114,
        BackgroundColorButton = 120,
        FindButton = 122,
        SearchAllButton = 123,
    };
    static constexpr int Height = 22;

    // Asks the user for a colour starting at `initial`; an invalid colour
    // means cancelled.
    using ColorChooser = std::function<QColor(QWidget* parent, const QColor& initial)>;

    explicit CFormatBar(CDiaryEditCtrl& editor, QWidget* parent = nullptr);

    // Passes the theme to the buttons and to the find messages.
    void setTheme(int themeId);
    // Shows the selection's size, face, effects and alignment.
    void SyncWithSelection();
    // Finds the find box's words in the page, from match to match, asking
    // whether to start again at the beginning past the last one.
    void FindNextInPage();
    void SetColorChooser(ColorChooser chooser) { m_chooseColor = std::move(chooser); }

    CMacButton* Button(ButtonId id) const { return m_buttons.at(id); }
    QComboBox* FaceList() const { return m_face; }
    QComboBox* SizeList() const { return m_size; }
    QLineEdit* FindBox() const { return m_findBox; }

signals:
    // "Search words in all diaries" with the find box's words, never empty.
    void searchAllRequested(const QString& words);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLists(int& x);
    void buildButtons(int& x);
    CMacButton* addButton(ButtonId id, int& x);
    void addShortcuts();
    void connectCommands();

    void applyFace(int index);
    void applySize(int index);
    void applyEffect(ButtonId id);
    void applyAlignment(ButtonId id);
    void chooseFontColor();
    void chooseBackgroundColor();
    void searchAll();
    void latchAlignment(ButtonId down);

    CDiaryEditCtrl& m_editor;
    QComboBox* m_face = nullptr;
    QComboBox* m_size = nullptr;
    QLineEdit* m_findBox = nullptr;
    std::map<ButtonId, CMacButton*> m_buttons;
    ColorChooser m_chooseColor;
    int m_themeId;
};
