/*
 * Opens a picture file chooser and hands the accepted name to the caller's callback after
 * mostrar() has already returned.
 */
#include "sections/ui/AbrirImagen.h"

#include <QFileDialog>

QFileDialog *AbrirImagen::mostrar(QWidget *ventana, std::function<void(const QString &)> elegido)
{
    auto *dialogo = new QFileDialog(ventana, QStringLiteral("Obrir"), QString(),
                                    QStringLiteral("Arxius Jpg (*.jpg);;Arxius Bmp (*.bmp)"));
    dialogo->setObjectName(QStringLiteral("dlgAbrir"));
    dialogo->setAcceptMode(QFileDialog::AcceptOpen);
    dialogo->setFileMode(QFileDialog::AnyFile); // a typed name is taken as it is
    // Qt deletes the dialog once it closes, so the returned pointer must not be used after that.
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    // With `ventana` as context, the connection ends if the window is destroyed first.
    QObject::connect(dialogo, &QFileDialog::fileSelected, ventana,
                     [elegido = std::move(elegido)](const QString &archivo) {
                         if (!archivo.trimmed().isEmpty())
                             elegido(archivo);
                     });
    dialogo->open(); // window-modal, returns at once
    return dialogo;
}
