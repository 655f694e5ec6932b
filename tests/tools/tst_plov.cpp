// The database tool as a shop runs it: its exit code says what happened
// (0 done, 1 refused or failed, with the reason, 2 a wrong command line).

#include "db/connection.h"
#include "db/databasecreator.h"
#include "testtables.h"
#include "workbookrows.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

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
        // clang-format on
    }
    void wrongCommandLinesShowTheUsage()
    {
        QCOMPARE(plov(Fetch<QStringList>("args")), 2);
        QVERIFY(m_err.contains(u"usage:"_s));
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
        QCOMPARE(plov({u"create"_s, db}), 1); // never over an existing database
        QVERIFY2(m_err.contains(db) && m_err.contains(u"不會覆蓋"_s), qPrintable(m_err));
        QCOMPARE(QFileInfo(db).size(), size);

        const QString pdf = dir.filePath(u"schedule.pdf"_s);
        QCOMPARE(plov({u"print-schedule"_s, db, u"海德堡"_s, u"-o"_s, pdf}), 0);
        QVERIFY(QFileInfo(pdf).size() > 1000);
        const QString none = dir.filePath(u"none.pdf"_s);
        QCOMPARE(plov({u"print-schedule"_s, db, u"沒有這台"_s, u"-o"_s, none}), 1);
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
        QCOMPARE(plov({u"create"_s, Fetch<QString>("target")}), 1);
        QVERIFY2(m_err.contains(u"press@dbhost"_s) && !m_err.contains(u"s3cret"_s),
                 qPrintable(m_err));
    }

private:
    int plov(const QStringList &args)
    {
        QProcess p;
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
