#include "platform/Database.h"
#include "platform/KarvoError.h"
#include "store/ActualizacionEsquema.h"
#include "store/GrupoActualizacion.h"
#include "store/SchemaEditor.h"

// Once per database: identifier widths, two header columns, the obsolete
// ImpresoElec12, a wrong town row, the general switches of 230 V
// three-phase supplies and the receiver "RENTAVAIXELLES". One transaction:
// the old switch rows are never deleted without the new ones.

namespace {

struct Iga
{
    double rating;
    const char *tipo;
    const char *seccion;
};

// Rows replaced, matched on (rating, 230, type), in this order.
const Iga kReplaced[] = {{25, "T", nullptr}, {40, "T", nullptr}, {50, "T", nullptr}, {63, "T", nullptr},
                         {32, "T", nullptr}, {35, "T", nullptr}, {45, "T", nullptr}, {0, "M", nullptr}};

// Rows inserted, in this order, with consecutive keys.
const Iga kInserted[] = {{25, "T", "3X10+10TT"}, {40, "T", "3X16+16TT"}, {50, "T", "3X25+25TT"},
                         {63, "T", "3X25+25TT"}, {32, "T", "3X10+10TT"}, {35, "T", "3X10+10TT"},
                         {45, "T", "3X16+16TT"}, {0, "T", "0X0+0TT"},    {0, "M", "0X0+0TT"}};

void corregirIgas(Database &db)
{
    const RecordSet marker = db.query(
        QStringLiteral("SELECT 1 FROM Igas WHERE Descripcion = 0 AND Tension = 230 AND Tipo = 'T'"));
    if (!marker.isEmpty())
        return;
    for (const Iga &g : kReplaced)
        db.execute(QStringLiteral("DELETE FROM Igas WHERE Descripcion = ? AND Tension = 230 AND Tipo = ?"),
                   {g.rating, QLatin1String(g.tipo)});
    int key = db.scalar(QStringLiteral("SELECT MAX(IdIga) AS Ultimo FROM Igas")).toInt() + 1;
    for (const Iga &g : kInserted)
        db.execute(QStringLiteral("INSERT INTO Igas VALUES (?,?,?,?,?,?)"),
                   {key++, g.rating, 230, QLatin1String(g.tipo), QLatin1String(g.seccion), true});
}

void anadirRentavaixelles(Database &db)
{
    const QString name = QStringLiteral("RENTAVAIXELLES");
    if (!db.query(QStringLiteral("SELECT 1 FROM Receptores WHERE Descripcion = ?"), {name}).isEmpty())
        return;
    const int key = db.scalar(QStringLiteral("SELECT max(IdReceptor) AS m FROM Receptores")).toInt() + 1;
    db.execute(QStringLiteral("INSERT INTO Receptores VALUES (?,?,?)"), {key, name, true});
}

} // namespace

void ActualizarBD06Igas(Database &db)
{
    EjecutarGrupo(db, QStringLiteral("CabeceraProyecto2"), QStringLiteral("PrevioSubDifOpcional"),
                  [&db](SchemaEditor &e) {
        const QString text50 = QStringLiteral("TEXT(50)");
        e.changeColumn(QStringLiteral("Empresa"), QStringLiteral("Dni"), text50);
        e.changeColumn(QStringLiteral("Clientes"), QStringLiteral("Dni"), text50);
        e.changeColumn(QStringLiteral("Tecnicos"), QStringLiteral("Dni"), text50);
        e.changeColumn(QStringLiteral("Tecnicos"), QStringLiteral("Carnet"), text50);
        e.changeColumn(QStringLiteral("Empresa"), QStringLiteral("Telefono"), text50);
        e.changeColumn(QStringLiteral("Empresa"), QStringLiteral("Fax"), text50);
        e.addColumn(QStringLiteral("CabeceraProyecto2"), QStringLiteral("PrevioSubDifOpcional"),
                    QStringLiteral("LONG DEFAULT 0"));
        if (db.tableExists(QStringLiteral("Poblaciones")))
            db.execute(QStringLiteral("DELETE FROM Poblaciones WHERE Poblacion = ?"),
                       {QStringLiteral("SANT BOI DE LLOBREGAT-08330")});
        corregirIgas(db);
        // Nothing reads the obsolete column: when SQLite refuses the drop (a
        // view it cannot check), it stays and the rest of the group goes on.
        try {
            Transaction savepoint(db);
            e.dropColumn(QStringLiteral("CabeceraProyecto"), QStringLiteral("ImpresoElec12"));
            savepoint.commit();
        } catch (const KarvoError &) {
        }
        e.addColumn(QStringLiteral("CabeceraProyecto2"), QStringLiteral("NifIngeniero"), text50);
        anadirRentavaixelles(db);
    });
}
