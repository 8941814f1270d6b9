#include "PruebaSecciones.h"

#include <QClipboard>
#include <QTableWidget>

namespace {

QString textoDe(QWidget *control)
{
    return EnlaceCampos::texto(control);
}

// Clicks (or double-clicks) the grid row of a holder.
void clicTitular(QTableWidget *grid, const QString &titular, bool doble = false)
{
    int fila = -1;
    for (int r = 0; r < grid->rowCount() && fila < 0; ++r)
        if (grid->item(r, 2) && grid->item(r, 2)->text() == titular)
            fila = r;
    QVERIFY2(fila >= 0, qPrintable(titular));
    const QPoint centro = grid->visualRect(grid->model()->index(fila, 1)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centro);
    if (doble) // the second press of a double click
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centro);
}

} // namespace

// What the user types into the section windows stays as typed, from the
// keyboard to the in-memory project.
class TestSeccionesTeclado : public PruebaSecciones
{
    Q_OBJECT

    FrmClientes *registro(frmTitular *w)
    {
        hijo<QPushButton>(w, "cmdAddTitular")->click();
        auto *r = qobject_cast<FrmClientes *>(WindowRegistry::existing(QStringLiteral("frmClientes")));
        return r && r->isVisible() ? r : nullptr;
    }

private Q_SLOTS:
    void init() { preparar(); }
    void cleanup() { limpiar(); }

    // Editable lists complete nothing: "40" in the cartridge list that
    // holds "400" stays 40; decimal boxes take the comma.
    void typedValuesAreStoredAsTyped_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("texto");
        QTest::newRow("fuse cartridge") << "frmZudCgp" << "InCartuix" << "40";
        QTest::newRow("fuse base") << "frmZudCgp" << "InBase" << "25";
        QTest::newRow("earth link") << "frmZudTerra" << "TERRA" << "3";
        QTest::newRow("earth measurement") << "frmZudTerra" << "txtValorMedicion" << "22,5";
        QTest::newRow("power-control switch") << "frmIcpm" << "cboIcpm" << "16";
        QTest::newRow("breaking capacity") << "frmInstalacion" << "cboCapacidadCorte" << "4";
        QTest::newRow("derivation insulation voltage") << "frmIgaInstalacion" << "cboTensioNominal" << "75";
    }
    void typedValuesAreStoredAsTyped()
    {
        QFETCH(QString, ventana);
        QFETCH(QString, control);
        QFETCH(QString, texto);
        ScriptedPrompts prompts;
        abrirFormulario(true);
        MarcoSeccion *w = abrir(ventana);
        QVERIFY(w);
        QWidget *caja = w->findChild<QWidget *>(control);
        QVERIFY(caja);
        teclear(caja, texto);
        QCOMPARE(textoDe(caja), texto);
        tecla(caja, Qt::Key_Tab); // the box is left
        QCOMPARE(textoDe(caja), texto);
        completar(w);
        aceptar(w);
        QVERIFY(!WindowRegistry::existing(ventana));
        const CampoSeccion *campo = campoDe(ventana, control);
        QVERIFY(campo);
        QCOMPARE(campo->mostrar(cab()), texto);
    }

    // The voltage and general-switch lists take a pick only: no key edits
    // what was picked, and the powers worked out from it stay.
    void listOnlyBoxesRefuseEditingKeys_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("voltage") << "cboTension";
        QTest::newRow("general switch") << "cboIga";
    }
    void listOnlyBoxesRefuseEditingKeys()
    {
        QFETCH(QString, control);
        ScriptedPrompts prompts;
        abrirFormulario(true);
        MarcoSeccion *w = abrir(QStringLiteral("frmInstalacion"));
        QVERIFY(w);
        elegir(hijo<QComboBox>(w, "cboTension"), QStringLiteral("230"));
        elegir(hijo<QComboBox>(w, "cboIga"), QStringLiteral("40"));
        auto *lista = w->findChild<QComboBox *>(control);
        const QString elegido = lista->currentText();
        const QString potencia = hijo<QLineEdit>(w, "txtMaximaAdmisible")->text();
        QVERIFY(!potencia.isEmpty());
        QGuiApplication::clipboard()->setText(QStringLiteral("9"));

        const QList<QPair<Qt::Key, Qt::KeyboardModifiers>> teclas = {
            {Qt::Key_End, Qt::NoModifier},       {Qt::Key_Backspace, Qt::NoModifier},
            {Qt::Key_Home, Qt::NoModifier},      {Qt::Key_Delete, Qt::NoModifier},
            {Qt::Key_A, Qt::ControlModifier},    {Qt::Key_X, Qt::ControlModifier},
            {Qt::Key_V, Qt::ControlModifier},    {Qt::Key_Insert, Qt::ShiftModifier},
            {Qt::Key_Delete, Qt::ShiftModifier}, {Qt::Key_Z, Qt::ControlModifier},
            {Qt::Key_5, Qt::NoModifier}};
        for (const auto &[k, m] : teclas) {
            tecla(lista, k, m);
            QCOMPARE(lista->currentText(), elegido);
        }
        teclear(lista, QStringLiteral("7"));
        QCOMPARE(lista->currentText(), elegido);
        QCOMPARE(hijo<QLineEdit>(w, "txtMaximaAdmisible")->text(), potencia);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("9")); // nothing was cut

        completar(w);
        aceptar(w);
        QCOMPARE(cab().TensionPrincipal, QStringLiteral("230"));
        QCOMPARE(cab().InterruptorGeneralAutomatico, 40.0);
    }

    // A box of five characters shows a longer value it is given, whole,
    // and stores it so; it only keeps typing from making it longer.
    void longerValueShownWhole_data()
    {
        QTest::addColumn<bool>("guardado");
        QTest::newRow("stored measurement") << true;
        QTest::newRow("planned resistance as default") << false;
    }
    void longerValueShownWhole()
    {
        QFETCH(bool, guardado);
        ScriptedPrompts prompts;
        abrirFormulario(!guardado);
        if (guardado)
            cab().ValorTerra = 100.25;
        else
            cab().ResistenciaTierra = QStringLiteral("100,25");
        MarcoSeccion *w = abrir(QStringLiteral("frmZudTerra"));
        QVERIFY(w);
        auto *caja = hijo<QLineEdit>(w, "txtValorMedicion");
        QCOMPARE(caja->text(), QStringLiteral("100,25"));
        tecla(caja, Qt::Key_End);
        teclear(caja, QStringLiteral("7"), false);
        QCOMPARE(caja->text(), QStringLiteral("100,25"));
        aceptar(w);
        QCOMPARE(cab().ValorTerra, 100.25);
    }

    // A new project starts without the protector of the project edited
    // before; cancelling the window of a protector the project never
    // accepted leaves none; one accepted in the project stays.
    void surgeProtectorAfterCancel()
    {
        ScriptedPrompts prompts;
        cab().TextoSpd = QStringLiteral("Tipus 2");
        cab().TipoSPD = 1;
        InicializarVariables(); // the next new project
        QVERIFY(cab().TextoSpd.isEmpty());
        QCOMPARE(cab().TipoSPD, qint16(0));
        abrirFormulario(true);
        QVERIFY(f().boton(B::Spd).estado != E::Correcte);
        MarcoSeccion *w = abrir(QStringLiteral("frmSpd"));
        QVERIFY(w);
        QVERIFY(!hijo<QCheckBox>(w, "chkSPD")->isChecked());
        cancelar(w);
        QVERIFY(cab().TextoSpd.isEmpty());
        QCOMPARE(f().boton(B::Spd).estado, E::Buit);

        w = abrir(QStringLiteral("frmSpd"));
        hijo<QCheckBox>(w, "chkSPD")->click();
        hijo<QCheckBox>(w, "chkSPDPermanent")->click();
        aceptar(w);
        QCOMPARE(cab().TextoSpd, QStringLiteral("Permanent"));
        w = abrir(QStringLiteral("frmSpd"));
        QVERIFY(w);
        QVERIFY(hijo<QCheckBox>(w, "chkSPDPermanent")->isChecked());
        cancelar(w);
        QCOMPARE(cab().TextoSpd, QStringLiteral("Permanent"));
        QCOMPARE(f().boton(B::Spd).estado, E::Correcte);
    }

    // In the register opened from the holder window a row clicked (to edit
    // it or not) leaves the holder; "Triar" or a double click chooses.
    void holderChosenInTheRegisterOnly()
    {
        ScriptedPrompts prompts;
        abrirFormulario(true);
        auto *w = qobject_cast<frmTitular *>(abrir(QStringLiteral("frmTitular")));
        QVERIFY(w);
        auto *titular = hijo<QComboBox>(w, "cboTitular");
        titular->setCurrentIndex(titular->findText(QStringLiteral("GARCIA LOPEZ")));

        FrmClientes *r = registro(w);
        QVERIFY(r);
        auto *triar = r->findChild<QPushButton *>(QStringLiteral("cmdTriar"));
        QVERIFY(triar && triar->isVisible() && !triar->isEnabled());
        clicTitular(r->grid(), QStringLiteral("ROCA PI"));
        QVERIFY(triar->isEnabled());
        // Edited and saved, it is still not chosen.
        r->findChild<QPushButton *>(QStringLiteral("cmdModificar"))->click();
        QVERIFY(!triar->isVisible());
        prompts.answerYes(); // its identifier's letter
        r->findChild<QPushButton *>(QStringLiteral("cmdAcceptar"))->click();
        clicTitular(r->grid(), QStringLiteral("ROCA PI"));
        r->findChild<QPushButton *>(QStringLiteral("cmdCancelar"))->click();
        procesarCierres();
        QVERIFY(!WindowRegistry::existing(QStringLiteral("frmClientes")));
        QCOMPARE(titular->currentText(), QStringLiteral("GARCIA LOPEZ"));
        QCOMPARE(hijo<QLineEdit>(w, "txtDni")->text(), QStringLiteral("12345678Z"));

        // "Triar" chooses the row clicked and closes the register.
        r = registro(w);
        QVERIFY(r);
        clicTitular(r->grid(), QStringLiteral("ROCA PI"));
        r->findChild<QPushButton *>(QStringLiteral("cmdTriar"))->click();
        procesarCierres();
        QVERIFY(!WindowRegistry::existing(QStringLiteral("frmClientes")));
        QCOMPARE(titular->currentText(), QStringLiteral("ROCA PI"));
        QCOMPARE(hijo<QLineEdit>(w, "txtDni")->text(), QStringLiteral("12345678A"));

        // So does a double click.
        r = registro(w);
        QVERIFY(r);
        clicTitular(r->grid(), QStringLiteral("GARCIA LOPEZ"), true);
        procesarCierres();
        QVERIFY(!WindowRegistry::existing(QStringLiteral("frmClientes")));
        QCOMPARE(titular->currentText(), QStringLiteral("GARCIA LOPEZ"));
        QVERIFY(cab().NombreCliente.isEmpty()); // only Acceptar stores it
        aceptar(w);
        QCOMPARE(cab().IdCliente, qint16(1));
        QCOMPARE(prompts.pendingAnswers(), 0);
    }

    // Reopened with its site town stored empty, the holder window shows the
    // one town of the site postcode and stores it.
    void siteTownCompletedOnReopening()
    {
        ScriptedPrompts prompts;
        abrirFormulario(true);
        Cabecera &c = cab();
        c.IdCliente = 1;
        c.NombreCliente = QStringLiteral("GARCIA LOPEZ");
        c.DniCliente = QStringLiteral("12345678Z");
        c.CPEmplazamiento = QStringLiteral("99999");
        c.PoblacionEmplazamiento.clear();
        c.DireccionEmplazamiento = QStringLiteral("Nou");
        f().pintar(B::DadesTitular, E::Correcte);
        MarcoSeccion *w = abrir(QStringLiteral("frmTitular"));
        QVERIFY(w);
        QVERIFY(estadoSecciones().ModificandoTitular);
        QCOMPARE(hijo<QLineEdit>(w, "txtDireccionEmp")->text(), QStringLiteral("Nou"));
        QCOMPARE(hijo<QLineEdit>(w, "txtCpEmp")->text(), QStringLiteral("99999"));
        QCOMPARE(hijo<QLineEdit>(w, "txtPoblacionEmp")->text(), QStringLiteral("Unica"));
        aceptar(w);
        QCOMPARE(c.PoblacionEmplazamiento, QStringLiteral("Unica"));
        QCOMPARE(c.IdPobEmplazamiento, QStringLiteral("UNICA-99999"));
    }
};

QTEST_MAIN(TestSeccionesTeclado)
#include "tst_seccionesteclado.moc"
