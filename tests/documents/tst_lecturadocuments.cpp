#include "documents/DocumentoInforme.h"
#include "documents/GeneracionDocumentos.h"
#include "platform/Database.h"
#include "support/DocumentosFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabase.h"

#include <QtTest>
#include <memory>
#include <sqlite3.h>

// How the documents read their rows: each document's query of the full
// fixture project.

namespace {

const qint16 kNum = 12;

// Counts the sorts of every statement the connection runs while it lives.
class Ordenacions
{
public:
    explicit Ordenacions(Database &db) : m_db(db)
    {
        sqlite3_trace_v2(m_db.handle(), SQLITE_TRACE_PROFILE, &Ordenacions::perfil, this);
    }
    ~Ordenacions() { sqlite3_trace_v2(m_db.handle(), 0, nullptr, nullptr); }
    Ordenacions(const Ordenacions &) = delete;
    Ordenacions &operator=(const Ordenacions &) = delete;

    int total = 0;
    QStringList sentencies; // the statements that sorted

private:
    static int perfil(unsigned, void *context, void *p, void *)
    {
        auto *self = static_cast<Ordenacions *>(context);
        auto *stmt = static_cast<sqlite3_stmt *>(p);
        // Read and reset: a statement kept prepared counts each run apart.
        const int n = sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_SORT, 1);
        if (n > 0) {
            self->total += n;
            self->sentencies.append(QString::fromUtf8(sqlite3_sql(stmt)));
        }
        return 0;
    }

    Database &m_db;
};

} // namespace

class TestLecturaDocuments : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    QList<PasoDocumento> m_pla;

private Q_SLOTS:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatabase>();
        ScriptedPrompts prompts;
        QVERIFY(DocumentosFixture::guardarProyecto(m_db->db(), kNum));
        CopiasDocumentos copias;
        copias.elec1 = copias.elec2 = copias.elec3 = copias.certi = copias.solicitud = copias.mante = 1;
        m_pla = GeneracionDocumentos::planificar(m_db->db(), kNum, copias);
    }
    void cleanupTestCase() { m_db.reset(); }

    // The rows come in their order from the work tables' indexes: SQLite
    // never sorts them, which would hold every row whole, the project's
    // header joined to each of them included.
    void filesSenseOrdenar_data()
    {
        QTest::addColumn<int>("pas");
        for (int i = 0; i < m_pla.size(); ++i)
            QTest::newRow(qPrintable(m_pla[i].documento.nombre())) << i;
    }
    void filesSenseOrdenar()
    {
        QFETCH(int, pas);
        const PasoDocumento &paso = m_pla[pas];
        Database &db = m_db->db();
        QVERIFY(GeneracionDocumentos::preparar(db, paso.preparacion, kNum));
        Ordenacions o(db);
        const RecordSet datos = paso.documento.datos(db);
        QVERIFY(datos.count() > 0 || !paso.documento.miembro().conProyecto);
        QVERIFY2(o.total == 0, qPrintable(o.sentencies.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestLecturaDocuments)
#include "tst_lecturadocuments.moc"
