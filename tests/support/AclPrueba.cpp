/*
 * Adds entries to the ACL of a path by reading the present list, copying the parsed entries into
 * it, working out the mask and writing the whole list back. The file is touched only by that last
 * call, so an error before it leaves the ACL as it was.
 */
#include "support/AclPrueba.h"

#include <QFile>

#include <cerrno>

#include <acl/libacl.h>
#include <sys/acl.h>
#include <unistd.h>

namespace AclPrueba {

int anadir(const QString &ruta, const QString &entradas, bool porDefecto)
{
    QString texto = entradas;
    texto.replace(QStringLiteral("{yo}"), QString::number(::geteuid()));
    texto.replace(QStringLiteral("{grupo}"), QString::number(::getegid()));
    const QByteArray nombre = QFile::encodeName(ruta);
    const acl_type_t tipo = porDefecto ? ACL_TYPE_DEFAULT : ACL_TYPE_ACCESS;
    acl_t acl = ::acl_get_file(nombre.constData(), tipo);
    // A folder without a default ACL gives an empty list, not an error. The access ACL supplies
    // the owner, group and other entries that a valid list needs.
    if (acl && porDefecto && ::acl_entries(acl) == 0) {
        ::acl_free(acl);
        acl = ::acl_get_file(nombre.constData(), ACL_TYPE_ACCESS);
    }
    if (!acl)
        return errno;
    acl_t nuevas = ::acl_from_text(texto.toLatin1().constData());
    int error = nuevas ? 0 : EINVAL;
    acl_entry_t origen = nullptr;
    for (int hay = nuevas ? ::acl_get_entry(nuevas, ACL_FIRST_ENTRY, &origen) : 0; hay == 1 && error == 0;
         hay = ::acl_get_entry(nuevas, ACL_NEXT_ENTRY, &origen)) {
        acl_entry_t destino = nullptr;
        // The address of acl is passed because adding an entry may move the list to other memory.
        if (::acl_create_entry(&acl, &destino) != 0 || ::acl_copy_entry(destino, origen) != 0)
            error = errno;
    }
    if (error == 0 && (::acl_calc_mask(&acl) != 0 || ::acl_set_file(nombre.constData(), tipo, acl) != 0))
        error = errno;
    if (nuevas)
        ::acl_free(nuevas);
    ::acl_free(acl);
    return error;
}

} // namespace AclPrueba
