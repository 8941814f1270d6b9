#include "bench/BenchFolder.h"
#include "bench/Figures.h"
#include "bench/Timing.h"
#include "catalogues/RegistroClientes.h"
#include "platform/Database.h"

// One keystroke's search of the customer register: the grid's query over
// 10,000 customers with accented names, for a short typed text
// (search_ms) and for a pasted text of 60,000 characters
// (search_pasted_ms).

namespace {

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
    const BenchFolder folder(true);
    Database db;
    folder.abrirBaseDatos(db);
    llenarClientes(db, 10000);

    int found = 0;
    const double keystroke = Timing::medianMs(21, [&] {
        found = RegistroClientes::buscarClientes(db, QStringLiteral("garci")).count();
    });
    const QString pasted = QString(60000, QLatin1Char('a'));
    const double paste = Timing::medianMs(5, [&] { RegistroClientes::buscarClientes(db, pasted); });
    db.close();
    if (found != 10000 * 2 / 20 - 10000 / 400)
        return {{QStringLiteral("search_ms"), QStringLiteral("n/a (wrong result: %1 rows)").arg(found)}};
    return {{QStringLiteral("search_ms"), Timing::ms(keystroke)},
            {QStringLiteral("search_pasted_ms"), Timing::ms(paste)}};
}

const Figures::Registration reg(40, "search", measure);

} // namespace
