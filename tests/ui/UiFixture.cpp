/*
 * Builds the temporary program folder that the UI tests run in, plus the helpers they share.
 * writeFont packs each fixture shape into a zlib-compressed font file under Fonts/. writeIni and
 * readIni write and parse the settings file beside the would-be executable. MainWindowUnderTest
 * brings up a shown main window over that folder, its own ProgramState and a fake HID device list.
 * Members are built in declaration order (folder, state, hid, window), so the fonts and any
 * settings file exist before the window is constructed. They are destroyed in reverse, so the
 * window goes before the fake device and folder it was given.
 */
#include "UiFixture.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <zlib.h>

#include <stdexcept>
#include <vector>

namespace ravokit::test {

namespace {

// The inflated layout: 8-byte signature, H, C, 28 unused bytes, then 256
// records of 1 + H × B bytes (width, then H rows of B bytes, bit 7 leftmost).
std::vector<unsigned char> fontBytes(FixtureFont shape)
{
    // The header is 8 + 1 + 1 + 28 = 38 bytes; the signature and the unused bytes stay zero.
    std::vector<unsigned char> data(38, 0);
    data[8] = static_cast<unsigned char>(shape.height);
    data[9] = 8;
    // Sets the leftmost `width` bits of the row byte. For width 3, 0xFF << 5 is 0x1FE0, which
    // truncates to 0xE0 (bits 7, 6 and 5). For width 1 it gives 0x80.
    const auto row = static_cast<unsigned char>(0xFF << (8 - shape.width));
    // Each of the 256 character codes gets the same solid block, so a text's rendering depends
    // only on its length and the font's shape.
    for (int k = 0; k < 256; ++k) {
        data.push_back(static_cast<unsigned char>(shape.width));
        data.insert(data.end(), size_t(shape.height), row);
    }
    // Inflated size is 38 + 256 × (1 + height). For kBigFixture (height 10) that is 38 + 256 × 11
    // = 2854 bytes.
    return data;
}

void writeFont(const QString& path, FixtureFont shape)
{
    const std::vector<unsigned char> data = fontBytes(shape);
    // compressBound gives the worst-case output size; compress then lowers `size` to the bytes
    // actually produced.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::vector<unsigned char> packed(size);
    if (compress(packed.data(), &size, data.data(), static_cast<uLong>(data.size())) != Z_OK)
        throw std::runtime_error("cannot compress a fixture font");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + path.toStdString());
    // Only the first `size` bytes are written, which is the compressed length, not the capacity of
    // `packed`.
    file.write(reinterpret_cast<const char*>(packed.data()), static_cast<qint64>(size));
}

}  // namespace

// dir_ is a QTemporaryDir, so the folder and every file written here are removed when the
// AppFolder is destroyed.
AppFolder::AppFolder()
{
    QDir(dir_.path()).mkdir(QStringLiteral("Fonts"));
    writeFont(dir_.filePath(QStringLiteral("Fonts/KOVA_10.hft")), kBigFixture);
    writeFont(dir_.filePath(QStringLiteral("Fonts/KOVA_07R.hft")), kNormalFixture);
    writeFont(dir_.filePath(QStringLiteral("Fonts/KOVA_07.hft")), kSmallFixture);
}

// Only a path: no file is created there. Its folder is the program folder the window derives from
// HostInfo.
std::string AppFolder::executablePath() const { return dir_.filePath(QStringLiteral("ravokit")).toStdString(); }

QString AppFolder::iniPath() const { return dir_.filePath(QStringLiteral("ravokit.ini")); }

void AppFolder::writeIni(const QByteArray& content) const
{
    QFile file(iniPath());
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the settings file");
    file.write(content);
}

// Each line is trimmed. A bracketed line starts a section, and a line with '=' after its first
// character becomes a key/value pair. Keys before any section land under the empty section name,
// and a repeated key keeps its last value. Values stay raw bytes, so non-ASCII content compares
// exactly.
std::map<QString, std::map<QString, QByteArray>> AppFolder::readIni() const
{
    std::map<QString, std::map<QString, QByteArray>> sections;
    QFile file(iniPath());
    if (!file.open(QIODevice::ReadOnly))
        return sections;
    QString section;
    for (QByteArray line : file.readAll().split('\n')) {
        line = line.trimmed();
        if (line.startsWith('[') && line.endsWith(']')) {
            // Section and key names are read as Latin-1; values are left undecoded.
            section = QString::fromLatin1(line.mid(1, line.size() - 2));
        } else if (const qsizetype eq = line.indexOf('='); eq > 0) {
            sections[section][QString::fromLatin1(line.left(eq))] = line.mid(eq + 1);
        }
    }
    return sections;
}

MainWindowUnderTest::MainWindowUnderTest(const std::string& osVersion, const QByteArray& ini,
                                         std::vector<FakeDeviceEntry> attached)
    : hid(std::move(attached))
{
    // A null QByteArray (the default) writes no settings file at all. An empty but non-null one
    // writes an empty file.
    if (!ini.isNull())
        folder.writeIni(ini);
    // No parent widget is given, and the window talks to the fake HID device owned by this struct.
    window = std::make_unique<TFMmain>(state, folder.host(osVersion), nullptr, &hid);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        throw std::runtime_error("the main window was not shown");
}

// Defined out of line so destruction runs in reverse member order: the window first, before the
// fake device, the state and the folder it uses.
MainWindowUnderTest::~MainWindowUnderTest() = default;

void clickAt(QWidget* root, QPoint point)
{
    // childAt returns the deepest visible child under the point. With none, the click goes to root
    // itself.
    QWidget* target = root->childAt(point);
    if (!target)
        target = root;
    // The point is converted from root's coordinates into the target's, so the click lands on the
    // same screen spot.
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(root, point));
}

// Cycles through 'a' to 'z': n = 28 gives the alphabet followed by "ab".
QString textOfLength(int n)
{
    QString text;
    for (int i = 0; i < n; ++i)
        text += QChar(u'a' + i % 26);
    return text;
}

}  // namespace ravokit::test
