#include "documents/ArchivoTemporal.h"
#include "documents/DocumentoInforme.h"
#include "documents/EscritorDocumentos.h"
#include "documents/EscrituraArchivo.h"
#include "documents/GeneracionDocumentos.h"
#include "platform/KarvoError.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

// The document writer on a disk that reports another owner for every file,
// the files the run itself creates included, and keeps no modes of its own:
// a share, or a FAT drive mounted for all users. The run's own files are
// written and put in place there; a file it did not create is still left
// alone, and so are a link and a second name.
//
// This kernel may offer neither FAT nor a share, so the test gives its own
// thread another file-system identity (nobody's user and group, through
// setfsuid) while the effective user stays the test's: the files the thread
// creates show nobody as their owner, and a mode change of a file nobody
// does not own fails with EPERM, as a FAT drive answers it. What a real
// share's server does beyond that (late write errors, its own locks) is not
// shown here.

namespace {

constexpr uid_t kNadie = 65534;

// While it lives, the calling thread creates files as nobody and may change
// the mode of nobody's files only; its effective user is unchanged.
class DiscoAjeno
{
public:
    DiscoAjeno()
    {
        m_gid = gid_t(::setfsgid(kNadie));
        m_uid = uid_t(::setfsuid(kNadie));
        m_activo = uid_t(::setfsuid(uid_t(-1))) == kNadie;
    }
    ~DiscoAjeno()
    {
        ::setfsuid(m_uid);
        ::setfsgid(m_gid);
    }
    DiscoAjeno(const DiscoAjeno &) = delete;
    DiscoAjeno &operator=(const DiscoAjeno &) = delete;
    bool activo() const { return m_activo; }

private:
    uid_t m_uid = 0;
    gid_t m_gid = 0;
    bool m_activo = false;
};

#define DISCO_AJENO(nombre)                                                                                            \
    DiscoAjeno nombre;                                                                                                 \
    QVERIFY2(nombre.activo(), "the thread's file-system identity did not change")

QByteArray leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no es pot llegir)");
}

uid_t propietario(const QString &ruta)
{
    struct stat st{};
    return ::lstat(QFile::encodeName(ruta).constData(), &st) == 0 ? st.st_uid : uid_t(-1);
}

// Writes through the writer, as the program's document writers do: "" when
// written, otherwise the failure's description.
QString escribir(const QString &ruta, const QByteArray &datos)
{
    try {
        EscrituraArchivo::escribir(ruta, datos);
    } catch (const KarvoError &e) {
        return e.description();
    }
    return {};
}

const QByteArray kPdf = "%PDF-1.4\n% un document\n%%EOF\n";

// A writer of the program's kind: the whole document in memory.
class EscritorMemoria : public EscritorDocumentos
{
public:
    bool hayImpresora() override { return false; }
    void imprimir(const DocumentoInforme &, int) override {}
    QByteArray pdf(const DocumentoInforme &) override { return kPdf; }
};

} // namespace

class TestEscrituraArchivo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // A folder of the disk, open to nobody as a share's folder is.
    QString carpeta(const QString &nombre)
    {
        const QString ruta = m_dir.filePath(nombre);
        if (!QDir().mkpath(ruta) || ::chmod(QFile::encodeName(ruta).constData(), 0777) != 0)
            return {};
        return ruta;
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (::geteuid() != 0)
            QSKIP("acting as another account's file-system identity needs root");
        QVERIFY(m_dir.isValid());
        QCOMPARE(::chmod(QFile::encodeName(m_dir.path()).constData(), 0755), 0);
    }

    // The run's own files are written although the disk shows nobody as
    // their owner: one the writer creates, and the run's temporary file
    // (the part of an export, the stamped and the signed copy).
    void theRunsOwnFilesAreWritten_data()
    {
        QTest::addColumn<bool>("temporal");
        QTest::newRow("a file the writer creates") << false;
        QTest::newRow("the run's temporary file") << true;
    }
    void theRunsOwnFilesAreWritten()
    {
        QFETCH(bool, temporal);
        const QString dir = carpeta(temporal ? QStringLiteral("temporal") : QStringLiteral("nou"));
        QVERIFY(!dir.isEmpty());
        DISCO_AJENO(disco);
        std::optional<ArchivoTemporal> parte;
        QString ruta = QDir(dir).filePath(QStringLiteral("nou.pdf"));
        if (temporal) {
            parte.emplace(dir, QStringLiteral("part"));
            QVERIFY2(parte->valido(), qPrintable(EscrituraArchivo::causa(parte->error())));
            ruta = parte->ruta();
        }
        QCOMPARE(escribir(ruta, kPdf), QString());
        QCOMPARE(leer(ruta), kPdf);
        QCOMPARE(propietario(ruta), kNadie);
        QVERIFY(propietario(ruta) != ::geteuid());
    }

    // What the run did not create stays as it was: a file already there,
    // a link in a file's place, and the run's temporary file once it has a
    // second name.
    void otherFilesAreLeftAlone_data()
    {
        QTest::addColumn<QString>("que");
        QTest::newRow("a file the writer did not create") << "existent";
        QTest::newRow("a link to the run's temporary file") << "enllac";
        QTest::newRow("the run's temporary file with a second name") << "nom";
    }
    void otherFilesAreLeftAlone()
    {
        QFETCH(QString, que);
        const QString dir = carpeta(QStringLiteral("altres-") + que);
        QVERIFY(!dir.isEmpty());
        DISCO_AJENO(disco);
        ArchivoTemporal parte(dir, QStringLiteral("part"));
        QVERIFY(parte.valido());
        const QByteArray abans = "dades de l'usuari";
        {
            QFile f(parte.ruta());
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(abans), abans.size());
        }
        QString ruta = QDir(dir).filePath(QStringLiteral("destinacio.pdf"));
        QString vigilat = ruta;
        if (que == QLatin1String("existent")) {
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(abans), abans.size());
        } else if (que == QLatin1String("enllac")) {
            QVERIFY(QFile::link(parte.ruta(), ruta));
            vigilat = parte.ruta();
        } else {
            QCOMPARE(::link(QFile::encodeName(parte.ruta()).constData(), QFile::encodeName(ruta).constData()), 0);
            ruta = parte.ruta();
        }
        const QString fallo = escribir(ruta, kPdf);
        QVERIFY2(fallo.startsWith(QStringLiteral("No hi ha permís per escriure-hi")), qPrintable(fallo));
        QCOMPARE(leer(vigilat), abans);
    }

    // A temporary file is put in place on a disk that refuses a change of
    // mode (EPERM, as a FAT drive answers it): the file keeps the disk's
    // mode and takes its final name.
    void placedWhereModesCannotChange()
    {
        const QString dir = carpeta(QStringLiteral("sense-modes"));
        QVERIFY(!dir.isEmpty());
        ArchivoTemporal parte(dir, QStringLiteral("part"));
        QVERIFY(parte.valido());
        QCOMPARE(escribir(parte.ruta(), kPdf), QString());
        const QString temporal = parte.ruta();
        const QString destino = QDir(dir).filePath(QStringLiteral("document.pdf"));
        const int fd = ::open(QFile::encodeName(temporal).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(fd >= 0);
        {
            DISCO_AJENO(disco);
            const int r = ::fchmod(fd, 0644);
            const int error = errno;
            ::close(fd);
            QVERIFY2(r != 0 && error == EPERM, "a mode change here fails with EPERM");
            QVERIFY2(parte.colocar(destino), qPrintable(EscrituraArchivo::causa(parte.error())));
            QCOMPARE(parte.error(), 0);
        }
        QCOMPARE(leer(destino), kPdf);
        QVERIFY(!QFileInfo::exists(temporal));
    }

    // The export as the user runs it, onto such a disk: the document is in
    // place under its name and nothing else is left.
    void exportOntoTheDisk()
    {
        TestDatabase t;
        EscritorMemoria escritor;
        GeneracionDocumentos g(t.db(), escritor);
        DocumentoInforme documento;
        documento.proyecto = 7;
        const QString dir = carpeta(QStringLiteral("exportacio"));
        QVERIFY(!dir.isEmpty());
        const QString ruta = QDir(dir).filePath(documento.nombreArchivo());

        DISCO_AJENO(disco);
        QCOMPARE(g.exportar(documento, ruta), QString());
        QCOMPARE(leer(ruta), kPdf);
        QCOMPARE(propietario(ruta), kNadie);
        QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{documento.nombreArchivo()});
    }
};

QTEST_GUILESS_MAIN(TestEscrituraArchivo)
#include "tst_escrituraarchivo.moc"
