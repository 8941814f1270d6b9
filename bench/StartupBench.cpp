#include "bench/Figures.h"
#include "bench/Timing.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <vector>

// Start-up time of the program as a user starts it: from starting the
// process until its main window is shown, on an up-to-date database. The
// staged program folder is copied to a temporary folder (so that the run
// writes nothing into the build), started once to create its database, and
// then started several times with KARVO_STARTUP_MS set, which makes it end
// as soon as its main window is shown.

namespace {

bool copiarCarpeta(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString dst = QDir(to).filePath(QDir(from).relativeFilePath(src));
        QDir().mkpath(QFileInfo(dst).path());
        if (!QFile::copy(src, dst))
            return false;
    }
    return true;
}

// Milliseconds from start to the program's "startup_ms" line; -1 on failure.
double arrancar(const QString &program)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("KARVO_STARTUP_MS"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer t;
    t.start();
    p.start(program, {});
    double ms = -1;
    QByteArray out;
    while (t.elapsed() < 30000) {
        if (!p.waitForReadyRead(1000) && p.state() == QProcess::NotRunning)
            break;
        out += p.readAllStandardOutput();
        if (out.contains("startup_ms:")) {
            ms = double(t.nsecsElapsed()) / 1e6;
            break;
        }
    }
    if (!p.waitForFinished(10000))
        p.kill();
    return ms;
}

QList<QPair<QString, QString>> measure()
{
    const QString staged = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../program"));
    if (!QFile::exists(QDir(staged).filePath(QStringLiteral("karvo"))))
        return {{QStringLiteral("startup_ms"), QStringLiteral("n/a (program not built)")}};
    QTemporaryDir dir;
    if (!copiarCarpeta(staged, dir.path()))
        return {{QStringLiteral("startup_ms"), QStringLiteral("n/a (cannot copy the program)")}};
    for (const QString &generated : {QStringLiteral("karvo.mdb"), QStringLiteral("karvo.ini"), QStringLiteral("config.ini")})
        QFile::remove(dir.filePath(generated));
    {
        QFile ini(dir.filePath(QStringLiteral("karvo.ini")));
        if (ini.open(QIODevice::WriteOnly))
            ini.write("[BASE DE DATOS]\nRutaZud=No\n");
    }
    const QString program = dir.filePath(QStringLiteral("karvo"));
    if (arrancar(program) < 0) // creates and upgrades the database
        return {{QStringLiteral("startup_ms"), QStringLiteral("n/a (the program did not start)")}};

    std::vector<double> times;
    for (int i = 0; i < Timing::kRunsShort; ++i) {
        const double ms = arrancar(program);
        if (ms >= 0)
            times.push_back(ms);
    }
    if (times.empty())
        return {{QStringLiteral("startup_ms"), QStringLiteral("n/a (the program did not start)")}};
    return {{QStringLiteral("startup_ms"), QString::number(qRound(Timing::median(times)))}};
}

const Figures::Registration reg(60, "startup", measure);

} // namespace
