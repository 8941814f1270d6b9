/*
 * Reads the update settings from an ini file in the program folder and passes the server entries
 * to the run state. Reading depends on the file's permission bits: leer gives empty settings
 * without a word when they are too wide, while comprobar tells the user why. At start-up
 * cargarEnSesion narrows the permissions first and reads afterwards, so a file left too open can
 * still be used if its mode could be changed.
 */
#include "shell/ConfiguracionActualizacion.h"

#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "store/Sesion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString NombreArchivo = QStringLiteral("actualitzacio.ini");
// Covers write and execute as well as read, so one bit for group or others is enough to refuse the
// file: 0640 and 0601 fail, 0600 and 0700 pass.
const QFileDevice::Permissions LecturaAjena = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
    | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
} // namespace

QString ConfiguracionActualizacion::ruta()
{
    return ProgramFolder::resolve(NombreArchivo);
}

void ConfiguracionActualizacion::proteger()
{
    const QString archivo = ruta();
    if (!QFileInfo::exists(archivo))
        return;
    // The result is not needed here: if the change fails, privada still sees the wide mode and
    // leer returns empty settings.
    QFile::setPermissions(archivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool ConfiguracionActualizacion::privada()
{
    const QFileInfo info(ruta());
    // isFile keeps a folder of that name from passing.
    return info.exists() && info.isFile() && !(info.permissions() & LecturaAjena);
}

ConfiguracionActualizacion ConfiguracionActualizacion::leer()
{
    ConfiguracionActualizacion c;
    if (!privada())
        return c;
    const QString archivo = ruta();
    for (int i = 0; i < 2; ++i) {
        // Sections count from 1 and the arrays from 0: index 0 is read from SERVIDOR1, index 1
        // from SERVIDOR2.
        const QString seccion = QStringLiteral("SERVIDOR%1").arg(i + 1);
        c.Servidor[i] = LeerIni(archivo, seccion, QStringLiteral("Servidor"));
        c.Usuario[i] = LeerIni(archivo, seccion, QStringLiteral("Usuari"));
        c.Clave[i] = LeerIni(archivo, seccion, QStringLiteral("Clau"));
    }
    c.ClaveArchivo = LeerIni(archivo, QStringLiteral("ARXIU"), QStringLiteral("Clau"));
    c.DireccionPrueba = LeerIni(archivo, QStringLiteral("CONNEXIO"), QStringLiteral("Adreca"));
    const QString certificados = LeerIni(archivo, QStringLiteral("CONNEXIO"), QStringLiteral("Certificats")).trimmed();
    // Blanks alone count as no entry. A relative path is resolved against the program folder, so
    // it does not depend on the working directory.
    if (!certificados.isEmpty())
        c.CertificadosServidor = QDir::isAbsolutePath(certificados) ? certificados : ProgramFolder::resolve(certificados);
    return c;
}

bool ConfiguracionActualizacion::comprobar()
{
    const QFileInfo info(ruta());
    // Tested before privada, which is false for a missing file too and would lead to the message
    // about permissions.
    if (!info.exists()) {
        Prompts::instance().show({QStringLiteral("No s'ha trobat el fitxer de configuració de l'actualització (%1).")
                                      .arg(NombreArchivo),
                                  QStringLiteral("Info"), PromptIcon::Critical, PromptButtons::Ok});
        return false;
    }
    if (!privada()) {
        Prompts::instance().show({QStringLiteral("El fitxer de configuració de l'actualització (%1) el poden llegir "
                                                 "altres usuaris, i per això no es fa servir.\n"
                                                 "Deixi'l llegible només pel seu propietari (permisos 600).")
                                      .arg(NombreArchivo),
                                  QStringLiteral("Info"), PromptIcon::Critical, PromptButtons::Ok});
        return false;
    }
    return true;
}

void ConfiguracionActualizacion::cargarEnSesion(Sesion &s)
{
    // Must come before leer, which refuses a file whose mode is still wide.
    proteger();
    const ConfiguracionActualizacion c = leer();
    for (int i = 0; i < 2; ++i) {
        // Both entries are overwritten even when the settings came back empty. The archive
        // password, test address and certificates are not copied; they have to be taken from leer.
        s.ServidorFtp[i] = c.Servidor[i];
        s.UsuarioFtp[i] = c.Usuario[i];
        s.ClaveFtp[i] = c.Clave[i];
    }
}
