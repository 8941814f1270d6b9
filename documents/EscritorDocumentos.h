#pragma once

#include <QByteArray>
#include <QString>

class Database;
struct DocumentoInforme;

// What the generation run needs to put a document on paper or into a file.
// The program's writer renders the report templates; tests put a writer of
// their own in its place.
class EscritorDocumentos
{
public:
    virtual ~EscritorDocumentos() = default;

    // Whether there is a printer to print on.
    virtual bool hayImpresora() = 0;
    // Prints the document with a number of copies, not collated, without a
    // dialog; throws KarvoError on failure.
    virtual void imprimir(const DocumentoInforme &documento, int copias) = 0;
    // The document as a PDF, made whole in memory: the run checks these
    // bytes, signs them when asked, and only then writes them into the
    // output folder. Throws KarvoError.
    virtual QByteArray pdf(const DocumentoInforme &documento) = 0;
};

// The writer of the documents' files: each document's data and template
// through PlantillaInforme. It has no printer; the program's writer, which
// prints too, is EscritorImpresora (documents/print/).
class EscritorPlantillas : public EscritorDocumentos
{
public:
    explicit EscritorPlantillas(Database &db);

    // No printer: false.
    bool hayImpresora() override;
    // Throws KarvoError: there is no printer.
    void imprimir(const DocumentoInforme &documento, int copias) override;
    // The very pages the files hold, also for the preview: what a window
    // shows is what the file will hold, laid out for the same resolution.
    QByteArray pdf(const DocumentoInforme &documento) override;

protected:
    Database &m_db;
};
