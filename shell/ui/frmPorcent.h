#pragma once

#include "shell/Porcentaje.h"
#include "shell/Progreso.h"

#include <QVariant>
#include <QWidget>

class QLabel;
class QProgressBar;

// The progress window of a long operation: a bar, the percentage done and
// the text of the current step. Driven only through AbrirPorcent,
// IncrementarPorcent and CerrarPorcent; at most one is open.
class frmPorcent : public QWidget
{
    Q_OBJECT
public:
    explicit frmPorcent(QWidget *parent = nullptr);

    void iniciar(int total, const QString &titulo);
    void incrementar(const QString &comentario);

    QProgressBar *BarraProgreso = nullptr;
    QLabel *Porcent = nullptr;
    QLabel *lbComentario = nullptr;

private:
    Porcentaje m_porcentaje;
};

// Opens a new progress window of `total` steps with the caption `titulo`.
void AbrirPorcent(int total, const QString &titulo);
// One step more, showing `comentario` as the current step.
void IncrementarPorcent(const QVariant &comentario);
// Closes the progress window.
void CerrarPorcent();
// The open progress window, or nullptr.
frmPorcent *PorcentAbierto();

// The progress window as the save's progress.
class ProgresoPorcent : public Progreso
{
public:
    void abrir(int total, const QString &titulo) override { AbrirPorcent(total, titulo); }
    void paso(const QString &comentario) override { IncrementarPorcent(comentario); }
    void cerrar() override { CerrarPorcent(); }
};
