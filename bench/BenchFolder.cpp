#include "bench/BenchFolder.h"

#include "platform/Database.h"
#include "platform/ProgramFolder.h"
#include "store/ActualizacionEsquema.h"
#include "store/BaseDatos.h"

#include <QFile>
#include <utility>

BenchFolder::BenchFolder(bool listas) : m_previous(ProgramFolder::path())
{
    ProgramFolder::setPath(m_dir.path());
    if (!listas)
        return;
    for (const auto &[name, text] : {std::pair{"Poblacions.txt", "GAVA-08850;Barcelona;08088;Gava;08850\r\n"},
                                     std::pair{"TipusVia.txt", "c.;CARRER\r\n"}}) {
        QFile f(m_dir.filePath(QLatin1String(name)));
        if (f.open(QIODevice::WriteOnly))
            f.write(text);
    }
}

BenchFolder::~BenchFolder()
{
    ProgramFolder::setPath(m_previous);
}

QString BenchFolder::database() const
{
    return m_dir.filePath(QStringLiteral("karvo.mdb"));
}

void BenchFolder::abrirBaseDatos(Database &db) const
{
    AbrirBaseDatos(db, database());
    ActualizarEsquema(db);
}
