// Settings files: reading and writing INI values, keeping the rest of the file, skipping
// bad lines, Windows-1254 files, reading each file once, and the error box for files that
// cannot be read.

#include "core/inifile.h"
#include "core/ui.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>
#include <vector>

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

    void badLinesAreSkipped_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("value"); // of key in [A]
        QTest::addColumn<QString>("message");
        QTest::addColumn<QByteArray>("written"); // after setting yeni=2 in [A]
        const QByteArray binary("\177ELF\x02\x01\x01\0\0\0\0", 11);
        QTest::newRow("binary") << binary << u"def"_s << u"bozuk.ini dosyasının 1. satırı okunamadı ve atlandı."_s
                                << binary + "\r\n\r\n[A]\r\nyeni=2\r\n";
        const QByteArray zero("[A]\nkey=va\0lue\n", 15);
        QTest::newRow("zero byte in a value")
            << zero << u"def"_s << u"bozuk.ini dosyasının 2. satırı okunamadı ve atlandı."_s << zero + "yeni=2\n";
        QTest::newRow("line without =") << QByteArray("[A]\nkey=1\nthis is no ini line\n") << u"1"_s
                                        << u"bozuk.ini dosyasının 3. satırı okunamadı ve atlandı."_s
                                        << QByteArray("[A]\nkey=1\nthis is no ini line\nyeni=2\n");
        QTest::newRow("unclosed section") << QByteArray("[A\nkey=1\n") << u"def"_s
                                          << u"bozuk.ini dosyasının 1. satırı okunamadı ve atlandı."_s
                                          << QByteArray("[A\nkey=1\n\n[A]\nyeni=2\n");
        QTest::newRow("several lines") << QByteArray("[A]\r\nx\r\nkey=1\r\ny\r\n\x01\r\n\r\n") << u"1"_s
                                       << u"bozuk.ini dosyasının 2., 4. ve 5. satırları okunamadı ve atlandı."_s
                                       << QByteArray("[A]\r\nx\r\nkey=1\r\ny\r\n\x01\r\nyeni=2\r\n\r\n");
        QTest::newRow("invalid UTF-8 after a byte order mark") << QByteArray("\xEF\xBB\xBF[A]\nkey=1\nad=\xFF\n[B]\n") << u"1"_s
                                                               << u"bozuk.ini dosyasının 3. satırı okunamadı ve atlandı."_s
                                                               << QByteArray("\xEF\xBB\xBF[A]\nkey=1\nad=\xFF\nyeni=2\n[B]\n");
        const QByteArray many = "[A]\nkey=1\n" + QByteArray("?\n").repeated(13);
        QTest::newRow("many lines") << many << u"1"_s
                                    << u"bozuk.ini dosyasının 3., 4., 5., 6., 7., 8., 9., 10., 11., 12. satırları ve 3 satır daha okunamadı ve atlandı."_s
                                    << many + "yeni=2\n";
    }
    void badLinesAreSkipped() {
        QFETCH(QByteArray, content);
        QFETCH(QString, value);
        QFETCH(QString, message);
        QFETCH(QByteArray, written);
        const QString path = m_dir.filePath(u"bozuk.ini"_s);
        writeFile(path, content);
        for (int i = 0; i < 50; ++i) QCOMPARE(IniOku(path, u"A"_s, u"key"_s, u"def"_s), value);
        QCOMPARE(m_ui.messages, QStringList{message}); // once for the file, not for every read

        // The bad lines stay as they were; what was written is read without a second message.
        QVERIFY(IniYaz(path, u"A"_s, u"yeni"_s, u"2"_s));
        QCOMPARE(readFile(path), written);
        QCOMPARE(IniOku(path, u"A"_s, u"yeni"_s, QString()), u"2"_s);
        QCOMPARE(IniOku(path, u"A"_s, u"key"_s, u"def"_s), value);
        QCOMPARE(m_ui.messages, QStringList{message});
    }

    void cp1254FileStaysCp1254_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("bytes"); // empty: the code page lacks a character
        QTest::newRow("Turkish letters") << u"Ağrı İĞÜŞÇÖ"_s << QByteArray("A\xF0r\xFD \xDD\xD0\xDC\xDE\xC7\xD6");
        QTest::newRow("euro sign") << u"5 €"_s << QByteArray("5 \x80");
        QTest::newRow("not in the code page") << u"Ω"_s << QByteArray();
    }
    void cp1254FileStaysCp1254() {
        QFETCH(QString, value);
        QFETCH(QByteArray, bytes);
        const QString path = m_dir.filePath(u"eski.ini"_s);
        const QByteArray content("[Firma]\r\nAd=\xDE"
                                 "i\xFE"
                                 "li Ma\xF0"
                                 "aza\r\n");
        writeFile(path, content);
        QCOMPARE(IniOku(path, u"Firma"_s, u"Ad"_s, QString()), u"Şişli Mağaza"_s);
        QCOMPARE(IniYaz(path, u"Firma"_s, u"Sehir"_s, value), !bytes.isEmpty());
        if (bytes.isEmpty()) {
            QCOMPARE(readFile(path), content);
            QCOMPARE(IniOku(path, u"Firma"_s, u"Sehir"_s, u"yok"_s), u"yok"_s);
        } else {
            QCOMPARE(readFile(path), content + "Sehir=" + bytes + "\r\n");
            QCOMPARE(IniOku(path, u"Firma"_s, u"Sehir"_s, QString()), value);
        }
        QCOMPARE(IniOku(path, u"Firma"_s, u"Ad"_s, QString()), u"Şişli Mağaza"_s);
        QVERIFY(m_ui.messages.isEmpty());
    }

    void changedFileIsReadAgain_data() {
        QTest::addColumn<bool>("replace"); // a new file renamed over it, as installers do
        QTest::newRow("rewritten in place") << false;
        QTest::newRow("replaced") << true;
    }
    void changedFileIsReadAgain() {
        QFETCH(bool, replace);
        const QString path = m_dir.filePath(u"ayar.ini"_s);
        writeFile(path, "[A]\nb=1\nbozuk\n");
        for (int i = 0; i < 3; ++i) QCOMPARE(IniOku(path, u"A"_s, u"b"_s, QString()), u"1"_s);

        const QByteArray changed("[A]\nb=22\nbozuk\nbozuk\n");
        if (replace) {
            const QString other = m_dir.filePath(u"yeni.tmp"_s);
            writeFile(other, changed);
            QVERIFY(QFile::remove(path));
            QVERIFY(QFile::rename(other, path));
        } else {
            writeFile(path, changed);
        }
        for (int i = 0; i < 3; ++i) QCOMPARE(IniOku(path, u"A"_s, u"b"_s, QString()), u"22"_s);
        // One message for each reading of the file.
        QCOMPARE(m_ui.messages,
                 (QStringList{u"ayar.ini dosyasının 3. satırı okunamadı ve atlandı."_s,
                              u"ayar.ini dosyasının 3. ve 4. satırları okunamadı ve atlandı."_s}));

        // A write starts from the file as it is now.
        QVERIFY(IniYaz(path, u"A"_s, u"c"_s, u"5"_s));
        QCOMPARE(readFile(path), changed + "c=5\n");

        QVERIFY(QFile::remove(path));
        QCOMPARE(IniOku(path, u"A"_s, u"b"_s, u"def"_s), u"def"_s);
        QCOMPARE(m_ui.messages.size(), 2);
    }

    void largeFileIsReadOnce() {
        const QString path = m_dir.filePath(u"buyuk.ini"_s);
        const QByteArray big(8 * 1024 * 1024, 'x');
        writeFile(path, "[A]\r\nb=" + big + "\r\nbozuk\r\nc=son\r\n");
        for (int i = 0; i < 200; ++i) {
            QCOMPARE(IniOku(path, u"a"_s, u"C"_s, QString()), u"son"_s);
            QCOMPARE(IniOku(path, u"A"_s, u"b"_s, QString()).size(), big.size());
        }
        QCOMPARE(IniOku(path, u"A"_s, u"b"_s, QString()), QString::fromLatin1(big));
        // Every reading of the file reports the bad line: one message means one reading.
        QCOMPARE(m_ui.messages, QStringList{u"buyuk.ini dosyasının 3. satırı okunamadı ve atlandı."_s});
    }

    void readsFromSeveralThreads() {
        const QString path = m_dir.filePath(u"paylasilan.ini"_s);
        writeFile(path, "[A]\nb=1\nbozuk\n");
        std::atomic<int> wrong = 0;
        std::vector<std::unique_ptr<QThread>> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back(QThread::create([&] {
                for (int i = 0; i < 200; ++i)
                    if (IniOku(path, u"A"_s, u"b"_s, QString()) != u"1"_s) ++wrong;
            }));
            threads.back()->start();
        }
        for (auto& thread : threads) QVERIFY(thread->wait());
        QCOMPARE(wrong.load(), 0);
        QCOMPARE(m_ui.messages, QStringList{u"paylasilan.ini dosyasının 3. satırı okunamadı ve atlandı."_s});
    }

    void folderInsteadOfFile()
    {
        QVERIFY(m_dir.mkdir(u"klasor.ini"_s));
        for (int i = 0; i < 3; ++i) QCOMPARE(IniOku(u"klasor.ini"_s, u"A"_s, u"b"_s, u"def"_s), u"def"_s);
        QCOMPARE(m_ui.messages, QStringList{u"Hata: Ini dosyadan okunamadı"_s}); // once, not on every read
        m_ui.messages.clear();
        QVERIFY(!IniYaz(u"klasor.ini"_s, u"A"_s, u"b"_s, u"c"_s));
        QVERIFY(m_ui.messages.isEmpty());

        // Another folder of that name is another file load.
        QVERIFY(m_dir.rmdir(u"klasor.ini"_s));
        QCOMPARE(IniOku(u"klasor.ini"_s, u"A"_s, u"b"_s, u"def"_s), u"def"_s);
        QVERIFY(m_dir.mkdir(u"klasor.ini"_s));
        QCOMPARE(IniOku(u"klasor.ini"_s, u"A"_s, u"b"_s, u"def"_s), u"def"_s);
        QCOMPARE(m_ui.messages, QStringList{u"Hata: Ini dosyadan okunamadı"_s});
    }

    void noPermission()
    {
        const QString path = m_dir.filePath(u"gizli.ini"_s);
        writeFile(path, "[A]\nb=1\n");
        QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
        QFile probe(path);
        if (probe.open(QIODevice::ReadOnly))
            QSKIP("running with rights that read any file");
        for (int i = 0; i < 3; ++i) QCOMPARE(IniOku(path, u"A"_s, u"b"_s, u"def"_s), u"def"_s);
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
