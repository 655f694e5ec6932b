// plov: the database tool of the daily report program.
//   plov create DB                       an empty database with the full schema
//   plov demo DB                         a database with the demo print shop
//   plov print-schedule DB [PRESS] -o FILE.pdf
//   plov --version                       the version of the tool and the program
//   plov --help                          the usage, on standard output
//   plov pick staff|vendor DB [options]  the lookup dialogs (see plovpick.h)
//   plov import SOURCE.mdb DB [options]  a shop's Access data (see plovimport.h)
//   plov export-schedule DB [PRESS] -o FILE.xlsx|FILE.csv  (see plovexport.h)
//   plov summary DB --from DATE7 --to DATE7 [--press PRESS] -o FILE  (see plovsummary.h)
//   plov check-runs DB [PRESS] [--from DATE7] [--to DATE7]  (see plovcheckruns.h)
//   plov history DB PO [NO]              a job line's changes (see plovhistory.h)
// DB is an SQLite file path or a postgresql:// URL.

#include "common/translations.h"
#include "common/typefaces.h"
#include "db/databasecreator.h"
#include "db/dberror.h"
#include "db/schemacheck.h"
#include "plovcheckruns.h"
#include "plovexport.h"
#include "plovhistory.h"
#include "plovimport.h"
#include "plovpick.h"
#include "plovsummary.h"
#include "reports/schedulereportpdf.h"
#include "startup/display.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QTextStream>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

void printUsage(QTextStream &to)
{
    to << "usage: plov create DB\n"
          "       plov demo DB\n"
          "       plov print-schedule DB [PRESS] -o FILE.pdf\n"
          "       plov --version\n"
          "       plov --help\n"
          "       plov pick staff DB [--filter TEXT]\n"
          "       plov pick vendor DB [--kind KIND] [--filter TEXT] [--equipment]\n"
          "       plov import SOURCE.mdb DB [--password TEXT] [--codepage N]\n"
          "       plov export-schedule DB [PRESS] -o FILE.xlsx|FILE.csv\n"
          "       plov summary DB --from DATE7 --to DATE7 [--press PRESS] "
          "-o FILE.pdf|FILE.xlsx|FILE.csv\n"
          "       plov check-runs DB [PRESS] [--from DATE7] [--to DATE7]\n"
          "       plov history DB PO [NO]\n"
          "DB is an SQLite file path or a postgresql://user:password@host:port/name URL\n";
}

int usage(QTextStream &err)
{
    printUsage(err);
    return 2;
}

// A failure's description on the one line the tool says it on.
QString oneLine(const QString &description)
{
    return description.simplified();
}

// An argument that names a file or a database: anything but an option.
bool isName(const QString &arg)
{
    return !arg.isEmpty() && !arg.startsWith(u'-');
}

struct PrintRequest
{
    QString db, press, pdf;
};

std::optional<PrintRequest> parsePrint(const QStringList &args)
{
    PrintRequest request;
    QStringList rest;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args.at(i) == u"-o" && i + 1 < args.size() && isName(args.at(i + 1)))
            request.pdf = args.at(++i);
        else if (isName(args.at(i)))
            rest.append(args.at(i));
        else
            return std::nullopt;
    }
    if (rest.isEmpty() || rest.size() > 2 || request.pdf.isEmpty())
        return std::nullopt;
    request.db = rest.at(0);
    if (rest.size() == 2)
        request.press = rest.at(1);
    return request;
}

// Whether the command line is one the tool knows, read before anything else is
// made. `plov import`, `export-schedule`, `summary`, `check-runs` and `history` read
// their own.
bool knownCommandLine(const QStringList &args)
{
    const QString command = args.value(0);
    if (command == u"create" || command == u"demo")
        return args.size() == 2 && isName(args.at(1));
    if (command == u"print-schedule")
        return parsePrint(args.mid(1)).has_value();
    if (command == u"pick")
        return PickArgumentsValid(args.mid(1));
    return command == u"import" || command == u"export-schedule" || command == u"summary" ||
           command == u"check-runs" || command == u"history";
}

int create(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const bool demo = args.at(0) == u"demo";
    const QString db = args.at(1);
    try {
        CreatePlovDatabase(db, demo);
    } catch (const PlovError &e) {
        err << u"plov: 資料庫沒有建立："_s << oneLine(e.description()) << u'\n';
        return 2;
    }
    out << (demo ? "demo database " : "database ") << TargetForDisplay(db) << " created\n";
    return 0;
}

int printSchedule(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const PrintRequest request = *parsePrint(args);
    try {
        const QString connectionString = ConnectionStringForTarget(request.db);
        RequirePlovDatabase(connectionString);
        WriteScheduleReportPdf(connectionString, request.press, request.pdf);
    } catch (const PlovError &e) { // the database's failure, or the report's
        err << u"plov: 排程表沒有印出："_s << oneLine(e.description()) << u'\n';
        return 2;
    }
    out << "wrote " << request.pdf << "\n";
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (args == QStringList{u"--help"_s} || args == QStringList{u"-h"_s}) {
        printUsage(out);
        return 0;
    }
    if (args == QStringList{u"--version"_s}) {
        out << "plov " << PLOV_VERSION << "\n";
        return 0;
    }
    if (!knownCommandLine(args))
        return usage(err);

    // The lookups open on the screen; fonts and PDF writing need a GUI
    // application, never a screen.
    const bool pick = args.first() == u"pick";
    if (pick) {
        if (const std::optional<QString> why = NoDisplayReason()) {
            err << u"plov: "_s << *why << u"，無法開啟查詢視窗\n"_s;
            return 2;
        }
    } else if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const std::unique_ptr<QGuiApplication> app =
        pick ? std::make_unique<QApplication>(argc, argv)
             : std::make_unique<QGuiApplication>(argc, argv);
    // A failed statement is said once, in the tool's message, not dumped before it
    // (QT_LOGGING_RULES still shows it).
    QLoggingCategory::setFilterRules(u"plov.*.warning=false"_s);
    if (pick) {
        InstallChineseTranslations(); // the dialogs' standard buttons and boxes
        UseTaiwaneseFaces();
        return PlovPick(args.mid(1), out, err);
    }
    const QString command = args.first();
    if (command == u"create" || command == u"demo")
        return create(args, out, err);
    if (command == u"print-schedule")
        return printSchedule(args.mid(1), out, err);
    try {
        if (command == u"export-schedule")
            return PlovExportSchedule(args.mid(1), out, err);
        if (command == u"summary")
            return PlovSummary(args.mid(1), out, err);
        if (command == u"check-runs")
            return PlovCheckRuns(args.mid(1), out, err);
        if (command == u"history")
            return PlovHistory(args.mid(1), out, err);
    } catch (const PlovError &e) { // the database's failure, or the file's
        err << u"plov: "_s << oneLine(e.description()) << u'\n';
        return 2;
    }
    return PlovImport(args.mid(1), out, err);
}
