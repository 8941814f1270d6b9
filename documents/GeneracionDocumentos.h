#pragma once

#include "documents/DocumentoInforme.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class Database;
class EscritorDocumentos;
class FirmantePdf;

// Copies of each document of the print dialog (0: the document is left out).
struct CopiasDocumentos
{
    int elec1 = 0;     // installation model
    int elec2 = 0;     // single-line diagram and its sub-board sheets
    int elec3 = 0;     // justification calculation and its sub-board sheets
    int certi = 0;     // holder's certificate
    int solicitud = 0; // application form
    int mante = 0;     // both parts of the maintenance contract

    bool ninguna() const { return elec1 < 1 && elec2 < 1 && elec3 < 1 && certi < 1 && solicitud < 1 && mante < 1; }
};

// The work tables a document reads, rebuilt before the first document that
// needs them. The optional sub-boards' diagram table is rebuilt whenever the
// diagram is asked for: with the main board's (EsquemaConSubcuadrosIga) when
// the project has no optional sub-board, so that no earlier project's rows
// stay behind.
enum class Preparacion { Ninguna, Esquema, EsquemaSubcuadroIga, EsquemaSubcuadro, Memoria, EsquemaConSubcuadrosIga };

struct PasoDocumento
{
    Preparacion preparacion = Preparacion::Ninguna; // rebuilt before this document
    DocumentoInforme documento;
    int copias = 1;
    Preparacion datos = Preparacion::Ninguna;       // the preparation whose tables it reads
};

enum class ModoGeneracion { Impresora, Pdf, Firma };

struct ResultadoGeneracion
{
    bool ejecutada = false;  // false: nothing was attempted (no printer, no signer)
    QStringList fallos;      // one line per document or picture that failed
    QStringList archivos;    // the files this run wrote
    int impresos = 0;        // documents sent to the printer
    QString ultimaCarpeta;   // the project folder of the last project
};

// The generation run of the print dialog over stored projects: for each
// project the chosen documents in their fixed order, each printed with its
// copies or exported as a PDF file into the project's folder MTD_<n> under
// the chosen folder, with PDF files of the sketch and site-plan pictures.
//
// A document is made in memory (EscritorDocumentos::pdf), checked to be
// whole and, in a signed run, stamped, signed and verified there: nothing
// unsigned of a signed run reaches the output folder, which other accounts
// may write (a share or a drive that keeps no modes). The finished bytes
// are written through the descriptor of a temporary file in the folder (see
// ArchivoTemporal), put in place by one rename only when complete and
// synced to disk: until then an earlier file of that name stays whole. A
// rename that would put another's file in place is reported failed. A
// document that could not be written keeps its earlier file, and the
// failure names its cause ("No queda espai al disc").
//
// The project folder is opened once and checked through that descriptor,
// and every file of the run is created, renamed and removed through it:
// another account that renames the folder away and puts its own at its
// path gets no document, and the run reports that the folder moved. The
// run writes into a project folder, there already or made by the run, only
// when no account but the user can write it; one of another account, one
// others may write, a link or another disk mounted at its name is not
// written into (see motivoCarpeta in the source). The folder the run makes
// and the documents it puts there are writable by the user alone.
//
// When a project's documents are done, an earlier file of the program's is
// removed only when its kind was chosen in this run (its copies box; the
// picture PDFs in every PDF run) and the run no longer makes that sheet (a
// sub-board since removed, a picture path since cleared or whose file is
// gone); the signed copy ("-Signat.pdf") beside a document goes only when
// that document was written anew. The kinds not chosen and every other file
// in the folder are not touched. Temporary files that a run which ended
// halfway left behind go at the start of the next one; those of a run still
// at work stay.
//
// A document whose work tables could not be rebuilt is not produced from
// what an earlier preparation left in them. Every document or picture that
// could not be produced is listed in the result and in the closing message.
class GeneracionDocumentos
{
public:
    GeneracionDocumentos(Database &db, EscritorDocumentos &escritor);

    // Signer of a signed run (FirmaExportacion::firmante() by default).
    void setFirmante(FirmantePdf *firmante) { m_firmante = firmante; }
    FirmantePdf *firmante() const { return m_firmante; }
    // Called with a progress text before each step; the window shows it and
    // lets pending events run.
    void setProgreso(std::function<void(const QString &)> progreso) { m_progreso = std::move(progreso); }

    // The documents of one stored project with their copies, in order, each
    // with the work tables to rebuild before it.
    static QList<PasoDocumento> planificar(Database &db, qint16 proyecto, const CopiasDocumentos &copias);
    // Rebuilds work tables; false when the preparation failed (it was shown).
    static bool preparar(Database &db, Preparacion preparacion, qint16 proyecto);

    // The run. `carpeta` is the chosen folder of a PDF or signed run. Shows
    // the closing message (or the no-printer / no-signing message).
    ResultadoGeneracion ejecutar(const QList<qint16> &proyectos, const CopiasDocumentos &copias, ModoGeneracion modo,
                                 const QString &carpeta = {});

    // One document printed (empty folder) or exported into `carpeta` under
    // its own name, signed when asked, put in place in one step as in the
    // run: what a report window's ImprimirReport does. Returns "" or the
    // reason it failed; an earlier file of that name is then left as it was.
    QString producir(const DocumentoInforme &documento, int copias, const QString &carpeta, bool firmar);
    // One document exported to a file the user chose, signed when asked, put
    // in place in one step as in the run. "" or the reason it failed.
    QString exportar(const DocumentoInforme &documento, const QString &ruta, bool firmar = false);

    static QString carpetaProyecto(const QString &carpeta, qint16 proyecto);
    // Every file name the program writes for a project, the signed copies'
    // names ("12_Certificat-Signat.pdf") left aside.
    static QStringList nombresPropios(qint16 proyecto);
    static QString mensajeSinImpresora();

private:
    void progreso(const QString &texto);
    void proyecto(qint16 numero, const CopiasDocumentos &copias, ModoGeneracion modo, const QString &carpeta,
                  ResultadoGeneracion &r);
    // Makes one document in memory, signs it when asked and puts it in
    // place under `nombre` in the folder open at `carpeta` (`rutaCarpeta`
    // its path, for the messages); "" or the reason it failed.
    QString escribir(int carpeta, const QString &rutaCarpeta, const QString &nombre,
                     const std::function<QByteArray()> &produccion, bool firmar);

    Database &m_db;
    EscritorDocumentos &m_escritor;
    FirmantePdf *m_firmante;
    std::function<void(const QString &)> m_progreso;
};
