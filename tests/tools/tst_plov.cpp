// The database tool as a shop runs it: its exit code says what happened (0 done,
// 2 a wrong command line, or refused or failed with the reason on one line).

#include "db/connection.h"
#include "db/databasecreator.h"
#include "testtables.h"
#include "workbookrows.h"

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
    void wrongCommandLinesShowTheUsage_data()
    {
        QTest::addColumn<QStringList>("args");
        // clang-format off
        QTest::newRow("nothing") << QStringList();
        QTest::newRow("unknown command") << QStringList{u"drop"_s, u"x.mdb"_s};
        QTest::newRow("create without DB") << QStringList{u"create"_s};
        QTest::newRow("print without -o") << QStringList{u"print-schedule"_s, u"x.mdb"_s};
        QTest::newRow("export to a PDF") << QStringList{u"export-schedule"_s, u"x.mdb"_s, u"-o"_s, u"x.pdf"_s};
        QTest::newRow("summary without days") << QStringList{u"summary"_s, u"x.mdb"_s, u"-o"_s, u"x.pdf"_s};
        QTest::newRow("summary of no such day") << QStringList{u"summary"_s, u"x.mdb"_s, u"--from"_s, u"1151131"_s, u"--to"_s, u"1151231"_s, u"-o"_s, u"x.pdf"_s};
        QTest::newRow("check-runs with an unknown option") << QStringList{u"check-runs"_s, u"x.mdb"_s, u"--press"_s, u"x"_s};
        QTest::newRow("summary ending before it starts") << QStringList{u"summary"_s, u"x.mdb"_s, u"--from"_s, u"1151231"_s, u"--to"_s, u"1151201"_s, u"-o"_s, u"x.csv"_s};
        QTest::newRow("an option as DB") << QStringList{u"create"_s, u"--version"_s};
        QTest::newRow("an unknown option") << QStringList{u"print-schedule"_s, u"x.mdb"_s, u"-x"_s, u"-o"_s, u"f.pdf"_s};
        QTest::newRow("an option as the PDF") << QStringList{u"print-schedule"_s, u"x.mdb"_s, u"-o"_s, u"-f"_s};
        QTest::newRow("pick: an option as DB") << QStringList{u"pick"_s, u"staff"_s, u"--filter"_s};
        QTest::newRow("import: an unknown option") << QStringList{u"import"_s, u"a.mdb"_s, u"b.mdb"_s, u"-p"_s};
        QTest::newRow("help with more") << QStringList{u"--help"_s, u"create"_s};
        // clang-format on
    }
    void wrongCommandLinesShowTheUsage()
    {
        QTemporaryDir dir;
        QCOMPARE(plov(Fetch<QStringList>("args"), dir.path()), 2);
        QVERIFY(m_err.contains(u"usage:"_s));
        QCOMPARE(m_out, QString());
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList());
    }

    void helpGoesToStandardOutput_data()
    {
        QTest::addColumn<QString>("option");
        QTest::newRow("--help") << u"--help"_s;
        QTest::newRow("-h") << u"-h"_s;
    }
    void helpGoesToStandardOutput()
    {
        QCOMPARE(plov({Fetch<QString>("option")}), 0);
        QVERIFY(m_out.startsWith(u"usage: plov create DB\n"_s));
        QCOMPARE(m_err, QString());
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

    void printsTheBuildsVersion()
    {
        QCOMPARE(plov({u"--version"_s}), 0);
        QCOMPARE(m_out, u"plov "_s + QStringLiteral(PLOV_VERSION) + u'\n');
    }

    void createsPrintsAndRefuses()
    {
        QTemporaryDir dir;
        const QString db = dir.filePath(u"PLOV.mdb"_s);
        QCOMPARE(plov({u"demo"_s, db}), 0);
        const qint64 size = QFileInfo(db).size();
        QCOMPARE(plov({u"create"_s, db}), 2); // never over an existing database
        QVERIFY2(m_err.contains(db) && m_err.contains(u"不會覆蓋"_s), qPrintable(m_err));
        QCOMPARE(QFileInfo(db).size(), size);

        const QString pdf = dir.filePath(u"schedule.pdf"_s);
        QCOMPARE(plov({u"print-schedule"_s, db, u"海德堡"_s, u"-o"_s, pdf}), 0);
        QVERIFY(QFileInfo(pdf).size() > 1000);
        const QString none = dir.filePath(u"none.pdf"_s);
        QCOMPARE(plov({u"print-schedule"_s, db, u"沒有這台"_s, u"-o"_s, none}), 2);
        QVERIFY2(m_err.contains(u"查無任何資料!"_s), qPrintable(m_err));
        QVERIFY(!QFileInfo::exists(none));
    }

    // The schedule's rows and the month's summary as files for scripts; a month
    // without runs writes nothing.
    void exportsAndSummarises()
    {
        QTemporaryDir dir;
        const QString db = dir.filePath(u"PLOV.mdb"_s);
        QCOMPARE(plov({u"demo"_s, db}), 0);
        const QString book = dir.filePath(u"schedule.xlsx"_s);
        QCOMPARE(plov({u"export-schedule"_s, db, u"三菱"_s, u"-o"_s, book}), 0);
        const QStringList rows = WorkbookRows(book);
        QCOMPARE(rows.size(), 7); // the sheet, its headings, five entries
        QVERIFY2(rows.value(2).startsWith(u"t:三菱雙色|n:1|t:A1151118|t:海鷗旅行社|"_s),
                 qPrintable(rows.value(2)));

        const QString csv = dir.filePath(u"summary.csv"_s);
        const QStringList month{u"--from"_s, u"1151201"_s, u"--to"_s, u"1151231"_s};
        QCOMPARE(plov(QStringList{u"summary"_s, db} + month + QStringList{u"-o"_s, csv}), 0);
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith("\xEF\xBB\xBF機別,經辦代號,經辦人員,筆數"));

        const QString none = dir.filePath(u"none.pdf"_s);
        QCOMPARE(plov({u"summary"_s, db, u"--from"_s, u"1150101"_s, u"--to"_s, u"1150131"_s,
                       u"--press"_s, u"三菱雙色"_s, u"-o"_s, none}),
                 1);
        QVERIFY2(m_err.contains(u"查無任何資料!"_s), qPrintable(m_err));
        QVERIFY(!QFileInfo::exists(none));
    }

    // Overlapping stored runs of a press are listed for the office, each pair once.
    void checksStoredRuns()
    {
        QTemporaryDir dir;
        const QString db = dir.filePath(u"PLOV.mdb"_s);
        QCOMPARE(plov({u"demo"_s, db}), 0);
        QCOMPARE(plov({u"check-runs"_s, db}), 0);
        {
            Connection c;
            c.open(ConnectionStringForTarget(db));
            c.execute(u"insert into [預排資料耗時明細1] (機別, 工單單號, 工單序, 序, 開始, 結束) "
                      u"values ('海德堡四色', 'A1151110', 1, 1, '1151208-13:00', "
                      u"'1151208-14:00')"_s);
        }
        QCOMPARE(plov({u"check-runs"_s, db, u"海德堡四色"_s}), 1);
        QCOMPARE(m_out.split(u'\n'),
                 (QStringList{u"海德堡四色\tA1151121 序 2 第 1 筆 1151208-10:00–1151208-13:30\t"
                              u"A1151110 序 1 第 1 筆 1151208-13:00–1151208-14:00"_s,
                              u"海德堡四色\tA1151110 序 1 第 1 筆 1151208-13:00–1151208-14:00\t"
                              u"A1151121 序 2 第 2 筆 1151208-13:45–1151208-15:00"_s,
                              QString()}));
        QCOMPARE(plov({u"check-runs"_s, db, u"--from"_s, u"1151209"_s}), 0);
        QCOMPARE(plov({u"check-runs"_s, dir.filePath(u"none.mdb"_s)}), 2);
        QVERIFY2(m_err.contains(u"無法讀取耗時明細"_s), qPrintable(m_err));
    }

    // A line's changes as saves recorded them, for scripts: a heading line, then one
    // tab-separated line per change.
    void showsTheHistory()
    {
        QTemporaryDir dir;
        const QString db = dir.filePath(u"PLOV.mdb"_s);
        QCOMPARE(plov({u"demo"_s, db}), 0);
        {
            Connection c;
            c.open(ConnectionStringForTarget(db));
            c.execute(u"insert into [變更記錄] (時間, 資料表, PO, [NO], 欄位, 原值, 新值, 動作, "
                      u"使用者代號, 使用者, 電腦, 程式) values ('2026-12-07 14:05:00', "
                      u"'PRINTING', 'A1151116', 1, 'FDATE', '', '1207-14', '修改', 'E001', "
                      u"'王小明', 'PRESSPC', 'daily_report')"_s);
        }
        QCOMPARE(plov({u"history"_s, db, u"A1151116"_s, u"1"_s}), 0);
        const QStringList lines = m_out.split(u'\n');
        QCOMPARE(lines.value(1), u"2026-12-07 14:05:00\tPRINTING\tA1151116\t1\t\t\t\tFDATE\t\t"
                                 u"1207-14\t修改\tE001\t王小明\tPRESSPC\tdaily_report"_s);
        QCOMPARE(plov({u"history"_s, db, u"A1151116"_s, u"2"_s}), 0);
        QCOMPARE(m_out.count(u'\n'), 1); // the heading alone
        QCOMPARE(plov({u"history"_s, db}), 2);
    }

    // What the tool says of a server's URL leaves its password out.
    void passwordStaysOutOfTheOutput_data()
    {
        QTest::addColumn<QString>("target");
        // clang-format off
        QTest::newRow("no database name") << u"postgresql://press:s3cret@dbhost/"_s;
        QTest::newRow("URL that cannot be read") << u"postgresql://press:s3cret@dbhost:x/plov"_s;
        // clang-format on
    }
    void passwordStaysOutOfTheOutput()
    {
        QCOMPARE(plov({u"create"_s, Fetch<QString>("target")}), 2);
        QVERIFY2(m_err.contains(u"press@dbhost"_s) && !m_err.contains(u"s3cret"_s),
                 qPrintable(m_err));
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
            const QList<int> codes{first.exitCode(), second.exitCode()};
            QVERIFY2(codes.count(0) == 1 && codes.count(2) == 1,
                     qPrintable(u"round %1: exit codes %2 and %3"_s.arg(round)
                                    .arg(codes.at(0))
                                    .arg(codes.at(1))));
            const QString refused =
                QString::fromUtf8((codes.at(0) == 2 ? first : second).readAllStandardError());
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
    void fullDisk_data()
    {
        AddColumns<QStringList, QString>("args", "said");
        // clang-format off
        const QString noSpace = QString::fromLocal8Bit(strerror(ENOSPC));
        QTest::newRow("print-schedule") << QStringList{u"print-schedule"_s, u"DB"_s, u"-o"_s, u"FULL/s.pdf"_s} << u"plov: 排程表沒有印出：無法寫入 FULL/s.pdf："_s + noSpace + u'\n';
        QTest::newRow("demo") << QStringList{u"demo"_s, u"FULL/PLOV.mdb"_s} << u"plov: 資料庫沒有建立：FULL 所在的磁碟空間不足："_s;
        // clang-format on
    }
    void fullDisk()
    {
        if (geteuid() != 0)
            QSKIP("mounting a small file system to fill needs root");
        QTemporaryDir dir;
        const QString db = dir.filePath(u"PLOV.mdb"_s), full = dir.filePath(u"full"_s);
        QCOMPARE(plov({u"demo"_s, db}), 0);
        QVERIFY(QDir().mkdir(full));
        QProcess mount;
        mount.start(u"mount"_s, {u"-t"_s, u"tmpfs"_s, u"-o"_s, u"size=16k"_s, u"tmpfs"_s, full});
        if (!mount.waitForFinished() || mount.exitCode() != 0)
            QSKIP(qPrintable(u"cannot mount a tmpfs here: "_s +
                             QString::fromLocal8Bit(mount.readAllStandardError())));
        const auto unmount = qScopeGuard([&] { QProcess::execute(u"umount"_s, {full}); });
        QStringList args = Fetch<QStringList>("args");
        for (QString &arg : args)
            arg.replace(u"DB"_s, db).replace(u"FULL"_s, full);
        QCOMPARE(plov(args), 2);
        QVERIFY2(m_err.contains(Fetch<QString>("said").replace(u"FULL"_s, full)),
                 qPrintable(m_err));
        QCOMPARE(m_out, QString());
        QCOMPARE(files(full, QDir::Hidden), QStringList());
    }

private:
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

    QString m_out;
    QString m_err;
};

QTEST_GUILESS_MAIN(TestPlov)
#include "tst_plov.moc"
