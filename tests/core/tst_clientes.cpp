#include "catalogues/RegistroClientes.h"
#include "platform/Database.h"
#include "store/ProyectoActual.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabase.h"
#include "support/TestState.h"

#include <QtTest>

namespace {

void insertarCliente(Database &db, int id, const QVariant &titular, const QVariant &dni, const QVariant &via = QString(),
                     const QVariant &poblacion = QString(), const QVariant &localidad = QString(),
                     const QVariant &email = QString())
{
    db.execute(QStringLiteral("INSERT INTO Clientes (IdCliente, Titular, Dni, Via, Direccion, Numero, Piso, Puerta, "
                              "Poblacion, Localidad, CodigoPostal, Provincia, Telefono, Fax, Movil, Email) "
                              "VALUES (?,?,?,?,'MAJOR','5','1','2',?,?,'08001','BARCELONA','931112233','','',?)"),
               {id, titular, dni, via, poblacion, localidad, email});
}

QList<int> ids(const RecordSet &rs)
{
    QList<int> out;
    for (int r = 0; r < rs.count(); ++r)
        out.append(rs.value(r, 0).toInt());
    return out;
}

QVariant columna(Database &db, int id, const char *nombre)
{
    return db.scalar(QStringLiteral("SELECT \"%1\" FROM Clientes WHERE IdCliente=?").arg(QLatin1String(nombre)), {id});
}

} // namespace

class TestClientes : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestDatabase> m_fixture;
    Database &db() { return Database::shared(); }

    // A register in edit mode for a new customer with a valid holder.
    void nuevoCliente(RegistroClientes &r, const QString &dni)
    {
        r.cargar();
        r.afegir();
        r.datos().titular = QStringLiteral("Joan Serra");
        r.datos().dniCif = dni;
    }

private Q_SLOTS:
    void init()
    {
        TestState::reset();
        m_fixture = std::make_unique<TestDatabase>();
        db().execute(QStringLiteral("DELETE FROM Clientes"));
        db().execute(QStringLiteral("DELETE FROM Vias"));
        db().execute(QStringLiteral("INSERT INTO Vias (Id, Nombre) VALUES ('c.', 'CARRER'), ('av.', 'AVINGUDA'), "
                                    "('pl.', 'PLAÇA'), ('pg1', 'PASSEIG'), ('pg2', 'PASSEIG')"));
        db().execute(QStringLiteral("DELETE FROM Poblaciones"));
        db().execute(QStringLiteral(
            "INSERT INTO Poblaciones (Poblacion, Provincia, IdPoblacion, Nombre, IdCodigoPostal) VALUES "
            "('GIRONA-17001', 'GIRONA', '1', ' GIRONA ', '17001'),"
            "('VIC-08500', 'BARCELONA', '2', 'VIC', '08500'),"
            "('GURB-08500', 'BARCELONA', '3', 'GURB', '08500')"));
    }
    void cleanup() { m_fixture.reset(); }

    void busqueda_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QList<int>>("esperados");
        QTest::newRow("everything with a holder or identifier") << "" << QList<int>{1, 2, 3, 4, 5};
        QTest::newRow("accents and case ignored") << "jose martinez" << QList<int>{1};
        QTest::newRow("accent typed, none stored") << "ÀNGELS" << QList<int>{2};
        QTest::newRow("identifier") << "5678z" << QList<int>{1};
        QTest::newRow("literal percent") << "100%" << QList<int>{3};
        QTest::newRow("percent alone") << "%" << QList<int>{3};
        QTest::newRow("literal underscore") << "a_b" << QList<int>{4};
        QTest::newRow("no match") << "zzz" << QList<int>{};
    }
    void busqueda()
    {
        QFETCH(QString, texto);
        QFETCH(QList<int>, esperados);
        insertarCliente(db(), 1, QStringLiteral("JOSÉ MARTÍNEZ"), QStringLiteral("12345678Z"));
        insertarCliente(db(), 2, QStringLiteral("ANGELS PUIG"), QStringLiteral("X1234567L"));
        insertarCliente(db(), 3, QStringLiteral("OBRES 100% SL"), QStringLiteral("B12345674"));
        insertarCliente(db(), 4, QStringLiteral("A_B"), QVariant());
        insertarCliente(db(), 5, QStringLiteral("AXB 1000"), QStringLiteral("Q0000000J"));
        insertarCliente(db(), 6, QVariant(), QVariant());
        const RecordSet rs = RegistroClientes::buscarClientes(db(), texto);
        QCOMPARE(ids(rs), esperados);
        QCOMPARE(rs.columns(), (QStringList{"Id", "Dni", "Titular", "Direcció", "Núm", "Pis", "Porta", "Població",
                                            "Telèfon"}));
    }

    // The identifier is cleaned, then judged; a failing one asks, and No
    // keeps the register in edit mode without writing.
    void identificador_data()
    {
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<QString>("pregunta");
        QTest::newRow("valid NIF typed with dots") << "00.000.000-t" << "00000000T" << "";
        QTest::newRow("valid CIF") << "b-1234567 4" << "B12345674" << "";
        QTest::newRow("valid NIE") << "x1234567l" << "X1234567L" << "";
        QTest::newRow("invalid NIF") << "12345678A" << "12345678A" << "El DNI/NIF no és correcte, vol continuar?";
        QTest::newRow("invalid CIF") << "B12345670" << "B12345670" << "El CIF o NIE no és correcte, vol continuar?";
        QTest::newRow("invalid NIE") << "X1234567A" << "X1234567A" << "El CIF o NIE no és correcte, vol continuar?";
        QTest::newRow("eight characters") << "1234567Z" << "1234567Z"
                                          << "El DNI/NIF/NIE/CIF no és correcte, vol continuar?";
    }
    void identificador()
    {
        QFETCH(QString, tecleado);
        QFETCH(QString, guardado);
        QFETCH(QString, pregunta);
        ScriptedPrompts prompts;
        RegistroClientes r(db());
        nuevoCliente(r, tecleado);
        if (!pregunta.isEmpty()) {
            prompts.answerNo();
            QVERIFY(!r.acceptar());
            QCOMPARE(prompts.shown().size(), 1);
            QCOMPARE(prompts.shown()[0].text, pregunta);
            QCOMPARE(prompts.shown()[0].title, QStringLiteral("Error"));
            QVERIFY(r.modoEdicion());
            QCOMPARE(r.datos().dniCif, tecleado);
            QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Clientes")).toInt(), 0);
            prompts.answerYes();
        }
        QVERIFY(r.acceptar());
        QCOMPARE(prompts.lastText(), QStringLiteral("Client guardat correctament"));
        QCOMPARE(columna(db(), 1, "Dni").toString(), guardado);
        QVERIFY(!r.modoEdicion());
        QCOMPARE(r.idClienteActual(), qint16(-1));
    }

    void datosObligatorios_data()
    {
        QTest::addColumn<QString>("titular");
        QTest::addColumn<QString>("dni");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("no identifier") << "Joan" << "   " << "El DNI/CIF no pot estar buit";
        QTest::newRow("no holder") << "" << "12345678Z" << "El TITULAR no pot estar buit";
        QTest::newRow("holder of blanks") << "   " << "12345678Z" << "El TITULAR no pot estar buit";
    }
    void datosObligatorios()
    {
        QFETCH(QString, titular);
        QFETCH(QString, dni);
        QFETCH(QString, mensaje);
        ScriptedPrompts prompts;
        RegistroClientes r(db());
        nuevoCliente(r, dni);
        r.datos().titular = titular;
        QVERIFY(!r.acceptar());
        QCOMPARE(prompts.texts(), QStringList{mensaje});
        QCOMPARE(prompts.shown()[0].title, QStringLiteral("Clients"));
        QVERIFY(r.modoEdicion());
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Clientes")).toInt(), 0);
    }

    void valoresGuardados()
    {
        ScriptedPrompts prompts;
        RegistroClientes r(db());
        insertarCliente(db(), 4, QStringLiteral("ALTRE"), QStringLiteral("12345678Z"));
        nuevoCliente(r, QStringLiteral("12345678Z"));
        QCOMPARE(r.idClienteActual(), qint16(5));
        DatosCliente &d = r.datos();
        d.titular = QStringLiteral("  maria l'Olivé ");
        d.via = QStringLiteral("AVINGUDA");
        d.direccion = QStringLiteral(" Diagonal ");
        d.poblacion = QStringLiteral(" vic ");
        d.localidad = QStringLiteral("sant julià");
        d.provincia = QStringLiteral("barcelona ");
        d.codigoPostal = QStringLiteral(" 08500");
        d.telefono = QStringLiteral(" 93 123-45.67 ");
        d.fax = QStringLiteral("93.000.00.00");
        d.movil = QStringLiteral("600-000-000");
        d.email = QStringLiteral(" a.b-c@x.cat ");
        QVERIFY(r.acceptar());
        QCOMPARE(columna(db(), 5, "Titular").toString(), QStringLiteral("MARIA L'OLIVÉ"));
        QCOMPARE(columna(db(), 5, "Via").toString(), QStringLiteral("av."));
        QCOMPARE(columna(db(), 5, "Direccion").toString(), QStringLiteral("Diagonal"));
        QCOMPARE(columna(db(), 5, "Poblacion").toString(), QStringLiteral("VIC"));
        QCOMPARE(columna(db(), 5, "Localidad").toString(), QStringLiteral("SANT JULIÀ"));
        QCOMPARE(columna(db(), 5, "Provincia").toString(), QStringLiteral("BARCELONA"));
        QCOMPARE(columna(db(), 5, "CodigoPostal").toString(), QStringLiteral("08500"));
        QCOMPARE(columna(db(), 5, "Telefono").toString(), QStringLiteral("931234567"));
        QCOMPARE(columna(db(), 5, "Fax").toString(), QStringLiteral("930000000"));
        QCOMPARE(columna(db(), 5, "Movil").toString(), QStringLiteral("600000000"));
        QCOMPARE(columna(db(), 5, "Email").toString(), QStringLiteral("a.b-c@x.cat"));
    }

    // The street type travels as its code and comes back as its name; a
    // name that is not in Vias exactly once is stored as "c.".
    void tipoDeVia()
    {
        ScriptedPrompts prompts;
        insertarCliente(db(), 1, QStringLiteral("A"), QStringLiteral("12345678Z"), QStringLiteral(" pl. "));
        insertarCliente(db(), 2, QStringLiteral("B"), QStringLiteral("12345678Z"), QStringLiteral("zz"));
        RegistroClientes r(db());
        r.cargar();
        QCOMPARE(r.vias(), (QStringList{"AVINGUDA", "CARRER", "PASSEIG", "PASSEIG", "PLAÇA"}));
        QCOMPARE(r.datos().via, QStringLiteral("CARRER"));
        r.seleccionar(QStringLiteral("1"), QStringLiteral("A"));
        QVERIFY(r.modificar());
        QCOMPARE(r.datos().via, QStringLiteral("PLAÇA"));
        QVERIFY(r.acceptar());
        QCOMPARE(columna(db(), 1, "Via").toString(), QStringLiteral("pl."));
        QCOMPARE(r.datos().via, QStringLiteral("CARRER"));

        r.seleccionar(QStringLiteral("2"), QStringLiteral("B"));
        QVERIFY(r.modificar());
        QCOMPARE(r.datos().via, QString());
        QVERIFY(r.acceptar());
        QCOMPARE(columna(db(), 2, "Via").toString(), QStringLiteral("c."));
        QCOMPARE(RegistroClientes::codigoVia(db(), QStringLiteral("PASSEIG")), QStringLiteral("c."));
        QCOMPARE(RegistroClientes::codigoVia(db(), QStringLiteral(" AVINGUDA ")), QStringLiteral("av."));
    }

    // Older rows have no locality or e-mail: they show as empty boxes and
    // are saved as empty texts, without an error.
    void nulosComoTextoVacio()
    {
        ScriptedPrompts prompts;
        insertarCliente(db(), 1, QStringLiteral("A"), QStringLiteral("12345678Z"), QVariant(), QStringLiteral("VIC"),
                        QVariant(), QVariant());
        RegistroClientes r(db());
        r.cargar();
        r.seleccionar(QStringLiteral("1"), QStringLiteral("A"));
        r.datos().localidad = QStringLiteral("stale");
        QVERIFY(r.modificar());
        QCOMPARE(r.datos().localidad, QString());
        QCOMPARE(r.datos().email, QString());
        QCOMPARE(r.datos().poblacion, QStringLiteral("VIC"));
        QVERIFY(prompts.shown().isEmpty());
        QVERIFY(r.acceptar());
        QCOMPARE(columna(db(), 1, "Localidad"), QVariant(QString()));
        QCOMPARE(columna(db(), 1, "Email"), QVariant(QString()));
    }

    void codigoPostal_data()
    {
        QTest::addColumn<QString>("poblacion");
        QTest::addColumn<QString>("cp");
        QTest::addColumn<QString>("esperada");
        QTest::newRow("one town") << "" << "17001" << "GIRONA";
        QTest::newRow("one town, blanks in the box") << "  " << "17001" << "GIRONA";
        QTest::newRow("two towns") << "" << "08500" << "";
        QTest::newRow("town already typed") << "Salt" << "17001" << "Salt";
        QTest::newRow("unknown") << "" << "99999" << "";
        QTest::newRow("postcode not trimmed") << "" << " 17001" << "";
    }
    void codigoPostal()
    {
        QFETCH(QString, poblacion);
        QFETCH(QString, cp);
        QFETCH(QString, esperada);
        ScriptedPrompts prompts;
        RegistroClientes r(db());
        r.cargar();
        r.afegir();
        r.datos().poblacion = poblacion;
        r.cambiarCodigoPostal(cp);
        QCOMPARE(r.datos().poblacion.trimmed(), esperada);
        QCOMPARE(r.datos().codigoPostal, cp);
    }

    void eliminar()
    {
        ScriptedPrompts prompts;
        insertarCliente(db(), 1, QStringLiteral("amb projecte"), QStringLiteral("12345678Z"));
        insertarCliente(db(), 2, QStringLiteral("sense projecte"), QStringLiteral("12345678Z"));
        db().execute(QStringLiteral("DELETE FROM CabeceraProyecto"));
        db().execute(QStringLiteral("INSERT INTO CabeceraProyecto (IdProyecto, IdCliente) VALUES (40, 1)"));
        RegistroClientes r(db());
        r.cargar();

        r.seleccionar(QStringLiteral("1"), QStringLiteral("amb projecte"));
        QVERIFY(r.accionesActivas());
        QVERIFY(!r.eliminar());
        QCOMPARE(prompts.texts(),
                 QStringList{"El Client 1 no es pot eliminar. Esta asignat a algun projecte."});
        QCOMPARE(r.idClienteActual(), qint16(-1));
        QCOMPARE(r.datos().titular, QString());
        QVERIFY(!r.accionesActivas());
        QVERIFY(columna(db(), 1, "Titular").isValid());

        prompts.clear();
        r.seleccionar(QStringLiteral("2"), QStringLiteral("sense projecte"));
        prompts.answerNo();
        QVERIFY(!r.eliminar());
        QCOMPARE(prompts.texts(), QStringList{"Atenció, el Client  SENSE PROJECTE  s'eliminarà. Continuar?"});
        QCOMPARE(r.idClienteActual(), qint16(2));
        QVERIFY(!r.accionesActivas());

        prompts.clear();
        r.seleccionar(QStringLiteral("2"), QStringLiteral("sense projecte"));
        prompts.answerYes();
        QVERIFY(r.eliminar());
        QCOMPARE(prompts.lastText(), QStringLiteral("Client Eliminat"));
        QVERIFY(!columna(db(), 2, "Titular").isValid());

        // The grid's last row gives key 0, which names no customer: nothing
        // is deleted and nothing claims it was.
        prompts.clear();
        r.seleccionar(QStringLiteral("0"), QString());
        prompts.answerYes();
        r.eliminar();
        QCOMPARE(prompts.texts(), QStringList{"Atenció, el Client    s'eliminarà. Continuar?"});
    }

    void copiar()
    {
        ScriptedPrompts prompts;
        insertarCliente(db(), 3, QStringLiteral("ORIGINAL"), QStringLiteral("12345678Z"), QStringLiteral("av."),
                        QStringLiteral("VIC"));
        RegistroClientes r(db());
        r.cargar();
        r.seleccionar(QStringLiteral("3"), QStringLiteral("ORIGINAL"));
        QVERIFY(r.copiar());
        const RecordSet rs = db().query(QStringLiteral("SELECT * FROM Clientes ORDER BY IdCliente"));
        QCOMPARE(rs.count(), 2);
        QCOMPARE(rs.value(1, QStringLiteral("IdCliente")).toInt(), 4);
        for (const QString &c : rs.columns())
            if (c.compare(QStringLiteral("IdCliente"), Qt::CaseInsensitive) != 0)
                QCOMPARE(rs.value(1, c), rs.value(0, c));
    }

    // A table without its key may hold a customer twice: the save writes
    // nothing and says so, and the typed data stay.
    void claveDuplicada()
    {
        ScriptedPrompts prompts;
        db().executeScript(QStringLiteral("CREATE TABLE ClientesSinClave AS SELECT * FROM Clientes;"
                                          "DROP TABLE Clientes; ALTER TABLE ClientesSinClave RENAME TO Clientes;"));
        db().forgetSchema();
        insertarCliente(db(), 1, QStringLiteral("A"), QStringLiteral("12345678Z"));
        insertarCliente(db(), 1, QStringLiteral("B"), QStringLiteral("12345678Z"));
        RegistroClientes r(db());
        r.cargar();
        r.seleccionar(QStringLiteral("1"), QStringLiteral("A"));
        QVERIFY(r.modificar());
        r.datos().titular = QStringLiteral("NOU");
        QVERIFY(!r.acceptar());
        QCOMPARE(prompts.shown().size(), 1);
        QCOMPARE(prompts.shown()[0].icon, PromptIcon::Critical);
        QVERIFY(prompts.lastText().contains(QStringLiteral("codi 1")));
        QVERIFY(r.modoEdicion());
        QCOMPARE(r.datos().titular, QStringLiteral("NOU"));
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Clientes WHERE Titular='NOU'")).toInt(), 0);
    }

    // The register leaves the project's holder alone and hands over only the
    // customer the user chooses: not one clicked to be edited, nor one saved.
    void entregaAlQueAbre()
    {
        ScriptedPrompts prompts;
        proyectoActual().cabecera.IdCliente = 9;
        proyectoActual().cabecera.NombreCliente = QStringLiteral("DEL PROJECTE");
        insertarCliente(db(), 1, QStringLiteral("Primer"), QStringLiteral("12345678Z"));
        RegistroClientes r(db());
        QList<QPair<qint16, QString>> entregados;
        r.alElegirCliente = [&](qint16 id, const QString &t) { entregados.append({id, t}); };
        r.cargar();
        QVERIFY(!r.triar()); // no customer current yet
        r.seleccionar(QStringLiteral("1"), QStringLiteral("Primer"));
        QCOMPARE(r.datos().titular, QStringLiteral("PRIMER"));
        QVERIFY(entregados.isEmpty());
        r.afegir(); // starts with the clicked holder's name
        QVERIFY(!r.triar()); // nothing is chosen while editing
        r.datos().dniCif = QStringLiteral("12345678Z");
        QVERIFY(r.acceptar());
        QVERIFY(entregados.isEmpty());
        r.seleccionar(QStringLiteral("0"), QString()); // the grid's last row
        QVERIFY(!r.triar());
        r.seleccionar(QStringLiteral("2"), QStringLiteral("Primer"));
        QVERIFY(r.triar());
        QCOMPARE(entregados, (QList<QPair<qint16, QString>>{{2, "PRIMER"}}));
        QCOMPARE(proyectoActual().cabecera.IdCliente, qint16(9));
        QCOMPARE(proyectoActual().cabecera.NombreCliente, QStringLiteral("DEL PROJECTE"));
    }

    void modificarSinCliente()
    {
        ScriptedPrompts prompts;
        RegistroClientes r(db());
        r.cargar();
        QCOMPARE(r.idClienteActual(), qint16(-1));
        r.seleccionar(QStringLiteral("0"), QString());
        QVERIFY(!r.modificar());
        QVERIFY(!r.modoEdicion());
        r.afegir();
        QCOMPARE(r.idClienteActual(), qint16(1));
        r.datos().titular = QStringLiteral("X");
        r.descartar();
        QVERIFY(!r.modoEdicion());
        QCOMPARE(r.datos().titular, QString());
        QVERIFY(!r.accionesActivas());
        QVERIFY(prompts.shown().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestClientes)
#include "tst_clientes.moc"
