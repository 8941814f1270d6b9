#include "bench/Figures.h"
#include "catalogues/RegistroClientes.h"
#include "platform/Database.h"
#include "platform/ProgramFolder.h"
#include "store/ActualizacionEsquema.h"
#include "store/BaseDatos.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

// One keystroke's search of the customer register: the grid's query over
// 10,000 customers with accented names, for a short typed text
// (search_ms) and for a pasted text of 60,000 characters
// (search_pasted_ms).

namespace {

template<typename Work>
double medianMs(int runs, Work work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void llenarClientes(Database &db, int total)
{
    static const char *const nombres[] = {"NÚRIA", "JOSÉ", "MÒNICA", "ÀLEX", "MARÍA", "JOAN", "INÉS", "ÒSCAR",
                                          "LLUÍS", "ÈRIC", "MARTÍ", "CÈLIA", "RAMÓN", "JÚLIA", "IÑAKI"};
    static const char *const apellidos[] = {"GARCÍA", "MARTÍNEZ", "FERRÀNDIZ", "PUJOL", "SÁNCHEZ", "VILAFRANCA",
                                            "GÓMEZ", "CASTELLÀ", "MUÑOZ", "BOSCH", "FONTANÉS", "ROIG", "PÉREZ",
                                            "SERRA", "JIMÉNEZ", "COMAS", "FAÇANES", "OLIVÉ", "DÍAZ", "CAÑELLAS"};
    Transaction t(db);
    for (int i = 0; i < total; ++i) {
        const QString titular = QString::fromUtf8(apellidos[i % 20]) + QLatin1Char(' ')
            + QString::fromUtf8(apellidos[(i / 20) % 20]) + QStringLiteral(", ") + QString::fromUtf8(nombres[(i / 7) % 15]);
        db.execute(QStringLiteral("INSERT INTO Clientes (IdCliente, Titular, Dni, Direccion, Poblacion, Telefono) "
                                  "VALUES (?, ?, ?, ?, ?, ?)"),
                   {i + 1, titular, QStringLiteral("%1Z").arg(10000000 + i * 7), QStringLiteral("PLAÇA MAJOR"),
                    QStringLiteral("L'HOSPITALET DE LLOBREGAT"), QStringLiteral("93%1").arg(1000000 + i)});
    }
    t.commit();
}

QList<QPair<QString, QString>> measure()
{
    QTemporaryDir dir;
    const QString previous = ProgramFolder::path();
    ProgramFolder::setPath(dir.path());
    for (const auto &[name, text] : {std::pair{"Poblacions.txt", "GAVA-08850;Barcelona;08088;Gava;08850\r\n"},
                                     std::pair{"TipusVia.txt", "c.;CARRER\r\n"}}) {
        QFile f(dir.filePath(QLatin1String(name)));
        if (f.open(QIODevice::WriteOnly))
            f.write(text);
    }
    Database db;
    AbrirBaseDatos(db, dir.filePath(QStringLiteral("karvo.mdb")));
    ActualizarEsquema(db);
    llenarClientes(db, 10000);

    int found = 0;
    const double keystroke = medianMs(21, [&] {
        found = RegistroClientes::buscarClientes(db, QStringLiteral("garci")).count();
    });
    const QString pasted = QString(60000, QLatin1Char('a'));
    const double paste = medianMs(5, [&] { RegistroClientes::buscarClientes(db, pasted); });
    db.close();
    ProgramFolder::setPath(previous);
    if (found != 10000 * 2 / 20 - 10000 / 400)
        return {{QStringLiteral("search_ms"), QStringLiteral("n/a (wrong result: %1 rows)").arg(found)}};
    return {{QStringLiteral("search_ms"), QString::number(keystroke, 'f', 2)},
            {QStringLiteral("search_pasted_ms"), QString::number(paste, 'f', 2)}};
}

const Figures::Registration reg(40, measure);

} // namespace
