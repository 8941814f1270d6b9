#pragma once

#include "documents/GeneracionDocumentos.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class Database;
class EscritorDocumentos;

// The logic of the print dialog: the list of stored projects, the selection,
// the six copies boxes and the three run buttons. The window only shows it.
class DialogoImpresion
{
public:
    struct Fila
    {
        QString id;
        QString nom;
        QString adreca;
    };

    DialogoImpresion(Database &db, EscritorDocumentos &escritor);

    static QString titulo() { return QStringLiteral("Impressió Projectes"); }

    // Projects whose holder name contains the text (every project with a
    // holder name for an empty text), in ascending number. Failures are
    // shown titled "Impressió Projectes - CargarDatos".
    QList<Fila> buscar(const QString &texto);
    // "Major 5 2-1", "Major 5", or empty when floor or door is Null.
    static QString direccion(const QVariant &adreca, const QVariant &num, const QVariant &pis, const QVariant &pta);

    // "12;15;" from the selected rows' numbers, in list order.
    static QString proyectosSeleccionados(const QStringList &ids);

    // The copies boxes in order: Elec1, Elec2, Elec3, certificate,
    // application, maintenance. An empty or non-numeric box becomes "0";
    // LimitarCopias turns 2 or more into "1" (an export is made once).
    static void validarCopias(QStringList &textos);
    static void limitarCopias(QStringList &textos);
    static CopiasDocumentos copias(const QStringList &textos);

    // The run buttons. Each returns true when the dialog is to close (after a
    // run, also one that ended at the copies message or at a cancelled folder
    // choice), false when it stays open (no selection, no certificate chosen).
    // The signed run first has the certificate chosen (elegirCertificado sets
    // the printing state's CertificadoFirma, or leaves it empty; it returns
    // false when it has already told the user why nothing could be chosen).
    bool imprimir(const QStringList &ids, QStringList &textos);
    bool pdf(const QStringList &ids, QStringList &textos, const std::function<QString()> &elegirCarpeta);
    bool firmar(const QStringList &ids, QStringList &textos, const std::function<bool()> &elegirCertificado,
                const std::function<QString()> &elegirCarpeta);
    // Leaves document mode (Cancel·lar and the end of every run).
    static void terminar();

    GeneracionDocumentos &generacion() { return m_generacion; }
    const ResultadoGeneracion &ultimoResultado() const { return m_resultado; }

private:
    bool seleccion(const QStringList &ids, QList<qint16> &proyectos);
    bool generar(const QList<qint16> &proyectos, const QStringList &textos, ModoGeneracion modo,
                 const std::function<QString()> &elegirCarpeta);

    Database &m_db;
    GeneracionDocumentos m_generacion;
    ResultadoGeneracion m_resultado;
};
