// The text field's input rules: the typing limit and Windows-1252.
#include "ui/MessageEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTest>

using namespace ravokit;

namespace {

// A run of n 'x' characters, used to bring the field to or past the 128-character typing limit
// that the rows below rely on.
QString textOfLength(int n) { return QString(n, QLatin1Char('x')); }

// Types each character as a key press carrying it, as a keyboard layout would.
void type(QWidget* widget, const QString& text)
{
    // Walks the text by code point, so a character outside the basic plane, such as the emoji,
    // arrives as one key press holding both surrogates rather than as two halves.
    for (char32_t cp : text.toUcs4()) {
        const QString ch = QString::fromUcs4(&cp, 1);
        // The key code is Key_unknown, so only the event's text decides whether the field takes
        // the character.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, ch);
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, ch);
        QApplication::sendEvent(widget, &release);
    }
}

}  // namespace

class tst_MessageEdit : public QObject {
    Q_OBJECT
private slots:
    void typing_data();
    void typing();
    void pasting_data();
    void pasting();
    void inputMethodCommit();
    void refusedCharacterCanBeUndone();
    void programSetTextIsNotCut();
};

void tst_MessageEdit::typing_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("selected");  // characters selected at the end
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");

    // 126 characters plus "abc": "a" and "b" bring the text to 128, and the "c" that would make
    // 129 is dropped.
    QTest::newRow("below the limit") << textOfLength(126) << 0 << "abc" << textOfLength(126) + "ab";
    QTest::newRow("at the limit") << textOfLength(128) << 0 << "a" << textOfLength(128);
    // The two selected characters are replaced, so 126 remain and "ab" brings the text back to
    // exactly 128.
    QTest::newRow("over a selection at the limit") << textOfLength(128) << 2 << "ab" << textOfLength(126) + "ab";
    QTest::newRow("Windows-1252 letters") << "" << 0 << QString::fromUtf8("é€žŸ") << QString::fromUtf8("é€žŸ");
    QTest::newRow("Greek omega refused") << "ab" << 0 << QString::fromUtf8("Ω") << "ab";
    // Each typed character is judged on its own: "Ł" and "ź" lie outside Windows-1252 and are
    // dropped, while "ó" and "d" stay.
    QTest::newRow("Polish l refused, the rest kept") << "" << 0 << QString::fromUtf8("Łódź") << QString::fromUtf8("ód");
    QTest::newRow("emoji refused") << "a" << 0 << QString::fromUtf8("\U0001F600") << "a";
    // A refused character does not even delete the selection it was typed over.
    QTest::newRow("refused over a selection, which stays")
        << "Welcome!" << 8 << QString::fromUtf8("Ω") << "Welcome!";
}

void tst_MessageEdit::typing()
{
    QFETCH(QString, before);
    QFETCH(int, selected);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    MessageEdit edit(nullptr);
    edit.setText(before);
    // Starting at the end with a negative length selects the last `selected` characters backwards;
    // with 0 the cursor just sits at the end.
    edit.setSelection(int(before.size()), -selected);
    type(&edit, typed);
    QCOMPARE(edit.text(), after);
}

void tst_MessageEdit::pasting_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("selected");  // characters selected at the end
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("after");

    QTest::newRow("fits") << "ab" << 0 << "cd" << "abcd";
    // A paste that is too long is cut rather than refused: of "12345" only "123" fit after 125
    // characters.
    QTest::newRow("cut to the limit") << textOfLength(125) << 0 << "12345" << textOfLength(125) + "123";
    QTest::newRow("nothing at the limit") << textOfLength(128) << 0 << "1" << textOfLength(128);
    // Unlike typing, one character outside Windows-1252 refuses the whole paste, so "c" and "d"
    // are lost with the arrow.
    QTest::newRow("a foreign character refuses the paste") << "ab" << 0 << QString::fromUtf8("c→d") << "ab";
    QTest::newRow("a refused paste leaves the selection")
        << "Hello World" << 5 << QString::fromUtf8("c→d") << "Hello World";
    // The field shows a line break as a blank, the badge would show nothing.
    QTest::newRow("line breaks become blanks") << "a" << 0 << "b\r\nc\nd\re" << "ab c d e";
    QTest::newRow("Windows-1252 text") << "" << 0 << QString::fromUtf8("Grüße – „ok“")
                                       << QString::fromUtf8("Grüße – „ok“");
}

void tst_MessageEdit::pasting()
{
    QFETCH(QString, before);
    QFETCH(int, selected);
    QFETCH(QString, clipboard);
    QFETCH(QString, after);
    MessageEdit edit(nullptr);
    edit.setText(before);
    edit.setSelection(int(before.size()), -selected);
    // The clipboard belongs to the whole application, so each row sets it again right before paste
    // reads it.
    QApplication::clipboard()->setText(clipboard);
    edit.paste();
    QCOMPARE(edit.text(), after);
}

void tst_MessageEdit::inputMethodCommit()
{
    MessageEdit edit(nullptr);
    edit.setText("a");
    // "ä" is in Windows-1252 and is committed; "中" is not and is refused, which leaves "aä".
    for (const char* commit : {"\u00e4", "\u4e2d"}) {
        QInputMethodEvent event;
        event.setCommitString(QString::fromUtf8(commit));
        QApplication::sendEvent(&edit, &event);
    }
    QCOMPARE(edit.text(), QString::fromUtf8("a\u00e4"));
}

void tst_MessageEdit::refusedCharacterCanBeUndone()
{
    // A refused character is no edit: what was typed before it can still be undone.
    MessageEdit edit(nullptr);
    edit.setText("Hi");
    // end(false) moves the cursor to the end without selecting, so the typed characters append.
    edit.end(false);
    type(&edit, "!");
    // The refused "Ω" adds no undo step, so the undo that follows takes back the "!".
    type(&edit, QString::fromUtf8("Ω"));
    QCOMPARE(edit.text(), "Hi!");
    edit.undo();
    QCOMPARE(edit.text(), "Hi");
}

void tst_MessageEdit::programSetTextIsNotCut()
{
    MessageEdit edit(nullptr);
    // setText is not held to the typing limit, so all 131 characters stay.
    edit.setText(textOfLength(131));
    QCOMPARE(edit.text().size(), 131);
    // Typing cannot lengthen it, deleting can shorten it.
    edit.end(false);
    QTest::keyClicks(&edit, "a");
    QCOMPARE(edit.text().size(), 131);
    // Backspace still works above the limit, but at 130 typing is still refused. At 127 only one
    // of "ab" fits.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QCOMPARE(edit.text().size(), 130);
    QTest::keyClicks(&edit, "a");
    QCOMPARE(edit.text().size(), 130);
    edit.setText(textOfLength(127));
    QTest::keyClicks(&edit, "ab");
    QCOMPARE(edit.text(), textOfLength(127) + "a");
}

QTEST_MAIN(tst_MessageEdit)
#include "tst_messageedit.moc"
