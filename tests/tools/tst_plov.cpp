// The database tool as a shop runs it: its exit code says what happened (0 done,
// 2 a wrong command line, or refused or failed with the reason on one line).

#include "db/connection.h"
#include "db/databasecreator.h"
#include "testtables.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <unistd.h>

using namespace Qt::StringLiterals;

class TestPlov : public QObject
{
    Q_OBJECT

private slots:
    // A demo database with one more run, over two stored runs of 海德堡四色, and one
    // recorded change; no command of the table may change it.
    void initTestCase()
    {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_dir.path())); // nothing said of its lack
        m_db = m_dir.filePath(u"PLOV.mdb"_s);
        QCOMPARE(plov({u"demo"_s, m_db}), 0);
        Connection c;
        c.open(ConnectionStringForTarget(m_db));
        c.execute(
            u"insert into [預排資料耗時明細1] (機別, 工單單號, 工單序, 序, 開始, 結束) values "
            u"('海德堡四色', 'A1151110', 1, 1, '1151208-13:00', '1151208-14:00')"_s);
        c.execute(u"insert into [變更記錄] (時間, 資料表, PO, [NO], 欄位, 原值, 新值, 動作, "
                  u"使用者代號, 使用者, 電腦, 程式) values ('2026-12-07 14:05:00', 'PRINTING', "
                  u"'A1151116', 1, 'FDATE', '', '1207-14', '修改', 'E001', '王小明', 'PRESSPC', "
                  u"'daily_report')"_s);
    }

    void commands_data()
    {
        // The command line (DB: the database above, OUT: the folder it runs in, FULL:
        // that folder on a full disk); the exit code; the standard output (its start
        // when written with a closing "…"); a text of the errors; the files left in
        // the folder. Empty says nothing.
        AddColumns<QStringList, int, QString, QString, QStringList>("args", "exitCode", "out",
                                                                    "err", "files");
        const QString usage = u"usage:"_s, none = u"查無任何資料!"_s;
        const QString db = u"DB"_s, o = u"-o"_s, month = u"--from 1151201 --to 1151231"_s;
        const auto line = [](const QString &words) { return words.split(u' '); };
        // clang-format off
        QTest::newRow("help") << QStringList{u"--help"_s} << 0 << u"usage: plov create DB\n…"_s << QString() << QStringList();
        QTest::newRow("help, short") << QStringList{u"-h"_s} << 0 << u"usage: plov create DB\n…"_s << QString() << QStringList();
        QTest::newRow("version") << QStringList{u"--version"_s} << 0 << u"plov "_s + QStringLiteral(PLOV_VERSION) + u'\n' << QString() << QStringList();
        QTest::newRow("nothing") << QStringList() << 2 << QString() << usage << QStringList();
        QTest::newRow("unknown command") << line(u"drop x.mdb"_s) << 2 << QString() << usage << QStringList();
        QTest::newRow("create without DB") << line(u"create"_s) << 2 << QString() << usage << QStringList();
        QTest::newRow("an option as DB") << line(u"create --version"_s) << 2 << QString() << usage << QStringList();
        QTest::newRow("help with more") << line(u"--help create"_s) << 2 << QString() << usage << QStringList();
        QTest::newRow("print without -o") << line(u"print-schedule x.mdb"_s) << 2 << QString() << usage << QStringList();
        QTest::newRow("print: an unknown option") << line(u"print-schedule x.mdb -x -o f.pdf"_s) << 2 << QString() << usage << QStringList();
        QTest::newRow("print: an option as the PDF") << line(u"print-schedule x.mdb -o -f"_s) << 2 << QString() << usage << QStringList();
        QTest::newRow("export to a PDF") << line(u"export-schedule x.mdb -o x.pdf"_s) << 2 << QString() << usage << QStringList();
        QTest::newRow("summary without days") << line(u"summary x.mdb -o x.pdf"_s) << 2 << QString() << usage << QStringList();
        QTest::newRow("summary of no such day") << line(u"summary x.mdb --from 1151131 --to 1151231 -o x.pdf"_s) << 2 << QString() << usage << QStringList();
        QTest::newRow("summary ending before it starts") << line(u"summary x.mdb --from 1151231 --to 1151201 -o x.csv"_s) << 2 << QString() << usage << QStringList();
        QTest::newRow("check-runs: an unknown option") << line(u"check-runs x.mdb --press x"_s) << 2 << QString() << usage << QStringList();
        QTest::newRow("pick: an option as DB") << line(u"pick staff --filter"_s) << 2 << QString() << usage << QStringList();
        QTest::newRow("import: an unknown option") << line(u"import a.mdb b.mdb -p"_s) << 2 << QString() << usage << QStringList();
        QTest::newRow("history without PO") << QStringList{u"history"_s, db} << 2 << QString() << usage << QStringList();
        QTest::newRow("create over a database") << QStringList{u"create"_s, db} << 2 << QString() << u"不會覆蓋"_s << QStringList();
        QTest::newRow("URL without a name, password left out") << QStringList{u"create"_s, u"postgresql://press:s3cret@dbhost/"_s} << 2 << QString() << u"press@dbhost"_s << QStringList();
        QTest::newRow("unreadable URL, password left out") << QStringList{u"create"_s, u"postgresql://press:s3cret@dbhost:x/plov"_s} << 2 << QString() << u"press@dbhost"_s << QStringList();
        QTest::newRow("print-schedule") << QStringList{u"print-schedule"_s, db, u"海德堡"_s, o, u"OUT/s.pdf"_s} << 0 << u"wrote OUT/s.pdf\n"_s << QString() << QStringList{u"s.pdf"_s};
        QTest::newRow("print-schedule: no such press") << QStringList{u"print-schedule"_s, db, u"沒有這台"_s, o, u"OUT/s.pdf"_s} << 2 << QString() << none << QStringList();
        QTest::newRow("export-schedule") << QStringList{u"export-schedule"_s, db, u"三菱"_s, o, u"OUT/s.xlsx"_s} << 0 << u"wrote OUT/s.xlsx\n"_s << QString() << QStringList{u"s.xlsx"_s};
        QTest::newRow("export-schedule: no such press") << QStringList{u"export-schedule"_s, db, u"沒有這台"_s, o, u"OUT/s.csv"_s} << 1 << QString() << none << QStringList();
        QTest::newRow("summary") << QStringList{u"summary"_s, db} + line(month) + QStringList{o, u"OUT/s.csv"_s} << 0 << u"wrote OUT/s.csv\n"_s << QString() << QStringList{u"s.csv"_s};
        QTest::newRow("summary: no runs of the press") << QStringList{u"summary"_s, db} + line(month) + QStringList{u"--press"_s, u"三菱"_s, o, u"OUT/s.pdf"_s} << 1 << QString() << none << QStringList();
        QTest::newRow("check-runs: none from the day") << line(u"check-runs DB --from 1151209"_s) << 0 << u"沒有重疊的耗時明細\n"_s << QString() << QStringList();
        QTest::newRow("check-runs: each pair once") << QStringList{u"check-runs"_s, db, u"海德堡四色"_s} << 1 << u"海德堡四色\tA1151121 序 2 第 1 筆 1151208-10:00–1151208-13:30\tA1151110 序 1 第 1 筆 1151208-13:00–1151208-14:00\n海德堡四色\tA1151110 序 1 第 1 筆 1151208-13:00–1151208-14:00\tA1151121 序 2 第 2 筆 1151208-13:45–1151208-15:00\n"_s << QString() << QStringList();
        QTest::newRow("check-runs: no database") << line(u"check-runs OUT/none.mdb"_s) << 2 << QString() << u"無法讀取耗時明細"_s << QStringList();
        QTest::newRow("history of a line") << line(u"history DB A1151116 1"_s) << 0 << kHistoryHeadings + u"2026-12-07 14:05:00\tPRINTING\tA1151116\t1\t\t\t\tFDATE\t\t1207-14\t修改\tE001\t王小明\tPRESSPC\tdaily_report\n"_s << QString() << QStringList();
        QTest::newRow("print-schedule: a full disk") << QStringList{u"print-schedule"_s, db, o, u"FULL/s.pdf"_s} << 2 << QString() << u"plov: 排程表沒有印出：無法寫入 OUT/s.pdf："_s + QString::fromLocal8Bit(strerror(ENOSPC)) + u'\n' << QStringList();
        QTest::newRow("demo: a full disk") << QStringList{u"demo"_s, u"FULL/PLOV.mdb"_s} << 2 << QString() << u"plov: 資料庫沒有建立：OUT 所在的磁碟空間不足："_s << QStringList();
        QTest::newRow("history of another line") << line(u"history DB A1151116 2"_s) << 0 << kHistoryHeadings << QString() << QStringList();
        // clang-format on
    }
    void commands()
    {
        QTemporaryDir work;
        QStringList args = Fetch<QStringList>("args");
        const bool full = args.join(u' ').contains(u"FULL");
        if (full && (geteuid() != 0 ||
                     QProcess::execute(u"mount"_s, {u"-t"_s, u"tmpfs"_s, u"-o"_s, u"size=16k"_s,
                                                    u"tmpfs"_s, work.path()}) != 0))
            QSKIP("a small file system to fill is mounted by root only");
        const auto unmount = qScopeGuard([&] {
            if (full)
                QProcess::execute(u"umount"_s, {work.path()});
        });
        const QByteArray before = checksum(m_db);
        for (QString &arg : args)
            arg = arg == u"DB" ? m_db
                               : arg.replace(u"OUT"_s, work.path()).replace(u"FULL"_s, work.path());
        QTEST(plov(args, work.path()), "exitCode");
        const QString out = Fetch<QString>("out").replace(u"OUT"_s, work.path());
        if (out.endsWith(u'…'))
            QVERIFY2(m_out.startsWith(out.chopped(1)), qPrintable(m_out));
        else
            QCOMPARE(m_out, out);
        const QString err = Fetch<QString>("err").replace(u"OUT"_s, work.path());
        QVERIFY2(err.isEmpty() ? m_err.isEmpty() : m_err.contains(err), qPrintable(m_err));
        QVERIFY(!m_err.contains(u"s3cret"_s));
        QTEST(files(work.path(), QDir::Hidden), "files");
        QCOMPARE(checksum(m_db), before);
    }

    // Without a display the lookup cannot open: one line, before Qt is asked.
    void pickWithoutADisplay()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        QCOMPARE(plov({u"pick"_s, u"staff"_s, u"/nonexistent/PLOV.mdb"_s}, {}, env), 2);
        QCOMPARE(m_err,
                 u"plov: 沒有可用的螢幕（未設定 DISPLAY、WAYLAND_DISPLAY），無法開啟查詢視窗\n"_s);
    }

    // Two runs making the same new file at once: one makes it, the other is
    // refused and leaves it as the first made it.
    void twoCreatesAtOnce()
    {
        for (int round = 0; round < 30; ++round) {
            QTemporaryDir dir;
            const QString db = dir.filePath(u"PLOV.mdb"_s);
            QProcess first, second;
            first.start(QStringLiteral(PLOV_TOOL), {u"demo"_s, db});
            second.start(QStringLiteral(PLOV_TOOL), {round % 2 ? u"create"_s : u"demo"_s, db});
            QVERIFY(first.waitForFinished(60000) && second.waitForFinished(60000));
            QCOMPARE((QSet<int>{first.exitCode(), second.exitCode()}), (QSet<int>{0, 2}));
            const QString refused =
                QString::fromUtf8((first.exitCode() == 2 ? first : second).readAllStandardError());
            QVERIFY2(refused.contains(u"plov: 資料庫沒有建立："_s + db + u" 已經存在"_s),
                     qPrintable(refused));
            QVERIFY(QFileInfo(db).size() > 0);
            QCOMPARE(files(dir.path()), QStringList{u"PLOV.mdb"_s});
        }
    }

    // A create killed part-way leaves nothing in the way of the next one.
    void createKilledPartWayThenRunAgain()
    {
        QTemporaryDir dir;
        const QString db = dir.filePath(u"PLOV.mdb"_s);
        QProcess killed;
        killed.start(QStringLiteral(PLOV_TOOL), {u"demo"_s, db});
        QVERIFY(killed.waitForStarted());
        // Killed while it builds: once its file appears and before it finishes.
        QElapsedTimer waited;
        waited.start();
        while (files(dir.path(), QDir::Hidden).isEmpty() && waited.elapsed() < 30000)
            QThread::usleep(200);
        killed.kill();
        QVERIFY(killed.waitForFinished());
        QCOMPARE(killed.exitStatus(), QProcess::CrashExit);
        QVERIFY(!QFileInfo::exists(db));
        QCOMPARE(plov({u"demo"_s, db}), 0);
        QCOMPARE(plov({u"print-schedule"_s, db, u"-o"_s, dir.filePath(u"s.pdf"_s)}), 0);
    }

    // On a full disk nothing is said to be written and nothing is left.

private:
    static inline const QString kHistoryHeadings =
        u"時間\t資料表\tPO\tNO\tID\tINO\t序\t欄位\t原值\t"
        u"新值\t動作\t代號\t使用者\t電腦\t程式\n"_s;

    static QByteArray checksum(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly)
                   ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                   : QByteArray();
    }

    static QStringList files(const QString &folder, QDir::Filters more = {})
    {
        return QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | more);
    }

    int plov(const QStringList &args, const QString &folder = {},
             const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
    {
        QProcess p;
        p.setWorkingDirectory(folder);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(PLOV_TOOL), args);
        p.waitForFinished(60000);
        m_out = QString::fromUtf8(p.readAllStandardOutput());
        m_err = QString::fromUtf8(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    QTemporaryDir m_dir;
    QString m_db;
    QString m_out;
    QString m_err;
};

QTEST_GUILESS_MAIN(TestPlov)
#include "tst_plov.moc"
