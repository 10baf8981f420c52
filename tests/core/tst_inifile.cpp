// Settings files: reading and writing INI values, keeping the rest of the file, and the
// error box for files that cannot be read.

#include "core/inifile.h"
#include "core/ui.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

class RecordingUi final : public Ui {
public:
    void MesajGoster(const QString& text, int) override { messages << text; }
    bool OnayAl(const QString& text) override { messages << text; return false; }
    void HataKutusu(const QString& title, const QString& text) override { messages << title + u": "_s + text; }
    void BeklemeGoster() override {}
    void BeklemeGizle() override {}
    int DialogAc(QDialog&) override { return 0; }
    QStringList messages;
};

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestIniFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { Ui::setCurrent(&m_ui); }
    void cleanupTestCase() { Ui::setCurrent(nullptr); }
    void init()
    {
        m_ui.messages.clear();
        m_tmp = std::make_unique<QTemporaryDir>();
        QVERIFY(m_tmp->isValid());
        m_dir = QDir(m_tmp->path());
        setProgramKlasoru(m_dir.path());
    }
    void cleanup()
    {
        setProgramKlasoru(QString());
        m_tmp.reset();
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("text") << u"SUNUCU\\SQLEXPRESS"_s;
        QTest::newRow("Base64 with = + /") << u"jl0f/fCecnxTJmfDW4rZB9+gMfGUM4Z7=="_s;
        QTest::newRow("comma, percent, quotes") << u"a,b %PATH% \"x\" ;not a comment"_s;
        QTest::newRow("several =") << u"x=y=z"_s;
        QTest::newRow("Turkish") << u"Şişli Ağaç İĞÜ"_s;
        QTest::newRow("empty") << QString();
    }
    void roundTrip()
    {
        QFETCH(QString, value);
        QVERIFY(IniYaz(u"ayar.ini"_s, u"Sunucu"_s, u"Deger"_s, value)); // relative: program folder
        QVERIFY(QFile::exists(m_dir.filePath(u"ayar.ini"_s)));
        QCOMPARE(IniOku(u"ayar.ini"_s, u"Sunucu"_s, u"Deger"_s, u"yok"_s), value);
        QCOMPARE(IniOku(m_dir.filePath(u"ayar.ini"_s), u"Sunucu"_s, u"Deger"_s, u"yok"_s), value); // absolute
        QVERIFY(m_ui.messages.isEmpty());
    }

    void namesAreCaseInsensitive()
    {
        const QString file = u"case.ini"_s;
        QVERIFY(IniYaz(file, u"Sunucu"_s, u"Adres"_s, u"bir"_s));
        QCOMPARE(IniOku(file, u"SUNUCU"_s, u"adres"_s, QString()), u"bir"_s);
        QVERIFY(IniYaz(file, u"sunucu"_s, u"ADRES"_s, u"iki"_s));
        QCOMPARE(IniOku(file, u"Sunucu"_s, u"Adres"_s, QString()), u"iki"_s);
        QCOMPARE(readFile(m_dir.filePath(file)), QByteArray("[Sunucu]\r\nAdres=iki\r\n"));
    }

    void missingFileSectionOrKeyGiveDefault()
    {
        QCOMPARE(IniOku(u"yok.ini"_s, u"A"_s, u"b"_s, u"varsayılan"_s), u"varsayılan"_s);
        writeFile(m_dir.filePath(u"az.ini"_s), "[A]\nb=1\n");
        QCOMPARE(IniOku(u"az.ini"_s, u"A"_s, u"c"_s, u"d"_s), u"d"_s);
        QCOMPARE(IniOku(u"az.ini"_s, u"B"_s, u"b"_s, u"d"_s), u"d"_s);
        QVERIFY(m_ui.messages.isEmpty());
    }

    void keepsOtherLines()
    {
        const QString path = m_dir.filePath(u"keep.ini"_s);
        writeFile(path, "\xEF\xBB\xBF; settings\r\n[Genel]\r\nDil = TR \r\n\r\n[Sunucu]\r\n# old\r\nAdres=a\r\n\r\n[Son]\r\nx=1\r\n");
        QCOMPARE(IniOku(path, u"genel"_s, u"dil"_s, QString()), u"TR"_s); // trimmed
        QVERIFY(IniYaz(path, u"Sunucu"_s, u"Adres"_s, u"b"_s));
        QVERIFY(IniYaz(path, u"Sunucu"_s, u"Port"_s, u"1433"_s));
        QVERIFY(IniYaz(path, u"Yeni"_s, u"k"_s, u"v"_s));
        QCOMPARE(readFile(path),
                 QByteArray("\xEF\xBB\xBF; settings\r\n[Genel]\r\nDil = TR \r\n\r\n[Sunucu]\r\n# old\r\nAdres=b\r\nPort=1433\r\n"
                            "\r\n[Son]\r\nx=1\r\n\r\n[Yeni]\r\nk=v\r\n"));

        const QString unixFile = m_dir.filePath(u"unix.ini"_s);
        writeFile(unixFile, "[A]\nx=1");
        QVERIFY(IniYaz(unixFile, u"A"_s, u"y"_s, u"2"_s));
        QCOMPARE(readFile(unixFile), QByteArray("[A]\nx=1\ny=2\n"));
        QVERIFY(m_ui.messages.isEmpty());
    }

    void unreadableFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("binary") << QByteArray("\x7F" "ELF\x02\x01\x01\0\0\0\0", 11);
        QTest::newRow("zero byte in a value") << QByteArray("[A]\nkey=va\0lue\n", 15);
        QTest::newRow("invalid UTF-8") << QByteArray("[A]\nkey=\xFF\xFE\n");
        QTest::newRow("line without =") << QByteArray("[A]\nkey=1\nthis is no ini line\n");
        QTest::newRow("unclosed section") << QByteArray("[A\nkey=1\n");
    }
    void unreadableFile()
    {
        QFETCH(QByteArray, content);
        const QString path = m_dir.filePath(u"bozuk.ini"_s);
        writeFile(path, content);
        QCOMPARE(IniOku(path, u"A"_s, u"key"_s, u"def"_s), u"def"_s);
        QCOMPARE(m_ui.messages, QStringList{u"Hata: Ini dosyadan okunamadı"_s});
        m_ui.messages.clear();
        QVERIFY(!IniYaz(path, u"A"_s, u"key"_s, u"new"_s)); // not overwritten, not reported
        QCOMPARE(readFile(path), content);
        QVERIFY(m_ui.messages.isEmpty());
    }

    void folderInsteadOfFile()
    {
        QVERIFY(m_dir.mkdir(u"klasor.ini"_s));
        QCOMPARE(IniOku(u"klasor.ini"_s, u"A"_s, u"b"_s, u"def"_s), u"def"_s);
        QCOMPARE(m_ui.messages, QStringList{u"Hata: Ini dosyadan okunamadı"_s});
        m_ui.messages.clear();
        QVERIFY(!IniYaz(u"klasor.ini"_s, u"A"_s, u"b"_s, u"c"_s));
        QVERIFY(m_ui.messages.isEmpty());
    }

    void noPermission()
    {
        const QString path = m_dir.filePath(u"gizli.ini"_s);
        writeFile(path, "[A]\nb=1\n");
        QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
        QFile probe(path);
        if (probe.open(QIODevice::ReadOnly))
            QSKIP("running with rights that read any file");
        QCOMPARE(IniOku(path, u"A"_s, u"b"_s, u"def"_s), u"def"_s);
        QCOMPARE(m_ui.messages, QStringList{u"Hata: Ini dosyadan okunamadı"_s});
    }

    void writeFailures_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("missing folder") << u"yok/ayar.ini"_s << u"A"_s << u"b"_s << u"c"_s;
        QTest::newRow("below a file") << u"dosya.txt/ayar.ini"_s << u"A"_s << u"b"_s << u"c"_s;
        QTest::newRow("line break in value") << u"ayar.ini"_s << u"A"_s << u"b"_s << u"c\nd"_s;
        QTest::newRow("= in key") << u"ayar.ini"_s << u"A"_s << u"b=x"_s << u"c"_s;
        QTest::newRow("empty key") << u"ayar.ini"_s << u"A"_s << u" "_s << u"c"_s;
        QTest::newRow("] in section") << u"ayar.ini"_s << u"A]"_s << u"b"_s << u"c"_s;
    }
    void writeFailures()
    {
        QFETCH(QString, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        writeFile(m_dir.filePath(u"dosya.txt"_s), "text");
        QVERIFY(!IniYaz(file, section, key, value));
        QVERIFY(!QFile::exists(m_dir.filePath(file)));
        QVERIFY(m_ui.messages.isEmpty());
    }

    void readOnlyFolder()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        QFile probe(dir.filePath(u"probe"_s));
        const bool writable = probe.open(QIODevice::WriteOnly);
        probe.remove();
        if (!writable) {
            QVERIFY(!IniYaz(dir.filePath(u"ayar.ini"_s), u"A"_s, u"b"_s, u"c"_s));
            QVERIFY(m_ui.messages.isEmpty());
        }
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        if (writable)
            QSKIP("running with rights that write any folder");
    }

private:
    RecordingUi m_ui;
    std::unique_ptr<QTemporaryDir> m_tmp; // a fresh program folder for every test
    QDir m_dir;
};

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
