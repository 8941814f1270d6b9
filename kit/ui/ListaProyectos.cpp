/*
 * Searches the projects for the typed text and shows the lines found, for one to be picked. Typing
 * and double-clicking only emit signals here: the owner of the widget calls buscar to refill the
 * list and seleccion to read the pick.
 */
#include "kit/ui/ListaProyectos.h"

#include "kit/BuscarProyectos.h"
#include "platform/Database.h"
#include "platform/FailureReport.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

ListaProyectos::ListaProyectos(QPushButton *aceptar, QWidget *parent)
    : QWidget(parent)
    , m_aceptar(aceptar)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Buscar un Projecte"), this));
    txtBusqueda = new QLineEdit(this);
    txtBusqueda->setObjectName(QStringLiteral("txtBusqueda"));
    layout->addWidget(txtBusqueda);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    QFont courier(QStringLiteral("Courier New"));
    // Where the named font is missing, the hint steers Qt to another typewriter font.
    courier.setStyleHint(QFont::TypeWriter);
    courier.setPointSizeF(9.75);
    List1->setFont(courier);
    List1->setMinimumSize(560, 260);
    layout->addWidget(List1);
    connect(txtBusqueda, &QLineEdit::textChanged, this, &ListaProyectos::textoCambiado);
    connect(List1, &QListWidget::itemDoubleClicked, this, &ListaProyectos::dobleClic);
}

void ListaProyectos::buscar(const QString &titulo)
{
    // The old lines go first, so a failed search leaves no results of an earlier text.
    List1->clear();
    m_aceptar->setEnabled(true);
    FailureReport::run(titulo, [&] {
        const QStringList lineas = BuscarProyectos(Database::shared(), txtBusqueda->text());
        if (lineas.isEmpty())
            m_aceptar->setEnabled(false);
        List1->addItems(lineas);
    });
}

QString ListaProyectos::seleccion() const
{
    const QListWidgetItem *item = List1->currentItem();
    // Qt keeps current and selected apart: an item can be current without being selected, and that
    // is no pick.
    return item && item->isSelected() ? item->text() : QString();
}
