// Where the main window keeps its settings file: beside the executable, or in
// the data folder it is given when the program folder is not writable.
#include "UiFixture.h"

#include "ui/MessageEdit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace ravokit;
using namespace ravokit::test;

class tst_DataFolder : public QObject {
    Q_OBJECT
private slots:
    void aWritableProgramFolderKeepsTheSettings();
    void thePerUserFolderIsMadeWhenTheSettingsAreSaved();
    void settingsLastAcrossTwoRunsInThePerUserFolder();
};

namespace {

// A missing or unreadable file yields an empty array, which then fails the `contains` check
// instead of throwing.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

void tst_DataFolder::aWritableProgramFolderKeepsTheSettings()
{
    // With the program folder writable, the data folder is the program folder and its settings are
    // read.
    MainWindowUnderTest ui("6.1", "[message0]\ntext=beside\n");
    QCOMPARE(ui.state.DataDir, ui.state.AppDir);
    QCOMPARE(ui.window->Edit0->text(), QString("beside"));
}

void tst_DataFolder::thePerUserFolderIsMadeWhenTheSettingsAreSaved()
{
    AppFolder folder;
    folder.writeIni("[message0]\ntext=program folder\n");
    const QTemporaryDir home;
    // The trailing slash matches the form that state.DataDir is compared in below.
    const QString dataDir = home.filePath("config/ravokit/");
    HostInfo host = folder.host();
    host.dataDir = dataDir.toStdString();

    ProgramState state;
    // Built without the fake device and parent, so only the data-folder logic matters here.
    auto window = std::make_unique<TFMmain>(state, host);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(state.DataDir, dataDir.toStdString());
    QCOMPARE(state.AppDir, QFileInfo(folder.iniPath()).absolutePath().toStdString() + "/");
    // The program folder's settings file is not the one read.
    QCOMPARE(window->Edit0->text(), QString("Welcome!"));
    // Showing the window reads settings but does not create the data folder.
    QVERIFY(!QFileInfo::exists(dataDir));

    QVERIFY(window->close());
    // The 0x7777 mask keeps only Qt's permission flags. The folder must carry read, write and
    // execute for the owner and user, and nothing for group or others.
    QCOMPARE(QFileInfo(dataDir).permissions() & 0x7777, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                             QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    QVERIFY(readAll(dataDir + "ravokit.ini").contains("text=Welcome!"));
    // The program folder's own settings file is left byte for byte as written.
    QCOMPARE(readAll(folder.iniPath()), QByteArray("[message0]\ntext=program folder\n"));
}

void tst_DataFolder::settingsLastAcrossTwoRunsInThePerUserFolder()
{
    AppFolder folder;
    const QTemporaryDir home;
    HostInfo host = folder.host();
    host.dataDir = home.filePath(".config/ravokit/").toStdString();

    {
        ProgramState state;
        // Scoped so the first window is closed and destroyed before the second reads the same data
        // folder.
        TFMmain first(state, host);
        first.show();
        QVERIFY(QTest::qWaitForWindowExposed(&first));
        first.Edit1->setText(QStringLiteral("kept for next time"));
        QVERIFY(first.close());
    }
    ProgramState state;
    TFMmain second(state, host);
    // The second window is never shown, so its constructor already loads the saved settings.
    QCOMPARE(second.Edit1->text(), QString("kept for next time"));
    // Saving in the data folder never creates a settings file in the program folder.
    QVERIFY(!QFileInfo::exists(folder.iniPath()));
}

QTEST_MAIN(tst_DataFolder)
#include "tst_datafolder.moc"
