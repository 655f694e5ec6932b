// plov: the database tool of the daily report program.
//   plov create DB                       an empty database with the full schema
//   plov demo DB                         a database with the demo print shop
//   plov print-schedule DB [PRESS] -o FILE.pdf
//   plov --version                       the version of the tool and the program
// DB is an SQLite file path or a postgresql:// URL.

#include "db/databasecreator.h"
#include "db/dberror.h"
#include "reports/schedulereportpdf.h"

#include <QGuiApplication>
#include <QTextStream>

namespace {

int usage(QTextStream &err)
{
    err << "usage: plov create DB\n"
           "       plov demo DB\n"
           "       plov print-schedule DB [PRESS] -o FILE.pdf\n"
           "       plov --version\n"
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
    // Fonts and PDF writing need a GUI application, never a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);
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
            out << (command == u"demo" ? "demo database " : "database ") << args.at(1)
                << " created\n";
            return 0;
        }
        if (command == u"print-schedule")
            return printSchedule(args.mid(1), out, err);
    } catch (const DbError &e) {
        err << "plov: " << e.description() << "\n";
        return 1;
    }
    return usage(err);
}
