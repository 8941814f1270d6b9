#include "support/ProyectosInforme.h"

#include "documents/DocumentoInforme.h"
#include "documents/GeneracionDocumentos.h"
#include "documents/print/EscritorImpresora.h"
#include "platform/KarvoError.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabase.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QPdfDocument>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>

// Printing through a real CUPS server: a private cupsd on its own socket and
// folders, with a queue that prints into a file. The program finds it through
// CUPS_SERVER. A run is checked once the queue has nothing left to print and
// its history holds every job.

using namespace ProyectosInforme;

namespace {

// Runs a CUPS command line tool; false when it failed.
bool ejecutar(const QString &programa, const QStringList &args, QString *salida = nullptr, QString *error = nullptr)
{
    QProcess p;
    p.start(programa, args);
    if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (error)
            *error = programa + QStringLiteral(": ") + p.errorString() + QLatin1Char(' ')
                + QString::fromLocal8Bit(p.readAllStandardError());
        return false;
    }
    if (salida)
        *salida = QString::fromLocal8Bit(p.readAllStandardOutput());
    return true;
}

// Its standard output; empty when it failed.
QString herramienta(const QString &programa, const QStringList &args)
{
    QString salida;
    ejecutar(programa, args, &salida);
    return salida;
}

class ServidorCups
{
public:
    ~ServidorCups() { parar(); }

    bool iniciar(QString &error)
    {
        if (!m_dir.isValid()) {
            error = QStringLiteral("no temporary folder: ") + m_dir.errorString();
            return false;
        }
        if (!QFile::exists(QStringLiteral("/usr/sbin/cupsd"))) {
            error = QStringLiteral("cupsd is not installed (scripts/setup.sh installs it)");
            return false;
        }
        // Its own socket in its own folder: no port that another program
        // can take between choosing it and the server listening on it, and
        // no other server answering in its place.
        if (servidor().toLocal8Bit().size() >= 100) {
            error = QStringLiteral("the socket path is too long: ") + servidor();
            return false;
        }
        // The backend runs as the lp user: the folders it writes into must be
        // reachable.
        QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                                | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        for (const char *sub : {"conf", "spool", "tmp", "cache", "state", "log", "out"})
            QDir(m_dir.path()).mkpath(QString::fromUtf8(sub));
        for (const char *sub : {"tmp", "out"})
            QFile::setPermissions(m_dir.filePath(QString::fromUtf8(sub)),
                                  QFileDevice::Permissions(0x7777)); // rwx for everyone

        escribir(QStringLiteral("conf/cupsd.conf"),
                 QStringLiteral("Listen %1\nWebInterface No\nBrowsing No\nDefaultAuthType None\n"
                                "LogLevel info\nPreserveJobHistory Yes\n"
                                "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                "<Policy default>\n  JobPrivateValues none\n  <Limit All>\n    Order deny,allow\n    Allow all\n  </Limit>\n"
                                "</Policy>\n")
                     .arg(servidor()));
        const QString d = m_dir.path();
        escribir(QStringLiteral("conf/cups-files.conf"),
                 QStringLiteral("FileDevice Yes\nServerRoot %1/conf\nRequestRoot %1/spool\nTempDir %1/tmp\n"
                                "CacheDir %1/cache\nStateDir %1/state\nPrintcap %1/printcap\n"
                                "AccessLog %1/log/access_log\nErrorLog %1/log/error_log\nPageLog %1/log/page_log\n")
                     .arg(d));
        m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
        m_cupsd.start(QStringLiteral("/usr/sbin/cupsd"),
                      {QStringLiteral("-f"), QStringLiteral("-c"), m_dir.filePath(QStringLiteral("conf/cupsd.conf")),
                       QStringLiteral("-s"), m_dir.filePath(QStringLiteral("conf/cups-files.conf"))});
        if (!m_cupsd.waitForStarted(30000)) {
            error = QStringLiteral("cupsd does not start: ") + m_cupsd.errorString();
            return false;
        }
        for (QDeadlineTimer plazo(60000); !plazo.hasExpired(); QTest::qWait(100)) {
            if (herramienta(QStringLiteral("lpstat"), {QStringLiteral("-h"), servidor(), QStringLiteral("-r")})
                    .contains(QStringLiteral("is running")))
                return true;
            if (m_cupsd.state() == QProcess::NotRunning)
                break;
        }
        error = QStringLiteral("cupsd does not answer: ") + QString::fromLocal8Bit(m_cupsd.readAll()) + registro();
        return false;
    }

    void parar()
    {
        if (m_cupsd.state() == QProcess::NotRunning)
            return;
        m_cupsd.terminate();
        if (!m_cupsd.waitForFinished(5000)) {
            m_cupsd.kill();
            m_cupsd.waitForFinished(2000);
        }
    }

    // The server's socket, as CUPS_SERVER and "-h" take it.
    QString servidor() const { return m_dir.filePath(QStringLiteral("cups.sock")); }
    QString salida() const { return m_dir.filePath(QStringLiteral("out/karvo.prn")); }
    QString registro() const
    {
        QFile f(m_dir.filePath(QStringLiteral("log/error_log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
    }

    // A queue "karvo", the default one, that writes each job into a file
    // through a pass-through filter.
    bool afegirCua(QString &error)
    {
        escribir(QStringLiteral("karvo.ppd"),
                 QStringLiteral("*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
                                "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n*PCFileName: \"KARVO.PPD\"\n"
                                "*Manufacturer: \"Karvo\"\n*Product: \"(Karvo)\"\n*ModelName: \"Karvo file\"\n"
                                "*ShortNickName: \"Karvo file\"\n*NickName: \"Karvo file\"\n"
                                "*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n*ColorDevice: False\n"
                                "*DefaultColorSpace: Gray\n*FileSystem: False\n*Throughput: \"1\"\n"
                                "*cupsFilter: \"application/pdf 0 gziptoany\"\n"
                                "*OpenUI *PageSize/Page Size: PickOne\n*DefaultPageSize: A4\n"
                                "*PageSize A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n*CloseUI: *PageSize\n"
                                "*OpenUI *PageRegion/Page Region: PickOne\n*DefaultPageRegion: A4\n"
                                "*PageRegion A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n*CloseUI: *PageRegion\n"
                                "*DefaultImageableArea: A4\n*ImageableArea A4/A4: \"0 0 595 842\"\n"
                                "*DefaultPaperDimension: A4\n*PaperDimension A4/A4: \"595 842\"\n"));
        const QString h = servidor();
        return ejecutar(QStringLiteral("lpadmin"),
                        {QStringLiteral("-h"), h, QStringLiteral("-p"), QStringLiteral("karvo"), QStringLiteral("-E"),
                         QStringLiteral("-v"), QStringLiteral("file://") + salida(), QStringLiteral("-P"),
                         m_dir.filePath(QStringLiteral("karvo.ppd"))},
                        nullptr, &error)
            && ejecutar(QStringLiteral("lpadmin"), {QStringLiteral("-h"), h, QStringLiteral("-d"), QStringLiteral("karvo")},
                        nullptr, &error);
    }

    // The jobs in the history (completed, cancelled or aborted), or those
    // still to print (pending, held or printing); -1 when the server does
    // not answer.
    int completados() { return contarTreballs(QStringLiteral("completed")); }
    int pendientes() { return contarTreballs(QStringLiteral("not-completed")); }

    // Waits until nothing is left to print and the history holds `n` jobs;
    // false, with what the server last said, when it has more or the
    // deadline passes first.
    bool esperarHistorial(int n, int ms, QString &estado)
    {
        int pendents = -1;
        int fets = -1;
        for (QDeadlineTimer plazo(ms); !plazo.hasExpired(); QTest::qWait(100)) {
            pendents = pendientes();
            fets = completados();
            if (pendents == 0 && fets >= n)
                break;
        }
        estado = QStringLiteral("%1 jobs to print, %2 in the history, %3 expected\n").arg(pendents).arg(fets).arg(n)
            + registro();
        return pendents == 0 && fets == n;
    }

    // "job name xcopies" of every job of the history, sorted; a job that is
    // not completed says its state. The attributes are named: asked for
    // "all", the server answers a job it has written out and unloaded with
    // only its summary (no name, no copies).
    QStringList treballs()
    {
        QTemporaryFile prova;
        prova.open();
        prova.write("{\nOPERATION Get-Jobs\nGROUP operation-attributes-tag\n"
                    "ATTR charset attributes-charset utf-8\nATTR naturalLanguage attributes-natural-language en\n"
                    "ATTR uri printer-uri $uri\nATTR keyword which-jobs completed\n"
                    "ATTR keyword requested-attributes job-id,job-name,copies,job-state\n}\n");
        prova.close();
        QString o;
        QString error;
        if (!ejecutar(QStringLiteral("ipptool"), {QStringLiteral("-tv"), uriCua(), prova.fileName()}, &o, &error))
            return {QStringLiteral("Get-Jobs failed: ") + error + o};
        if (!o.contains(QStringLiteral("status-code = successful-ok")))
            return {QStringLiteral("Get-Jobs failed: ") + o};
        // One block of attributes per job, after the response's own.
        const QString respuesta = o.mid(o.indexOf(QStringLiteral("status-code")));
        QStringList out;
        const QRegularExpression id(QStringLiteral("job-id \\(integer\\) = (\\d+)"));
        const QRegularExpression nombre(QStringLiteral("job-name \\([^)]*\\) = (\\S+)"));
        const QRegularExpression copias(QStringLiteral("copies \\(integer\\) = (\\d+)"));
        const QRegularExpression estado(QStringLiteral("job-state \\(enum\\) = (\\S+)"));
        for (const QString &bloque : respuesta.split(QStringLiteral("-- separator --"))) {
            const QRegularExpressionMatch i = id.match(bloque);
            if (!i.hasMatch())
                continue;
            const QRegularExpressionMatch n = nombre.match(bloque);
            const QRegularExpressionMatch c = copias.match(bloque);
            const QRegularExpressionMatch e = estado.match(bloque);
            QString linea = QStringLiteral("%1 x%2").arg(
                n.hasMatch() ? n.captured(1) : QStringLiteral("(job %1 without a name)").arg(i.captured(1)),
                c.hasMatch() ? c.captured(1) : QStringLiteral("1"));
            if (!e.hasMatch() || e.captured(1) != QLatin1String("completed"))
                linea += QLatin1Char(' ') + (e.hasMatch() ? e.captured(1) : QStringLiteral("(no state)"));
            out << linea;
        }
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    QString uriCua() const
    {
        return QStringLiteral("ipp://%1/printers/karvo")
            .arg(QString::fromLatin1(QUrl::toPercentEncoding(servidor())));
    }

    int contarTreballs(const QString &cuales)
    {
        QString o;
        if (!ejecutar(QStringLiteral("lpstat"),
                      {QStringLiteral("-h"), servidor(), QStringLiteral("-W"), cuales, QStringLiteral("-o")}, &o))
            return -1;
        return int(o.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size());
    }

    void escribir(const QString &nombre, const QString &texto)
    {
        QFile f(m_dir.filePath(nombre));
        f.open(QIODevice::WriteOnly);
        f.write(texto.toUtf8());
    }

    QTemporaryDir m_dir;
    QProcess m_cupsd;
};

} // namespace

class TestImpresionCups : public QObject
{
    Q_OBJECT

    ServidorCups m_servidor;

private Q_SLOTS:
    void initTestCase()
    {
        // Before the first look at the printers: the CUPS library reads it once.
        qputenv("CUPS_SERVER", m_servidor.servidor().toUtf8());
        QString error;
        QVERIFY2(m_servidor.iniciar(error), qPrintable(error));
    }

    void cleanupTestCase() { m_servidor.parar(); }

    void withoutPrinterTheRunSaysSo()
    {
        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        QVERIFY(guardarAmbos(db));
        EscritorImpresora escritor(db);
        GeneracionDocumentos g(db, escritor);
        const ResultadoGeneracion r = g.ejecutar({kSencillo}, {1, 0, 0, 1, 0, 0}, ModoGeneracion::Impresora);
        QVERIFY(!r.ejecutada);
        QCOMPARE(prompts.texts(), QStringList{GeneracionDocumentos::mensajeSinImpresora()});
        QCOMPARE(prompts.shown().at(0).icon, PromptIcon::Critical);
        QCOMPARE(m_servidor.pendientes(), 0);
        QCOMPARE(m_servidor.completados(), 0);
    }

    void printRunReachesTheQueueWithItsCopies()
    {
        QString error;
        QVERIFY2(m_servidor.afegirCua(error), qPrintable(error));
        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        QVERIFY(guardarAmbos(db));
        EscritorImpresora escritor(db);
        QVERIFY(escritor.hayImpresora());
        QCOMPARE(EscritorImpresora::impresora().printerName(), "karvo");
        GeneracionDocumentos g(db, escritor);
        const ResultadoGeneracion r = g.ejecutar({kSencillo}, {2, 0, 0, 1, 0, 3}, ModoGeneracion::Impresora);
        QCOMPARE(r.fallos, QStringList());
        QCOMPARE(r.impresos, 4);
        QCOMPARE(prompts.texts(), QStringList{"Documentació impresa correctament"});
        QString estado;
        QVERIFY2(m_servidor.esperarHistorial(4, 120000, estado), qPrintable(estado));
        QCOMPARE(m_servidor.treballs(), (QStringList{"15_Baixa_Tensio_I x2", "15_Certificat x1", "15_Manteniment x3",
                                                     "15_Manteniment2 x3"}));
        // The queue's device file holds what was printed last: the second
        // part of the maintenance contract, one A4 portrait page.
        QPdfDocument pdf;
        QCOMPARE(pdf.load(m_servidor.salida()), QPdfDocument::Error::None);
        QCOMPARE(pdf.pageCount(), 1);
        QVERIFY(qAbs(pdf.pagePointSize(0).width() - 595.28) < 1 && qAbs(pdf.pagePointSize(0).height() - 841.89) < 1);
    }

    // The whole document set of the full project, sub-board sheets
    // included, each document one job with the copies of its box.
    void printRunOfEveryDocument()
    {
        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        QVERIFY(guardarAmbos(db));
        QString error;
        QVERIFY2(m_servidor.afegirCua(error), qPrintable(error));
        QCOMPARE(m_servidor.pendientes(), 0);
        const QStringList abans = m_servidor.treballs();
        EscritorImpresora escritor(db);
        GeneracionDocumentos g(db, escritor);
        const ResultadoGeneracion r = g.ejecutar({kCompleto}, {1, 2, 3, 1, 1, 1}, ModoGeneracion::Impresora);
        QCOMPARE(r.fallos, QStringList());
        QCOMPARE(r.impresos, 13);
        QString estado;
        QVERIFY2(m_servidor.esperarHistorial(int(abans.size()) + 13, 120000, estado), qPrintable(estado));
        const QStringList despres = m_servidor.treballs();
        QStringList nous = despres;
        for (const QString &j : abans)
            nous.removeOne(j);
        const QStringList esperats{"12_Baixa_Tensio_I x1", "12_Calcul_Justificatiu x3",
                                   "12_Calcul_Justificatiu_SubquadreDif_3 x3", "12_Calcul_Justificatiu_SubquadreIGA_1 x3",
                                   "12_Calcul_Justificatiu_SubquadreIGA_4 x3", "12_Certificat x1",
                                   "12_Esquema_Unifilar x2", "12_Esquema_Unifilar_SubquadreDif_3 x2",
                                   "12_Esquema_Unifilar_SubquadreIGA_1 x2", "12_Esquema_Unifilar_SubquadreIGA_4 x2",
                                   "12_Manteniment x1", "12_Manteniment2 x1", "12_Solicitud x1"};
        QVERIFY2(nous == esperats, qPrintable(QStringLiteral("before the run:\n  ") + abans.join(QStringLiteral("\n  "))
                                              + QStringLiteral("\nafter it:\n  ") + despres.join(QStringLiteral("\n  "))));
        // The last job's file is the last document: A4 portrait.
        QPdfDocument pdf;
        QCOMPARE(pdf.load(m_servidor.salida()), QPdfDocument::Error::None);
        QVERIFY(pdf.pagePointSize(0).height() > pdf.pagePointSize(0).width());
    }
};

QTEST_MAIN(TestImpresionCups)
#include "tst_impresioncups.moc"
