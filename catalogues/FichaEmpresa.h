#pragma once

#include "catalogues/DatosEmpresa.h"

class Database;

// The installing company (row 1 of Empresa) and its five technician slots
// (Tecnicos 1 to 5): loading, the checks and questions of the save, and the
// write. The window shows these boxes and, after a completed save, ends the
// program.
class FichaEmpresa
{
public:
    explicit FichaEmpresa(Database &db);

    // Fills the boxes from the database; a project without a signing
    // technician (0) gets technician 1.
    void cargar(qint16 &idTecnicoProyecto);

    // "Acceptar": false when a check, a question or the confirmation stopped
    // the save (nothing written, the boxes as typed); true once the rows were
    // written and the restart notice shown.
    bool guardar();

    // A change of the postcode box: completes an empty town.
    void cambiarCodigoPostal(const QString &codigoPostal);

    DatosEmpresa &empresa() { return m_empresa; }
    const DatosEmpresa &empresa() const { return m_empresa; }
    DatosTecnico &tecnico(int i) { return m_tecnicos.at(i); }
    const DatosTecnico &tecnico(int i) const { return m_tecnicos.at(i); }

    // Stored forms of two company columns.
    static QString direccionCompleta(const DatosEmpresa &e);
    static QString formatoRegistro(const QString &texto);

private:
    bool comprobarIdentificador(const QString &limpio, int tecnico) const;

    Database &m_db;
    DatosEmpresa m_empresa;
    TecnicosEmpresa m_tecnicos;
};
