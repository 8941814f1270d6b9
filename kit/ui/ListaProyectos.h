#pragma once

#include <QWidget>

class QLineEdit;
class QListWidget;
class QPushButton;

// The project search shared by the windows that pick one stored project:
// the search box, the list in a fixed-pitch font and the window's accept
// button, which is enabled only while the list holds lines.
class ListaProyectos : public QWidget
{
    Q_OBJECT
public:
    ListaProyectos(QPushButton *aceptar, QWidget *parent);

    // Fills the list from the current search text; failures are reported
    // titled `titulo`.
    void buscar(const QString &titulo);
    // The selected line, or an empty text when none is selected.
    QString seleccion() const;

    QLineEdit *txtBusqueda = nullptr;
    QListWidget *List1 = nullptr;

Q_SIGNALS:
    void textoCambiado();
    void dobleClic();

private:
    QPushButton *m_aceptar;
};
