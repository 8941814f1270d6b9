/*
 * Checks how the company and technician form loads, cleans, validates and saves its data, using a
 * test database and scripted answers. A save first checks the identifiers and required fields,
 * then asks for confirmation, writes both tables and finally says that a restart is needed.
 * Stopping at a check or at the confirmation must leave the tables as they were. The form numbers
 * technicians from 0, whereas the database and the messages number them from 1.
 */
#include "catalogues/FichaEmpresa.h"
#include "platform/Database.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabase.h"

#include <QtTest>

namespace {

const QString kConfirmacion = QStringLiteral("Està segur que vol guardar les dades de l'empresa i del tècnic/s?");
const QString kReinicio = QStringLiteral("És necessari reiniciar l'aplicació per activar els canvis ...");

// Fills in the four text fields of one technician and leaves the category flags alone, so a caller
// that needs a category sets it separately.
void tecnico(FichaEmpresa &f, int i, const QString &nombre, const QString &apellidos, const QString &carnet,
             const QString &dni)
{
    DatosTecnico &t = f.tecnico(i);
    t.nombre = nombre;
    t.apellidos = apellidos;
    t.carnet = carnet;
    t.dni = dni;
}

} // namespace

class TestEmpresa : public QObject
{
    Q_OBJECT
private:
    // Must exist while db() is used: the tests reach the database through the shared instance, not
    // through this object.
    std::unique_ptr<TestDatabase> m_fixture;
    Database &db() { return Database::shared(); }

    // A table name cannot be bound as a query parameter, so it is inserted into the text; the
    // callers pass literals.
    int filas(const char *tabla) { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabla))).toInt(); }

    // A ficha loaded from the database with a valid company identifier.
    void preparar(FichaEmpresa &f)
    {
        // cargar() takes the technician number by reference and may change it, so it needs a
        // variable and not a constant.
        qint16 id = 1;
        f.cargar(id);
        f.empresa().nombre = QStringLiteral("Instal·lacions Pi");
        // The control digit is right: 2 + 4 + 6 = 12, the doubled odd places 1, 3, 5, 7 give 2 + 6
        // + 1 + 5 = 14, and 26 needs 4 to reach the next ten. Saves started from here therefore
        // raise no question about the company.
        f.empresa().dniCif = QStringLiteral("B12345674");
    }

private Q_SLOTS:
    void init()
    {
        m_fixture = std::make_unique<TestDatabase>();
        // The tables are emptied so that the row counts start from zero. The towns are chosen so
        // that 17001 has a single match and 08500 has two, which decides whether a postal code can
        // fill in the town.
        db().execute(QStringLiteral("DELETE FROM Empresa"));
        db().execute(QStringLiteral("DELETE FROM Tecnicos"));
        db().execute(QStringLiteral("DELETE FROM Poblaciones"));
        db().execute(QStringLiteral(
            "INSERT INTO Poblaciones (Poblacion, Provincia, IdPoblacion, Nombre, IdCodigoPostal) VALUES "
            "('GIRONA-17001', 'GIRONA', '1', 'GIRONA', '17001'),"
            "('VIC-08500', 'BARCELONA', '2', 'VIC', '08500'), ('GURB-08500', 'BARCELONA', '3', 'GURB', '08500')"));
    }
    void cleanup() { m_fixture.reset(); }

    // Numeric registrations are trimmed and padded with zeros to nine digits. Longer numbers are
    // not cut, and empty or non-numeric text passes through unchanged.
    void formatos_data()
    {
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QString>("guardado");
        QTest::newRow("four digits") << "1234" << "000001234";
        QTest::newRow("blanks around") << " 12 " << "000000012";
        QTest::newRow("nine digits") << "123456789" << "123456789";
        QTest::newRow("ten digits") << "1234567890" << "1234567890";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("not a number") << "B-12" << "B-12";
    }
    void formatos()
    {
        QFETCH(QString, registro);
        QFETCH(QString, guardado);
        QCOMPARE(FichaEmpresa::formatoRegistro(registro), guardado);
    }

    // Saves untidy input, checks what reached the tables, reads it back and then removes a
    // technician by emptying the tab.
    void idaYVuelta()
    {
        ScriptedPrompts prompts;
        FichaEmpresa f(db());
        qint16 idTecnico = 0;
        f.cargar(idTecnico);
        // A number of 0 is replaced by 1, the first technician. Further down, 4 is kept although
        // no technician 4 was saved.
        QCOMPARE(idTecnico, qint16(1));
        QCOMPARE(f.empresa().nombre, QString());

        DatosEmpresa &e = f.empresa();
        e.nombre = QStringLiteral(" Instal·lacions Pi ");
        e.dniCif = QStringLiteral("12.345.678-z");
        e.registro = QStringLiteral("1234");
        e.calle = QStringLiteral(" Major ");
        e.numero = QStringLiteral("12 ");
        // Left empty so that the change of postal code can fill it in; 17001 belongs to GIRONA
        // alone.
        e.poblacion = QString();
        e.codigoPostal = QStringLiteral("17001");
        e.provincia = QStringLiteral("Girona");
        e.telefono = QStringLiteral("972 00-00.00");
        e.fax = QStringLiteral("972.11.11.11");
        e.movil = QStringLiteral("600 000 000");
        e.email = QStringLiteral(" pi@x.cat ");
        e.compania = QStringLiteral(" ENDESA ");
        tecnico(f, 0, QStringLiteral(" Anna "), QStringLiteral("  Pi i Sala "), QStringLiteral("ab-12.3"),
                QStringLiteral("00000000t"));
        f.tecnico(0).especialista = true;
        // Index 2 is used and index 1 left out, to show that the saved number follows the tab and
        // not the order of saving: this technician becomes IdTecnico 3.
        tecnico(f, 2, QStringLiteral("Pere"), QStringLiteral("   "), QStringLiteral("C1"), QStringLiteral("12345678Z"));
        f.cambiarCodigoPostal(e.codigoPostal);
        QCOMPARE(e.poblacion, QStringLiteral("GIRONA"));

        prompts.answerYes();
        QVERIFY(f.guardar());
        // One answer is queued for two texts: the confirmation is a question, while the restart
        // text is just a notice after the save.
        QCOMPARE(prompts.texts(), (QStringList{kConfirmacion, kReinicio}));
        QCOMPARE(prompts.shown()[0].title, QString());

        const RecordSet rs = db().query(QStringLiteral("SELECT * FROM Empresa"));
        QCOMPARE(rs.count(), 1);
        // The complete address joins street, number, floor and door with blanks. With the last two
        // empty, "Major" and "12" end in two trailing blanks. The province stays "Girona" as
        // typed, although the town table has it in capitals.
        const QList<QPair<QString, QString>> esperado{
            {"IdEmpresa", "1"},         {"Nombre", "Instal·lacions Pi"}, {"Dni", "12345678Z"},
            {"DireccionCompleta", "Major 12  "}, {"Calle", "Major"},    {"Numero", "12"},
            {"Piso", ""},               {"Puerta", ""},                 {"Poblacion", "GIRONA"},
            {"CodigoPostal", "17001"},  {"Provincia", "Girona"},        {"Telefono", "972000000"},
            {"Fax", "972111111"},       {"Movil", "600000000"},         {"Email", "pi@x.cat"},
            {"Registro", "000001234"},  {"Compañia", "ENDESA"},         {"campo1", ""},
            {"campo5", ""}};
        for (const auto &[columna, valor] : esperado)
            QCOMPARE(rs.field(columna).toString(), valor);

        const RecordSet t = db().query(QStringLiteral("SELECT * FROM Tecnicos ORDER BY IdTecnico"));
        QCOMPARE(t.count(), 2);
        QCOMPARE(t.value(0, QStringLiteral("IdTecnico")).toInt(), 1);
        QCOMPARE(t.value(0, QStringLiteral("Nombre")).toString(), QStringLiteral("Anna"));
        // Surnames keep their outer blanks, unlike first names, and a surname made of blanks alone
        // is saved as a single blank.
        QCOMPARE(t.value(0, QStringLiteral("Apellidos")).toString(), QStringLiteral("  Pi i Sala "));
        QCOMPARE(t.value(0, QStringLiteral("Carnet")).toString(), QStringLiteral("AB123"));
        QCOMPARE(t.value(0, QStringLiteral("Dni")).toString(), QStringLiteral("00000000T"));
        // A specialist is saved as "E". The other technician has neither flag set and gets no
        // category.
        QCOMPARE(t.value(0, QStringLiteral("Categoria")).toString(), QStringLiteral("E"));
        QCOMPARE(t.value(1, QStringLiteral("IdTecnico")).toInt(), 3);
        QCOMPARE(t.value(1, QStringLiteral("Apellidos")).toString(), QStringLiteral(" "));
        QCOMPARE(t.value(1, QStringLiteral("Categoria")).toString(), QString());

        // Read back as saved.
        FichaEmpresa otra(db());
        idTecnico = 4;
        otra.cargar(idTecnico);
        QCOMPARE(idTecnico, qint16(4));
        QCOMPARE(otra.empresa().registro, QStringLiteral("000001234"));
        QCOMPARE(otra.empresa().calle, QStringLiteral("Major"));
        QCOMPARE(otra.empresa().compania, QStringLiteral("ENDESA"));
        QCOMPARE(otra.tecnico(0).apellidos, QStringLiteral("  Pi i Sala "));
        QVERIFY(otra.tecnico(0).especialista && !otra.tecnico(0).basica);
        // The unused tab stays empty after loading, because technician 3 goes back to index 2 and
        // does not move up.
        QVERIFY(otra.tecnico(1).vacio());
        QVERIFY(!otra.tecnico(2).basica && !otra.tecnico(2).especialista);

        // Emptying a tab deletes its technician on the next save.
        tecnico(otra, 0, QString(), QStringLiteral(" "), QString(), QString());
        prompts.clear();
        prompts.answerYes();
        QVERIFY(otra.guardar());
        QCOMPARE(filas("Tecnicos"), 1);
        // The remaining technician keeps number 3, and the company still has one row, so a second
        // save replaces it instead of adding another.
        QCOMPARE(db().scalar(QStringLiteral("SELECT IdTecnico FROM Tecnicos")).toInt(), 3);
        QCOMPARE(filas("Empresa"), 1);
    }

    // A NULL email loads as empty text. Loading also keeps the stored town SALT, although the
    // postal code table gives GIRONA for 17001.
    void nuloEnEmailYPoblacionGuardada()
    {
        ScriptedPrompts prompts;
        db().execute(QStringLiteral("INSERT INTO Empresa (IdEmpresa, Nombre, Poblacion, CodigoPostal, Email) "
                                    "VALUES (1, 'E', 'SALT', '17001', NULL)"));
        FichaEmpresa f(db());
        qint16 id = 2;
        f.cargar(id);
        QCOMPARE(f.empresa().email, QString());
        QCOMPARE(f.empresa().poblacion, QStringLiteral("SALT"));
        QVERIFY(prompts.shown().isEmpty());
        f.empresa().poblacion.clear();
        // Two towns share 08500, so the form does not pick one and the town stays empty.
        f.cambiarCodigoPostal(QStringLiteral("08500"));
        QCOMPARE(f.empresa().poblacion, QString());
    }

    // Questions about identifiers, for the company and per technician tab;
    // No stops the save before anything is written.
    void identificadores_data()
    {
        QTest::addColumn<int>("tab"); // 0: the company, 1 to 5 a technician
        QTest::addColumn<QString>("dni");
        QTest::addColumn<QString>("pregunta");
        // The kind of question depends on the cleaned text. Removing the dot leaves eight
        // characters, a wrong length, which gets the general wording. With nine characters, a
        // leading digit asks about a DNI/NIF and a leading letter about a CIF or NIE.
        QTest::newRow("company, eight characters")
            << 0 << "1234567.8" << "El DNI/NIF/NIE/CIF de l'empresa no és correcte, vol continuar?";
        // The letter comes from the remainder by 23: 12345678 leaves 14, which stands for Z, so A
        // is wrong.
        QTest::newRow("company, NIF") << 0 << "12345678A" << "El DNI/NIF de l'empresa no és correcte, vol continuar?";
        QTest::newRow("company, CIF") << 0 << "B12345670" << "El CIF o NIE de l'empresa no és correcte, vol continuar?";
        QTest::newRow("technician 3, NIF") << 3 << "12345678A" << "El DNI/NIF del tècnic 3 no és correcte, vol continuar?";
        QTest::newRow("technician 1, NIE") << 1 << "X1234567A" << "El CIF o NIE del tècnic 1 no és correcte, vol continuar?";
        QTest::newRow("technician 5, length") << 5 << "123" << "El DNI/NIF/NIE/CIF del tècnic 5 no és correcte, vol continuar?";
        // Punctuation alone cleans to nothing but still leads to the question. A technician's
        // identifier left blank from the start is refused outright in the test further down.
        QTest::newRow("technician 2, cleaned away") << 2 << "-.-" << "El DNI/NIF/NIE/CIF del tècnic 2 no és correcte, vol continuar?";
    }
    void identificadores()
    {
        QFETCH(int, tab);
        QFETCH(QString, dni);
        QFETCH(QString, pregunta);
        ScriptedPrompts prompts;
        FichaEmpresa f(db());
        // The company is valid at this point, so in the technician rows the first question is
        // about the technician.
        preparar(f);
        if (tab == 0)
            f.empresa().dniCif = dni;
        else
            tecnico(f, tab - 1, QStringLiteral("Nom"), QString(), QStringLiteral("C"), dni);
        prompts.answerNo();
        QVERIFY(!f.guardar());
        // A single text proves that the save stopped there, before the confirmation.
        QCOMPARE(prompts.texts(), QStringList{pregunta});
        QCOMPARE(prompts.shown()[0].title, QStringLiteral("Error"));
        QCOMPARE(prompts.shown()[0].icon, PromptIcon::Critical);
        QCOMPARE(filas("Empresa"), 0);
        QCOMPARE(filas("Tecnicos"), 0);

        // Yes keeps the identifier as cleaned.
        prompts.clear();
        // The first Yes accepts the doubtful identifier and the second confirms the save. The same
        // form is used again, so a refused save must leave it usable.
        prompts.answerYes();
        prompts.answerYes();
        QVERIFY(f.guardar());
        QCOMPARE(filas("Empresa"), 1);
    }

    // These cases end in a message without a choice, so no answer is queued.
    void paradasSinEscribir_data()
    {
        QTest::addColumn<QString>("dniEmpresa");
        QTest::addColumn<QStringList>("tecnico"); // name, surname, card, DNI of tab 2
        QTest::addColumn<QString>("mensaje");
        // The technician lacks a name too, but just the company message appears, which shows that
        // the company is checked first. " - " cleans to nothing and counts as missing.
        QTest::newRow("no company identifier") << " - " << QStringList{"", "Pi", "", ""}
                                               << "El DNI/NIF/NIE/CIF de l'empresa és obligatori";
        QTest::newRow("only a surname") << "B12345674" << QStringList{"", "Pi", "", ""} << "El Nom del tècnic és obligatori";
        // A card made of a blank counts as missing, and it is reported although the DNI is valid.
        QTest::newRow("no card") << "B12345674" << QStringList{"Anna", "", " ", "12345678Z"}
                                 << "El carnet del tècnic és obligatori. En el cas de no tenir-ne, introdueixi el DNI un altre cop";
        QTest::newRow("no DNI") << "B12345674" << QStringList{"Anna", "", "C1", ""} << "El Dni del tècnic és obligatori";
    }
    void paradasSinEscribir()
    {
        QFETCH(QString, dniEmpresa);
        // This variable hides the helper function of the same name, which is why the call below is
        // written with a leading ::.
        QFETCH(QStringList, tecnico);
        QFETCH(QString, mensaje);
        ScriptedPrompts prompts;
        FichaEmpresa f(db());
        preparar(f);
        f.empresa().dniCif = dniEmpresa;
        ::tecnico(f, 1, tecnico[0], tecnico[1], tecnico[2], tecnico[3]);
        QVERIFY(!f.guardar());
        QCOMPARE(prompts.texts(), QStringList{mensaje});
        QCOMPARE(prompts.shown()[0].icon, PromptIcon::Critical);
        QCOMPARE(filas("Empresa"), 0);
        // A refused save leaves the typed surname in the form.
        QCOMPARE(f.tecnico(1).apellidos, tecnico[1]);
    }

    // The emptied tab would delete technician 2 on saving. Answering No must keep that row and
    // also leave the company unsaved.
    void confirmacionNo()
    {
        ScriptedPrompts prompts;
        db().execute(QStringLiteral("INSERT INTO Tecnicos (IdTecnico, Nombre, Apellidos, Dni, Carnet, Categoria) "
                                    "VALUES (2, 'Joan', 'Puig', '12345678Z', 'C', 'B')"));
        FichaEmpresa f(db());
        preparar(f);
        QCOMPARE(f.tecnico(1).nombre, QStringLiteral("Joan"));
        QVERIFY(f.tecnico(1).basica);
        tecnico(f, 1, QString(), QString(), QString(), QString());
        prompts.answerNo();
        QVERIFY(!f.guardar());
        QCOMPARE(prompts.texts(), QStringList{kConfirmacion});
        // The confirmation has No as its default button, so an unthinking key press does not save.
        QVERIFY(prompts.shown()[0].defaultNo);
        QCOMPARE(filas("Empresa"), 0);
        QCOMPARE(filas("Tecnicos"), 1);
    }
};

QTEST_GUILESS_MAIN(TestEmpresa)
#include "tst_empresa.moc"
