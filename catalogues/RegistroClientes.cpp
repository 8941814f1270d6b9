/*
 * Finds, edits, copies and deletes customers through one record in memory, m_datos, and the id it
 * belongs to, m_idActual, where -1 means none. seleccionar takes the id from a listed row,
 * modificar loads that row and afegir takes a new key. acceptar then inserts or updates depending
 * on whether a row with the id exists. While m_edicion is set the list cannot change the id, and
 * m_acciones tells whether a listed row is chosen.
 */
#include "catalogues/RegistroClientes.h"

#include "catalogues/IdentificadorFiscal.h"
#include "catalogues/JuicioIdentificador.h"
#include "catalogues/NuevaClave.h"
#include "catalogues/PoblacionPorCodigoPostal.h"
#include "platform/Conversions.h"
#include "platform/Database.h"
#include "platform/FailureReport.h"
#include "platform/Prompts.h"
#include "platform/RowWriter.h"

namespace {
const QString kTitulo = QStringLiteral("Clients");
}

RegistroClientes::RegistroClientes(Database &db) : m_db(db) {}

QString RegistroClientes::consultaBusqueda()
{
    return QStringLiteral(
        "SELECT IdCliente AS \"Id\", Dni AS \"Dni\", Titular AS \"Titular\", Direccion AS \"Direcció\", "
        "Numero AS \"Núm\", Piso AS \"Pis\", Puerta AS \"Porta\", Poblacion AS \"Població\", "
        "Telefono AS \"Telèfon\" FROM Clientes "
        "WHERE catalan_contains(Titular, ?) OR catalan_contains(Dni, ?)");
}

QVariantList RegistroClientes::parametrosBusqueda(const QString &texto)
{
    // The text is given twice because each "?" takes its own value: the first for Titular, the
    // second for Dni.
    return {texto, texto};
}

RecordSet RegistroClientes::buscarClientes(Database &db, const QString &texto)
{
    return db.query(consultaBusqueda(), parametrosBusqueda(texto));
}

// Turns a name from Vias into the code stored with the customer; cargarCliente goes the other way.
// A name that is unknown or occurs more than once gives "c.".
QString RegistroClientes::codigoVia(Database &db, const QString &nombre)
{
    const RecordSet rs = db.query(QStringLiteral("SELECT Id FROM Vias WHERE Nombre = ?"), {nombre.trimmed()});
    if (rs.count() != 1)
        return QStringLiteral("c.");
    return Conversions::valueToText(rs.value(0, 0)).trimmed();
}

// Finds the entry of m_vias that matches without regard to case and returns it in the list's
// spelling, so "CARRER" gives "Carrer" if that is how it is listed. A blank text keeps the current
// choice; a text not in the list gives an empty one.
QString RegistroClientes::marcarVia(const QString &texto) const
{
    if (texto.trimmed().isEmpty())
        return m_datos.via;
    for (const QString &v : m_vias)
        if (v.toUpper() == texto.toUpper())
            return v;
    return QString();
}

void RegistroClientes::cargar()
{
    FailureReport informe(kTitulo + QStringLiteral(" Form_Load"));
    m_vias.clear();
    // Reset before the list is read, so m_datos.via stays empty if the query fails or brings no
    // "Carrer".
    m_datos = DatosCliente();
    informe.attempt([&] {
        const RecordSet rs = m_db.query(QStringLiteral("SELECT Nombre FROM Vias ORDER BY Nombre COLLATE CATALAN"));
        for (int r = 0; r < rs.count(); ++r)
            m_vias.append(Conversions::valueToText(rs.value(r, 0)));
    });
    for (const QString &v : std::as_const(m_vias))
        if (v.toUpper() == QStringLiteral("CARRER"))
            m_datos.via = v;
    m_edicion = false;
    buscar(QString());
    informe.showIfFailed();
}

// Runs no query: it only remembers the text, so the same search can be repeated after a save or a
// delete, and drops the chosen row.
void RegistroClientes::buscar(const QString &texto)
{
    m_busqueda = texto;
    m_idActual = -1;
    m_acciones = false;
}

void RegistroClientes::seleccionar(const QString &celdaId, const QString &celdaTitular)
{
    // While a record is being edited a click must not change m_idActual, or acceptar would write
    // to another customer.
    if (m_edicion || !Conversions::isNumeric(celdaId))
        return;
    // A numeric cell can still be too large for 16 bits, such as 40000. The assignment then does
    // not happen and the earlier id and holder stay.
    if (!FailureReport::run(kTitulo, [&] { m_idActual = Conversions::toInt16(Conversions::textToNumber(celdaId)); }))
        return;
    m_datos.titular = celdaTitular.toUpper();
    m_acciones = true;
}

bool RegistroClientes::triar()
{
    // Ids start at 1, so the -1 left by buscar or limpiarCampos is refused here.
    if (m_edicion || !m_acciones || m_idActual <= 0)
        return false;
    // The callback is optional; without one the choice still counts as made.
    if (alElegirCliente)
        alElegirCliente(m_idActual, m_datos.titular);
    return true;
}

void RegistroClientes::afegir()
{
    FailureReport::run(kTitulo, [&] {
        // The key is only worked out, not reserved: no row exists under it until acceptar writes
        // one. m_datos is left as it is, which copiar depends on.
        m_idActual = NuevaClave(m_db, QStringLiteral("Clientes"), QStringLiteral("IdCliente"));
    });
    m_edicion = true;
    m_acciones = false;
}

bool RegistroClientes::cargarCliente()
{
    FailureReport informe(kTitulo);
    RecordSet rs;
    if (!informe.attempt([&] {
            rs = m_db.query(QStringLiteral("SELECT * FROM Clientes WHERE IdCliente = ?"), {m_idActual});
        })) {
        informe.showIfFailed();
        return false;
    }
    // The row may have gone since it was listed. This comes before the flags change, so the record
    // does not enter editing.
    if (rs.isEmpty())
        return false;
    m_edicion = true;
    m_acciones = false;

    const QVariant via = rs.hasField(QStringLiteral("Via")) ? rs.field(QStringLiteral("Via")) : QVariant();
    // A null or absent Via leaves the current choice in place.
    if (!via.isNull()) {
        informe.attempt([&] {
            const RecordSet vias = m_db.query(QStringLiteral("SELECT Nombre FROM Vias WHERE Id = ?"),
                                              {Conversions::valueToText(via).trimmed()});
            // The stored code is turned into a name and then into the list's spelling. A code that
            // does not match exactly one row empties the choice.
            m_datos.via = vias.count() == 1 ? marcarVia(Conversions::valueToText(vias.value(0, 0))) : QString();
        });
    }
    // A column that is Null (older rows have no locality or e-mail) shows
    // as an empty box.
    auto texto = [&](const char *columna) {
        // As each column is read in its own attempt, one that is absent leaves an empty box and
        // the rest still load.
        QString valor;
        informe.attempt([&] { valor = Conversions::valueToText(rs.field(QString::fromLatin1(columna))); });
        return valor;
    };
    m_datos.titular = texto("Titular");
    m_datos.dniCif = texto("Dni");
    m_datos.direccion = texto("Direccion");
    m_datos.numero = texto("Numero");
    m_datos.piso = texto("Piso");
    m_datos.puerta = texto("Puerta");
    m_datos.poblacion = texto("Poblacion");
    m_datos.localidad = texto("Localidad");
    m_datos.codigoPostal = texto("CodigoPostal");
    // Must follow both the town and the postcode: run earlier, it would see an empty town and
    // could look one up although the row has its own.
    completarPoblacion(kTitulo);
    m_datos.provincia = texto("Provincia");
    m_datos.telefono = texto("Telefono");
    m_datos.fax = texto("Fax");
    m_datos.movil = texto("Movil");
    m_datos.email = texto("Email");
    informe.showIfFailed();
    return true;
}

bool RegistroClientes::modificar()
{
    return cargarCliente();
}

bool RegistroClientes::acceptar()
{
    // Looks at the typed text, not the cleaned one, so a lone "-" passes here and is asked about
    // below as Vacio.
    if (m_datos.dniCif.trimmed().isEmpty()) {
        Prompts::error(QStringLiteral("El DNI/CIF no pot estar buit"), kTitulo);
        return false;
    }
    // A holder of blanks only is missing as well.
    if (m_datos.titular.trimmed().isEmpty()) {
        Prompts::error(QStringLiteral("El TITULAR no pot estar buit"), kTitulo);
        return false;
    }
    const QString dni = LimpiarIdentificador(m_datos.dniCif);
    QString pregunta;
    switch (JuzgarIdentificador(dni)) {
    case JuicioIdentificador::Correcto:
        break;
    case JuicioIdentificador::NifIncorrecto:
        pregunta = QStringLiteral("El DNI/NIF no és correcte, vol continuar?");
        break;
    case JuicioIdentificador::CifIncorrecto:
        pregunta = QStringLiteral("El CIF o NIE no és correcte, vol continuar?");
        break;
    case JuicioIdentificador::Vacio:
    case JuicioIdentificador::Longitud:
        pregunta = QStringLiteral("El DNI/NIF/NIE/CIF no és correcte, vol continuar?");
        break;
    }
    // An empty question means the identifier was correct. A "no" leaves the boxes and the editing
    // state as they are, so it can be put right.
    if (!pregunta.isEmpty() && !Prompts::yesNo(pregunta, QStringLiteral("Error"), PromptIcon::Critical))
        return false;

    FailureReport informe(kTitulo);
    // This default stays if the lookup fails; such a failure does not stop the save.
    QString via = QStringLiteral("c.");
    informe.attempt([&] { via = codigoVia(m_db, m_datos.via); });

    // -1 means the count could not be read. Nothing is written in that case, since insert and
    // update cannot be told apart.
    int existentes = -1;
    informe.attempt([&] {
        existentes = int(m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM Clientes WHERE IdCliente = ?"), {m_idActual})
                             .toLongLong());
    });
    // With several rows under one id, the condition used for the edit would not single out one
    // customer.
    if (existentes > 1) {
        Prompts::error(QStringLiteral("No s'ha guardat el client: hi ha més d'un client amb el codi %1.").arg(m_idActual),
                       kTitulo);
        informe.showIfFailed();
        return false;
    }
    bool escrito = false;
    if (existentes >= 0) {
        // True only when the whole block, update included, ran without a failure. A column that
        // cannot be set therefore stops this save, unlike the company's, where it is skipped.
        escrito = informe.attempt([&] {
            RowWriter w(m_db, QStringLiteral("Clientes"));
            if (existentes == 0)
                w.addNew();
            else
                w.edit(QStringLiteral("IdCliente = ?"), {m_idActual});
            // Needed for a new row; on an edit it writes back the same id.
            w.set(QStringLiteral("IdCliente"), m_idActual);
            // Holder, town, locality and province are stored in upper case; the address parts keep
            // the typed case.
            w.set(QStringLiteral("Titular"), m_datos.titular.toUpper().trimmed());
            w.set(QStringLiteral("Dni"), dni);
            w.set(QStringLiteral("Via"), via);
            w.set(QStringLiteral("Direccion"), m_datos.direccion.trimmed());
            w.set(QStringLiteral("Numero"), m_datos.numero.trimmed());
            w.set(QStringLiteral("Piso"), m_datos.piso.trimmed());
            w.set(QStringLiteral("Puerta"), m_datos.puerta.trimmed());
            w.set(QStringLiteral("Poblacion"), m_datos.poblacion.toUpper().trimmed());
            w.set(QStringLiteral("Localidad"), m_datos.localidad.toUpper().trimmed());
            w.set(QStringLiteral("CodigoPostal"), m_datos.codigoPostal.trimmed());
            w.set(QStringLiteral("Provincia"), m_datos.provincia.toUpper().trimmed());
            w.set(QStringLiteral("Telefono"), LimpiarTelefono(m_datos.telefono));
            w.set(QStringLiteral("Fax"), LimpiarTelefono(m_datos.fax));
            w.set(QStringLiteral("Movil"), LimpiarTelefono(m_datos.movil));
            w.set(QStringLiteral("Email"), m_datos.email.trimmed());
            w.update();
        });
    }
    if (!escrito) {
        // Nothing was stored: the user keeps what was typed.
        informe.showIfFailed();
        return false;
    }
    Prompts::info(QStringLiteral("Client guardat correctament"), kTitulo);
    limpiarCampos();
    m_edicion = false;
    // Repeats the last search text, and with it clears the chosen row.
    buscar(m_busqueda);
    // After a successful save the report can still hold a failure of the codigoVia lookup.
    informe.showIfFailed();
    return true;
}

bool RegistroClientes::copiar()
{
    // The order matters: loading needs the source id, which afegir then replaces with a new key
    // while m_datos keeps the loaded values. acceptar finds no row under that key and inserts one.
    // With 12 as the largest key, a copy of customer 4 becomes customer 13.
    cargarCliente();
    afegir();
    return acceptar();
}

bool RegistroClientes::eliminar()
{
    m_acciones = false;
    FailureReport informe(kTitulo + QStringLiteral(" cmdEliminar_Click"));
    qint64 proyectos = 0;
    // If the projects cannot be counted the delete is not tried, as the customer might still be in
    // use.
    if (!informe.attempt([&] {
            proyectos = m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM CabeceraProyecto WHERE IdCliente = ?"),
                                    {m_idActual})
                            .toLongLong();
        })) {
        informe.showIfFailed();
        return false;
    }
    // A customer used by a project is kept, because the project refers to it by IdCliente. The
    // boxes and the id are cleared all the same.
    if (proyectos > 0) {
        Prompts::error(QStringLiteral("El Client %1 no es pot eliminar. Esta asignat a algun projecte.").arg(m_idActual),
                       kTitulo);
        limpiarCampos();
        return false;
    }
    const QString pregunta =
        QStringLiteral("Atenció, el Client  ") + m_datos.titular.toUpper() + QStringLiteral("  s'eliminarà. Continuar?");
    if (!Prompts::yesNo(pregunta, QString(), PromptIcon::Question))
        return false;
    bool eliminado = false;
    informe.attempt([&] {
        m_db.execute(QStringLiteral("DELETE FROM Clientes WHERE IdCliente = ?"), {m_idActual});
        // Checked apart from failures: if the row was already gone the statement succeeds but no
        // notice is shown.
        eliminado = m_db.changes() > 0;
    });
    // Resets the id to -1, so it has to come after the delete that uses it.
    limpiarCampos();
    if (eliminado)
        Prompts::info(QStringLiteral("Client Eliminat"), kTitulo);
    buscar(m_busqueda);
    informe.showIfFailed();
    return true;
}

// Leaves editing without writing. A key taken by afegir is simply dropped, and the next call can
// give the same number again.
void RegistroClientes::descartar()
{
    limpiarCampos();
    m_edicion = false;
}

void RegistroClientes::cambiarCodigoPostal(const QString &codigoPostal)
{
    // Set before the lookup, which reads the postcode from m_datos.
    m_datos.codigoPostal = codigoPostal;
    completarPoblacion(kTitulo);
}

void RegistroClientes::completarPoblacion(const QString &titulo)
{
    // A failed lookup is handled here under the given title, so it does not stop the load or reset
    // that asked for it.
    FailureReport::run(titulo, [&] { CompletarPoblacion(m_db, m_datos.poblacion, m_datos.codigoPostal); });
}

void RegistroClientes::limpiarCampos()
{
    const QString via = m_datos.via;
    m_datos = DatosCliente();
    m_datos.via = via;
    // Goes back to the default entry; if m_vias has no "Carrer" the choice becomes empty.
    m_datos.via = marcarVia(QStringLiteral("Carrer"));
    m_idActual = -1;
    completarPoblacion(kTitulo);
}
