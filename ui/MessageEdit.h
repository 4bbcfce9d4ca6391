#pragma once

#include <QLineEdit>

namespace ravokit {

/// The text field of an editor row. What the user types or pastes must fit
/// the message's 8-bit character set (a character Windows-1252 lacks is
/// refused) and the typing limit (an insertion is cut so the text does not
/// grow beyond it); a pasted line break becomes a blank. Texts the program
/// sets obey none of these rules.
class MessageEdit : public QLineEdit {
    Q_OBJECT
public:
    static constexpr int kTypingLimit = 128;

    explicit MessageEdit(QWidget* parent);

    /// Sets the text as the program does: not cut to the typing limit. Hides
    /// QLineEdit::setText so that every program path is exempt.
    void setText(const QString& text);

    /// Inserts at `position` as the program does (not cut to the typing
    /// limit), as one step the user can undo; the caret ends after it.
    void insertAt(int position, const QString& text);

    /// The text colour (red for the selected row, grey for the others).
    void setTextColor(const QColor& color);
    QColor textColor() const;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    class InputRule;
    friend class InputRule;

    QString lastText_;  // the text before the change being validated
    bool settingText_ = false;
};

}  // namespace ravokit
