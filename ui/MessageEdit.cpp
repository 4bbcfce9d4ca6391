#include "ui/MessageEdit.h"

#include "ui/UiText.h"

#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QValidator>

#include <algorithm>

namespace ravokit {

// Sees every change of the text before it shows. A user change is compared
// with the text before it. When the inserted part holds a character outside
// Windows-1252 the whole change is Invalid: the line edit undoes it itself,
// so a selection it would have replaced stays, selected, and the undo history
// stays too. Otherwise line breaks in the inserted part become blanks, it is
// cut when it would make the text longer than the typing limit, and the
// answer is Acceptable.
class MessageEdit::InputRule : public QValidator {
public:
    explicit InputRule(MessageEdit* edit) : QValidator(edit), edit_(edit) {}

    State validate(QString& input, int& pos) const override
    {
        if (edit_->settingText_)
            return Acceptable;
        const QString& old = edit_->lastText_;
        const qsizetype shorter = std::min(old.size(), input.size());
        qsizetype prefix = 0;
        while (prefix < shorter && old[prefix] == input[prefix])
            ++prefix;
        qsizetype suffix = 0;
        while (suffix < shorter - prefix && old[old.size() - 1 - suffix] == input[input.size() - 1 - suffix])
            ++suffix;
        const qsizetype removed = old.size() - prefix - suffix;
        QString inserted = input.mid(prefix, input.size() - prefix - suffix);
        if (!fitsCp1252(inserted))
            return Invalid;
        // Pasted lines: the field shows a line break as a blank, while the
        // badge draws nothing for it and the settings file cannot keep it.
        inserted.replace(QLatin1String("\r\n"), QLatin1String(" "));
        inserted.replace(QLatin1Char('\r'), QLatin1Char(' '));
        inserted.replace(QLatin1Char('\n'), QLatin1Char(' '));
        const qsizetype room = std::max<qsizetype>(0, kTypingLimit - (old.size() - removed));
        if (inserted.size() > room)
            inserted.truncate(room);
        const QString repaired = old.left(prefix) + inserted + old.right(suffix);
        if (repaired != input) {
            input = repaired;
            pos = static_cast<int>(prefix + inserted.size());
        }
        return Acceptable;
    }

private:
    MessageEdit* edit_;
};

MessageEdit::MessageEdit(QWidget* parent) : QLineEdit(parent)
{
    setValidator(new InputRule(this));
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { lastText_ = text; });
}

void MessageEdit::setText(const QString& text)
{
    const QScopedValueRollback<bool> programChange(settingText_, true);
    QLineEdit::setText(text);
    lastText_ = QLineEdit::text();
}

void MessageEdit::insertAt(int position, const QString& text)
{
    const QScopedValueRollback<bool> programChange(settingText_, true);
    setCursorPosition(position);  // also ends any selection, which insert() would replace
    insert(text);
    lastText_ = QLineEdit::text();
}

void MessageEdit::setTextColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Text, color);
    setPalette(p);
}

QColor MessageEdit::textColor() const { return palette().color(QPalette::Text); }

void MessageEdit::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

}  // namespace ravokit
