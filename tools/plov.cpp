// plov: the database tool of the daily report program.
//   plov create DB                       an empty database with the full schema
//   plov demo DB                         a database with the demo print shop
//   plov print-schedule DB [PRESS] -o FILE.pdf
//   plov --version                       the version of the tool and the program
//   plov pick staff|vendor DB [options]  the lookup dialogs (see plovpick.h)
//   plov import SOURCE.mdb DB [options]  a shop's Access data (see plovimport.h)
//   plov export-schedule DB [PRESS] -o FILE.xlsx|FILE.csv  (see plovexport.h)
//   plov summary DB --from DATE7 --to DATE7 [--press PRESS] -o FILE  (see plovsummary.h)
// DB is an SQLite file path or a postgresql:// URL.

#include "common/translations.h"
#include "common/typefaces.h"
#include "db/databasecreator.h"
#include "db/dberror.h"
#include "plovcheckruns.h"
#include "plovexport.h"
#include "plovimport.h"
#include "plovpick.h"
#include "plovsummary.h"
#include "reports/schedulereportpdf.h"

#include <QApplication>
#include <QTextStream>
#include <memory>

namespace {

int usage(QTextStream &err)
{
    err << "usage: plov create DB\n"
           "       plov demo DB\n"
           "       plov print-schedule DB [PRESS] -o FILE.pdf\n"
           "       plov --version\n"
           "       plov pick staff DB [--filter TEXT]\n"
           "       plov pick vendor DB [--kind KIND] [--filter TEXT] [--equipment]\n"
           "       plov import SOURCE.mdb DB [--password TEXT] [--codepage N]\n"
           "       plov export-schedule DB [PRESS] -o FILE.xlsx|FILE.csv\n"
           "       plov summary DB --from DATE7 --to DATE7 [--press PRESS] "
           "-o FILE.pdf|FILE.xlsx|FILE.csv\n"
           "       plov check-runs DB [PRESS] [--from DATE7] [--to DATE7]\n"
           "DB is an SQLite file path or a postgresql://user:password@host:port/name URL\n";
    return 2;
}

int printSchedule(const QStringList &args, QTextStream &out, QTextStream &err)
{
    QString db, press, pdf;
    QStringList rest;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args.at(i) == u"-o" && i + 1 < args.size())
            pdf = args.at(++i);
        else
            rest.append(args.at(i));
    }
    if (rest.isEmpty() || rest.size() > 2 || pdf.isEmpty())
        return usage(err);
    db = rest.at(0);
    if (rest.size() == 2)
        press = rest.at(1);
    WriteScheduleReportPdf(ConnectionStringForTarget(db), press, pdf);
    out << "wrote " << pdf << "\n";
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // The lookups open on the screen; fonts and PDF writing need a GUI
    // application, never a screen.
    const bool pick = argc > 1 && qstrcmp(argv[1], "pick") == 0;
    if (!pick && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QGuiApplication> app =
        pick ? std::make_unique<QApplication>(argc, argv)
             : std::make_unique<QGuiApplication>(argc, argv);
    if (pick) {
        InstallChineseTranslations(); // the dialogs' standard buttons and boxes
        UseTaiwaneseFaces();
    }
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty())
        return usage(err);
    if (args.size() == 1 && args.first() == u"--version") {
        out << "plov " << PLOV_VERSION << "\n";
        return 0;
    }
    const QString command = args.first();
    try {
        if ((command == u"create" || command == u"demo") && args.size() == 2) {
            CreatePlovDatabase(args.at(1), command == u"demo");
            out << (command == u"demo" ? "demo database " : "database ")
                << TargetForDisplay(args.at(1)) << " created\n";
            return 0;
        }
        if (command == u"print-schedule")
            return printSchedule(args.mid(1), out, err);
        if (command == u"pick")
            return PlovPick(args.mid(1), out, err);
        if (command == u"import")
            return PlovImport(args.mid(1), out, err);
        if (command == u"export-schedule")
            return PlovExportSchedule(args.mid(1), out, err);
        if (command == u"summary")
            return PlovSummary(args.mid(1), out, err);
        if (command == u"check-runs")
            return PlovCheckRuns(args.mid(1), out, err);
    } catch (const PlovError &e) { // the database's failure, or the report's
        err << "plov: " << e.description() << "\n";
        return 1;
    }
    return usage(err);
}
