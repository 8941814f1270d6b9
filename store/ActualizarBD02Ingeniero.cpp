#include "platform/Database.h"
#include "store/ActualizacionEsquema.h"
#include "store/GrupoActualizacion.h"
#include "store/SchemaEditor.h"

// Engineer and code-of-use columns of the header, the second header table
// CabeceraProyecto2, and the without-device flag of the differentials.
void ActualizarBD02Ingeniero(Database &db)
{
    EjecutarGrupo(db, QStringLiteral("CabeceraProyecto"), QStringLiteral("ColeIngeniero"), [](SchemaEditor &e) {
        const QString t = QStringLiteral("CabeceraProyecto");
        e.addColumn(t, QStringLiteral("ColeIngeniero"), QStringLiteral("TEXT(50)"));
        e.addColumn(t, QStringLiteral("NumIngeniero"), QStringLiteral("TEXT(15)"));
        e.addColumn(t, QStringLiteral("CodigoUso"), QStringLiteral("TEXT(50)"));
        for (const char *c : {"Icpm", "ResistenciaTierra", "ValorTerra", "InterruptorGeneralAutomatico"})
            e.changeColumn(t, QLatin1String(c), QStringLiteral("DOUBLE"));
    });

    EjecutarGrupo(db, QStringLiteral("Destinos"), QStringLiteral("Codigo"), [&db](SchemaEditor &e) {
        e.addColumn(QStringLiteral("Destinos"), QStringLiteral("Codigo"), QStringLiteral("TEXT(50)"));
        const QVariant rows = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Destinos WHERE IdDestino = 16"));
        if (rows.toInt() == 1)
            db.execute(QStringLiteral("UPDATE Destinos SET Codigo = ? WHERE IdDestino = 16"), {QStringLiteral("03")});
    });

    EjecutarGrupo(db, QStringLiteral("CabeceraProyecto2"), QStringLiteral("IdProyecto"), [](SchemaEditor &e) {
        const QString t = QStringLiteral("CabeceraProyecto2");
        e.createTable(t, QStringLiteral("IdProyecto"), QStringLiteral("LONG DEFAULT 0"));
        e.addPrimaryKey(t, {QStringLiteral("IdProyecto")});
        e.addColumn(t, QStringLiteral("NumeroCliente"), QStringLiteral("TEXT(10)"));
        e.addColumn(t, QStringLiteral("PisoCliente"), QStringLiteral("TEXT(10)"));
        e.addColumn(t, QStringLiteral("PuertaCliente"), QStringLiteral("TEXT(10)"));
        e.addColumn(t, QStringLiteral("ProvinciaCliente"), QStringLiteral("TEXT(50)"));
        e.addColumn(t, QStringLiteral("NumeroEmplazamiento"), QStringLiteral("TEXT(10)"));
        e.addColumn(t, QStringLiteral("PisoEmplazamiento"), QStringLiteral("TEXT(10)"));
        e.addColumn(t, QStringLiteral("PuertaEmplazamiento"), QStringLiteral("TEXT(10)"));
        e.addColumn(t, QStringLiteral("NumReforma"), QStringLiteral("TEXT(20)"));
    });

    EjecutarGrupo(db, QStringLiteral("DetalleProyecto"), QStringLiteral("DifSinDiferencial"), [](SchemaEditor &e) {
        e.addColumn(QStringLiteral("DetalleProyecto"), QStringLiteral("DifSinDiferencial"), QStringLiteral("LOGICAL"));
        e.addColumn(QStringLiteral("tempEsquema"), QStringLiteral("DifSinDiferencial"), QStringLiteral("LOGICAL"));
        e.addColumn(QStringLiteral("Subcuadro"), QStringLiteral("SubSinDiferencial"), QStringLiteral("LOGICAL"));
        e.addColumn(QStringLiteral("tempEsquemaSub"), QStringLiteral("SubSinDiferencial"), QStringLiteral("LOGICAL"));
        e.addColumn(QStringLiteral("SubcuadroIga"), QStringLiteral("SubSinDiferencial"), QStringLiteral("LOGICAL"));
        e.addColumn(QStringLiteral("tempEsquemaSubIga"), QStringLiteral("SubSinDiferencial"), QStringLiteral("LOGICAL"));
    });

    // Unguarded, at every start; a re-typing, which changes nothing here.
    SchemaEditor(db).changeColumn(QStringLiteral("Igas"), QStringLiteral("Descripcion"), QStringLiteral("DOUBLE"));
}
