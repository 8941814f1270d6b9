#include "catalogues/DefinicionCatalogo.h"
#include "catalogues/EditorCatalogo.h"
#include "platform/Database.h"
#include "store/Sesion.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabase.h"
#include "support/TestState.h"

#include <QtTest>

namespace {

const DefinicionCatalogo &definicion(const QString &formulario)
{
    for (const DefinicionCatalogo *d : DefinicionCatalogo::todas())
        if (d->formulario == formulario)
            return *d;
    qFatal("unknown catalogue");
}

// The stored values of one row, in the order of the window's fields.
QStringList filaGuardada(Database &db, const DefinicionCatalogo &def, int id)
{
    QStringList columnas;
    for (const CampoCatalogo &c : def.campos)
        columnas.append(QLatin1Char('"') + c.columna + QLatin1Char('"'));
    const RecordSet rs = db.query(QStringLiteral("SELECT %1 FROM \"%2\" WHERE \"%3\"=?")
                                      .arg(columnas.join(QLatin1Char(',')), def.tabla, def.clave),
                                  {id});
    if (rs.isEmpty())
        return {};
    QStringList out;
    for (int c = 0; c < rs.columns().size(); ++c) {
        const QVariant v = rs.value(0, c);
        out.append(v.typeId() == QMetaType::Double ? QString::number(v.toDouble()) : v.toString());
    }
    return out;
}

void escribirCajas(EditorCatalogo &e, const QStringList &valores)
{
    for (int i = 0; i < valores.size(); ++i)
        e.setCaja(i, valores[i]);
}

int filaDeId(const EditorCatalogo &e, int id)
{
    for (int r = 0; r < e.numRegistros(); ++r)
        if (e.filas()[r].value(0) == QString::number(id))
            return r;
    return -1;
}

} // namespace

class TestCatalogos : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestDatabase> m_fixture;
    Database &db() { return Database::shared(); }

    void vaciar(const DefinicionCatalogo &def) { db().execute(QStringLiteral("DELETE FROM \"%1\"").arg(def.tabla)); }

private Q_SLOTS:
    void init()
    {
        TestState::reset();
        m_fixture = std::make_unique<TestDatabase>();
    }
    void cleanup() { m_fixture.reset(); }

    // Typed values, what an add stores and what a modify stores, for each of
    // the four windows and their upper-casing rules.
    void afegirModificarEliminar_data()
    {
        QTest::addColumn<QString>("formulario");
        QTest::addColumn<QStringList>("tecleado");
        QTest::addColumn<QStringList>("alta");
        QTest::addColumn<QStringList>("cambio");
        QTest::addColumn<QString>("avisos"); // added | updated | deleted
        QTest::addColumn<QString>("pregunta");

        QTest::newRow("destinos") << "frmDestinos" << QStringList{"bar d'en Pep", "c7"}
                                  << QStringList{"BAR D'EN PEP", "C7"} << QStringList{"BAR D'EN PEP", "C7"}
                                  << "Activitat Afegida|Activitat Actualitzada|Activitat Eliminada"
                                  << "Atenció, l'Activitat  BAR D'EN PEP  s'eliminarà. Continuar?";
        QTest::newRow("igas") << "frmIgas" << QStringList{"25", "400", "T", "4x6+6tt"}
                              << QStringList{"25", "400", "T", "4x6+6tt"} << QStringList{"25", "400", "T", "4X6+6TT"}
                              << "Iga Afegit|Iga Actualitzat|Iga Eliminat"
                              << "Atenció, l'Iga  25  s'eliminarà. Continuar?";
        QTest::newRow("igas decimal") << "frmIgas" << QStringList{"2,5", "230", "M", "2x6+6tt"}
                                      << QStringList{"2.5", "230", "M", "2x6+6tt"}
                                      << QStringList{"2.5", "230", "M", "2X6+6TT"}
                                      << "Iga Afegit|Iga Actualitzat|Iga Eliminat"
                                      << "Atenció, l'Iga  2,5  s'eliminarà. Continuar?";
        QTest::newRow("linies") << "frmLineasInteriores" << QStringList{"16", "2x2,5+2,5tt", "230"}
                                << QStringList{"16", "2x2,5+2,5tt", "230"} << QStringList{"16", "2X2,5+2,5TT", "230"}
                                << "Línea Interior Afegida|Línea Interior Actualitzada|Línea Interior Eliminada"
                                << "Atenció, la Línea Interior  16  s'eliminarà. Continuar?";
        QTest::newRow("receptors") << "frmReceptores" << QStringList{"forn"} << QStringList{"FORN"}
                                   << QStringList{"forn"} << "Receptor Afegit|Receptor Actualitzat|Receptor Eliminat"
                                   << "Atenció, el Receptor  FORN  s'eliminarà. Continuar?";
    }
    void afegirModificarEliminar()
    {
        QFETCH(QString, formulario);
        QFETCH(QStringList, tecleado);
        QFETCH(QStringList, alta);
        QFETCH(QStringList, cambio);
        QFETCH(QString, avisos);
        QFETCH(QString, pregunta);
        const DefinicionCatalogo &def = definicion(formulario);
        const QStringList aviso = avisos.split(QLatin1Char('|'));
        const bool marcaIgas = formulario == QLatin1String("frmIgas");
        ScriptedPrompts prompts;

        // An empty table: nothing to modify or delete, the first key is 1.
        vaciar(def);
        EditorCatalogo e(db(), def);
        e.cargar();
        QCOMPARE(e.numRegistros(), 0);
        escribirCajas(e, tecleado);
        QVERIFY(!e.modificar());
        QVERIFY(!e.eliminar());
        QVERIFY(prompts.shown().isEmpty());
        QVERIFY(e.afegir());
        QCOMPARE(filaGuardada(db(), def, 1), alta);
        QCOMPARE(prompts.lastText(), aviso[0]);
        QCOMPARE(prompts.shown().back().title, def.entidad);
        QCOMPARE(sesion().IgasModificadas, marcaIgas);
        QVERIFY(e.cajas().join(QString()).isEmpty());

        // The largest key plus one, gaps below never reused.
        db().execute(QStringLiteral("UPDATE \"%1\" SET \"%2\"=7").arg(def.tabla, def.clave));
        sesion().IgasModificadas = false;
        escribirCajas(e, tecleado);
        e.afegir();
        QCOMPARE(filaGuardada(db(), def, 8), alta);
        QCOMPARE(e.numRegistros(), 2);
        QCOMPARE(sesion().IgasModificadas, marcaIgas);

        // After an add no row is chosen: a change does nothing.
        escribirCajas(e, tecleado);
        QVERIFY(!e.modificar());
        QVERIFY(!e.eliminar());

        // Modify acts on the row chosen, found by its id even after the
        // boxes were retyped; the other row stays.
        e.seleccionar(filaDeId(e, 8));
        QCOMPARE(e.idSeleccionado(), QStringLiteral("8"));
        e.limpiarCajas();
        escribirCajas(e, tecleado);
        sesion().IgasModificadas = false;
        QVERIFY(e.modificar());
        QCOMPARE(prompts.lastText(), aviso[1]);
        QCOMPARE(filaGuardada(db(), def, 8), cambio);
        QCOMPARE(filaGuardada(db(), def, 7), alta);
        QCOMPARE(sesion().IgasModificadas, marcaIgas);

        // Delete asks about the stored row, whatever the boxes now say.
        e.seleccionar(filaDeId(e, 7));
        e.setCaja(0, e.caja(0) + QStringLiteral("9"));
        sesion().IgasModificadas = false;
        prompts.answerYes();
        QVERIFY(e.eliminar());
        QCOMPARE(prompts.shown().at(prompts.shown().size() - 2).text, pregunta);
        QCOMPARE(prompts.shown().at(prompts.shown().size() - 2).title, QString());
        QCOMPARE(prompts.lastText(), aviso[2]);
        QVERIFY(filaGuardada(db(), def, 7).isEmpty());
        QCOMPARE(filaGuardada(db(), def, 8), cambio);
        QCOMPARE(sesion().IgasModificadas, marcaIgas);
        QVERIFY(e.idSeleccionado().isEmpty());
        escribirCajas(e, tecleado);
        const auto vistos = prompts.shown().size();
        QVERIFY(!e.eliminar());
        QCOMPARE(prompts.shown().size(), vistos);
    }

    void eliminarRespondidoNo()
    {
        ScriptedPrompts prompts;
        const DefinicionCatalogo &def = DefinicionCatalogo::receptores();
        EditorCatalogo e(db(), def);
        vaciar(def);
        db().execute(QStringLiteral("INSERT INTO Receptores (IdReceptor, Descripcion, Indicador) VALUES (3, 'NEVERA', -1)"));
        e.cargar();
        e.seleccionar(0);
        QCOMPARE(e.caja(0), QStringLiteral("NEVERA"));
        prompts.answerNo();
        QVERIFY(!e.eliminar());
        QCOMPARE(prompts.shown().size(), 1);
        QCOMPARE(e.caja(0), QString());
        QCOMPARE(e.idSeleccionado(), QStringLiteral("3"));
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Receptores")).toInt(), 1);
    }

    void obligatoriosYCodigoVacio()
    {
        ScriptedPrompts prompts;
        EditorCatalogo igas(db(), DefinicionCatalogo::igas());
        igas.cargar();
        const int antes = igas.numRegistros();
        escribirCajas(igas, {"25", "400", "", "3x10+10TT"});
        QVERIFY(!igas.afegir());
        QVERIFY(prompts.shown().isEmpty());
        QCOMPARE(igas.numRegistros(), antes);
        QVERIFY(!sesion().IgasModificadas);

        // A use without code is stored with an empty code and shown empty.
        const DefinicionCatalogo &destinos = DefinicionCatalogo::destinos();
        vaciar(destinos);
        EditorCatalogo d(db(), destinos);
        escribirCajas(d, {"Oficina", ""});
        QVERIFY(d.afegir());
        QCOMPARE(db().scalar(QStringLiteral("SELECT Codigo FROM Destinos WHERE IdDestino=1")), QVariant(QString()));
        db().execute(QStringLiteral("UPDATE Destinos SET Codigo=NULL"));
        d.cargar();
        d.seleccionar(0);
        QCOMPARE(d.caja(1), QString());
        QCOMPARE(d.filas()[0].value(2), QString());
    }

    // A rating that is not a number: the error is reported under the
    // caption, no success notice, nothing stored, and the typed row stays in
    // the boxes to be put right; the same for a change of a stored row.
    void valorNoNumerico_data()
    {
        QTest::addColumn<QString>("formulario");
        QTest::addColumn<QStringList>("tecleado");
        QTest::newRow("interior lines") << "frmLineasInteriores" << QStringList{"setze", "2x2,5+2,5TT", "230"};
        QTest::newRow("general switches") << "frmIgas" << QStringList{"abc", "400", "T", "4X10+10TT"};
    }
    void valorNoNumerico()
    {
        QFETCH(QString, formulario);
        QFETCH(QStringList, tecleado);
        ScriptedPrompts prompts;
        const DefinicionCatalogo &def = definicion(formulario);
        vaciar(def);
        EditorCatalogo e(db(), def);
        escribirCajas(e, tecleado);
        QVERIFY(e.afegir());
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(def.tabla)).toInt(), 0);
        QCOMPARE(prompts.shown().size(), 1);
        QCOMPARE(prompts.shown()[0].title, def.titulo);
        QVERIFY(prompts.shown()[0].text.startsWith(QStringLiteral("Se ha producido el siguiente error:")));
        QCOMPARE(e.cajas(), tecleado);

        // A stored row changed to the same text: refused, kept in the boxes.
        QStringList valido = tecleado;
        valido[0] = QStringLiteral("16");
        escribirCajas(e, valido);
        QVERIFY(e.afegir());
        QVERIFY(e.cajas().join(QString()).isEmpty());
        e.seleccionar(0);
        escribirCajas(e, tecleado);
        QVERIFY(e.modificar());
        QCOMPARE(prompts.shown().size(), 3);
        QVERIFY(prompts.lastText().startsWith(QStringLiteral("Se ha producido el siguiente error:")));
        QCOMPARE(e.cajas(), tecleado);
    }

    void listaOrdenadaConTitulos()
    {
        const DefinicionCatalogo &def = DefinicionCatalogo::igas();
        vaciar(def);
        db().execute(QStringLiteral("INSERT INTO Igas VALUES (1, 40, 400, 'T', '4X10+10TT', -1),"
                                    "(2, 25, 400, 'T', '4X6+6TT', -1), (3, 25, 230, 'M', '2X6+6TT', -1)"));
        EditorCatalogo e(db(), def);
        e.cargar();
        QCOMPARE(e.cabecera(), (QStringList{"Codi", "Iga", "Tensió", "Tipus", "Secció"}));
        QCOMPARE(e.numRegistros(), 3);
        QCOMPARE(e.filas()[0], (QStringList{"3", "25", "230", "M", "2X6+6TT"}));
        QCOMPARE(e.filas()[2].value(0), QStringLiteral("1"));
        QCOMPARE(sesion().NumRegistros, qint16(3));
    }
};

QTEST_GUILESS_MAIN(TestCatalogos)
#include "tst_catalogos.moc"
